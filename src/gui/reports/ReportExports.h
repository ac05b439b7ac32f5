// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exchange files of the report windows: "Export IFC ..." of the detailed report
// window (export/CaseExport.h) and "Save as spreadsheet ..." of the summary window
// (export/RunWorkbook.h). Each asks for a file name, writes the file atomically and shows
// what went wrong; Cancel writes nothing.

#include <QString>
#include <functional>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/DetailedPage.h"

class QWidget;

namespace qel::gui {

/// Asks for the name of a file to write: the dialog's title and its filter, e.g.
/// "IFC model (*.ifc)"; an empty text when the user cancels.
using ExportFileChooser = std::function<QString(const QString& title, const QString& filter)>;

/// Replaces the save dialog of both commands (tests answer it without a dialog); an
/// empty chooser brings the dialog back.
void SetExportFileChooser(ExportFileChooser chooser);

/// "Export IFC ...": the model of the case `selected` as analysed in `project`.
/// True when the file was written.
bool ExportCaseIfc(QWidget* parent, app::AppState& state, const app::AppPaths& paths,
                   platform::Ui& ui, const project::ProjectState& project,
                   const reports::SelectedCase& selected);

/// "Save as spreadsheet ...": the workbook of the run in `project`, in the summary's
/// price order. True when the file was written.
bool SaveRunSpreadsheet(QWidget* parent, app::AppState& state, const app::AppPaths& paths,
                        platform::Ui& ui, const project::ProjectState& project);

}  // namespace qel::gui
