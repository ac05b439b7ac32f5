// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking the window keeps up to date: one edit of the office (the last X grid line
// moved to and fro, so that each ranking is of a changed project), ranked again by a
// session that keeps its tables (argument 0), beside a first run of the same state on
// tables of its own, as the Run command makes them (argument 1). With the office's own
// two cases and with every case.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppPaths.h"
#include "floor/DesignCases.h"
#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "ranking/RankingSession.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/Startup.h"

namespace {

using namespace qel;

class SessionBenchUi : public platform::RecordingUi {
 public:
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
};

struct OfficeInput {
  explicit OfficeInput(bool everyCase) : paths(app::AppPaths::ForInstallFolder(QEL_DATA_DIR)) {
    app::SetConstants(input.state);
    app::SetDefaultSeriesLists(input.state);
    prices::ReadFilePrices(input.prices, paths.installDb / "prices.prc", ui);
    project::ProjectState project;
    const std::filesystem::path file = std::filesystem::path(QEL_EXAMPLES_DIR) / "office-4x3.qel";
    opened = project::OpenQELFile(project, input.state, file, ui, 1100, 600);
    input.layout = project.layout;
    input.floorInput = project.floorInput;
    input.buildingInput = project.buildingInput;
    if (everyCase) {
      input.floorInput.floorOptions.fill(true);
      input.floorInput.gradeSelected = {true, true, true};
      input.floorInput.beamsAlongX = input.floorInput.beamsAlongY = true;
    }
  }
  /// The edit: the last X line at 30 m or 31.5 m, in turn.
  void Edit(int k) { input.layout.xGrids.back().coordinate = k % 2 == 0 ? " 31.5" : " 30"; }

  app::AppPaths paths;
  SessionBenchUi ui;
  ranking::RankingInput input;
  bool opened = false;
};

void Rerank(benchmark::State& state, bool everyCase) {
  OfficeInput office(everyCase);
  if (!office.opened) {
    state.SkipWithError("the office could not be opened");
    return;
  }
  ranking::RankingSession session(office.paths);
  session.Rank(office.input, ranking::CancelToken());  // the tables read once
  int k = 0;
  std::size_t ranked = 0;
  for (auto _ : state) {
    office.Edit(k++);
    if (state.range(0) == 0) {
      ranked = session.Rank(office.input, ranking::CancelToken()).cases.size();
    } else {
      app::AppState appState = office.input.state;
      floor::RunTables tables(office.paths, office.input.prices, office.ui);
      floor::CaseTable cases;
      floor::BuildDesignCases(office.input.floorInput, cases);
      floor::RunResults results;
      floor::ClearCaseResults(results, 1, floor::kCaseResultCount);
      floor::RunFloorDesign(tables.Context(appState, office.input.floorInput,
                                           office.input.buildingInput, false),
                            office.input.layout, cases, results);
      ranked = static_cast<std::size_t>(floor::SolvedCaseCount(results));
    }
  }
  state.counters["ranked"] = static_cast<double>(ranked);
}

void RerankOfficeAfterAnEdit(benchmark::State& state) {
  Rerank(state, false);
}
BENCHMARK(RerankOfficeAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RerankOfficeEveryCaseAfterAnEdit(benchmark::State& state) {
  Rerank(state, true);
}
BENCHMARK(RerankOfficeEveryCaseAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
