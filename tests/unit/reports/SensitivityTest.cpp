// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/Sensitivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/run/InstalledRun.h"

namespace qel::reports {
namespace {

using floor::SensitivityDriver;

/// The office example with its facade priced and its beams and columns protected (R60,
/// spray), so that every driver has a variant, run and examined.
struct ProtectedOffice : floor::InstalledRun {
  explicit ProtectedOffice(const prices::PriceList* prices = nullptr, double facadePrice = 250,
                           int beamClass = 1) {
    Open("office-4x3.qel", 1100, 600);
    if (prices != nullptr) priceList = *prices;
    building::BuildingInput& b = project.buildingInput;
    b.FacadeIncluded = true;
    b.FacadePrice = facadePrice;
    floor::FloorInput& f = project.floorInput;
    f.beamsFireProtected = f.columnsFireProtected = true;
    f.beamFireClass = static_cast<std::int16_t>(beamClass);
    f.columnFireClass = 1;
    f.beamFireProduct = f.columnFireProduct = 1;
    Run();
  }
  void Examine() {
    ComputeSensitivity({state, paths, priceList, project.layout, project.floorInput,
                        project.buildingInput, SingleModule()},
                       project.results);
  }
  double Total(int entry) {
    return CasePricePerM2(Basis(), project.results.Entry(entry), "total").ToDouble();
  }
  double ConcreteTotal(int orientation) {
    return ConcreteValues(Basis(), project.results.concreteSolutions[orientation]).total.ToDouble();
  }
};

ProtectedOffice& TheOffice() {
  static ProtectedOffice office = [] {
    ProtectedOffice o;
    o.Examine();
    return o;
  }();
  return office;
}

/// The installed list with the lines given multiplied by `factor`, written out by hand.
prices::PriceList HandChanged(const prices::PriceList& list, const std::vector<int>& lines,
                              double factor) {
  prices::PriceList changed = list;
  for (const int line : lines) {
    base::Currency& item = changed.money[static_cast<std::size_t>(line)];
    item = base::Currency::FromDouble(item.ToDouble() * factor);
  }
  return changed;
}

TEST(SensitivityTest, EveryPriceDriverEndIsTheTotalOfARunWithTheHandChangedList) {
  ProtectedOffice& office = TheOffice();
  const floor::RunSensitivity& s = office.project.results.sensitivity;
  ASSERT_TRUE(s.computed);
  ASSERT_EQ(s.cases.size(), 5U);  // three steel cases, C1 and C2
  struct Row {
    SensitivityDriver driver;
    std::vector<int> lines;  // the price-list lines the driver stands for
  };
  const Row rows[] = {
      {SensitivityDriver::SteelMaterial, {4, 5, 6, 7}},
      {SensitivityDriver::ConcreteReinforcement, {54, 55, 57, 58}},
      {SensitivityDriver::LabourErection, {26, 27, 56, 59}},
      {SensitivityDriver::FireProtection, {82, 83, 84, 85, 86, 87, 88, 89}},
  };
  for (const Row& row : rows) {
    const auto d = static_cast<std::size_t>(row.driver);
    for (const double factor : {0.8, 1.2}) {
      const prices::PriceList list = HandChanged(office.priceList, row.lines, factor);
      ProtectedOffice changed(&list);
      for (const floor::CaseSensitivity& c : s.cases) {
        const floor::SensitivityBar& bar = c.bars[d];
        const double expected =
            c.entry > 0 ? changed.Total(c.entry) : changed.ConcreteTotal(c.concreteOrientation);
        EXPECT_EQ(factor < 1 ? bar.low : bar.high, expected)
            << DriverKey(row.driver) << " x" << factor << " entry " << c.entry << " C"
            << c.concreteOrientation + 1;
      }
    }
  }
  // The steel price moves every steel case, and the concrete alternative not at all.
  const auto steel = static_cast<std::size_t>(SensitivityDriver::SteelMaterial);
  EXPECT_GT(s.cases[0].bars[steel].high, s.cases[0].base);
  EXPECT_LT(s.cases[0].bars[steel].low, s.cases[0].base);
  EXPECT_EQ(s.cases[3].bars[steel].high, s.cases[3].base);
}

TEST(SensitivityTest, FacadeAndFireClassEndsAreRunsWithTheChangedInput) {
  ProtectedOffice& office = TheOffice();
  const floor::RunSensitivity& s = office.project.results.sensitivity;
  ProtectedOffice tallerFacade(nullptr, 250 * 1.2);
  ProtectedOffice classUp(nullptr, 250, 3);  // beams R60 -> R120, columns R60 -> R120
  classUp.project.floorInput.columnFireClass = 3;
  classUp.Run();
  const auto facade = static_cast<std::size_t>(SensitivityDriver::FacadeStoreyHeight);
  const auto fire = static_cast<std::size_t>(SensitivityDriver::FireClassUp);
  for (std::size_t k = 0; k < 3; ++k) {
    const floor::CaseSensitivity& c = s.cases[k];
    EXPECT_EQ(c.bars[facade].high, tallerFacade.Total(c.entry)) << c.entry;
    EXPECT_GT(c.bars[facade].high, c.base);
    EXPECT_EQ(c.bars[fire].high, classUp.Total(c.entry)) << c.entry;
    EXPECT_GT(c.bars[fire].high, c.bars[fire].low);
    EXPECT_TRUE(c.bars[fire].applies);
  }
}

TEST(SensitivityTest, VariantsOnTheRunsOwnTablesGiveThoseOfTablesOfTheirOwn) {
  // The variants run on the tables the run was made on (as qel-cli run hands them over):
  // the same bars and break-evens as on tables of their own, the tables handed back with
  // the run's list and interface (a run on them after it gives the run's JSON again, its
  // messages on the run's interface) and no message of the variants shown.
  ProtectedOffice& office = TheOffice();
  ProtectedOffice shared;
  const std::string json = shared.Json();
  shared.ui.messages.clear();
  ComputeSensitivity({shared.state, shared.paths, shared.priceList, shared.project.layout,
                      shared.project.floorInput, shared.project.buildingInput,
                      shared.SingleModule(), nullptr, nullptr, shared.tables.get()},
                     shared.project.results);
  EXPECT_TRUE(shared.Json() == office.Json());
  const floor::RunSensitivity& mine = shared.project.results.sensitivity;
  const floor::RunSensitivity& theirs = office.project.results.sensitivity;
  ASSERT_TRUE(mine.computed);
  ASSERT_EQ(mine.cases.size(), theirs.cases.size());
  for (std::size_t k = 0; k < mine.cases.size(); ++k) {
    for (std::size_t d = 0; d < mine.cases[k].bars.size(); ++d) {
      EXPECT_EQ(mine.cases[k].bars[d].low, theirs.cases[k].bars[d].low) << k << " " << d;
      EXPECT_EQ(mine.cases[k].bars[d].high, theirs.cases[k].bars[d].high) << k << " " << d;
    }
  }
  EXPECT_EQ(BreakEvenJson(shared.state, shared.project.results),
            BreakEvenJson(office.state, office.project.results));
  EXPECT_TRUE(shared.ui.messages.empty());
  EXPECT_EQ(&shared.tables->Prices(), &shared.priceList);
  EXPECT_EQ(&shared.tables->RunUi(), &shared.ui);
  shared.tables->NewRun();
  floor::ClearCaseResults(shared.project.results, 1, floor::kCaseResultCount);
  floor::RunFloorDesign(shared.Context(), shared.project.layout, shared.cases,
                        shared.project.results);
  EXPECT_TRUE(shared.Json() == json);
}

TEST(SensitivityTest, FireClassStepsAlongTheClassesOfProtectedMembersOnly) {
  floor::FloorInput input;
  input.beamsFireProtected = true;
  input.columnsFireProtected = false;
  input.columnFireClass = 0;
  struct Case {
    std::int16_t product;  // 1 spray; 0 paint, offered up to R60
    std::int16_t beamClass;
    int step;
    int expected;  // beam class after the step; -2 no variant
  };
  const Case cases[] = {{1, 0, 1, 1},  {1, 1, 1, 3},   {1, 3, 1, -2}, {1, 3, -1, 1},
                        {1, 1, -1, 0}, {1, 0, -1, -2}, {0, 0, 1, 1},  {0, 1, 1, -2}};
  for (const Case& c : cases) {
    input.beamFireProduct = c.product;
    input.beamFireClass = c.beamClass;
    const std::optional<floor::FloorInput> moved = FireClassStep(input, c.step);
    if (c.expected == -2) {
      EXPECT_FALSE(moved.has_value()) << c.product << " " << c.beamClass << " " << c.step;
      continue;
    }
    ASSERT_TRUE(moved.has_value()) << c.product << " " << c.beamClass << " " << c.step;
    EXPECT_EQ(moved->beamFireClass, c.expected);
    EXPECT_EQ(moved->columnFireClass, 0);  // not protected: left alone
  }
  input.beamsFireProtected = false;
  EXPECT_FALSE(FireClassStep(input, 1).has_value());
}

/// A case examined with the bars given (driver order), for the break-even rule.
floor::CaseSensitivity Examined(int entry, double base,
                                const std::vector<std::pair<double, double>>& ends) {
  floor::CaseSensitivity c;
  c.entry = entry;
  c.base = base;
  for (std::size_t d = 0; d < ends.size(); ++d) {
    c.bars.push_back({static_cast<SensitivityDriver>(d), true, ends[d].first, ends[d].second});
  }
  return c;
}

TEST(SensitivityTest, BreakEvenIsWhereARivalsLineCrossesTheBestCase) {
  // Drivers: steel crosses at +13.3 % (gap 2 at 0, -1 at +20 %), concrete at -10 % (gap
  // 2, -2 at -20 %), labour never; fire class: the rival is cheaper one class up.
  std::vector<floor::CaseSensitivity> cases = {
      Examined(1, 100, {{90, 110}, {98, 102}, {95, 105}, {100, 100}, {100, 100}, {100, 120}}),
      Examined(2, 102, {{95, 109}, {96, 104}, {96, 108}, {102, 102}, {102, 102}, {102, 110}}),
      Examined(0, 50, {{40, 60}, {10, 90}, {40, 60}, {50, 50}, {50, 50}, {50, 50}}),
  };
  cases[2].concreteOrientation = 0;  // far cheaper, but not a rival of the steel cases
  const std::vector<floor::BreakEven> evens = BreakEvensOf(cases, 20);
  ASSERT_EQ(evens.size(), 6U);
  EXPECT_TRUE(evens[0].found);
  EXPECT_NEAR(evens[0].percent, 20.0 * 2 / 3, 1e-9);
  EXPECT_EQ(evens[0].rival, 1);
  EXPECT_TRUE(evens[1].found);
  EXPECT_NEAR(evens[1].percent, -10.0, 1e-9);
  EXPECT_FALSE(evens[2].found);
  EXPECT_FALSE(evens[3].found);
  EXPECT_TRUE(evens[5].found);
  EXPECT_EQ(evens[5].percent, 1);
  floor::RunSensitivity s;
  s.breakEven = evens;
  EXPECT_EQ(DecisiveDriver(s), 1);  // 10 % before 13.3 %, a class step after both
  s.breakEven = {evens[2], evens[3], evens[5]};
  EXPECT_EQ(DecisiveDriver(s), 2);
  s.breakEven = {evens[2], evens[3]};
  EXPECT_EQ(DecisiveDriver(s), -1);
}

TEST(SensitivityTest, TheBreakEvenOfTheIrregularExampleHoldsInRealRuns) {
  // With concrete 10 % above the installed list the irregular example's two best cases
  // change places within the range (on the installed list only about 23 % above it).
  const auto dearerConcrete = [](const prices::PriceList& list) {
    return ScaledPriceList(list, SensitivityDriver::ConcreteReinforcement, 1.1);
  };
  floor::InstalledRun run;
  run.Open("irregular.qel", 1100, 600);
  run.priceList = dearerConcrete(run.priceList);
  run.Run();
  ComputeSensitivity({run.state, run.paths, run.priceList, run.project.layout,
                      run.project.floorInput, run.project.buildingInput, run.SingleModule()},
                     run.project.results);
  const floor::RunSensitivity& s = run.project.results.sensitivity;
  const int decisive = DecisiveDriver(s);
  ASSERT_GE(decisive, 0);
  const floor::BreakEven& e = s.breakEven[static_cast<std::size_t>(decisive)];
  ASSERT_NE(e.driver, SensitivityDriver::FireClassUp);
  const int best = s.cases[0].entry;
  const int rival = s.cases[static_cast<std::size_t>(e.rival)].entry;
  // A point short of the break-even keeps the best case; a point beyond it hands the lead
  // to the rival.
  for (const double beyond : {-1.0, 1.0}) {
    const double change = e.percent + (e.percent > 0 ? beyond : -beyond);
    floor::InstalledRun changed;
    changed.Open("irregular.qel", 1100, 600);
    changed.priceList = ScaledPriceList(run.priceList, e.driver, 1 + change / 100);
    changed.Run();
    const std::vector<int> ranking = SortedCases(changed.Basis(), changed.project.results);
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking.front(), beyond < 0 ? best : rival) << change << " %";
  }
}

TEST(SensitivityTest, TheWindowKeepsItsEventsAndTerminateStopsTheVariants) {
  floor::InstalledRun run;
  run.Open("office-4x3.qel", 1100, 600);
  run.Run();
  bool terminate = false;
  platform::RecordingUi window;
  const SensitivityInputs inputs{run.state,
                                 run.paths,
                                 run.priceList,
                                 run.project.layout,
                                 run.project.floorInput,
                                 run.project.buildingInput,
                                 run.SingleModule(),
                                 &window,
                                 &terminate};
  ComputeSensitivity(inputs, run.project.results);
  EXPECT_TRUE(run.project.results.sensitivity.computed);
  EXPECT_GT(window.pendingEventCalls, 0);
  EXPECT_TRUE(window.messages.empty());
  terminate = true;
  ComputeSensitivity(inputs, run.project.results);
  EXPECT_FALSE(run.project.results.sensitivity.computed);
  EXPECT_TRUE(run.project.results.sensitivity.cases.empty());
}

TEST(SensitivityTest, ScaledListChangesTheDriversItemsAlone) {
  floor::InstalledRun run;
  const prices::PriceList scaled =
      ScaledPriceList(run.priceList, SensitivityDriver::SteelMaterial, 1.2);
  EXPECT_EQ(
      scaled.Price(prices::PriceSteelS355),
      base::Currency::FromDouble(run.priceList.Price(prices::PriceSteelS355).ToDouble() * 1.2));
  EXPECT_EQ(scaled.Price(prices::PriceManpower), run.priceList.Price(prices::PriceManpower));
  EXPECT_EQ(scaled.single, run.priceList.single);
  EXPECT_EQ(scaled.ListName, run.priceList.ListName);
}

}  // namespace
}  // namespace qel::reports
