// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/CompositeBeamDesign.h"

#include <gtest/gtest.h>

#include "unit/tablegen/CatalogueFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "tablegen/CompositeSection.h"

namespace qel::tablegen::design {
namespace {

const Beam& SeriesBeam(const std::string& entry, const std::string& code) {
  static const std::vector<Beam> ipe = SeriesBeams(fixture::Catalogue(), "I");
  static const std::vector<Beam> hea = SeriesBeams(fixture::Catalogue(), "A");
  static const std::vector<Beam> heb = SeriesBeams(fixture::Catalogue(), "B");
  const std::vector<Beam>& beams = entry == "I" ? ipe : entry == "A" ? hea : heb;
  const auto it =
      std::find_if(beams.begin(), beams.end(), [&](const Beam& b) { return b.code == code; });
  if (it == beams.end()) throw std::runtime_error("no beam " + code);
  return *it;
}

Concrete C25() {
  Concrete c;
  c.fck = 25.0;
  c.fcm = 33.0;
  c.Ecm = 31000.0;
  return c;
}

TEST(CompositeSection, RolledShapeKeepsAreaAndGivesThreePlatePlasticMoment) {
  for (const auto& [entry, code] : {std::pair{"I", "I300"}, {"A", "A500"}, {"B", "B240"}}) {
    SCOPED_TRACE(code);
    const Beam& beam = SeriesBeam(entry, code);
    const SteelShape shape = RolledShape(beam, 355.0);
    const SectionDimensions& d = beam.dims;
    EXPECT_NEAR(shape.Area(), beam.props.area, 1e-6 * beam.props.area);
    EXPECT_NEAR(shape.Centroid(), d.h / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(shape.Top(), d.h);
    // Hand plastic moment of the three plates: flanges at (h - tf), web of width
    // (A - 2 b tf) / hw over hw^2 / 4.
    const double hw = d.h - 2.0 * d.tf;
    const double web = (beam.props.area - 2.0 * d.b * d.tf) / hw;
    const double hand = 355.0 * (d.b * d.tf * (d.h - d.tf) + web * hw * hw / 4.0);
    const ConcreteFlange noSlab{2000.0, 60.0, 60.0, 20.0};
    EXPECT_NEAR(CompositePlasticMoment(shape, noSlab, 0.0), hand, 1e-6 * hand);
    // The fillets placed at mid-depth lose little of Wpl: within 3 %.
    EXPECT_NEAR(hand, beam.props.Wply * 355.0, 0.03 * beam.props.Wply * 355.0);
    // Second moment likewise close to the catalogue's.
    EXPECT_NEAR(shape.SecondMoment(), beam.props.Iy, 0.04 * beam.props.Iy);
  }
}

TEST(CompositeSection, PlasticMomentWithNeutralAxisInSlabOrTopFlange) {
  // Neutral axis in the slab: M = Aa fy (ha/2 + hp + hc - x/2), x = Aa fy / (0.85 fcd b).
  const Beam& ipe300 = SeriesBeam("I", "I300");
  const SteelShape shape = RolledShape(ipe300, 355.0);
  const ConcreteFlange wide{2400.0, 80.0, 60.0, 20.0};
  const double na = ipe300.props.area * 355.0;
  const double x = na / (0.85 * 20.0 * 2400.0);
  const double slabHand = na * (300.0 / 2.0 + 60.0 + 80.0 - x / 2.0);
  const CompositePlastic slab = CompositePlasticAnalysis(shape, wide, 1e12);
  EXPECT_NEAR(slab.moment, slabHand, 1e-6 * slabHand);
  EXPECT_NEAR(slab.concreteForce, na, 1e-6 * na);
  EXPECT_NEAR(slab.neutralAxisDepth, x, 1e-6);

  // Neutral axis in the top flange (partial connection, dimensions of the published
  // example below): M = Na (zc - ha/2) - (Na - Nc)(zc - ha + y/2), y = (Na - Nc)/(2 b fy).
  const Beam& ipe270 = SeriesBeam("I", "I270");
  const SteelShape shape270 = RolledShape(ipe270, 355.0);
  const ConcreteFlange flange{1875.0, 62.0, 58.0, 25.0 / 1.5};
  const double na270 = ipe270.props.area * 355.0;
  const double nc = 952e3;
  const double y = (na270 - nc) / (2.0 * 135.0 * 355.0);
  ASSERT_LT(y, 10.2);
  const double zc = 270.0 + 58.0 + 62.0 - nc / (0.85 * 25.0 / 1.5 * 1875.0) / 2.0;
  const double flangeHand = na270 * (zc - 135.0) - (na270 - nc) * (zc - 270.0 + y / 2.0);
  const CompositePlastic partial = CompositePlasticAnalysis(shape270, flange, nc);
  EXPECT_NEAR(partial.moment, flangeHand, 1e-6 * flangeHand);
  EXPECT_NEAR(partial.neutralAxisDepth, 58.0 + 62.0 + y, 1e-6);
  // More connection, more moment; never less than the steel alone.
  EXPECT_GT(CompositePlasticMoment(shape270, flange, 1.2 * nc), partial.moment);
  EXPECT_GT(partial.moment, CompositePlasticMoment(shape270, flange, 0.0));
}

// Published example: "Worked Example - Simply supported, secondary composite beam",
// Steel Buildings in Europe, Multi-storey steel buildings Part 4 Detailed Design, annex
// A.3 (IPE 270 S355, span 7.5 m, beams 3 m apart, 120 mm slab on a deck with hp = 58 mm
// and b0 = 82 mm, C25/30 with Ecm 31000, 19 x 100 mm studs, 36 studs): beff = 2 x 7.5 / 8
// = 1.875 m; stud resistance before the rib factor min(81.66, 73.73) = 73.73 kN,
// kt = 0.717, PRd = 52.86 kN; Nc,f = 1647 kN, eta = 0.578; for the deflection n0 = 6.36,
// Iy = 24 540 cm4 (A.3, 3.7.1). Annex A.4 (primary beam, span 9 m): eta_min = 0.520.
// Tolerance 0.2 % (the example rounds its figures to 3 or 4 digits); 1.5 % on Iy (ours is
// 1.1 % above the example's, whose intermediate figures are not published).
TEST(CompositeSection, ReproducesPublishedSecondaryBeamExample) {
  const Concrete c25 = C25();
  const DeckRibs deck{58.0, 82.0, 0.75};
  EXPECT_DOUBLE_EQ(EffectiveWidth(7.5, 3.0), 1875.0);
  EXPECT_NEAR(RibReduction(100.0, 1, deck), 0.717, 0.002 * 0.717);
  const double solid = StudResistance(100.0, c25, 1, deck) / RibReduction(100.0, 1, deck);
  EXPECT_NEAR(solid / 1e3, 73.73, 0.002 * 73.73);
  const double prd = StudResistance(100.0, c25, 1, deck);
  EXPECT_NEAR(prd / 1e3, 52.86, 0.002 * 52.86);
  const ConcreteFlange flange{EffectiveWidth(7.5, 3.0), 120.0 - 58.0, 58.0, c25.fcd()};
  const double ncf = FullConcreteForce(flange);
  EXPECT_NEAR(ncf / 1e3, 1647.0, 0.002 * 1647.0);
  EXPECT_NEAR(0.5 * 36.0 * prd / ncf, 0.578, 0.002);
  EXPECT_NEAR(MinimumShearConnection(355.0, 9.0), 0.520, 1e-9);
  // Second moment as the beam design takes it: the catalogue Iy for the steel part.
  const Beam& ipe270 = SeriesBeam("I", "I270");
  const SteelShape shape = RolledShape(ipe270, 355.0);
  const double iy =
      CompositeSecondMoment(shape, flange, 6.36) + ipe270.props.Iy - shape.SecondMoment();
  EXPECT_NEAR(iy / 1e4, 24540.0, 0.015 * 24540.0);
  // The tables' deck is that deck: the same kt, and one stud in each of its ribs (207 mm
  // apart) gives the example's 36 studs on 7.5 m.
  EXPECT_DOUBLE_EQ(RibReduction(100.0, 1), RibReduction(100.0, 1, deck));
  EXPECT_EQ(2 * static_cast<int>(std::floor(3750.0 / kRibSpacing)), 36);
}

TEST(CompositeSection, StudResistanceAndRibFactor) {
  const Concrete c30 = ConcreteForGrade(355);
  const double shank =
      0.8 * 450.0 * std::numbers::pi * 19.0 * 19.0 / 4.0 / 1.25;  // governs in C30/37
  // kt = 0.7 / sqrt(nr) x 82 / 58 x (100 / 58 - 1): 0.717 for one stud per rib, 0.507 for
  // two, both below the caps of Table 6.2.
  const double kt1 = 0.7 * 82.0 / 58.0 * (100.0 / 58.0 - 1.0);
  EXPECT_NEAR(StudResistance(100.0, c30, 1), kt1 * shank, 1e-6);
  EXPECT_NEAR(StudResistance(100.0, c30, 2), kt1 / std::sqrt(2.0) * shank, 1e-6);
  // Taller studs reach the caps: 0.85 and 0.70 through a deck up to 1 mm thick, 1.0 and
  // 0.8 through a thicker one.
  EXPECT_DOUBLE_EQ(RibReduction(150.0, 1), 0.85);
  EXPECT_DOUBLE_EQ(RibReduction(150.0, 2), 0.70);
  EXPECT_DOUBLE_EQ(RibReduction(150.0, 1, {58.0, 82.0, 1.25}), 1.0);
  EXPECT_DOUBLE_EQ(RibReduction(150.0, 2, {58.0, 82.0, 1.25}), 0.8);
  // The stud height counted in kt stops at hp + 75 mm.
  const DeckRibs narrow{60.0, 50.0, 0.88};
  EXPECT_DOUBLE_EQ(RibReduction(300.0, 2, narrow), RibReduction(135.0, 2, narrow));
  EXPECT_LT(RibReduction(135.0, 2, narrow), 0.70);
  EXPECT_THROW(StudResistance(100.0, c30, 3), std::invalid_argument);
}

TEST(CompositeSection, SlabCodesWidthAndSecondMoment) {
  EXPECT_EQ(SlabDepthOfCode("S14"), 140);
  EXPECT_EQ(SlabDepthOfCode("S25"), 250);
  EXPECT_THROW(SlabDepthOfCode("S16"), std::invalid_argument);
  const ConcreteFlange f = FlangeOfSlab("S20", 1500.0, ConcreteForGrade(460));
  EXPECT_DOUBLE_EQ(f.depth, 140.0);
  EXPECT_DOUBLE_EQ(f.gap, 60.0);
  EXPECT_NEAR(f.fcd, 40.0 / 1.5, 1e-12);
  // EN 1994-1-1 5.4.1.2: L / 8 each side, at most half the spacing; the tables assume
  // the narrowest spacing of the layout, 2.4 m.
  EXPECT_DOUBLE_EQ(EffectiveWidth(6.0), 1500.0);
  EXPECT_DOUBLE_EQ(EffectiveWidth(12.0), 2400.0);
  EXPECT_DOUBLE_EQ(EffectiveWidth(12.0, 2.0), 2000.0);
  EXPECT_DOUBLE_EQ(EffectiveWidth(12.0, 4.0), 3000.0);
  // A beam's own sides (half the way to the next beam, 0 at a free edge): the published
  // example's inner beam (7.5 m span, 3 m spacing) 1.875 m; the same beam at the edge of
  // the floor only its inner side, 0.9375 m; a bay split at 1.8 m, 1.8 m at 12 m.
  EXPECT_DOUBLE_EQ(EffectiveWidthOfSides(7.5, 1.5, 1.5), 1875.0);
  EXPECT_DOUBLE_EQ(EffectiveWidthOfSides(7.5, 1.5, 0.0), 937.5);
  EXPECT_DOUBLE_EQ(EffectiveWidthOfSides(7.5, 0.0, 1.5), 937.5);
  EXPECT_DOUBLE_EQ(EffectiveWidthOfSides(12.0, 0.9, 0.9), 1800.0);
  EXPECT_DOUBLE_EQ(EffectiveWidthOfSides(12.0, 1.2, 1.2), EffectiveWidth(12.0));

  // Axis in the concrete: steel 100 x 10 at z 0, concrete 1000 x 100 with n = 10 at z 10.
  // The uncracked centroid (55) lies in the flange, so only the concrete above the axis
  // counts: (1000 / 10) x^2 / 2 = 1000 (105 - x), x = 36.90 mm below the slab top.
  SteelShape plate;
  plate.plates = {{100.0, 10.0, 0.0, 355.0}};
  const ConcreteFlange slab{1000.0, 100.0, 0.0, 20.0};
  const double x = (-1000.0 + std::sqrt(1000.0 * 1000.0 + 2.0 * 100.0 * 1000.0 * 105.0)) / 100.0;
  EXPECT_NEAR(x, 36.904, 1e-3);
  const double cracked =
      100.0 * 1000.0 / 12.0 + 1000.0 * (105.0 - x) * (105.0 - x) + 100.0 * std::pow(x, 3) / 3.0;
  EXPECT_NEAR(CompositeSecondMoment(plate, slab, 10.0), cracked, 1e-9 * cracked);
  // Axis below the concrete: steel 1000 x 10, the same flange 100 mm higher: transformed
  // areas 10000 at 5 and 10000 at 160, centroid 82.5 under the flange's underside 110.
  SteelShape heavy;
  heavy.plates = {{1000.0, 10.0, 0.0, 355.0}};
  const ConcreteFlange high{1000.0, 100.0, 100.0, 20.0};
  const double whole = 1000.0 * 1000.0 / 12.0 + 10000.0 * 77.5 * 77.5 +
                       1000.0 * std::pow(100.0, 3) / 12.0 / 10.0 + 10000.0 * 77.5 * 77.5;
  EXPECT_NEAR(CompositeSecondMoment(heavy, high, 10.0), whole, 1e-9 * whole);
}

TEST(CompositeBeamDesign, MinimumDegreeAndStudFit) {
  EXPECT_NEAR(MinimumShearConnection(355.0, 7.5), 0.475, 1e-9);
  EXPECT_DOUBLE_EQ(MinimumShearConnection(355.0, 3.0), 0.4);
  EXPECT_NEAR(MinimumShearConnection(460.0, 20.0), 1.0 - 355.0 / 460.0 * 0.15, 1e-9);
  EXPECT_DOUBLE_EQ(MinimumShearConnection(235.0, 26.0), 1.0);
  // A bottom flange larger than the top one (up to three times): the stricter rule.
  EXPECT_NEAR(MinimumShearConnection(355.0, 10.0, 2.35), 0.85, 1e-9);
  EXPECT_DOUBLE_EQ(MinimumShearConnection(355.0, 21.0, 2.35), 1.0);
  EXPECT_DOUBLE_EQ(MinimumShearConnection(355.0, 10.0, 3.2), 1.0);
  EXPECT_EQ(StudsPerRibThatFit(SeriesBeam("I", "I100").dims), 0);  // b 55
  EXPECT_EQ(StudsPerRibThatFit(SeriesBeam("I", "I200").dims), 1);  // b 100
  EXPECT_EQ(StudsPerRibThatFit(SeriesBeam("I", "I300").dims), 2);  // b 150
  EXPECT_DOUBLE_EQ(HighStrengthReduction(355, 0.3), 1.0);
  EXPECT_DOUBLE_EQ(HighStrengthReduction(460, 0.15), 1.0);
  EXPECT_NEAR(HighStrengthReduction(460, 0.4), 0.85, 1e-12);
  EXPECT_DOUBLE_EQ(HighStrengthReduction(460, 0.41), 0.0);
  // The lower degree for studs in decks needs b0 / hp >= 2: not the tables' deck
  // (82 / 58), a deck of wide ribs.
  EXPECT_FALSE(DeckAllowsLowerConnection(kTableDeck));
  EXPECT_TRUE(DeckAllowsLowerConnection({60.0, 150.0, 0.88}));
  EXPECT_FALSE(DeckAllowsLowerConnection({80.0, 170.0, 0.88}));
}

// The checks over whole series: composite never below the steel beam alone, long-term
// stiffness below short-term, studs where the flange takes them.
TEST(CompositeBeamDesign, CapacitiesAreConsistentOverSeries) {
  for (const char* entry : {"I", "A", "B"}) {
    for (const Beam& beam : SeriesBeams(fixture::Catalogue(), entry)) {
      for (int grade : {235, 355, 460}) {
        const Steel steel = BeamSteel(grade, beam.dims.tf);
        for (const char* slab : {"S12", "S25"}) {
          for (double span : {2.4, 6.0, 9.0, 14.0, 20.0}) {
            SCOPED_TRACE(beam.code + " S" + std::to_string(grade) + " " + slab + " " +
                         std::to_string(span));
            const CompositeCell c = CompositeCapacities(beam, grade, span, slab);
            const double l = span * 1000.0;
            const double steelUls = std::min(8.0 * MomentResistance(beam, steel) / (l * l),
                                             2.0 * ShearResistance(beam, steel) / l) -
                                    1.35 * beam.SelfWeight();
            EXPECT_GE(c.capacity[0], steelUls - 1e-9);
            EXPECT_NEAR(c.capacity[1], steelUls, 1e-9);
            EXPECT_LE(c.capacity[3], c.capacity[4]);
            EXPECT_GE(c.capacity[3], c.capacity[2] - 1e-9);  // propped >= steel alone
            if (StudsPerRibThatFit(beam.dims) > 0) {
              EXPECT_GT(c.studsTotal, 0);
              EXPECT_TRUE(c.studsPerRow == 1 || c.studsPerRow == 2);
              EXPECT_EQ(c.studsTotal % (2 * c.studsPerRow), 0);
              EXPECT_DOUBLE_EQ(c.studSpacing, kRibSpacing);
            } else {
              EXPECT_EQ(c.studsTotal, 0);
            }
          }
        }
      }
    }
  }
}

// The capacities with an explicit effective width: the tables' width gives the tables'
// cell; a narrower flange never carries more in the checks on the composite section and
// leaves the checks of the steel alone as they are.
TEST(CompositeBeamDesign, NarrowerFlangeCarriesNoMore) {
  for (const char* code : {"I220", "I300", "I450"}) {
    const Beam& beam = SeriesBeam("I", code);
    for (double span : {6.0, 7.5, 9.0}) {
      const CompositeCell table = CompositeCapacities(beam, 355, span, "S12");
      const CompositeCell same = CompositeCapacities(beam, 355, span, "S12", EffectiveWidth(span));
      const CompositeCell edge =
          CompositeCapacities(beam, 355, span, "S12", EffectiveWidthOfSides(span, 1.5, 0.0));
      for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(same.capacity[k], table.capacity[k]) << code << " " << span;
        EXPECT_LE(edge.capacity[k], table.capacity[k] + 1e-9) << code << " " << span << " " << k;
      }
      EXPECT_DOUBLE_EQ(edge.capacity[1], table.capacity[1]);
      EXPECT_DOUBLE_EQ(edge.capacity[2], table.capacity[2]);
      EXPECT_LT(edge.capacity[4], table.capacity[4]) << code << " " << span;  // stiffness
    }
  }
}

TEST(CompositeBeamDesign, PartialConnectionCaseMatchesHandFigures) {
  // IPE 300 S355, 8 m, S14: b = 2000 mm, hc = 80 mm, C30/37. Nc,f = min(0.85 x 20 x 2000
  // x 80, 5381 x 355) = 1910 kN (steel governs, neutral axis in the slab); ribs every
  // 207 mm, 19 from a support to mid-span; one stud per rib: 19 x 58.6 kN = 1112 kN; two:
  // 19 x 2 x 41.4 = 1573 kN -> partial connection, eta 0.824 (>= eta_min 0.49), plastic
  // theory with Nc = 1573 kN.
  const Beam& beam = SeriesBeam("I", "I300");
  const CompositeCell c = CompositeCapacities(beam, 355, 8.0, "S14");
  EXPECT_EQ(c.studsPerRow, 2);
  EXPECT_EQ(c.studsTotal, 76);
  EXPECT_DOUBLE_EQ(c.studSpacing, 207.0);
  const SteelShape shape = RolledShape(beam, 355.0);
  const ConcreteFlange flange = FlangeOfSlab("S14", 2000.0, ConcreteForGrade(355));
  const double nc = 38.0 * StudResistance(100.0, ConcreteForGrade(355), 2);
  const double m = CompositePlasticMoment(shape, flange, nc);
  EXPECT_NEAR(c.capacity[0], 8.0 * m / 64e6 - 1.35 * beam.SelfWeight(), 1e-9);
  EXPECT_GT(c.capacity[0], 1.5 * c.capacity[1]);

  // Below the minimum degree the steel beam alone is used: IPE 200 S460 at 4 m under S12,
  // one stud per rib (b = 100 mm), 9 x 58.6 kN = 527 kN against Nc,f = min(0.85 x 26.7 x
  // 1000 x 60, 2848 x 460) = 1310 kN: eta 0.40 < 0.514.
  const Beam& light = SeriesBeam("I", "I200");
  const CompositeCell weak = CompositeCapacities(light, 460, 4.0, "S12");
  EXPECT_EQ(weak.studsTotal, 18);
  EXPECT_DOUBLE_EQ(weak.capacity[0], weak.capacity[1]);
  EXPECT_NEAR(weak.capacity[4], weak.capacity[2] + light.SelfWeight(), 1e-9);
}

}  // namespace
}  // namespace qel::tablegen::design
