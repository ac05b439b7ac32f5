// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/ReportExports.h"

#include <QFileDialog>
#include <QWidget>
#include <optional>
#include <string>

#include "app/FileUtils.h"
#include "app/Locale.h"
#include "export/CaseExport.h"
#include "export/RunWorkbook.h"
#include "gui/TranslateMe.h"
#include "reports/CaseCarbon.h"

namespace qel::gui {

namespace {

ExportFileChooser& Chooser() {
  static ExportFileChooser chooser;
  return chooser;
}

QString AskFile(QWidget* parent, app::AppState& state, const QString& title, const QString& filter,
                const QString& suffix) {
  QString name;
  if (Chooser()) {
    name = Chooser()(title, filter);
  } else {
    QFileDialog dialog(parent, title, DialogFolder(state), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      name = dialog.selectedFiles().constFirst();
  }
  if (!name.isEmpty()) app::RememberDialogFolder(state, name.toStdString());
  return name;
}

void ShowWriteError(app::AppState& state, platform::Ui& ui, const QString& name,
                    const std::string& error) {
  ui.Message(app::Translate(state, "The file cannot be written:") + "\n" + name.toStdString() +
                 "\n" + error,
             app::kAppTitle, platform::Icon::Error, platform::Buttons::Ok);
}

}  // namespace

void SetExportFileChooser(ExportFileChooser chooser) {
  Chooser() = std::move(chooser);
}

bool ExportCaseIfc(QWidget* parent, app::AppState& state, const app::AppPaths& paths,
                   platform::Ui& ui, const project::ProjectState& project,
                   const reports::SelectedCase& selected) {
  const QString name = AskFile(parent, state, Tr(state, "Export IFC"),
                               Tr(state, "IFC model") + " (*.ifc)", QStringLiteral("ifc"));
  if (name.isEmpty()) return false;
  const std::optional<prices::CarbonFactors> carbon = reports::InstalledCarbonFactors(paths);
  std::string error;
  if (!caseexport::WriteDetailedCaseIfc(state, paths, project, selected,
                                        carbon ? &*carbon : nullptr,
                                        std::filesystem::path(name.toStdString()), ui, error)) {
    ShowWriteError(state, ui, name, error);
    return false;
  }
  return true;
}

bool SaveRunSpreadsheet(QWidget* parent, app::AppState& state, const app::AppPaths& paths,
                        platform::Ui& ui, const project::ProjectState& project) {
  const QString name = AskFile(parent, state, Tr(state, "Save as spreadsheet"),
                               Tr(state, "Spreadsheet") + " (*.xlsx)", QStringLiteral("xlsx"));
  if (name.isEmpty()) return false;
  const std::optional<prices::CarbonFactors> carbon = reports::InstalledCarbonFactors(paths);
  const reports::ReportBasis basis{project.buildingInput, state.taskKind == 1,
                                   project.results.floorArea};
  std::string error;
  if (!workbook::WriteRunWorkbook(state, basis, project.results, carbon ? &*carbon : nullptr,
                                  reports::RankBy::Cost, std::filesystem::path(name.toStdString()),
                                  error, paths.userTemp)) {
    ShowWriteError(state, ui, name, error);
    return false;
  }
  return true;
}

}  // namespace qel::gui
