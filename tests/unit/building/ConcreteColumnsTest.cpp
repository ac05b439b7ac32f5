// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/ConcreteColumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "building/ReinforcedConcrete.h"
#include "inputs/BuildingInput.h"
#include "inputs/FloorInput.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"
#include "tables/DesignContext.h"
#include "tables/FireTables.h"
#include "tables/SectionTable.h"
#include "tables/SolutionTables.h"
#include "tables/TableStore.h"
#include "unit/layout/LayoutFixtures.h"

namespace qel::building {
namespace {

using base::Currency;

Currency Eur(double x) {
  return Currency::FromDouble(x);
}

layout::Layout LayoutWithModules(const std::vector<std::string>& xs,
                                 const std::vector<std::string>& ys) {
  layout::Layout layout = layout::MakeLayout(xs, ys);
  EXPECT_TRUE(layout::BuildGrid(layout, 1, 1000, 600));
  layout::WholeGridCol(layout);
  layout::SetAllModules(layout, 1);
  bool modulesDefined = false;
  layout::RedrawLayout(layout, modulesDefined);
  return layout;
}

TEST(ConcreteSection, TheSmallestSectionIsASixthOfTheStoreyHeightSquared) {
  EXPECT_FLOAT_EQ(ConcreteSectionArea(3, 10), 0.25F);
  // 4432.5 kN / 1000 / (0.9 × 19.7) is exactly the smallest section.
  EXPECT_FLOAT_EQ(ConcreteSectionArea(3, 4432.5F), 0.25F);
  EXPECT_FLOAT_EQ(ConcreteSectionArea(3, 4600), static_cast<float>(4.6 / 17.73));
  EXPECT_GT(ConcreteSectionArea(3, 4433), 0.25F);
  EXPECT_FLOAT_EQ(ConcreteSectionArea(6, 10), 1.0F);
}

class ConcreteColumnsTest : public ::testing::Test {
 protected:
  ConcreteColumnsTest() {
    // The earlier area rule, kept behind concrete formulas 1 to 3; the EN 1992-1-1 design
    // has its own tests below.
    state.devOptions.concreteFormula = 3;
    state.soilStress = {0.5F, 0.6F, 0.35F};
    building.FloorCount = 2;
    prices.money[prices::PriceConcrete] = Eur(100);
    prices.money[prices::PriceSteelS235] = Eur(2);
    prices.money[prices::PriceConcreteReinforcement] = Eur(1);
    prices.money[prices::PriceConcreteTimbering] = Eur(10);
  }

  void Analyse(const layout::Layout& layout, float floorLoad) {
    results.assign(BuildColumnList(layout).rows.size(), ConcreteColumnResult());
    for (ConcreteColumnResult& r : results) r.floorLoad = floorLoad;
    EXPECT_EQ(AnalyseConcreteColumns(context, ClassifiedColumnList(layout, context.singleModule), 3,
                                     144, 48, results, totals, flags),
              0);
  }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList prices;
  platform::RecordingUi ui;
  floor::FloorInput floorInput;
  BuildingInput building;
  tables::TableStore store;
  tables::SectionTable sections;
  tables::SolutionTables solutions{paths, store, sections, prices, ui};
  tables::FireProductTables products;
  tables::SectionFireTable sectionFire;
  tables::SeriesFireTable seriesFire;
  floor::DesignContext context{state, paths,    prices,    ui,       floorInput,  building,
                               store, sections, solutions, products, sectionFire, seriesFire};
  std::vector<ConcreteColumnResult> results;
  ConcreteColumnTotals totals;
  ColumnRunFlags flags;
};

TEST_F(ConcreteColumnsTest, SizesEveryStoreyAndPricesWithoutFoundation) {
  const layout::Layout layout = LayoutWithModules({"0", "6", "12"}, {"0", "6", "12"});
  Analyse(layout, 100);
  const ColumnList list = BuildColumnList(layout);
  const ConcreteColumnResult& inner = results[static_cast<std::size_t>(list.RowOfLabel("B2") - 1)];

  // Three storeys; storey 1 carries the roof and two floors of 100 kN.
  EXPECT_NEAR(inner.designLoad[0], 1.35 * 4.95 * 36 + 2 * 100 + 1.5 * (1.25 * 36 + 2 * 3 * 3),
              1e-3);
  EXPECT_NEAR(inner.designLoad[2], 1.35 * 4.95 * 36 + 1.5 * (1.25 * 36 + 2 * 3), 1e-3);
  EXPECT_FLOAT_EQ(inner.baseLoad, inner.designLoad[0]);
  EXPECT_FLOAT_EQ(inner.designLoad[3], 0);
  EXPECT_FLOAT_EQ(inner.sectionArea[0], 0.25F);
  EXPECT_FLOAT_EQ(inner.reinforcementArea[0], 0.0005F);
  EXPECT_FLOAT_EQ(inner.concreteVolume, 2.25F);
  // 3 × 0.0005 m2 × 2.7 m free height × 7850 kg/m3.
  EXPECT_NEAR(inner.reinforcementMass, 3 * 0.0005 * 2.7 * 7850, 1e-3);
  EXPECT_EQ(inner.concreteCost, Eur(225));
  EXPECT_EQ(inner.reinforcementCost, Eur(2 * 31.7925));

  EXPECT_FLOAT_EQ(totals.columnConcreteCost, 9 * 225.0F);
  EXPECT_NEAR(totals.columnReinforcementMass, 9 * 31.7925, 1e-2);
  EXPECT_FLOAT_EQ(totals.columnMass, totals.columnReinforcementMass);
  EXPECT_EQ(totals.columnCost, 9 * (Eur(225) + Eur(63.585)));

  // No foundation: no pads, no plate, no message.
  EXPECT_EQ(inner.pad.padComputed, 0);
  EXPECT_EQ(totals.foundation.foundationTotalCost, Currency());
  EXPECT_EQ(totals.foundation.foundationKind, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.waitTexts.back(), "Collecting columns' parameters. Calculating cross section...");
}

TEST_F(ConcreteColumnsTest, SingleModuleCountsTheFloorsWithoutTheGroundFloor) {
  context.singleModule = true;
  Analyse(LayoutWithModules({"0", "6"}, {"0", "6"}), 100);
  // Two storeys; no tributary area in a single module.
  EXPECT_NEAR(results[0].designLoad[0], 100 + 1.5 * (2 * 3 * 2), 1e-3);
  EXPECT_NEAR(results[0].designLoad[1], 1.5 * (2 * 3), 1e-3);
  EXPECT_FLOAT_EQ(results[0].designLoad[2], 0);
  EXPECT_FLOAT_EQ(results[3].concreteVolume, 1.5F);
}

TEST_F(ConcreteColumnsTest, EurocodeDesignSizesEachStoreyWithItsMinimumBars) {
  state.devOptions.concreteFormula = 4;
  const layout::Layout layout = LayoutWithModules({"0", "6", "12"}, {"0", "6", "12"});
  Analyse(layout, 1500);
  const ColumnList list = BuildColumnList(layout);
  const ConcreteColumnResult& inner = results[static_cast<std::size_t>(list.RowOfLabel("B2") - 1)];
  const ConcreteColumnResult& corner = results[static_cast<std::size_t>(list.RowOfLabel("A1") - 1)];

  // Storey 1 of B2: 1.35 · 4.95 · 36 + 2 · 1500 + 1.5 · (1.25 · 36 + 18) = 3335.1 kN. A 3 m
  // storey needs 0.30 m for slenderness; 0.30 and 0.35 need more than 2 % of bars; 0.40:
  // (3335.1 − 0.16 · 17000) / 434.78 = 1415 mm2 (0.9 %), above 0.10 N / fyd = 767.
  EXPECT_NEAR(inner.designLoad[0], 3335.07, 0.01);
  EXPECT_NEAR(inner.sectionArea[0], 0.16, 1e-6);
  EXPECT_NEAR(inner.reinforcementArea[0] * 1e6, 1415, 1);
  // Storey 3 carries the roof alone: 0.30 m with four 12 mm bars.
  EXPECT_NEAR(inner.sectionArea[2], 0.09, 1e-6);
  EXPECT_NEAR(inner.reinforcementArea[2] * 1e6, 452.4, 0.1);
  for (const ConcreteColumnResult* r : {&inner, &corner}) {
    for (std::size_t j = 0; j < 3; ++j) {
      SCOPED_TRACE(j);
      EXPECT_GE(r->reinforcementArea[j], 0.10 * r->designLoad[j] * 1e-3 / rc::Fyd() - 1e-9);
      EXPECT_GE(r->reinforcementArea[j], 0.002 * r->sectionArea[j] - 1e-9);
      EXPECT_LE(r->reinforcementArea[j], 0.02 * r->sectionArea[j] + 1e-9);
    }
  }
  // Bars (+10 % laps) and links over each 3 m storey, at least 200 kg/m3 of the storey's
  // concrete, priced as reinforcement (1 EUR/kg). Storey 1: 1415 · 1.1 mm2 of bars over
  // 3 m are 36.7 kg with the links a little more, below 200 · 0.16 · 3 = 96 kg; storeys
  // 2 and 3 (0.30 m, four 12 mm bars, 11.7 kg and links) take 200 · 0.09 · 3 = 54 kg: the
  // rate governs all three, as it does for the columns of an ordinary office.
  double bars = 0;
  int atLeastRate = 0;
  for (std::size_t j = 0; j < 3; ++j) {
    const double side = std::sqrt(static_cast<double>(inner.sectionArea[j]));
    const double designed = (inner.reinforcementArea[j] * 1.1 +
                             rc::DesignColumn(inner.designLoad[j], 3).linksPerMetre) *
                            3 * 7850;
    const double least = 200.0 * inner.sectionArea[j] * 3;
    if (least > designed) ++atLeastRate;
    bars += std::max(designed, least);
    EXPECT_NEAR(rc::DesignColumn(inner.designLoad[j], 3).side, side, 1e-6);
  }
  EXPECT_EQ(atLeastRate, 3);
  EXPECT_NEAR(inner.reinforcementMass, bars, 0.05);
  EXPECT_NEAR(inner.reinforcementCost.ToDouble(), inner.reinforcementMass, 0.01);
  EXPECT_NEAR(inner.concreteVolume, (0.16 + 0.09 + 0.09) * 3, 1e-4);
}

TEST_F(ConcreteColumnsTest, PadsAndThePlateAsForTheSteelColumns) {
  building.FoundationIncluded = true;
  const layout::Layout wide = LayoutWithModules({"0", "6", "12"}, {"0", "6", "12"});
  Analyse(wide, 100);
  FoundationTotals pads;
  for (const ConcreteColumnResult& r : results) {
    EXPECT_EQ(r.pad.padComputed, 1);
    EXPECT_GT(r.pad.padWidth, 0);
    AddPad(pads, r.pad);
  }
  EXPECT_EQ(totals.foundation.foundationTotalCost, pads.foundationTotalCost);
  EXPECT_EQ(totals.foundation.foundationKind, 0);

  // Pads on a 2 m grid are too close; the message was already shown in this run.
  flags.plateMessageShown = true;
  Analyse(LayoutWithModules({"0", "2", "4"}, {"0", "2", "4"}), 100);
  EXPECT_TRUE(flags.plateForced);
  EXPECT_EQ(totals.foundation.foundationKind, 2);
  EXPECT_GT(totals.foundation.plateThickness, 0);
  EXPECT_EQ(totals.foundation.foundationTotalCost,
            Eur(0.35 * 144 * 100) + Eur(100 * 0.35 * 144 * 1) + Eur(0.35 * 48 * 10));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace qel::building
