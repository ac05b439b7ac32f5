// SPDX-License-Identifier: GPL-3.0-or-later
// What the sensitivity adds to a run: the office example with every case, and the largest
// grid the editor makes (24 x 24 lines, 529 modules) with every case in both directions,
// each run once and then its best cases re-priced with every cost driver lowered and raised
// (twelve more runs of the design, reports/Sensitivity.h), the variants on tables of their
// own, as the window runs them (`/0`), or on the run's tables, as qel-cli run hands them
// over (`/1`). Compare with RunBench's figures of the same projects.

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
#include "reports/Sensitivity.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/Startup.h"

namespace {

using namespace qel;

class QuietBenchUi : public platform::RecordingUi {
 public:
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
};

struct Project {
  Project() : paths(app::AppPaths::ForInstallFolder(QEL_DATA_DIR)) {
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui);
  }
  void EveryCase() {
    project.floorInput.floorOptions.fill(true);
    project.floorInput.gradeSelected = {true, true, true};
    project.floorInput.beamsAlongX = project.floorInput.beamsAlongY = true;
  }
  void Run() {
    floor::CaseTable cases;
    floor::BuildDesignCases(project.floorInput, cases);
    tables = std::make_unique<floor::RunTables>(paths, priceList, ui);
    const floor::DesignContext context =
        tables->Context(state, project.floorInput, project.buildingInput, state.taskKind == 1);
    floor::ClearCaseResults(project.results, 1, floor::kCaseResultCount);
    floor::RunFloorDesign(context, project.layout, cases, project.results);
  }
  void Sensitivity(bool onTheRunsTables) {
    reports::ComputeSensitivity(
        {state, paths, priceList, project.layout, project.floorInput, project.buildingInput,
         state.taskKind == 1, nullptr, nullptr, onTheRunsTables ? tables.get() : nullptr},
        project.results);
  }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList priceList;
  QuietBenchUi ui;
  project::ProjectState project;
  std::unique_ptr<floor::RunTables> tables;  ///< of the last run
};

std::unique_ptr<Project> Office() {
  auto p = std::make_unique<Project>();
  const std::filesystem::path file = std::filesystem::path(QEL_EXAMPLES_DIR) / "office-4x3.qel";
  if (!project::OpenQELFile(p->project, p->state, file, p->ui, 1100, 600)) return nullptr;
  p->EveryCase();
  return p;
}

std::unique_ptr<Project> Grid24() {
  auto p = std::make_unique<Project>();
  p->state.taskKind = 2;
  layout::Layout& l = p->project.layout;
  for (int k = 0; k < layout::kEditorMaxGridLines; ++k) {
    l.xGrids.push_back({std::string(1, static_cast<char>('A' + k)), std::to_string(6 * k), ""});
    l.yGrids.push_back({" " + std::to_string(k + 1), std::to_string(5 * k), ""});
  }
  if (!layout::BuildGrid(l, 1, 1100, 600)) return nullptr;
  layout::WholeGridCol(l);
  layout::SetAllModules(l, 1);
  bool defined = false;
  layout::RedrawLayout(l, defined);
  p->EveryCase();
  return p;
}

void Measure(benchmark::State& state, Project* p) {
  if (p == nullptr) {
    state.SkipWithError("the project could not be made");
    return;
  }
  for (auto _ : state) {
    p->Run();
    p->Sensitivity(state.range(0) == 1);
  }
  state.counters["examined"] = static_cast<double>(p->project.results.sensitivity.cases.size());
}

void RunAndSensitivityOfficeEveryCase(benchmark::State& state) {
  const auto p = Office();
  Measure(state, p.get());
}
BENCHMARK(RunAndSensitivityOfficeEveryCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RunAndSensitivityGrid24EveryCase(benchmark::State& state) {
  const auto p = Grid24();
  Measure(state, p.get());
}
BENCHMARK(RunAndSensitivityGrid24EveryCase)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
