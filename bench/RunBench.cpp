// SPDX-License-Identifier: GPL-3.0-or-later
// A floor design run as the user waits for it: the office example with its own two cases
// and with every case (every floor option and grade), and the largest grid the editor
// makes (24 x 24 lines, 529 modules) with every case in both directions. Each runs on
// tables parsed once for the run (argument 0) and, for comparison side by side, on tables
// read and parsed again at every lookup as before (argument 1; the grid then takes
// minutes: --benchmark_filter='/0' leaves those out). Then the office run again after an
// edit on tables kept, and the JSON of the grid's results.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppPaths.h"
#include "floor/DesignCases.h"
#include "layout/Layout.h"
#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "reports/ReportFunctions.h"
#include "reports/RunJson.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/Startup.h"

namespace {

using namespace qel;

/// Messages recorded, the wait window's texts left out as the command line leaves them.
class BenchUi : public platform::RecordingUi {
 public:
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
};

/// A project ready to run on the installed tables and price list.
struct RunProject {
  RunProject() : paths(app::AppPaths::ForInstallFolder(QEL_DATA_DIR)) {
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui);
  }

  void EveryCase() {
    project.floorInput.floorOptions.fill(true);
    project.floorInput.gradeSelected = {true, true, true};
    project.floorInput.beamsAlongX = project.floorInput.beamsAlongY = true;
  }

  /// Runs every case on tables kept as `checks` says; the number of solved cases.
  int Run(tables::TableChecks checks) {
    floor::CaseTable cases;
    floor::BuildDesignCases(project.floorInput, cases);
    floor::RunTables tables(paths, priceList, ui, checks);
    const floor::DesignContext context =
        tables.Context(state, project.floorInput, project.buildingInput, state.taskKind == 1);
    floor::ClearCaseResults(project.results, 1, floor::kCaseResultCount);
    floor::RunFloorDesign(context, project.layout, cases, project.results);
    int solved = 0;
    for (int n = 1; n <= project.results.resultCount; ++n) {
      if (project.results.Entry(n).solved) ++solved;
    }
    return solved;
  }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList priceList;
  BenchUi ui;
  project::ProjectState project;
};

std::unique_ptr<RunProject> Office(bool everyCase) {
  auto run = std::make_unique<RunProject>();
  const std::filesystem::path file = std::filesystem::path(QEL_EXAMPLES_DIR) / "office-4x3.qel";
  if (!project::OpenQELFile(run->project, run->state, file, run->ui, 1100, 600)) return nullptr;
  if (everyCase) run->EveryCase();
  return run;
}

/// 24 x 24 grid lines 6 m by 5 m apart, a column on every intersection, every module.
std::unique_ptr<RunProject> Grid24() {
  auto run = std::make_unique<RunProject>();
  run->state.taskKind = 2;
  layout::Layout& l = run->project.layout;
  for (int k = 0; k < layout::kEditorMaxGridLines; ++k) {
    l.xGrids.push_back({std::string(1, static_cast<char>('A' + k)), std::to_string(6 * k), ""});
    l.yGrids.push_back({" " + std::to_string(k + 1), std::to_string(5 * k), ""});
  }
  if (!layout::BuildGrid(l, 1, 1100, 600)) return nullptr;
  layout::WholeGridCol(l);
  layout::SetAllModules(l, 1);
  bool defined = false;
  layout::RedrawLayout(l, defined);
  run->EveryCase();
  return run;
}

void Measure(benchmark::State& state, RunProject* run) {
  if (run == nullptr) {
    state.SkipWithError("the project could not be made");
    return;
  }
  const tables::TableChecks checks =
      state.range(0) == 0 ? tables::TableChecks::kOncePerRun : tables::TableChecks::kReparse;
  int solved = 0;
  for (auto _ : state) solved = run->Run(checks);
  state.counters["solved"] = solved;
  state.counters["cases"] = run->project.results.resultCount;
}

void RunOffice(benchmark::State& state) {
  const auto run = Office(false);
  Measure(state, run.get());
}
BENCHMARK(RunOffice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RunOfficeEveryCase(benchmark::State& state) {
  const auto run = Office(true);
  Measure(state, run.get());
}
BENCHMARK(RunOfficeEveryCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The office with every case run again after one edit of its loads, on tables (and
/// their owner's storage of section choices and beam designs) kept from the run before,
/// as a window or a ranking session keeps them: a new run of the same owner each time.
void RerunOfficeAfterAnEdit(benchmark::State& state) {
  const auto run = Office(true);
  if (run == nullptr) {
    state.SkipWithError("the project could not be made");
    return;
  }
  floor::CaseTable cases;
  floor::BuildDesignCases(run->project.floorInput, cases);
  floor::RunTables tables(run->paths, run->priceList, run->ui);
  floor::FloorInput& input = run->project.floorInput;
  const double load = input.variableLoad;
  int edit = 0;
  for (auto _ : state) {
    input.variableLoad = load + 0.5 * (++edit % 2);
    tables.NewRun();
    const floor::DesignContext context = tables.Context(
        run->state, input, run->project.buildingInput, run->state.taskKind == 1);
    floor::ClearCaseResults(run->project.results, 1, floor::kCaseResultCount);
    floor::RunFloorDesign(context, run->project.layout, cases, run->project.results);
  }
  state.counters["cases"] = run->project.results.resultCount;
}
BENCHMARK(RerunOfficeAfterAnEdit)->Unit(benchmark::kMillisecond);

/// The JSON of the 24 x 24 grid with every case (about 50 MB): the text alone.
void JsonGrid24EveryCase(benchmark::State& state) {
  const auto run = Grid24();
  if (run == nullptr) {
    state.SkipWithError("the project could not be made");
    return;
  }
  run->Run(tables::TableChecks::kOncePerRun);
  const reports::ReportBasis basis{run->project.buildingInput, false,
                                   run->project.results.floorArea};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string json = reports::RunJson(run->state, basis, run->project.results);
    bytes = json.size();
    benchmark::DoNotOptimize(json.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(JsonGrid24EveryCase)->Unit(benchmark::kMillisecond);

void RunGrid24EveryCase(benchmark::State& state) {
  const auto run = Grid24();
  Measure(state, run.get());
}
BENCHMARK(RunGrid24EveryCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
