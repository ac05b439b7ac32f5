// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking session: a project edited and ranked again on the tables kept gives what a
// first run of the edited project gives; a newer state cancels an older ranking; the
// checks of the Run command and the change since the previous ranking.

#include "ranking/RankingSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "floor/DesignCases.h"
#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "reports/RunJson.h"
#include "run/RunTables.h"
#include "shell/Startup.h"

namespace qel::ranking {
namespace {

namespace fs = std::filesystem;

struct Office {
  explicit Office(const char* example = "office-4x3.qel")
      : paths(app::AppPaths::ForInstallFolder(QEL_DATA_DIR)) {
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    EXPECT_TRUE(prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui));
    const fs::path file = fs::path(QEL_EXAMPLES_DIR) / example;
    state.projectFileName = file.string();
    EXPECT_TRUE(project::OpenQELFile(project, state, file, ui, 1100, 600));
  }

  RankingInput Input() const {
    return {state, project.layout, project.floorInput, project.buildingInput, priceList};
  }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList priceList;
  platform::RecordingUi ui;
  project::ProjectState project;
};

/// The results of `input` as qel-cli writes them with --json.
std::string Json(const RankingInput& input, const floor::RunResults& results) {
  app::AppState state = input.state;
  const reports::ReportBasis basis{input.buildingInput, state.taskKind == 1, results.floorArea};
  return reports::RunJson(state, basis, results);
}

/// A first run of `input` on tables of its own, as qel-cli runs a project.
std::string FreshJson(const Office& office, const RankingInput& input) {
  app::AppState state = input.state;
  platform::RecordingUi ui;
  floor::RunTables tables(office.paths, input.prices, ui);
  floor::CaseTable cases;
  floor::BuildDesignCases(input.floorInput, cases);
  floor::RunResults results;
  floor::ClearCaseResults(results, 1, floor::kCaseResultCount);
  floor::RunFloorDesign(
      tables.Context(state, input.floorInput, input.buildingInput, state.taskKind == 1),
      input.layout, cases, results);
  return Json(input, results);
}

struct Edit {
  const char* name;
  std::function<void(RankingInput&)> apply;
};

TEST(RankingSessionTest, AnEditedProjectRanksAsItsFirstRunByteForByte) {
  const Office office;
  const std::vector<Edit> edits = {
      {"last X line moved out by 1.5 m",
       [](RankingInput& in) { in.layout.xGrids[4].coordinate = " 31.5"; }},
      {"beams along Y too, then",
       [](RankingInput& in) { in.floorInput.beamsAlongY = !in.floorInput.beamsAlongY; }},
      {"every floor option and grade",
       [](RankingInput& in) {
         in.floorInput.floorOptions.fill(true);
         in.floorInput.gradeSelected = {true, true, true};
       }},
      {"variable load", [](RankingInput& in) { in.floorInput.variableLoad += 2.5F; }},
      {"floor count", [](RankingInput& in) { in.buildingInput.FloorCount += 3; }},
      {"steel price up",
       [](RankingInput& in) {
         for (base::Currency& money : in.prices.money) money = money + money;
       }},
  };
  RankingSession session(office.paths);
  RankingInput input = office.Input();
  ASSERT_EQ(session.Rank(input, CancelToken()).status, Ranking::Status::Ranked);
  std::string before = Json(input, session.results());
  EXPECT_EQ(before, FreshJson(office, input));
  // Each edit on top of the ones before, on the same session: nothing of an earlier run
  // shows in a later one.
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply(input);
    const Ranking ranking = session.Rank(input, CancelToken());
    ASSERT_EQ(ranking.status, Ranking::Status::Ranked) << ranking.problem;
    const std::string after = Json(input, session.results());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, FreshJson(office, input));
    before = after;
  }
  EXPECT_EQ(session.finished(), static_cast<int>(edits.size()) + 1);
}

// The other examples: a single module (each scheme in turn) and an irregular layout,
// ranked after the office on the same session.
TEST(RankingSessionTest, EveryExampleRanksAsItsFirstRun) {
  const Office office;
  RankingSession session(office.paths);
  ASSERT_EQ(session.Rank(office.Input(), CancelToken()).status, Ranking::Status::Ranked);
  for (const char* example : {"single-module.qel", "irregular.qel"}) {
    SCOPED_TRACE(example);
    const Office other(example);
    const Ranking ranking = session.Rank(other.Input(), CancelToken());
    ASSERT_EQ(ranking.status, Ranking::Status::Ranked) << ranking.problem;
    EXPECT_EQ(Json(other.Input(), session.results()), FreshJson(other, other.Input()));
  }
}

TEST(RankingSessionTest, TheRankingListsTheCasesByPriceWithTheirWords) {
  const Office office;
  RankingSession session(office.paths);
  const Ranking ranking = session.Rank(office.Input(), CancelToken());
  ASSERT_EQ(ranking.status, Ranking::Status::Ranked);
  ASSERT_EQ(ranking.cases.size(), 4U);  // as qel-cli lists the office
  EXPECT_EQ(ranking.cases[0].code, "-2-ICP3-X");
  EXPECT_NEAR(ranking.cases[0].price, 1195.29, 0.005);
  EXPECT_NEAR(ranking.cases[0].steel, 27.37, 0.005);
  EXPECT_NEAR(ranking.cases[0].storeyHeight, 3.83, 0.005);
  EXPECT_EQ(ranking.cases[0].words.rfind("Beam type: ", 0), 0U) << ranking.cases[0].words;
  EXPECT_NE(ranking.cases[0].words.find("steel grade: S"), std::string::npos);
  for (std::size_t i = 1; i < ranking.cases.size(); ++i) {
    EXPECT_LE(ranking.cases[i - 1].price, ranking.cases[i].price);
  }
  ASSERT_EQ(ranking.concrete.size(), 2U);
  EXPECT_EQ(ranking.concrete[0].name, "C1");
  EXPECT_NEAR(ranking.concrete[1].price, 1171.49, 0.005);
}

TEST(RankingSessionTest, ANewerStateCancelsTheRankingBetweenItsCases) {
  const Office office;
  RankingSession session(office.paths);
  RankingInput input = office.Input();
  const Ranking first = session.Rank(input, CancelToken());
  const std::string firstJson = Json(input, session.results());

  // Cancelled before it starts: nothing is run.
  CancelToken early;
  early.Cancel();
  int casesStarted = 0;
  session.SetCaseObserver([&](int) { ++casesStarted; });
  EXPECT_EQ(session.Rank(input, early).status, Ranking::Status::Cancelled);
  EXPECT_EQ(casesStarted, 0);

  // Cancelled as its second case starts: the third never does, and the last results and
  // ranking stay those of the first run.
  input.floorInput.floorOptions.fill(true);
  CancelToken token;
  casesStarted = 0;
  session.SetCaseObserver([&](int n) {
    casesStarted = n;
    if (n == 2) token.Cancel();
  });
  EXPECT_EQ(session.Rank(input, token).status, Ranking::Status::Cancelled);
  EXPECT_EQ(casesStarted, 2);
  EXPECT_EQ(session.finished(), 1);
  EXPECT_EQ(Json(office.Input(), session.results()), firstJson);
  EXPECT_EQ(session.last().cases.size(), first.cases.size());

  // The newer state then ranks as a first run of it.
  session.SetCaseObserver({});
  EXPECT_EQ(session.Rank(input, CancelToken()).status, Ranking::Status::Ranked);
  EXPECT_EQ(Json(input, session.results()), FreshJson(office, input));
}

TEST(RankingSessionTest, AProjectThatCannotRunSaysWhyAsTheRunCommandDoes) {
  const Office office;
  const std::vector<Edit> edits = {
      {"no grid", [](RankingInput& in) { in.layout = layout::Layout(); }},
      {"variable load out of range", [](RankingInput& in) { in.floorInput.variableLoad = -4; }},
      {"no beam direction",
       [](RankingInput& in) { in.floorInput.beamsAlongX = in.floorInput.beamsAlongY = false; }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    RankingSession session(office.paths);
    ASSERT_EQ(session.Rank(office.Input(), CancelToken()).status, Ranking::Status::Ranked);
    RankingInput input = office.Input();
    edit.apply(input);
    const Ranking ranking = session.Rank(input, CancelToken());
    EXPECT_EQ(ranking.status, Ranking::Status::CannotRun);
    app::AppState state = input.state;
    const std::string expected =
        RunProblem(state, input.layout, input.floorInput, input.buildingInput, input.prices);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ranking.problem, expected);
    EXPECT_TRUE(ranking.cases.empty());
  }
}

// Bays of 25 m: no steel case is solved; the ranking says so and still gives the
// concrete alternative, and it is the last ranking for the next one to compare with.
TEST(RankingSessionTest, AnUnsolvedProjectSaysSo) {
  const Office office;
  RankingSession session(office.paths);
  RankingInput input = office.Input();
  ASSERT_EQ(session.Rank(input, CancelToken()).status, Ranking::Status::Ranked);
  for (int k = 1; k <= 4; ++k) input.layout.xGrids[k].coordinate = " " + std::to_string(25 * k);
  const Ranking ranking = session.Rank(input, CancelToken());
  EXPECT_EQ(ranking.status, Ranking::Status::Unsolved);
  EXPECT_EQ(ranking.problem, "There is no correct solution.");
  EXPECT_TRUE(ranking.cases.empty());
  EXPECT_EQ(ranking.concrete.size(), 2U);
  ASSERT_NE(ranking.results, nullptr);
  EXPECT_EQ(Json(input, *ranking.results), FreshJson(office, input));
  const RankingChange change = CompareRankings(session.previous(), session.last());
  EXPECT_FALSE(change.newBest);
  EXPECT_EQ(change.previousBest, "-2-ICP3-X");
}

// Every change of what a run reads tells two states apart; an unchanged copy is the same.
TEST(RankingSessionTest, TheKeyTellsApartWhatARunReads) {
  const Office office;
  const std::string opened = RankingKey(office.project, office.state, office.priceList);
  struct Change {
    const char* name;
    std::function<void(project::ProjectState&, app::AppState&, prices::PriceList&)> apply;
  };
  const std::vector<Change> changes = {
      {"grid line", [](auto& p, auto&, auto&) { p.layout.xGrids[1].coordinate = " 8"; }},
      {"column", [](auto& p, auto&, auto&) { p.layout.at(6).column = ""; }},
      {"floor input", [](auto& p, auto&, auto&) { p.floorInput.variableLoad += 1; }},
      {"building input", [](auto& p, auto&, auto&) { p.buildingInput.FloorCount += 1; }},
      {"price item",
       [](auto&, auto&, auto& prices) { prices.money[10] = prices.money[10] + prices.money[10]; }},
      {"modules not defined", [](auto&, auto& s, auto&) { s.modulesDefined = !s.modulesDefined; }},
      {"language", [](auto&, auto& s, auto&) { s.languageIndex = 2; }},
      {"partial factor", [](auto&, auto& s, auto&) { s.partialFactors.gammaM1 = 1.1; }},
  };
  for (const Change& change : changes) {
    project::ProjectState project = office.project;
    app::AppState state = office.state;
    prices::PriceList prices = office.priceList;
    EXPECT_EQ(RankingKey(project, state, prices), opened);
    change.apply(project, state, prices);
    EXPECT_NE(RankingKey(project, state, prices), opened) << change.name;
  }
}

TEST(RankingSessionTest, TheChangeSinceThePreviousRanking) {
  const auto rankedCase = [](int number, const char* code, double price) {
    RankedCase c;
    c.caseNumber = number;
    c.code = code;
    c.price = price;
    c.steel = price / 10;
    return c;
  };
  Ranking before;
  before.cases = {rankedCase(2, "-2-A", 100.0), rankedCase(41, "-2-B", 101.0)};
  before.concrete = {RankedConcrete{"C1", 3.9, 90.0, {}}};
  Ranking after;
  after.cases = {rankedCase(41, "-2-B", 99.5), rankedCase(2, "-2-A", 103.2),
                 rankedCase(7, "-2-C", 104.0)};
  after.concrete = {RankedConcrete{"C1", 3.9, 90.0, {}}, RankedConcrete{"C2", 3.9, 95.0, {}}};

  const RankingChange change = CompareRankings(before, after);
  ASSERT_EQ(change.cases.size(), 3U);
  EXPECT_NEAR(*change.cases[0].price, -1.5, 1e-9);
  EXPECT_NEAR(*change.cases[1].price, 3.2, 1e-9);
  EXPECT_FALSE(change.cases[2].price.has_value());   // not ranked before
  EXPECT_FALSE(change.cases[0].carbon.has_value());  // no factors
  EXPECT_TRUE(change.newBest);
  EXPECT_EQ(change.previousBest, "-2-A");
  ASSERT_EQ(change.concrete.size(), 2U);
  EXPECT_NEAR(*change.concrete[0], 0.0, 1e-9);
  EXPECT_FALSE(change.concrete[1].has_value());

  EXPECT_FALSE(CompareRankings(after, after).newBest);
  EXPECT_TRUE(CompareRankings(Ranking{}, after).newBest);
  EXPECT_FALSE(CompareRankings(after, Ranking{}).newBest);

  const std::vector<std::pair<double, std::string>> signs = {{3.2, "+3.20"},  {-0.05, "-0.05"},
                                                             {0.004, "0.00"}, {-0.004, "0.00"},
                                                             {0, "0.00"},     {12.346, "+12.35"}};
  for (const auto& [value, text] : signs) EXPECT_EQ(SignedChange(value, 2), text) << value;
}

}  // namespace
}  // namespace qel::ranking
