// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/SlabDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qel::tablegen::design {
namespace {

/// The longest span of a depth column with a positive cell.
double LongestSpan(const SlabTable& table, std::size_t depth) {
  double longest = 0.0;
  for (std::size_t s = 0; s < table.spans.size(); ++s) {
    if (table.cells[s][depth] > 0.0) longest = table.spans[s];
  }
  return longest;
}

double Cell(const SlabTable& table, double span, std::size_t depth) {
  for (std::size_t s = 0; s < table.spans.size(); ++s) {
    if (std::abs(table.spans[s] - span) < 1e-9) return table.cells[s][depth];
  }
  ADD_FAILURE() << "no span " << span;
  return 0.0;
}

TEST(SlabDesign, TablesHaveTheirDepthsAndFineAscendingSpans) {
  const struct {
    SlabTable table;
    int type;
    std::vector<int> depths;
  } cases[] = {{DeckSlabTable(), 1, {12, 14, 16, 18, 20, 25}},
               {PrecastSlabTable(), 2, {12, 16, 20}},
               {HollowCoreTable(), 3, {15, 21, 26, 33, 38, 46}}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.table.slabType, c.type);
    EXPECT_EQ(c.table.depthsCm, c.depths);
    EXPECT_EQ(c.table.ownWeights.size(), c.depths.size());
    ASSERT_EQ(c.table.cells.size(), c.table.spans.size());
    EXPECT_DOUBLE_EQ(c.table.spans.front(), 1.0);
    for (std::size_t s = 1; s < c.table.spans.size(); ++s) {
      EXPECT_NEAR(c.table.spans[s] - c.table.spans[s - 1], 0.1, 1e-9);
    }
    // Every depth reaches a span where it carries nothing, inside the table.
    for (std::size_t d = 0; d < c.depths.size(); ++d) {
      EXPECT_LT(LongestSpan(c.table, d), c.table.spans.back()) << c.type << " " << c.depths[d];
    }
  }
}

TEST(SlabDesign, CapacityNeverRisesWithSpanNorFallsWithDepth) {
  for (const SlabTable& table : {DeckSlabTable(), PrecastSlabTable(), HollowCoreTable()}) {
    for (std::size_t s = 0; s < table.spans.size(); ++s) {
      for (std::size_t d = 0; d < table.depthsCm.size(); ++d) {
        EXPECT_GE(table.cells[s][d], 0.0);
        if (s > 0) {
          EXPECT_LE(table.cells[s][d], table.cells[s - 1][d]) << table.slabType;
        }
        if (d > 0) {
          EXPECT_GE(table.cells[s][d], table.cells[s][d - 1])
              << table.slabType << " span " << table.spans[s] << " depth " << table.depthsCm[d];
          EXPECT_GT(table.ownWeights[d], table.ownWeights[d - 1]);
        }
      }
    }
  }
}

TEST(SlabDesign, OwnWeightsByHand) {
  // Deck: 25 (h - 60 + 30) / 1000 + 0.10; precast: 25 h; hollow core: unit + 25 t.
  EXPECT_NEAR(DeckSlabTable().ownWeights[0], 25 * 0.09 + 0.10, 1e-9);
  EXPECT_NEAR(DeckSlabTable().ownWeights[5], 25 * 0.22 + 0.10, 1e-9);
  EXPECT_NEAR(PrecastSlabTable().ownWeights[1], 4.0, 1e-9);
  EXPECT_NEAR(HollowCoreTable().ownWeights[2], 2.7 + 25 * 0.06, 1e-9);
}

/// The longest span of a depth column whose cell carries `load` (factored kN/m2).
double LongestSpanCarrying(const SlabTable& table, std::size_t depth, double load) {
  double longest = 0.0;
  for (std::size_t s = 0; s < table.spans.size(); ++s) {
    if (table.cells[s][depth] >= load) longest = table.spans[s];
  }
  return longest;
}

// Hollow core 200 + 60: fpd = 1640 / 1.15 = 1426.1; x = 420 x 1426.1 / (0.8 x 20 x 1000) =
// 37.43 mm; M_Rd = 420 x 1426.1 (215 - 0.4 x 37.43) = 119.81 kNm/m; g = 2.7 + 1.5 = 4.2.
// Web shear V = 2/3 x 300 x 200 x sqrt(1.8^2 + 4 x 1.8) = 129.2 kN/m.
//  * 8.0 m, service governs: 8 x 0.33 x 119.81 / 64 = 4.942; (4.942 - 4.2) x 1.5 / 0.5 =
//    2.23 (bending at the factored load would give 8 x 119.81 / 64 - 1.35 x 4.2 = 9.31).
//  * 6.0 m, service: (8 x 0.33 x 119.81 / 36 - 4.2) x 3 = 13.76; bending 20.95.
//  * 1.5 m, web shear governs: 2 x 129.2 / 1.5 - 5.67 = 166.7 (service 410).
// Precast 20 cm at 6.0 m (prestressed plank, Ap 400 mm2/m, d = 175): fpd = 1426.1;
// x = 400 x 1426.1 / (0.8 x 20 x 1000) = 35.65 mm; M = 400 x 1426.1 (175 - 0.4 x 35.65)
// = 91.69 kNm/m; 8 M / L^2 = 20.38; minus 1.35 x 5.0 = 13.63. Deflection: I = 1000 x 200^3
// / 12, Ecm = 32837: 384 E I / (5 L^3 300) = 25.94; (25.94 - 5.0) x 1.4 = 29.3 does not
// govern, nor shear.
TEST(SlabDesign, HandCalculatedCells) {
  const SlabTable hollowCore = HollowCoreTable();
  EXPECT_NEAR(Cell(hollowCore, 8.0, 2), 2.23, 0.01);
  EXPECT_NEAR(Cell(hollowCore, 6.0, 2), 13.76, 0.02);
  EXPECT_NEAR(Cell(hollowCore, 1.5, 2), 166.7, 0.1);
  EXPECT_NEAR(Cell(PrecastSlabTable(), 6.0, 2), 13.63, 0.01);
  // The service limit ends the 200 mm unit at 8.6 m: (8 x 0.33 x 119.81 / 8.7^2 - 4.2) < 0,
  // before 45 x the unit depth (9.0 m), beyond which a hollow core slab carries nothing.
  EXPECT_EQ(LongestSpan(hollowCore, 2), 8.6);
}

// Published hollow core load/span figures. The generated span at a load never exceeds a
// published one:
//  * Load/span table of hollow core units GF-265A4, GF-320A4, GF-400A4 with a 75 mm
//    structural topping (as transcribed in the public darshoned/DfMA repository,
//    hcs_data.csv): spans at imposed loads of 2, 5, 10, 15, 20 kN/m2. Our 270 + 60, 320 +
//    60 and 400 + 60 units at the factored load 1.5 q: never longer, at most 20 % shorter.
//  * United Precast Concrete, "Hollowcore slabs" brochure, hollowcore load span tables
//    (as stored in a public scanned copy): the maximum design load (kN/m2, in excess of
//    the self weight of unit and screed, which the table deducts) of units with a 75 mm
//    structural screed at clear spans every 0.5 m. The rows at office loads (design loads
//    up to about 10 kN/m2): 150 + 75 at 6.0, 6.5, 7.0 m: 10.3, 7.6, 5.5; 200 + 75 at 6.5 to
//    8.5 m: 9.7, 7.4, 5.7, 4.2, 3.0; 250 + 75 at 9.0, 9.5, 10.0 m: 9.1, 7.5, 6.0. Compared
//    with our cells (a design load too) of 160 + 50, 200 + 60 and 270 + 60: never longer, at
//    most 20 % shorter. The service ratio 0.33 is the largest for which no point of either
//    table is exceeded (0.34 puts the 200 mm unit at 6.6 m for 9.7 kN/m2).
//  * Longley Concrete, "Hollowcore Plank Technical Details", load/span table (non-composite
//    floor): longest listed spans 200 mm 9.0 m, 320 mm 13.2 m, 400 mm 15.7 m; Fabud
//    (fabudwkb.com.pl), "HC pre-stressed floor slabs": span ranges up to HC200 10.8 m,
//    HC265 12.9 m, HC320 16.2 m, HC400 18.0 m. Our longest spans never exceed them and lie
//    within 30 % (makers differ by 15 % among themselves).
//  * The Concrete Centre, "Hollowcore slabs": 2.5 kN/m2 over a 16 m span; ours at 16 m
//    (cell / 1.5) does not exceed it. The Concrete Society, "Hollow-core slabs": with an
//    imposed load of 5 kN/m2 spans of about 12 m (depths up to 450 mm); our deepest unit
//    carries 5 kN/m2 no further than that.
TEST(SlabDesign, HollowCoreNeverExceedsPublishedLoadSpanFigures) {
  const SlabTable table = HollowCoreTable();
  const struct {
    std::size_t depth;
    double designLoad;  // factored, kN/m2, as our cells
    double span;
  } points[] = {
      // GF units + 75 mm topping at imposed loads q of 2, 5, 10, 15, 20 kN/m2 (1.5 q).
      {3, 1.5 * 2, 10.5}, {3, 1.5 * 5, 9.3}, {3, 1.5 * 10, 8.3}, {3, 1.5 * 15, 7.5},
      {3, 1.5 * 20, 7.0}, {4, 1.5 * 2, 11.7}, {4, 1.5 * 5, 10.4}, {4, 1.5 * 10, 9.2},
      {4, 1.5 * 15, 8.3}, {4, 1.5 * 20, 7.5}, {5, 1.5 * 2, 13.0}, {5, 1.5 * 5, 11.5},
      {5, 1.5 * 10, 10.0}, {5, 1.5 * 15, 9.5}, {5, 1.5 * 20, 8.5},
      // United Precast Concrete units + 75 mm screed, design loads at office loads.
      {1, 10.3, 6.0}, {1, 7.6, 6.5}, {1, 5.5, 7.0},
      {2, 9.7, 6.5}, {2, 7.4, 7.0}, {2, 5.7, 7.5}, {2, 4.2, 8.0}, {2, 3.0, 8.5},
      {3, 9.1, 9.0}, {3, 7.5, 9.5}, {3, 6.0, 10.0}};
  for (const auto& p : points) {
    const double ours = LongestSpanCarrying(table, p.depth, p.designLoad);
    EXPECT_LE(ours, p.span + 1e-9) << table.depthsCm[p.depth] << " cm at " << p.designLoad;
    EXPECT_GE(ours, 0.8 * p.span) << table.depthsCm[p.depth] << " cm at " << p.designLoad;
  }
  const struct {
    std::size_t depth;
    double published;
  } spans[] = {{2, 9.0}, {4, 13.2}, {5, 15.7}, {2, 10.8}, {3, 12.9}, {4, 16.2}, {5, 18.0}};
  for (const auto& c : spans) {
    EXPECT_LE(LongestSpan(table, c.depth), c.published + 1e-9) << table.depthsCm[c.depth];
    EXPECT_GE(LongestSpan(table, c.depth), 0.7 * c.published) << table.depthsCm[c.depth];
  }
  EXPECT_LE(Cell(table, 16.0, 5) / 1.5, 2.5);
  EXPECT_LE(LongestSpanCarrying(table, 5, 1.5 * 5.0), 12.0);
}

// The deck as formwork, the 60 mm deck of ESDEP Worked Example 10.4 (Mpa = 4.92 kNm/m,
// Ip = 0.57e6 mm4/m). 12 cm slab: S = 2.35 kN/m2, construction load 0.75 (10 % of the
// 2.25 kN/m2 of concrete is less). At 2.7 m the wet slab deflects 5 x 2.35 x 2700^4 /
// (384 x 210000 x 0.57e6) = 13.6 mm > h / 10 = 12 mm: ponding adds 25 x 0.7 x 0.0136 =
// 0.24 kN/m2, S = 2.59 deflects 15.0 mm <= 2700 / 180 = 15.0 mm and (1.35 x 2.59 + 1.125)
// x 2.7^2 / 8 = 4.21 <= 4.92 kNm/m: unpropped. At 2.8 m: 15.7 mm, S = 2.63 deflects 17.5 mm
// > 15.6 mm: propped, so 2.7 m (the deflection with ponding governs). 25 cm: S = 5.60, at
// 2.1 m 5 x 5.6 x 2100^4 / (384 x 210000 x 0.57e6) = 11.8 mm > 2100 / 180 = 11.7 mm: 2.0 m
// (the moment alone would allow sqrt(8 x 4.92 / 8.69) = 2.13 m). With the construction
// load in the deflection (S + 0.75) the 12 cm deck would stop at 2.5 m.
// Published: 60 mm decks reach typical unpropped spans of 4.5 m (Corus, ComFlor manual,
// July 2008, ComFlor 60: thicker sheets, double spans), and 50 to 60 mm decks under 115 to
// 175 mm slabs span 2.5 to 3.6 m (Taylor & Francis, composite steel and concrete floors).
// Our single 0.86 mm sheet is at the lower end: 12 and 14 cm within the range, deeper
// slabs below it and no depth above 4.5 m.
TEST(SlabDesign, DeckUnproppedSpanByHandAndPublished) {
  EXPECT_DOUBLE_EQ(DeckConstructionLoad(12), 0.75);
  EXPECT_DOUBLE_EQ(DeckConstructionLoad(25), 0.75);
  EXPECT_DOUBLE_EQ(DeckUnproppedSpan(12), 2.7);
  EXPECT_DOUBLE_EQ(DeckUnproppedSpan(25), 2.0);
  for (int depth : {12, 14}) {
    EXPECT_GE(DeckUnproppedSpan(depth), 2.5) << depth;
    EXPECT_LE(DeckUnproppedSpan(depth), 3.6) << depth;
  }
  double previous = 1e9;
  for (int depth : DeckSlabTable().depthsCm) {
    EXPECT_LE(DeckUnproppedSpan(depth), 4.5) << depth;
    EXPECT_LE(DeckUnproppedSpan(depth), previous) << depth;  // heavier slabs, shorter spans
    previous = DeckUnproppedSpan(depth);
  }
}

}  // namespace
}  // namespace qel::tablegen::design
