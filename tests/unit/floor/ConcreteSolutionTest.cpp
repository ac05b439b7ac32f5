// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor/ConcreteSolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "building/ColumnAnalysis.h"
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
#include "unit/base/TempFolder.h"
#include "unit/layout/LayoutFixtures.h"

namespace qel::floor {
namespace {

namespace fs = std::filesystem;
using base::Currency;

Currency Eur(double x) {
  return Currency::FromDouble(x);
}

TEST(RoundUpToFiveCm, SmallestMultipleOfFiveCentimetresAtLeastTheValue) {
  struct Case {
    double x, expected;
  };
  for (const Case& c :
       {Case{0.31, 0.35}, Case{0.0, 0.05}, Case{-0.2, 0.05}, Case{0.001, 0.05}, Case{0.35, 0.35},
        Case{0.1 + 0.2, 0.3}, Case{0.3500001, 0.4}, Case{1.02, 1.05}}) {
    EXPECT_DOUBLE_EQ(RoundUpToFiveCm(c.x), c.expected) << c.x;
  }
}

TEST(LegacySpanClass, ClassLimitsOfBothGridKinds) {
  struct Case {
    double span;
    const char* type;
    int expected;
  };
  for (const Case& c :
       {Case{0.5, "I", 1}, Case{2.4, "I", 1}, Case{2.41, "I", 2}, Case{8.1, "I  ", 10},
        Case{8.11, "ZUV", 11}, Case{12.8, "I", 14}, Case{12.81, "I", 15}, Case{14.0, "I", 15},
        Case{40.0, "I", 15}, Case{3.6, "TVR", 1}, Case{3.61, "TVS", 2}, Case{13.8, "TVR", 9},
        Case{13.81, "TVS", 10}, Case{6.000004, "I", 7}, Case{5.9999996, "I", 7},
        Case{6.0012, "I", 8}, Case{12.0000001, "TVR", 8}}) {
    EXPECT_EQ(LegacySpanClass(c.span, c.type), c.expected) << c.span << " " << c.type;
  }
}

TEST(ConcreteBeamHeight, TheThreeFormulas) {
  // G = 10, Q = 15 kN/m, L = 6 m.
  // Formula 3: M = 1.35·10·36/8 + 1.5·15·36/8 = 162; d = 0.50 is the first step with
  // 0.5·(d + 0.05)·d²/0.0194² = 182.7 > 178.2 (0.45 gives 134.5). V = 40.5 + 67.5 = 108;
  // l = 0.25 is the first with 2000·(l + 0.05)·l = 150 > 118.8 (0.20 gives 100).
  // h = max(0.55, 0.30).
  EXPECT_NEAR(ConcreteBeamHeight(15, 10, 6, 3), 0.55, 1e-12);
  // Any other formula number is the default.
  EXPECT_NEAR(ConcreteBeamHeight(15, 10, 6, 0), 0.55, 1e-12);
  // Formula 1: M = 0.125·36·36/1000 = 0.162; xi = 2.1/19.7;
  // h = (0.162 / (9.85·xi·(1 - xi/2)))^(1/3) = 0.546224.
  EXPECT_NEAR(ConcreteBeamHeight(15, 10, 6, 1), 0.546224, 1e-6);
  // Formula 2: M = 0.125·25·36/1000 = 0.1125; 2.51·sqrt(M/9.85) = 0.26825 is below the
  // deflection limit 6·59.523·19.7/20000 = 0.35178.
  EXPECT_NEAR(ConcreteBeamHeight(15, 10, 6, 2), 0.351781, 1e-6);
  // A heavy short beam where bending governs: M = 0.125·1000·4/1000 = 0.5,
  // 2.51·sqrt(0.5/9.85) = 0.56551 above 2·59.523·19.7/20000 = 0.11726.
  EXPECT_NEAR(ConcreteBeamHeight(500, 500, 2, 2), 0.565510, 1e-6);
}

TEST(SizeConcreteBeam, TheBeamCarriesItsOwnWeight) {
  // G = 17.5, Q = 7.5 kN/m over 9 m (formula 3). Without its weight: M = 10.125·34.875 =
  // 353.11, d = 0.65 (392.9 > 388.4), V = 156.9 gives l = 0.30: h = 0.70, b = 0.35.
  EXPECT_NEAR(ConcreteBeamHeight(7.5, 17.5, 9, 3), 0.70, 1e-12);
  // Its weight 25·0.35·0.70 = 6.125: G = 23.625, M = 436.8, d = 0.70 (488.2 > 480.5):
  // h = 0.75, b = 0.40. Weight 7.5: G = 25, M = 455.6, d = 0.75 (597.8 > 501.2): h = 0.80,
  // b = 0.40. Weight 8: G = 25.5, M = 462.5, 1.1·M = 508.7 < 597.8: the section stays.
  const ConcreteSection section = SizeConcreteBeam(7.5, 17.5, 9, 3);
  EXPECT_NEAR(section.height, 0.80, 1e-12);
  EXPECT_NEAR(section.width, 0.40, 1e-12);

  // Every formula: the section carries itself and the next smaller one does not.
  struct Case {
    double Q, G, L;
  };
  for (int formula : {1, 2, 3}) {
    for (const Case& c : {Case{7.5, 17.5, 9}, Case{15, 40, 12}, Case{1, 1, 3}, Case{30, 80, 16}}) {
      const ConcreteSection s = SizeConcreteBeam(c.Q, c.G, c.L, formula);
      const auto needs = [&](double h) {
        return RoundUpToFiveCm(
            ConcreteBeamHeight(c.Q, c.G + 25 * RoundUpToFiveCm(0.5 * h) * h, c.L, formula));
      };
      SCOPED_TRACE(::testing::Message() << formula << ": " << c.Q << " " << c.G << " " << c.L);
      EXPECT_LE(needs(s.height), s.height + 1e-9);
      EXPECT_DOUBLE_EQ(s.width, RoundUpToFiveCm(0.5 * s.height));
      if (s.height > 0.05 + 1e-9) {
        EXPECT_GT(needs(s.height - 0.05), s.height - 0.05 + 1e-9);
      }
    }
  }
}

/// Columns A1..B3 (codes 11, 12, 13, 21, 22, 23), module 1 between lines 1 and 2 (8 m
/// along X, 5 m across) and the priced context.
class ConcreteSolutionTest : public ::testing::Test {
 protected:
  ConcreteSolutionTest() {
    // The earlier sizing, kept behind concrete formulas 1 to 3; the EN 1992-1-1 design has
    // its own tests below.
    state.devOptions.concreteFormula = 3;
    paths.installDb = fs::path(QEL_DATA_DIR) / "db";
    for (const auto& [label, code] : std::vector<std::pair<std::string, int>>{
             {"A1", 11}, {"A2", 12}, {"A3", 13}, {"B1", 21}, {"B2", 22}, {"B3", 23}}) {
      building::ColumnEntry entry;
      entry.label = label;
      entry.columnCode = static_cast<std::int16_t>(code);
      entry.letterIndex = static_cast<std::int16_t>(code / 10);
      entry.labelNumber = static_cast<std::int16_t>(code % 10);
      columns.rows.push_back(entry);
    }
    columnResults.resize(columns.rows.size());
    for (std::size_t k = 0; k < thicknesses.size(); ++k) {
      thicknesses[k] = 0.10f + 0.01f * static_cast<float>(k);
    }
    floorInput.permanentLoad = 2;
    floorInput.variableLoad = 3;
    prices.money[prices::PriceConcrete] = Eur(100);
    prices.money[prices::PriceConcreteReinforcement] = Eur(1.2);
    prices.money[prices::PriceConcreteTimbering] = Eur(25);
    prices.money[prices::OverheadPercent] = Eur(10);
    ModuleRecord module;
    module.id = 1;
    module.scheme = 1;
    module.name = "A1-A2-B2-B1";
    module.edgeLength = {8, 5, 8, 5};
    module.edgeSegment = {1, 0, 2, 0};
    module.area = 40;
    collection.modules.push_back(module);
    collection.gridBeams.resize(3);
  }

  /// The beam along X on the lower edge of module 1 (scheme 1, span 8 m).
  static BeamRecord EdgeBeam() {
    BeamRecord beam;
    beam.label = "A1-B1";
    beam.resultSlot = 1;
    beam.beamKind = 3;
    beam.sideModule = {1, 0};
    beam.sideScheme = {1, 0};
    beam.beamLength = 8;
    beam.loadWidth = 2.5;
    beam.stripWidth = 5;
    beam.carries = true;
    return beam;
  }

  float LoadOf(const std::string& label) const {
    return columnResults[static_cast<std::size_t>(columns.RowOfLabel(label) - 1)].floorLoad;
  }

  void Design(const BeamRecord& beam, const std::vector<std::int16_t>& slabModules) {
    DesignConcreteBeam(context, collection, thicknesses, beam, slabModules, columns, results,
                       columnResults);
  }

  test::TempFolder temp;
  app::AppState state;
  app::AppPaths paths;
  prices::PriceList prices;
  platform::RecordingUi ui;
  FloorInput floorInput;
  building::BuildingInput buildingInput;
  tables::TableStore store;
  tables::SectionTable sections;
  tables::SolutionTables solutions{paths, store, sections, prices, ui};
  tables::FireProductTables products;
  tables::SectionFireTable sectionFire;
  tables::SeriesFireTable seriesFire;
  DesignContext context{state, paths,    prices,    ui,       floorInput,  buildingInput,
                        store, sections, solutions, products, sectionFire, seriesFire};

  ModuleCollection collection;
  building::ColumnList columns;
  std::array<float, 15> thicknesses{};
  std::vector<ConcreteBeamResult> results;
  std::vector<building::ConcreteColumnResult> columnResults;
};

TEST_F(ConcreteSolutionTest, ReadsTheSlabThicknessesAndKeepsThemOnFailure) {
  std::array<float, 15> read{};
  ASSERT_TRUE(Read_Db_beam(context, read));
  EXPECT_TRUE(ui.messages.empty());
  for (std::size_t k = 0; k < read.size(); ++k) {
    EXPECT_GT(read[k], 0.05f) << k;
    if (k > 0) {
      EXPECT_GE(read[k], read[k - 1]) << k;
    }
  }

  // A grid cut short in its last record, then a missing one: nothing read is kept.
  paths.installDb = temp.path();
  std::string text;
  for (int k = 1; k <= 15; ++k) {
    text += "." + std::to_string(k + 10);
    for (int f = 0; f < (k == 15 ? 5 : 13); ++f) text += ",\"none\"";
    text += "\r\n";
  }
  std::ofstream(temp.path() / "235-I-clasic-profile.txt", std::ios::binary) << text;
  const std::array<float, 15> before = read;
  EXPECT_FALSE(Read_Db_beam(context, read));
  fs::remove(temp.path() / "235-I-clasic-profile.txt");
  EXPECT_FALSE(Read_Db_beam(context, read));
  EXPECT_EQ(read, before);
  ASSERT_EQ(ui.messages.size(), 2u);
  for (const auto& shown : ui.messages) {
    EXPECT_EQ(shown.title, "Error! Kernel_sys.Read_Db_beam");
    EXPECT_EQ(shown.icon, platform::Icon::Error);
  }
  EXPECT_EQ(ui.messages[0].text, "Input past end of file - file: " +
                                     (temp.path() / "235-I-clasic-profile.txt").string());
  EXPECT_EQ(ui.messages[1].text,
            "File not found - file: " + (temp.path() / "235-I-clasic-profile.txt").string());
}

TEST_F(ConcreteSolutionTest, PricesOneBeamWithItsSlab) {
  Design(EdgeBeam(), {1});
  ASSERT_EQ(results.size(), 1u);
  const ConcreteBeamResult& r = results[0];
  // Slab 5 m across: class 6, t = 0.15. G = (2 + 25·0.15)·2.5 = 14.375, Q = 7.5 kN/m over
  // 8 m: M = 245.25, d = 0.60 (310.9 > 269.8), V = 122.6, l = 0.25: h = 0.65, b = 0.35.
  // With its weight 25·0.35·0.65: G = 20.0625, M = 306.7, d = 0.65 (392.9 > 337.3):
  // h = 0.70, b = 0.35; weight 6.125 gives M = 311.4, which the section carries.
  // (The user's loads alone, G = 5, would give h = 0.55.)
  EXPECT_EQ(r.label, "A1-B1");
  EXPECT_FLOAT_EQ(r.height, 0.70f);
  EXPECT_FLOAT_EQ(r.width, 0.35f);
  EXPECT_FLOAT_EQ(r.slabThickness, 0.15f);
  EXPECT_TRUE(r.onPerimeter);
  // Vb = 0.70·0.35·8 = 1.96; the module's slab A = 40, Vs = 6; reinforcement 196 + 600 kg.
  EXPECT_FLOAT_EQ(r.beamConcreteVolume, 1.96f);
  EXPECT_FLOAT_EQ(r.slabArea, 40.0f);
  EXPECT_FLOAT_EQ(r.slabVolume, 6.0f);
  EXPECT_FLOAT_EQ(r.concreteVolume, 7.96f);
  EXPECT_FLOAT_EQ(r.reinforcementMass, 796.0f);
  EXPECT_EQ(r.beamConcreteCost, Eur(196));
  EXPECT_EQ(r.slabConcreteCost, Eur(600));
  EXPECT_EQ(r.concreteCost, Eur(796));
  EXPECT_EQ(r.beamReinforcementCost, Eur(235.2));
  EXPECT_EQ(r.slabReinforcementCost, Eur(720));
  EXPECT_EQ(r.reinforcementCost, Eur(955.2));
  // Formwork 2.5·8·25; overhead 10 % of 796 + 955.2 + 500.
  EXPECT_EQ(r.formworkCost, Eur(500));
  EXPECT_EQ(r.overheadCost, Eur(225.12));
  EXPECT_EQ(r.totalCost, Eur(2476.32));
  EXPECT_FLOAT_EQ(r.concreteMass, 19900.0f);
  EXPECT_FLOAT_EQ(r.totalMass, 20696.0f);
  EXPECT_FLOAT_EQ(r.floorDepth, 0.70f);
  EXPECT_FLOAT_EQ(r.storeyHeight, 0.70f + 0.06f + 2.7f + 0.4f);

  // Own weight 1.96·25·1.35/2 = 33.075 to A1 and B1; each corner of the module (A1, A2,
  // B2, B1) 10 m2·(0.15·25·1.35 + 3·1.5 + 2·1.35) = 122.625.
  EXPECT_FLOAT_EQ(LoadOf("A1"), 33.075f + 122.625f);
  EXPECT_FLOAT_EQ(LoadOf("B1"), 33.075f + 122.625f);
  EXPECT_FLOAT_EQ(LoadOf("A2"), 122.625f);
  EXPECT_FLOAT_EQ(LoadOf("B2"), 122.625f);
  EXPECT_FLOAT_EQ(LoadOf("A3") + LoadOf("B3"), 0.0f);
}

TEST_F(ConcreteSolutionTest, BeamWithoutASlabOfItsOwnCarriesOnlyItsOwnWeightToItsEnds) {
  // The upper edge of module 1, whose slab is priced with the lower one: the beam is
  // sized with the slab beside it, but its slab and the slab's load are not counted again.
  BeamRecord beam = EdgeBeam();
  beam.label = "A2-B2";
  beam.sideModule = {0, 1};
  beam.sideScheme = {0, 1};
  beam.interior = true;
  Design(beam, {});
  const ConcreteBeamResult& r = results[0];
  EXPECT_FLOAT_EQ(r.height, 0.70f);
  EXPECT_FLOAT_EQ(r.slabThickness, 0.15f);
  EXPECT_FLOAT_EQ(r.slabArea, 0.0f);
  EXPECT_FLOAT_EQ(r.slabVolume, 0.0f);
  EXPECT_EQ(r.slabConcreteCost, Currency());
  EXPECT_FLOAT_EQ(r.concreteVolume, 1.96f);
  EXPECT_FALSE(r.onPerimeter);
  EXPECT_FLOAT_EQ(LoadOf("A2"), 33.075f);
  EXPECT_FLOAT_EQ(LoadOf("B2"), 33.075f);
  EXPECT_FLOAT_EQ(LoadOf("A1") + LoadOf("B1") + LoadOf("A3") + LoadOf("B3"), 0.0f);
}

TEST_F(ConcreteSolutionTest, SlabThicknessFollowsTheModuleWidthAcrossTheBeams) {
  struct Case {
    float lx, ly;
    int orientation;
    float thickness;
  };
  // Orientation 0 (beams along X) spans the Y width, 1 the X width. 6 m closes class 7
  // (0.16) even with the noise of a difference of plan positions; 6.001 m is class 8;
  // 12.81 m and wider class 15 (0.24).
  for (const Case& c : {Case{8, 5, 0, 0.15f}, Case{5, 8, 1, 0.15f}, Case{20, 6.000004f, 0, 0.16f},
                        Case{20, 5.9999995f, 0, 0.16f}, Case{20, 6.001f, 0, 0.17f},
                        Case{12.81f, 3, 1, 0.24f}, Case{3, 40, 0, 0.24f}}) {
    collection.orientation = c.orientation;
    ModuleRecord m;
    m.edgeLength = {c.lx, c.ly, c.lx, c.ly};
    EXPECT_FLOAT_EQ(ConcreteSlabThickness(collection, m, thicknesses), c.thickness)
        << c.orientation << " " << c.lx << " " << c.ly;
  }
}

/// A whole floor: columns and modules on every intersection, each module of scheme 1,
/// its collection for `orientation`, its column list.
struct ConcreteFloor {
  layout::Layout layout;
  ModuleCollection collection;
  building::ColumnList columns;

  ConcreteFloor(const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                int orientation) {
    layout = layout::MakeLayout(xs, ys);
    EXPECT_TRUE(layout::BuildGrid(layout, 1, 1000, 600));
    layout::WholeGridCol(layout);
    layout::SetAllModules(layout, 1);
    bool modulesDefined = false;
    layout::RedrawLayout(layout, modulesDefined);
    for (int i = 1; i <= layout.intersectionCount(); ++i) {
      layout.at(i).schemeX[0] = '1';
      layout.at(i).schemeY[0] = '1';
    }
    collection = CollectModules(layout, orientation, 1, false);
    columns = building::BuildColumnList(layout);
  }
};

TEST_F(ConcreteSolutionTest, EveryBayIsCountedOnceAndLoadsItsOwnCorners) {
  // One row of bays 4, 8 and 6 m across beams 5 m long (along X): 90 m2.
  const ConcreteFloor floor({"0", "5"}, {"0", "4", "12", "18"}, 0);
  ASSERT_EQ(floor.collection.modules.size(), 3u);
  columnResults.assign(floor.columns.rows.size(), building::ConcreteColumnResult{});
  DesignConcreteBeams(context, floor.collection, thicknesses, floor.columns, results,
                      columnResults);

  // Slabs 4 m: class 4 (0.13), 8 m: class 10 (0.19), 6 m: class 7 (0.16).
  float area = 0, volume = 0;
  for (const ConcreteBeamResult& r : results) {
    area += r.slabArea;
    volume += r.slabVolume;
  }
  EXPECT_NEAR(area, 90, 1e-3);
  EXPECT_NEAR(volume, 20 * 0.13 + 40 * 0.19 + 30 * 0.16, 1e-4);

  // Floor load per column: half the own weight of each beam ending there and a quarter of
  // each bay around it, 4 m bay 5·(0.13·25·1.35 + 3·1.5 + 2·1.35) = 57.9375, 8 m bay
  // 10·(0.19·33.75 + 7.2) = 136.125, 6 m bay 7.5·(0.16·33.75 + 7.2) = 94.5.
  struct Corner {
    const char* a;
    const char* b;
    double slab;
  };
  for (const Corner& c : {Corner{"A1", "B1", 57.9375}, Corner{"A2", "B2", 57.9375 + 136.125},
                          Corner{"A3", "B3", 136.125 + 94.5}, Corner{"A4", "B4", 94.5}}) {
    const std::string beam = std::string(c.a) + "-" + c.b;
    double own = 0;
    for (const ConcreteBeamResult& r : results) {
      if (r.label == beam) own = r.beamConcreteVolume * 25 * 1.35 / 2;
    }
    EXPECT_GT(own, 0) << beam;
    for (const char* column : {c.a, c.b}) {
      const auto row = static_cast<std::size_t>(floor.columns.RowOfLabel(column) - 1);
      EXPECT_NEAR(columnResults[row].floorLoad, own + c.slab, 1e-3) << column;
    }
  }

  // The building items per m2 of floor are the prices given.
  buildingInput.FloorCount = 3;
  ConcreteSolution solution;
  SumUpConcrete(context, floor.collection, results, solution);
  EXPECT_NEAR(solution.slabArea, floor.collection.floorArea, 1e-3);
  EXPECT_EQ(solution.internalFinishingCost, Eur(400.0 * 90 * 4));
  EXPECT_EQ(solution.servicesCost, Eur(600.0 * 90 * 4));
}

TEST_F(ConcreteSolutionTest, EqualBaysGetEqualSlabsAndBeams) {
  // Three 6 m bays (6 m closes a span class) on lines that are no round numbers, in
  // both orientations.
  for (int orientation : {0, 1}) {
    const std::vector<std::string> bays = {"9.2267", "15.2267", "21.2267", "27.2267"};
    const ConcreteFloor floor = orientation == 0 ? ConcreteFloor({"3.7733", "12.7733"}, bays, 0)
                                                 : ConcreteFloor(bays, {"3.7733", "12.7733"}, 1);
    columnResults.assign(floor.columns.rows.size(), building::ConcreteColumnResult{});
    DesignConcreteBeams(context, floor.collection, thicknesses, floor.columns, results,
                        columnResults);
    std::vector<const ConcreteBeamResult*> slabs, interior;
    for (const ConcreteBeamResult& r : results) {
      if (r.slabArea > 0) slabs.push_back(&r);
      if (r.height > 0 && !r.onPerimeter) interior.push_back(&r);
    }
    ASSERT_EQ(slabs.size(), 3u) << orientation;
    ASSERT_EQ(interior.size(), 2u) << orientation;
    for (const ConcreteBeamResult* r : slabs) {
      EXPECT_FLOAT_EQ(r->slabVolume / r->slabArea, 0.16f) << orientation << " " << r->label;
    }
    EXPECT_EQ(interior[0]->height, interior[1]->height) << orientation;
    EXPECT_EQ(interior[0]->width, interior[1]->width) << orientation;
  }
}

TEST_F(ConcreteSolutionTest, SumsTheBeamsAndAddsTheBuildingItems) {
  ConcreteBeamResult first;
  first.slabArea = 30;
  first.concreteVolume = 5;
  first.slabConcreteCost = Eur(600);
  first.formworkCost = Eur(100);
  first.overheadCost = Eur(50);
  first.totalCost = Eur(2000);
  first.totalMass = 1000;
  first.floorDepth = 0.45f;
  first.storeyHeight = 3.6f;
  first.onPerimeter = true;
  ConcreteBeamResult second = first;
  second.slabArea = 20;
  second.slabConcreteCost = Eur(400);
  second.totalCost = Eur(1000);
  second.floorDepth = 0.5f;
  second.storeyHeight = 3.7f;
  second.onPerimeter = false;
  results = {first, second, ConcreteBeamResult{}};
  collection.intermediateBeams.resize(2);
  collection.perimeterLength = 40;

  buildingInput.FloorCount = 3;
  buildingInput.FacadeIncluded = true;
  buildingInput.FacadePrice = 100;
  buildingInput.FacadeLength = 30;
  buildingInput.RoofIncluded = true;
  buildingInput.WaterproofingPrice = 10;

  struct Case {
    bool singleModule;
    bool groundIncluded;
    double groundPrice;
    std::int16_t kind;
    double groundCost, facade, finishing, services;
  };
  // A = 50 m2, h = 3.7 m; the facade counts FloorCount + 1 storeys in both tasks.
  // A ground floor "as the upper floors" is one more floor: its total, 3000.
  for (const Case& c : {Case{false, true, -1, 1, 3000, 4 * 100 * 40 * 3.7, 80000, 120000},
                        Case{false, true, 25, 2, 1250, 59200, 80000, 120000},
                        Case{false, true, 0, 0, 0, 59200, 80000, 120000},
                        Case{true, false, -1, 0, 0, 4 * 100 * 30 * 3.7, 60000, 90000}}) {
    context.singleModule = c.singleModule;
    buildingInput.GroundFloorIncluded = c.groundIncluded;
    buildingInput.GroundFloorPrice = c.groundPrice;
    ConcreteSolution solution;
    solution.orientation = 1;
    solution.columns.columnCost = Eur(5000);
    SumUpConcrete(context, collection, results, solution);
    SCOPED_TRACE(c.groundPrice);
    EXPECT_EQ(solution.orientation, 1);
    EXPECT_EQ(solution.columns.columnCost, Eur(5000));
    EXPECT_EQ(solution.gridBeamCount, 3);
    EXPECT_EQ(solution.intermediateBeamCount, 2);
    EXPECT_FLOAT_EQ(solution.slabArea, 50.0f);
    EXPECT_FLOAT_EQ(solution.concreteVolume, 10.0f);
    EXPECT_EQ(solution.slabConcreteCost, Eur(1000));
    EXPECT_EQ(solution.formworkCost, Eur(200));
    EXPECT_EQ(solution.overheadCost, Eur(100));
    EXPECT_EQ(solution.totalCost, Eur(3000));
    EXPECT_FLOAT_EQ(solution.totalMass, 2000.0f);
    EXPECT_FLOAT_EQ(solution.floorDepth, 0.5f);
    EXPECT_FLOAT_EQ(solution.storeyHeight, 3.7f);
    EXPECT_FLOAT_EQ(solution.perimeterStoreyHeight, 3.6f);
    EXPECT_EQ(solution.facadeCost, Eur(c.facade));
    EXPECT_EQ(solution.waterproofingCost, Eur(500));
    EXPECT_EQ(solution.roofCost, Eur(1800));
    EXPECT_EQ(solution.groundFloorKind, c.kind);
    EXPECT_EQ(solution.groundFloorCost, Eur(c.groundCost));
    EXPECT_EQ(solution.internalFinishingCost, Eur(c.finishing));
    EXPECT_EQ(solution.servicesCost, Eur(c.services));
  }

  // Without the optional items nothing is added.
  buildingInput = building::BuildingInput{};
  buildingInput.GroundFloorIncluded = false;
  buildingInput.InternalFinishingIncluded = false;
  buildingInput.ServicesIncluded = false;
  ConcreteSolution bare;
  SumUpConcrete(context, collection, results, bare);
  EXPECT_EQ(bare.facadeCost + bare.waterproofingCost + bare.roofCost + bare.groundFloorCost +
                bare.internalFinishingCost + bare.servicesCost,
            Currency());
  EXPECT_EQ(bare.totalCost, Eur(3000));
}

TEST_F(ConcreteSolutionTest, PreliminariesByMode) {
  ConcreteSolution solution;
  solution.totalCost = Eur(3000);
  solution.slabArea = 50;
  solution.columns.columnCost = Eur(5000);
  solution.columns.foundation.foundationTotalCost = Eur(2000);
  solution.roofCost = Eur(1800);
  solution.facadeCost = Eur(59200);
  solution.groundFloorCost = Eur(1000);
  solution.waterproofingCost = Eur(500);
  solution.internalFinishingCost = Eur(80000);
  solution.servicesCost = Eur(120000);
  buildingInput.FloorCount = 3;
  buildingInput.PreliminariesFraction = 0.06f;
  buildingInput.PreliminariesPrice = Eur(10);

  // Mode 1: 6 % of 3·3000 + 5000 + 1800 + 59200 + 1000 + 2000 + 500 + 80000 + 120000.
  buildingInput.PreliminariesMode = 1;
  EXPECT_EQ(ConcretePreliminaries(context, solution), Eur(16710));
  buildingInput.PreliminariesMode = 2;
  EXPECT_EQ(ConcretePreliminaries(context, solution), Eur(500));
  buildingInput.PreliminariesMode = 0;
  EXPECT_EQ(ConcretePreliminaries(context, solution), Currency());
}

// ---------------------------------------------------------------------------------------
// The EN 1992-1-1 pre-design (concrete formula 4, the default). Loads of an office: 1.5
// kN/m2 of finishes and services besides the slab, 3 kN/m2 variable (EN 1991-1-1
// category B). Moment coefficients: the Concrete Centre's "How to design concrete
// structures using Eurocode 2", Beams, table of bending moment and shear coefficients for
// beams and one-way slabs (end span 0.090 G + 0.100 Q, first interior support 0.094
// (G + Q), shear 0.63 (G + Q), times the span).

TEST(DesignConcreteSlab, ThinnestSlabOfTheSpanDepthRuleByHand) {
  // 6 m span. t = 0.19, d = 0.16: g = 1.5 + 4.75, M = (0.090 · 8.4375 + 0.100 · 4.5) · 36
  // = 43.5 kNm/m, K = 0.0567, z = 0.1516, As = 660 mm2/m, ρ = 0.413 % < ρ0 = 0.548 %:
  // 7.16a gives 25.17, × K = 1.3 = 32.7 < 6 / 0.16 = 37.5. t = 0.20, d = 0.17: M = 44.63,
  // z = 0.95 d = 0.1615, As = 635.6 mm2/m, ρ = 0.374 %: 7.16a 28.59 × 1.3 = 37.2 ≥ 35.3.
  const ConcreteSlabDesign slab = DesignConcreteSlab(6, 1.5, 3);
  EXPECT_DOUBLE_EQ(slab.thickness, 0.20);
  EXPECT_NEAR(slab.spanMoment, 44.631, 1e-3);
  EXPECT_NEAR(slab.spanSteel * 1e6, 635.6, 0.5);
  EXPECT_NEAR(slab.spanDepthLimit, 37.17, 0.01);
  // Support 0.094 · 13.275 · 36 = 44.92 kNm/m: 639.8 mm2/m. Bars: (635.6 + 0.6 · 639.8)
  // mm2/m, + 20 % distribution bars, + 10 % laps, × 7850 kg/m3 = 10.56 kg/m2 (52.8
  // kg/m3), below the least estimating rate of one-way slabs, 75 kg/m3: 15.0 kg/m2 priced.
  EXPECT_NEAR(slab.supportSteel * 1e6, 639.8, 0.5);
  EXPECT_NEAR(slab.designedReinforcementPerArea, 10.56, 0.01);
  EXPECT_NEAR(slab.reinforcementPerArea, 15.0, 1e-9);

  // Longer spans: thicker slabs, every one within the reinforcement limits of 9.2.1.1
  // and the span / d limit (× 7 / span beyond 7 m).
  double previous = 0;
  for (const double span : {3.0, 4.5, 6.0, 7.5, 9.0, 10.5}) {
    SCOPED_TRACE(span);
    const ConcreteSlabDesign s = DesignConcreteSlab(span, 1.5, 3);
    const double d = s.thickness - 0.03;
    EXPECT_GE(s.thickness, std::max(previous, 0.15));
    EXPECT_LE(span / d, s.spanDepthLimit + 1e-9);
    EXPECT_GE(s.spanSteel, building::rc::MinimumTensionReinforcement(1.0, d) - 1e-12);
    EXPECT_LE(s.supportSteel, building::rc::MaximumReinforcement(s.thickness));
    previous = s.thickness;
  }
  EXPECT_DOUBLE_EQ(DesignConcreteSlab(7.5, 1.5, 3).thickness, 0.26);
  EXPECT_DOUBLE_EQ(DesignConcreteSlab(9, 1.5, 3).thickness, 0.33);
}

TEST(DesignConcreteBeamSection, InteriorBeamByHand) {
  // 7.5 m beam between two 7.5 m slabs 0.26 thick: g = (1.5 + 6.5) · 7.5 = 60 kN/m,
  // q = 22.5 kN/m.
  const std::array<ConcreteBeamSide, 2> sides{ConcreteBeamSide{7.5, 0.26},
                                              ConcreteBeamSide{7.5, 0.26}};
  const ConcreteBeamDesign beam = DesignConcreteBeamSection(7.5, 60, 22.5, sides);
  ASSERT_TRUE(beam.designed);
  // h = 0.60, b = 0.30, d = 0.55: web 25 · 0.3 · 0.34, support 0.094 · 118.2 · 56.25 =
  // 625 kNm, K = 0.23 > 0.168. h = 0.65, b = 0.35, d = 0.60: web 3.41 kN/m, G = 85.61,
  // Q = 33.75 kN/m; support 0.094 · 119.36 · 56.25 = 631.1 kNm, K = 0.1670,
  // z = 0.4922 m, As = 2949 mm2.
  EXPECT_DOUBLE_EQ(beam.height, 0.65);
  EXPECT_DOUBLE_EQ(beam.width, 0.35);
  EXPECT_NEAR(beam.supportMoment, 631.1, 0.1);
  EXPECT_NEAR(beam.supportSteel * 1e6, 2949, 2);
  // Span 623.2 kNm on the T section: beff = 0.35 + 2 min(0.2 · 3.575 + 0.1 · 6.375,
  // 0.2 · 6.375) = 2.90 m (EN 1992-1-1 5.3.2.1, l0 = 0.85 L); the neutral axis lies in
  // the flange; K = 0.0199, z = 0.95 d, As = 2515 mm2.
  EXPECT_NEAR(beam.flangeWidth, 2.90, 1e-9);
  EXPECT_NEAR(beam.spanMoment, 623.2, 0.1);
  EXPECT_NEAR(beam.spanSteel * 1e6, 2515, 2);
  // Shear 0.63 · 119.36 · 7.5 = 564 kN, under V_Rd,max = 585 kN; links 0.961 mm2/mm.
  EXPECT_NEAR(beam.shear, 564.0, 0.2);
  EXPECT_NEAR(beam.links * 1e6, 961, 1);
}

TEST(DesignConcreteBeamSection, ABeamNoSectionCarriesStaysPricedAsTheDeepest) {
  // 40 m under 200 kN/m: no web up to 3 m carries the support moment.
  const ConcreteBeamDesign beam = DesignConcreteBeamSection(40, 200, 100, {});
  EXPECT_FALSE(beam.designed);
  EXPECT_DOUBLE_EQ(beam.height, 3.0);
  EXPECT_DOUBLE_EQ(beam.width, 1.5);
  EXPECT_GT(beam.reinforcementPerLength, 0);
  // A long but lightly loaded beam meets every check.
  EXPECT_TRUE(DesignConcreteBeamSection(16, 10, 5, {}).designed);
}

TEST(DesignConcreteBeamSection, SpanDepthAndReinforcementOfOfficeBeams) {
  // Beams of 6 to 9 m with one-way slabs of 6 to 9 m (no slab longer than 1.5 m beyond
  // the beam span), interior (slab both sides) and on the edge: overall depth within
  // L/20 to L/10 (EN 1992-1-1 7.4.2 and practice L/10 to L/15), bars within the
  // estimating range of downstand beams, 150 to 350 kg per m3 of beam below the slab
  // (the ranges in docs/technical-notes/concrete-alternative.md).
  for (const double L : {6.0, 7.5, 9.0}) {
    for (const double S : {6.0, 7.5, 9.0}) {
      if (S > L + 1.5) continue;
      const double t = DesignConcreteSlab(S, 1.5, 3).thickness;
      for (const bool interior : {true, false}) {
        SCOPED_TRACE(::testing::Message() << L << " m, slab " << S << " m, " << interior);
        const double sides = interior ? 2 : 1;
        const std::array<ConcreteBeamSide, 2> beside{
            ConcreteBeamSide{S, t}, interior ? ConcreteBeamSide{S, t} : ConcreteBeamSide{}};
        const ConcreteBeamDesign beam =
            DesignConcreteBeamSection(L, sides * (1.5 + 25 * t) * S / 2, sides * 3 * S / 2, beside);
        ASSERT_TRUE(beam.designed);
        EXPECT_GE(L / beam.height, 10.0 - 1e-9);
        EXPECT_LE(L / beam.height, 20.0 + 1e-9);
        const double web = beam.width * beam.height - beam.width / 2 * t * sides;
        EXPECT_GE(beam.reinforcementPerLength / web, 150);
        EXPECT_LE(beam.reinforcementPerLength / web, 350);
        EXPECT_LE(L / beam.effectiveDepth, beam.spanDepthLimit + 1e-9);
      }
    }
  }
}

TEST_F(ConcreteSolutionTest, EurocodeBeamCarriesTheSlabOfEachSideAndIsTheSameMirrored) {
  state.devOptions.concreteFormula = kEurocodeConcrete;
  floorInput.permanentLoad = 1.5;
  // Bays 4, 8 and 6 m across 5 m beams, and the same row mirrored (6, 8, 4).
  const ConcreteFloor floor({"0", "5"}, {"0", "4", "12", "18"}, 0);
  const ConcreteFloor mirror({"0", "5"}, {"0", "6", "14", "18"}, 0);
  const auto design = [&](const ConcreteFloor& f, std::vector<ConcreteBeamResult>& out) {
    columnResults.assign(f.columns.rows.size(), building::ConcreteColumnResult{});
    DesignConcreteBeams(context, f.collection, thicknesses, f.columns, out, columnResults);
  };
  std::vector<ConcreteBeamResult> beams, mirrored;
  design(floor, beams);
  design(mirror, mirrored);
  const auto byLabel = [](const std::vector<ConcreteBeamResult>& all, const std::string& label) {
    for (const ConcreteBeamResult& r : all) {
      if (r.label == label) return r;
    }
    ADD_FAILURE() << label;
    return ConcreteBeamResult{};
  };

  // The beam on line 2 carries 2 m of the 4 m slab and 4 m of the 8 m slab, each with its
  // own weight.
  const double t4 = DesignConcreteSlab(4, 1.5, 3).thickness;
  const double t8 = DesignConcreteSlab(8, 1.5, 3).thickness;
  ASSERT_LT(t4, t8);
  const ConcreteBeamDesign expected =
      DesignConcreteBeamSection(5, (1.5 + 25 * t4) * 2 + (1.5 + 25 * t8) * 4, 3.0 * 6,
                                {ConcreteBeamSide{4, t4}, ConcreteBeamSide{8, t8}});
  const ConcreteBeamResult between = byLabel(beams, "A2-B2");
  EXPECT_FLOAT_EQ(between.height, static_cast<float>(expected.height));
  EXPECT_FLOAT_EQ(between.width, static_cast<float>(expected.width));
  EXPECT_NEAR(between.beamReinforcement, expected.reinforcementPerLength * 5, 1e-3);
  EXPECT_FLOAT_EQ(between.slabThickness, static_cast<float>(t8));

  // Mirrored: line k of one row is line 5 - k of the other, with the same beam.
  for (const auto& [a, b] : {std::pair{"A1-B1", "A4-B4"}, std::pair{"A2-B2", "A3-B3"},
                             std::pair{"A3-B3", "A2-B2"}, std::pair{"A4-B4", "A1-B1"}}) {
    SCOPED_TRACE(a);
    const ConcreteBeamResult r = byLabel(beams, a);
    const ConcreteBeamResult m = byLabel(mirrored, b);
    EXPECT_EQ(r.height, m.height);
    EXPECT_EQ(r.width, m.width);
    EXPECT_FLOAT_EQ(r.beamConcreteVolume, m.beamConcreteVolume);
    EXPECT_FLOAT_EQ(r.beamReinforcement, m.beamReinforcement);
    EXPECT_EQ(r.formworkCost, m.formworkCost);
  }
  ConcreteSolution one, other;
  SumUpConcrete(context, floor.collection, beams, one);
  SumUpConcrete(context, mirror.collection, mirrored, other);
  EXPECT_NEAR(one.concreteVolume, other.concreteVolume, 1e-3);
  EXPECT_NEAR(one.reinforcementMass, other.reinforcementMass, 1e-2);
  // Each beam's items are rounded on their own and a slab is priced with the first of its
  // beams, which the mirror changes: the totals agree to the cent.
  EXPECT_NEAR(one.totalCost.ToDouble(), other.totalCost.ToDouble(), 0.01);
  EXPECT_EQ(one.storeyHeight, other.storeyHeight);
}

}  // namespace
}  // namespace qel::floor
