// SPDX-License-Identifier: GPL-3.0-or-later
// The exploration of the office footprint (30 x 27 m) as the user waits for it: the 12
// grids of the default ranges (bays of 5 to 12 m) and the 90 grids of bays from 2.4 to
// 12 m, each on one thread (argument 1) and on one thread per processor (argument 0).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppPaths.h"
#include "explore/GridExplore.h"
#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "reports/CaseCarbon.h"
#include "shell/Startup.h"

namespace {

using namespace qel;

class BenchUi : public platform::RecordingUi {
 public:
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
};

void ExploreOffice(benchmark::State& bench, explore::BayRange range) {
  app::AppState state;
  app::SetConstants(state);
  app::SetDefaultSeriesLists(state);
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
  BenchUi ui;
  prices::PriceList priceList;
  prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui);
  const std::optional<prices::CarbonFactors> carbon = reports::InstalledCarbonFactors(paths);
  project::ProjectState project;
  const std::filesystem::path file = std::filesystem::path(QEL_EXAMPLES_DIR) / "office-4x3.qel";
  if (!project::OpenQELFile(project, state, file, ui, 1100, 600)) {
    bench.SkipWithError("the office example could not be opened");
    return;
  }
  explore::ExploreSetup setup;
  setup.x = setup.y = range;
  setup.jobs = static_cast<int>(bench.range(0));
  setup.carbon = carbon ? &*carbon : nullptr;
  std::size_t grids = 0;
  for (auto _ : bench) {
    const explore::Exploration e = explore::ExploreGrids(state, paths, priceList, project, setup);
    grids = e.variants.size();
    benchmark::DoNotOptimize(e.variants.data());
  }
  bench.counters["grids"] = static_cast<double>(grids);
}

void ExploreOfficeDefault(benchmark::State& bench) {
  ExploreOffice(bench, {5, 12});
}
BENCHMARK(ExploreOfficeDefault)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void ExploreOfficeWide(benchmark::State& bench) {
  ExploreOffice(bench, {2.4, 12});
}
BENCHMARK(ExploreOfficeWide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
