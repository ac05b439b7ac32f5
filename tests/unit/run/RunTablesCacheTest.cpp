// SPDX-License-Identifier: GPL-3.0-or-later
// The tables a run keeps parsed give the run exactly the results of tables read and
// parsed again at every lookup.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "floor/DesignCases.h"
#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "reports/ReportFunctions.h"
#include "reports/RunJson.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/Startup.h"
#include "unit/base/TempFolder.h"

namespace qel::floor {
namespace {

namespace fs = std::filesystem;

struct RunOutput {
  std::string json;
  std::string messages;
};

/// Runs `example` (with every floor option and grade when `everyCase`) on tables kept as
/// `checks` says; without whole beam designs kept when `beamMemo` is false. `beamsKept`,
/// when given, is set to the number of beam designs the run kept.
RunOutput RunExample(const std::string& example, bool everyCase, tables::TableChecks checks,
                     bool beamMemo = true, const fs::path& install = QEL_DATA_DIR,
                     std::size_t* beamsKept = nullptr) {
  app::AppState state;
  app::SetConstants(state);
  app::SetDefaultSeriesLists(state);
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(install);
  platform::RecordingUi ui;
  prices::PriceList priceList;
  EXPECT_TRUE(prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui));
  project::ProjectState project;
  EXPECT_TRUE(
      project::OpenQELFile(project, state, fs::path(QEL_EXAMPLES_DIR) / example, ui, 1100, 600));
  if (everyCase) {
    project.floorInput.floorOptions.fill(true);
    project.floorInput.gradeSelected = {true, true, true};
  }
  CaseTable cases;
  BuildDesignCases(project.floorInput, cases);
  RunTables tables(paths, priceList, ui, checks);
  const bool singleModule = state.taskKind == 1;
  DesignContext context =
      tables.Context(state, project.floorInput, project.buildingInput, singleModule);
  BeamMemo* memo = context.beams;
  if (!beamMemo) context.beams = nullptr;
  ClearCaseResults(project.results, 1, kCaseResultCount);
  RunFloorDesign(context, project.layout, cases, project.results);
  if (beamsKept != nullptr) *beamsKept = memo->Size();

  RunOutput output;
  const reports::ReportBasis basis{project.buildingInput, singleModule, project.results.floorArea};
  output.json = reports::RunJson(state, basis, project.results);
  for (const auto& shown : ui.messages) output.messages += shown.title + ": " + shown.text + "\n";
  return output;
}

TEST(RunTablesCacheTest, EveryExampleGivesTheSameJsonAsTablesParsedAtEveryLookup) {
  struct Example {
    const char* file;
    bool everyCase;
  };
  for (const Example e :
       {Example{"office-4x3.qel", false}, Example{"irregular.qel", false},
        Example{"single-module.qel", false}, Example{"single-module.qel", true}}) {
    const RunOutput kept = RunExample(e.file, e.everyCase, tables::TableChecks::kOncePerRun);
    const RunOutput reparsed = RunExample(e.file, e.everyCase, tables::TableChecks::kReparse);
    EXPECT_NE(kept.json.find("\"cases\""), std::string::npos) << e.file;
    EXPECT_TRUE(kept.json == reparsed.json) << e.file << (e.everyCase ? ", every case" : "");
    EXPECT_EQ(kept.messages, reparsed.messages) << e.file;
  }
}

TEST(RunTablesCacheTest, BeamDesignsKeptInARunGiveTheResultsOfBeamsDesignedAnew) {
  // Every case of each example, beams designed once for each set of inputs against every
  // beam designed anew: the whole JSON (beams, slabs, column loads and columns) and the
  // messages are the same.
  for (const char* example : {"office-4x3.qel", "irregular.qel", "single-module.qel"}) {
    std::size_t kept = 0;
    const RunOutput memo =
        RunExample(example, true, tables::TableChecks::kOncePerRun, true, QEL_DATA_DIR, &kept);
    const RunOutput anew = RunExample(example, true, tables::TableChecks::kOncePerRun, false);
    EXPECT_GT(kept, 0U) << example;
    EXPECT_NE(memo.json.find("\"bill\""), std::string::npos) << example;
    EXPECT_TRUE(memo.json == anew.json) << example;
    EXPECT_EQ(memo.messages, anew.messages) << example;
  }
}

TEST(RunTablesCacheTest, ABeamWhoseDesignShowedAMessageIsDesignedAgainWithIt) {
  // Without the fire file of the rolled series, every beam's design shows its message and
  // is kept out of the memo: each beam shows it again, as when designed anew.
  test::TempFolder install;
  fs::copy(QEL_DATA_DIR, install.path(), fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(install.path() / "db" / "fire-IPE.txt"));
  std::size_t kept = 0;
  const RunOutput memo = RunExample("office-4x3.qel", true, tables::TableChecks::kOncePerRun, true,
                                    install.path(), &kept);
  const RunOutput anew =
      RunExample("office-4x3.qel", true, tables::TableChecks::kOncePerRun, false, install.path());
  EXPECT_NE(memo.messages.find("fire-IPE.txt"), std::string::npos);
  EXPECT_EQ(memo.messages, anew.messages);
  EXPECT_TRUE(memo.json == anew.json);
}

TEST(RunTablesCacheTest, TablesKeptAcrossRunsAndPriceListsGiveTheResultsOfFreshTables) {
  // As qel-cli compare runs the countries: one set of tables, a new run for each list read
  // into the one price list the tables hold; every run equals one on tables of its own.
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
  platform::RecordingUi ui;
  const auto runOn = [&](RunTables& tables, app::AppState& state) {
    project::ProjectState project;
    EXPECT_TRUE(project::OpenQELFile(project, state, fs::path(QEL_EXAMPLES_DIR) / "office-4x3.qel",
                                     ui, 1100, 600));
    project.floorInput.floorOptions.fill(true);
    project.floorInput.gradeSelected = {true, true, true};
    CaseTable cases;
    BuildDesignCases(project.floorInput, cases);
    tables.NewRun();
    ClearCaseResults(project.results, 1, kCaseResultCount);
    RunFloorDesign(tables.Context(state, project.floorInput, project.buildingInput, false),
                   project.layout, cases, project.results);
    const reports::ReportBasis basis{project.buildingInput, false, project.results.floorArea};
    return reports::RunJson(state, basis, project.results);
  };
  prices::PriceList shared;
  RunTables kept(paths, shared, ui);
  for (const char* list : {"prices-France.prc", "prices-UK.prc", "prices-France.prc"}) {
    app::AppState state;
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    shared = prices::PriceList();
    ASSERT_TRUE(prices::ReadFilePrices(shared, paths.installDb / list, ui));
    const std::string again = runOn(kept, state);
    prices::PriceList own;
    ASSERT_TRUE(prices::ReadFilePrices(own, paths.installDb / list, ui));
    RunTables fresh(paths, own, ui);
    EXPECT_TRUE(again == runOn(fresh, state)) << list;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST(RunTablesCacheTest, ColumnChoicesKeptAcrossRunsGiveTheProfilesChosenAnew) {
  // One set of tables kept over runs of other inputs and price lists, and over a profile
  // list rewritten on disk between two runs: every run equals one whose column profiles
  // are all chosen anew (no column memo), messages included.
  test::TempFolder install;
  fs::copy(QEL_DATA_DIR, install.path(), fs::copy_options::recursive);
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(install.path());
  platform::RecordingUi ui;
  struct Variant {
    const char* prices;
    std::int16_t floorCount;  ///< -1: as the example has it
    std::int16_t spliceInterval;
  };
  std::size_t keptChoices = 0;
  const auto runOn = [&](RunTables& tables, prices::PriceList& shared, const Variant& v,
                         bool columnMemo) {
    app::AppState state;
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    shared = prices::PriceList();
    EXPECT_TRUE(prices::ReadFilePrices(shared, paths.installDb / v.prices, ui));
    project::ProjectState project;
    EXPECT_TRUE(project::OpenQELFile(project, state, fs::path(QEL_EXAMPLES_DIR) / "office-4x3.qel",
                                     ui, 1100, 600));
    project.floorInput.floorOptions.fill(true);
    project.floorInput.gradeSelected = {true, true, true};
    if (v.floorCount >= 0) project.buildingInput.FloorCount = v.floorCount;
    project.buildingInput.SpliceInterval = v.spliceInterval;
    CaseTable cases;
    BuildDesignCases(project.floorInput, cases);
    tables.NewRun();
    DesignContext context = tables.Context(state, project.floorInput, project.buildingInput, false);
    if (!columnMemo) context.columns = nullptr;
    ClearCaseResults(project.results, 1, kCaseResultCount);
    RunFloorDesign(context, project.layout, cases, project.results);
    if (columnMemo) keptChoices = context.columns->Size();
    const reports::ReportBasis basis{project.buildingInput, false, project.results.floorArea};
    std::string out = reports::RunJson(state, basis, project.results);
    for (const auto& shown : ui.messages) out += shown.title + ": " + shown.text + "\n";
    ui.messages.clear();
    return out;
  };
  prices::PriceList shared;
  RunTables kept(paths, shared, ui);
  const auto compare = [&](const Variant& v) {
    const std::string again = runOn(kept, shared, v, true);
    prices::PriceList own;
    RunTables fresh(paths, own, ui);
    const std::string anew = runOn(fresh, own, v, false);
    EXPECT_GT(keptChoices, 0U);
    EXPECT_NE(again.find("\"section\": \"HE "), std::string::npos);
    EXPECT_TRUE(again == anew) << v.prices << " " << v.floorCount << " " << v.spliceInterval;
    return again;
  };
  const Variant first{"prices.prc", -1, 2};
  const std::string before = compare(first);
  for (const Variant& v : {Variant{"prices-UK.prc", -1, 2}, Variant{"prices.prc", 9, 3},
                           Variant{"prices.prc", 1, 1}, first}) {
    compare(v);
  }

  // Every second profile of the list gone: the choices of the old list are forgotten.
  const fs::path list = install.path() / "db" / "profile-column.txt";
  std::ifstream in(list, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  std::string line;
  std::string halved;
  for (int k = 0; std::getline(all, line); ++k) {
    if (k % 2 == 1) halved += line + "\n";
  }
  std::ofstream(list, std::ios::binary | std::ios::trunc) << halved;
  EXPECT_FALSE(compare(first) == before);
}

}  // namespace
}  // namespace qel::floor
