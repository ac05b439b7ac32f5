// SPDX-License-Identifier: GPL-3.0-or-later
// The grid exploration: the numbers of bays a range admits, the refusal of nonsense
// ranges, the grids it lays out, the project's own grid giving what its run gives, and
// the same ranking from one worker or many.

#include "explore/GridExplore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/Locale.h"
#include "platform/Ui.h"
#include "reports/CaseCarbon.h"
#include "unit/run/InstalledRun.h"

namespace qel::explore {

void PrintTo(const CaseFigures& f, std::ostream* out) {
  *out << f.code << " " << f.totalPerM2 << " EUR/m2 " << f.steelKgPerM2 << " kg/m2 "
       << f.carbonKgPerM2 << " kgCO2e/m2 " << f.storeyHeight << " m";
}

void PrintTo(const Variant& v, std::ostream* out) {
  *out << VariantName(v) << (v.current ? " current" : "") << " solved " << v.solvedCases;
  if (v.best) PrintTo(*v.best, out);
}

namespace {

TEST(GridExploreTest, RangesAdmitExactlyTheBayCountsWhoseBaysLieInThem) {
  struct Case {
    double length, min, max;
    std::vector<int> counts;
  };
  const std::vector<Case> cases = {
      {30, 5, 12, {3, 4, 5, 6}},  // 10, 7.5, 6 and exactly 5 m
      {27, 5, 12, {3, 4, 5}},     // 9, 6.75, 5.4; 13.5 and 4.5 lie outside
      {12, 5, 12, {1, 2}},        // exact multiples at both ends
      {10, 5, 5, {2}},            // a range of one length
      {7.2, 2.4, 3.6, {2, 3}},    // 3.6 and 2.4 m, however 7.2 / 3 rounds
      {4, 5, 12, {}},             // the outline is shorter than the shortest bay
      {30, 7, 7.4, {}},           // no whole number of bays in the range
      {0, 5, 12, {}},
      {100, 2.4, 40, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BayCounts(c.length, {c.min, c.max}), c.counts)
        << c.length << " m in " << c.min << ".." << c.max;
  }
}

TEST(GridExploreTest, NonsenseRangesAreRefusedNamingTheValueAndTheRange) {
  EXPECT_EQ(BayRangeProblem('X', {5, 12}), "");
  EXPECT_EQ(BayRangeProblem('X', {2.4, 40}), "");
  EXPECT_EQ(BayRangeProblem('X', {1.5, 12}), "X bay minimum 1.5 m is outside 2.4 to 40 m");
  EXPECT_EQ(BayRangeProblem('Y', {5, 41}), "Y bay maximum 41 m is outside 2.4 to 40 m");
  EXPECT_EQ(BayRangeProblem('Y', {12, 5}), "Y bay range 12..5 m: the minimum is above the maximum");
  EXPECT_NE(BayRangeProblem('X', {NAN, 12}), "");

  // In French, for the window: the words around the figures translated.
  app::AppState french;
  platform::RecordingUi ui;
  const auto installed = app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
  ASSERT_EQ(app::ReadLocaleDb(french.dictionary, app::DictionaryPath(installed, 2),
                              app::LanguageCodePage(2), ui),
            0);
  french.languageIndex = 2;
  EXPECT_EQ(BayRangeProblem(french, 'X', {1.5, 12}),
            "Trav\u00e9e minimale en X 1.5 m est hors de 2.4 \u00e0 40 m");
  EXPECT_EQ(BayRangeProblem(french, 'Y', {5, 41}),
            "Trav\u00e9e maximale en Y 41 m est hors de 2.4 \u00e0 40 m");
  EXPECT_EQ(BayRangeProblem(french, 'Y', {12, 5}),
            "Plage des trav\u00e9es en Y 12..5 m: le minimum d\u00e9passe le maximum");

  ASSERT_TRUE(ParseBayRange("6.5..9").has_value());
  EXPECT_DOUBLE_EQ(ParseBayRange("6.5..9")->min, 6.5);
  EXPECT_DOUBLE_EQ(ParseBayRange("6.5..9")->max, 9);
  for (const char* wrong : {"5-12", "..12", "5..", "a..b", "5..12m", ""}) {
    EXPECT_FALSE(ParseBayRange(wrong).has_value()) << wrong;
  }
}

struct ExploreFixture : ::testing::Test {
  void Open(const std::string& example) { run.Open(example, 1100, 600); }
  Exploration Explore(int jobs, reports::RankBy rankBy = reports::RankBy::Cost) {
    ExploreSetup setup;
    setup.jobs = jobs;
    setup.rankBy = rankBy;
    setup.carbon = carbon ? &*carbon : nullptr;
    EXPECT_EQ(ExploreProblem(run.state, run.project, setup), "");
    return ExploreGrids(run.state, run.paths, run.priceList, run.project, setup);
  }

  floor::InstalledRun run;
  std::optional<prices::CarbonFactors> carbon = reports::InstalledCarbonFactors(run.paths);
};

TEST_F(ExploreFixture, AGridHasEqualBaysOverTheOutlineAndAModuleInEveryBay) {
  Open("office-4x3.qel");
  EXPECT_EQ(EqualBays(run.project.layout.xGrids), 4);
  EXPECT_EQ(EqualBays(run.project.layout.yGrids), 3);
  const std::optional<layout::Layout> grid = GridVariant(run.project.layout, 6, 4);
  ASSERT_TRUE(grid.has_value());
  ASSERT_EQ(grid->nX(), 7);
  ASSERT_EQ(grid->nY(), 5);
  EXPECT_EQ(grid->xGrids.front().coordinate, run.project.layout.xGrids.front().coordinate);
  EXPECT_EQ(grid->xGrids.back().coordinate, run.project.layout.xGrids.back().coordinate);
  EXPECT_EQ(grid->yGrids.back().coordinate, run.project.layout.yGrids.back().coordinate);
  EXPECT_DOUBLE_EQ(layout::TextNumber(grid->yGrids[1].coordinate), 6.75);
  EXPECT_EQ(grid->xGrids[6].label, "G");
  EXPECT_EQ(grid->yGrids[4].label, " 5");
  EXPECT_EQ(grid->moduleCount, 24);
  for (int i = 1; i <= grid->intersectionCount(); ++i) EXPECT_EQ(grid->at(i).column, "1") << i;
  EXPECT_EQ(EqualBays(grid->xGrids), 6);
  // A line off the equal spacing by a millimetre makes the bays unequal.
  std::vector<layout::GridLine> moved = grid->xGrids;
  moved[2].coordinate = "10.001";
  EXPECT_EQ(EqualBays(moved), 0);
}

TEST_F(ExploreFixture, TheProjectsOwnGridGivesWhatItsRunGives) {
  // The office has every module with automatic schemes; the irregular example has equal
  // bays but holes and chosen schemes, which its own grid keeps.
  for (const char* example : {"office-4x3.qel", "irregular.qel"}) {
    floor::InstalledRun own;
    own.Open(example, 1100, 600);
    own.Run();
    const Variant ran = VariantOfRun(own.state, own.project.buildingInput, own.project.results,
                                     reports::RankBy::Cost, carbon ? &*carbon : nullptr);
    ASSERT_TRUE(ran.best.has_value()) << example;

    run = floor::InstalledRun();
    Open(example);
    const Exploration e = Explore(0);
    int current = 0;
    for (const Variant& v : e.variants) {
      if (!v.current) continue;
      ++current;
      EXPECT_EQ(v.xBays, run.project.layout.nX() - 1);
      EXPECT_EQ(v.best, ran.best) << example;
      EXPECT_EQ(v.concrete, ran.concrete) << example;
      EXPECT_EQ(v.solvedCases, ran.solvedCases) << example;
    }
    EXPECT_EQ(current, 1) << example;
  }
}

TEST_F(ExploreFixture, ManyWorkersRankTheGridsAsOneDoes) {
  Open("office-4x3.qel");
  for (const reports::RankBy by : {reports::RankBy::Cost, reports::RankBy::Carbon}) {
    const Exploration serial = Explore(1, by);
    const Exploration parallel = Explore(5, by);
    ASSERT_EQ(serial.variants.size(), 12u);  // 4 x 3 bay counts over 30 x 27 m
    EXPECT_EQ(parallel.variants, serial.variants);
    EXPECT_EQ(ExploreJson(parallel), ExploreJson(serial));
    // Best first by the figure ranked by.
    for (std::size_t k = 1; k < serial.variants.size(); ++k) {
      const CaseFigures& a = *serial.variants[k - 1].best;
      const CaseFigures& b = *serial.variants[k].best;
      if (by == reports::RankBy::Cost) {
        EXPECT_LE(a.totalPerM2, b.totalPerM2);
      } else {
        EXPECT_LE(a.carbonKgPerM2, b.carbonKgPerM2);
      }
    }
  }
}

TEST_F(ExploreFixture, ProjectsThatCannotBeExploredAreSaidSo) {
  Open("office-4x3.qel");
  ExploreSetup setup;
  setup.x = {31, 40};  // longer than the 30 m outline
  EXPECT_EQ(ExploreProblem(run.state, run.project, setup),
            "No number of equal bays up to 23 puts every bay of the X outline (30 m) within "
            "31..40 m");
  setup.x = {5, 12};
  setup.y = {0, 12};
  EXPECT_EQ(ExploreProblem(run.state, run.project, setup),
            "Y bay minimum 0 m is outside 2.4 to 40 m");
  setup.y = {5, 12};
  run.project.floorInput.gradeSelected = {false, false, false};
  EXPECT_TRUE(
      ExploreProblem(run.state, run.project, setup).starts_with("The input data are not valid."))
      << ExploreProblem(run.state, run.project, setup);
  floor::InstalledRun single;
  single.Open("single-module.qel", 1100, 600);
  EXPECT_EQ(ExploreProblem(single.state, single.project, ExploreSetup{}),
            "Grids are explored for a floor task of several modules.");
}

}  // namespace
}  // namespace qel::explore
