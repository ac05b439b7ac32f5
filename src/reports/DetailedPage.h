// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The case list of the detailed report wizard and the "TECHNICAL DETAILED REPORT" page of
// one case analysed again in detail (case slot 100).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"
#include "project/ProjectState.h"
#include "reports/HtmlPage.h"

namespace qel::reports {

/// One row of the wizard's list: its text and the design-case number of the case.
struct CaseListRow {
  std::string text;
  int caseNumber = 0;
};

/// A case in words, as the wizard's list follows its code with it: " - Beam type: ...,
/// steel grade: S355, composite. Slab type: ..." (translated).
std::string CaseDescription(app::AppState& state, const floor::CaseResult& entry);

/// The rows of the solved cases in the summary's order ("No 1 (Case code: -2-ICP3-X)  -
/// Total price: 412.35 EUR/m2 - Beam type: ... Slab type: precast slab."), each with the
/// total price per m2 the summary ranks it by.
std::vector<CaseListRow> CaseListRows(app::AppState& state, const project::ProjectState& project);

/// The selection made in the wizard: list position (1-based) and the case code text.
struct SelectedCase {
  int position = 0;
  int caseNumber = 0;
  std::string caseCode;  ///< the nine characters after "Case code: "
};

/// The selection of list row `position` (1-based) of `rows`: its position, its design-case
/// number and the nine characters after "Case code: " in its text, that marker in the
/// language the rows were made in. A position outside the list gives the empty selection
/// (position 0).
SelectedCase SelectCaseRow(app::AppState& state, const std::vector<CaseListRow>& rows,
                           int position);

/// The single module's X scheme mark for a selected case code: "1---" when its first
/// character is "1", else "2---" when its second is "2", else "3---" when its third is
/// "3"; empty otherwise.
std::string SingleModuleSchemeMark(std::string_view caseCode);
/// The scheme (1..3) the single module of a case code is analysed with; 0 when the task
/// is not a single module or the code names no scheme.
int SingleModuleScheme(std::string_view caseCode, bool singleModule);

/// Writes the detailed page of the case analysed into slot 100 (see
/// floor::CalculateSelectCase) to `path`. The plan of the case is the file kDetailedPlan of
/// the user's temporary folder on the shown page kDetailedPage there, `plan` embedded on
/// any other page (none when it is empty); see PlanImageLine. Returns 0 when written; on
/// an error shows "<path> - file: <description>" titled "Error!
/// GenerateHTMLOutput.SaveDetail2HTMLFile" and returns -1.
int SaveDetail2HTMLFile(app::AppState& state, const app::AppPaths& paths,
                        const project::ProjectState& project, const prices::PriceList& prices,
                        const SelectedCase& selected, const std::filesystem::path& path,
                        platform::Ui& ui, const PlanPicture& plan = {});

/// As above, with the date line showing `date` instead of today's ReportDate.
int SaveDetail2HTMLFile(app::AppState& state, const app::AppPaths& paths,
                        const project::ProjectState& project, const prices::PriceList& prices,
                        const SelectedCase& selected, const std::filesystem::path& path,
                        platform::Ui& ui, std::string_view date, const PlanPicture& plan = {});

}  // namespace qel::reports
