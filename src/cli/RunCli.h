// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "cli/Help.h"
#include "platform/Ui.h"
#include "prices/CarbonFactors.h"
#include "prices/PriceList.h"
#include "project/ProjectState.h"
#include "reports/DetailedPage.h"
#include "run/RunTables.h"

namespace qel::cli {

/// Messages on stderr as the console shows them; the wait window's texts are left out.
class RunUi : public platform::ConsoleUi {
 public:
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
};

/// Opens `file` into `project`, checks it as the Run command does (geometry, capacity,
/// input ranges) and runs its floor design with `priceList`. False, with the message
/// shown, when the project cannot be opened or run.
bool DesignProject(const std::filesystem::path& file, app::AppState& state,
                   const app::AppPaths& paths, const prices::PriceList& priceList,
                   project::ProjectState& project, platform::Ui& ui);

/// The same on `tables` kept from an earlier run (made with `priceList`), which start a
/// new run.
bool DesignProject(const std::filesystem::path& file, app::AppState& state,
                   floor::RunTables& tables, project::ProjectState& project, platform::Ui& ui);

/// The case of row `rank` (1..rows.size()) of `rows`, the case list of `project`'s run,
/// analysed again into the detailed entry of its results on tables of its own, as the
/// window's detailed report analyses the case chosen; the case chosen.
reports::SelectedCase AnalyseListedCase(app::AppState& state, const app::AppPaths& paths,
                                        const prices::PriceList& priceList,
                                        project::ProjectState& project,
                                        const std::vector<reports::CaseListRow>& rows, int rank,
                                        platform::Ui& ui);

/// The carbon factors a command reckons with: those of `file`, or without a file the
/// installation's (none when it has none). False, with the fault on stderr after
/// "qel-cli `command`: ", when a named file cannot be read.
bool CommandCarbonFactors(const std::filesystem::path& file, const app::AppPaths& paths,
                          const char* command, std::optional<prices::CarbonFactors>& factors);

/// Sets `state.partialFactors` from the user's design basis setting (the file the window
/// reads, app/DesignBasisSetting.h). False, with the fault on stderr after
/// "qel-cli `command`: ", when the file cannot be read or holds a wrong value.
bool CommandDesignBasis(app::AppState& state, const char* command);

/// qel-cli run PROJECT.qel [--prices FILE.prc] [--carbon FILE.txt] [--rank-by cost|carbon]
///                         [--language en|fr|nl|pl] [--json OUT.json] [--csv OUT.csv]
///                         [--report OUT.html] [--detailed N --detailed-report OUT.html]
///                         [--quiet] [--watch]:
/// runs the floor design as the Run command does and prints the solved cases ranked by
/// total price per m2 (or by carbon per m2), then the concrete alternatives and the break-even
/// line of the sensitivity ("Sensitivity: ..."); writes the summary
/// page and the detailed page of the N-th case of the ranking when asked. 0 when a case is solved,
/// 1 with "There is no correct solution." otherwise, 2 on a usage or file error. With --watch
/// it stays, runs the project again after each change of its file on the tables kept
/// (ranking::RankingSession) and prints each ranking (without the sensitivity), until Ctrl+C
/// (then 0).
int Run(const std::vector<std::string>& args);

CommandHelp RunHelp();

}  // namespace qel::cli
