// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exchange files of a designed project: the IFC model of the case of the detailed
// report (export/IfcModel.h) and the workbook of a run (export/RunWorkbook.h), made from
// the project's results as the report pages show them.

#include <filesystem>
#include <string>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "export/IfcModel.h"
#include "platform/Ui.h"
#include "prices/CarbonFactors.h"
#include "project/ProjectState.h"
#include "reports/DetailedPage.h"

namespace qel::caseexport {

/// The model of the case analysed into the detailed slot (floor::CalculateSelectCase) for
/// `selected`, as its detailed page shows it: its bill, grid, storeys, pad footings (when
/// foundations are included and the foundation is not a plate) and its price items per m2
/// of total usable area and for the whole building. The sections come from the installed
/// section tables of `paths`.
ifcexport::IfcCase DetailedCaseModel(app::AppState& state, const app::AppPaths& paths,
                                     const project::ProjectState& project,
                                     const reports::SelectedCase& selected,
                                     const prices::CarbonFactors* carbon, platform::Ui& ui);

/// Writes DetailedCaseModel's IFC file to `path` atomically (base/AtomicFile.h); false
/// with `error` when a member cannot be placed or the file cannot be written.
bool WriteDetailedCaseIfc(app::AppState& state, const app::AppPaths& paths,
                          const project::ProjectState& project,
                          const reports::SelectedCase& selected,
                          const prices::CarbonFactors* carbon, const std::filesystem::path& path,
                          platform::Ui& ui, std::string& error);

}  // namespace qel::caseexport
