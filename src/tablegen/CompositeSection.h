// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Composite steel-concrete cross-sections in sagging bending: a steel shape made of
// horizontal plates under a concrete flange. Used by the composite rolled-beam tables and
// by the composite cellular-beam tables. N and mm throughout; z measured upwards from the
// underside of the steel. See docs/technical-notes/composite-beams.md.

#include <string_view>
#include <vector>

#include "tablegen/DesignBasis.h"

namespace qel::tablegen::design {

/// One horizontal plate of a steel shape.
struct Plate {
  double width = 0.0;      ///< mm
  double thickness = 0.0;  ///< mm
  double zBottom = 0.0;    ///< level of its underside, mm
  double fy = 0.0;         ///< design yield strength, N/mm2
};

/// A steel cross-section as plates (an I-section, a tee, a plated section).
struct SteelShape {
  std::vector<Plate> plates;
  double Area() const;          ///< mm2
  double Centroid() const;      ///< z of the elastic centroid, mm
  double SecondMoment() const;  ///< about the centroid, mm4
  double Top() const;           ///< z of the highest plate top, mm
  double PlasticForce() const;  ///< sum of area × fy, N
};

/// A rolled section as three plates (flanges and a web whose area includes the root
/// fillets), all with the yield strength fy.
SteelShape RolledShape(const Beam& beam, double fy);

/// Concrete flange above the steel.
struct ConcreteFlange {
  double width = 0.0;  ///< effective width, mm
  double depth = 0.0;  ///< solid concrete counted in compression, mm
  double gap = 0.0;    ///< height between the steel top and the underside of `depth`, mm
  double fcd = 0.0;    ///< N/mm2
};

/// Depth of a slab code in mm: "S12" 120, "S14" 140, "S20" 200, "S25" 250.
int SlabDepthOfCode(std::string_view slabCode);

/// Depth of the deck ribs under the solid concrete in the slab model, mm: the concrete of
/// the ribs (transverse to the beam) is not counted. At least the rib height of the deck
/// below, so the flange is never deeper than the deck leaves it.
inline constexpr double kDeckRibHeight = 60.0;

/// Rib geometry of a profiled steel deck with its ribs transverse to the beam, as EN
/// 1994-1-1 6.6.4.2 uses it for the studs: hp the rib height, b0 the mean width of a
/// concrete rib (Figure 6.13), t the sheet thickness (Table 6.2), and the rib pitch, which
/// sets the stud spacing along the beam (one row of studs per rib). mm.
struct DeckRibs {
  double height = 0.0;          ///< hp
  double meanWidth = 0.0;       ///< b0
  double sheetThickness = 0.0;  ///< t
  double pitch = 0.0;           ///< distance between rib centres
};
/// The trapezoidal deck of the tables: hp 58 mm, b0 82 mm, t 0.75 mm, ribs every 207 mm,
/// the deck of the published secondary-beam and primary-beam examples (Steel Buildings in
/// Europe, Multi-storey, Part 4, annexes A.3 and A.4). Its ribs lie within the 60 mm of
/// kDeckRibHeight.
inline constexpr DeckRibs kTableDeck{58.0, 82.0, 0.75, 207.0};

/// Headed studs: shank diameter and ultimate strength (EN 1994-1-1 6.6.3.1).
inline constexpr double kStudDiameter = 19.0;
inline constexpr double kStudFu = 450.0;

/// The spacing of the slab-carrying beams the effective width assumes, m: the narrowest
/// the floor layout makes (grid lines at least 2.4 m apart; the automatic schemes split a
/// bay only where each part stays at least 2.4 m wide).
inline constexpr double kLeastBeamSpacing = 2.4;

/// The concrete flange of a slab code: depth = slab depth - rib height, gap = rib height.
ConcreteFlange FlangeOfSlab(std::string_view slabCode, double effectiveWidth,
                            const Concrete& concrete);

/// Effective width (mm) of a simply supported inner beam of `span` m with the next beams
/// `spacing` m away on both sides (EN 1994-1-1 5.4.1.2, b0 = 0, Le = L): each side
/// min(L / 8, spacing / 2), so min(L / 4, spacing).
double EffectiveWidth(double span, double spacing = kLeastBeamSpacing);

/// Effective width (mm) of a simply supported beam of `span` m whose slab reaches `side0`
/// and `side1` m on its two sides (half the distance to the next beam, or to the free
/// edge; 0 where the beam has no slab): EN 1994-1-1 5.4.1.2 with b0 = 0, Le = L, each side
/// b_ei = min(L / 8, b_i). Negative widths count as 0.
double EffectiveWidthOfSides(double span, double side0, double side1);

/// Compression force of the whole concrete flange, 0.85 fcd b hc (EN 1994-1-1 6.2.1.2).
double FullConcreteForce(const ConcreteFlange& flange);

/// Result of the plastic analysis of a composite section in sagging bending.
struct CompositePlastic {
  double moment = 0.0;            ///< plastic moment resistance, N mm
  double concreteForce = 0.0;     ///< compression force used in the concrete, N
  double concreteDepth = 0.0;     ///< depth of the concrete stress block from the slab top, mm
  double neutralAxisDepth = 0.0;  ///< depth of the plastic neutral axis from the slab top, mm
};

/// Plastic analysis behind CompositePlasticMoment. The concrete force is limited to the
/// smaller of `concreteForce`, FullConcreteForce and the steel's PlasticForce; its block
/// (depth Nc / (0.85 fcd b)) starts at the slab top. The steel is split at the level where
/// tension below = compression above + Nc; moments are taken about that level. When Nc
/// equals the steel force the neutral axis is in the concrete (at the block's underside).
CompositePlastic CompositePlasticAnalysis(const SteelShape& steel, const ConcreteFlange& flange,
                                          double concreteForce);

/// Plastic sagging moment resistance (N mm) with the concrete compression force limited
/// to `concreteForce` (partial shear connection, EN 1994-1-1 6.2.1.3(3), plastic theory):
/// rectangular stress blocks 0.85 fcd in the concrete and fy in the steel.
double CompositePlasticMoment(const SteelShape& steel, const ConcreteFlange& flange,
                              double concreteForce);

/// Second moment (mm4, steel units) of the composite section with the concrete flange
/// divided by the modular ratio `n`, concrete in tension neglected (the cracked section
/// of EN 1994-1-1 1.5.2.12). With the elastic neutral axis below the flange: steel I +
/// transformed flange area b hc / n at its centroid + b hc^3 / (12 n). With the axis in
/// the flange only the concrete above it counts: depth x from (b / n) x^2 / 2 =
/// As (ds - x), ds the depth of the steel centroid below the slab top. Ribs ignored.
double CompositeSecondMoment(const SteelShape& steel, const ConcreteFlange& flange, double n);

/// Design resistance of one 19 mm headed stud of height `studHeight` (mm), fu 450 N/mm2,
/// in a slab on the transverse ribs of `deck` with `studsPerRib` studs per rib: min of the
/// shank and the concrete failure (EN 1994-1-1 6.6.3.1) times the rib factor kt (6.6.4.2).
/// N. Throws std::invalid_argument unless studsPerRib is 1 or 2.
double StudResistance(double studHeight, const Concrete& concrete, int studsPerRib,
                      const DeckRibs& deck = kTableDeck);

/// Rib reduction factor kt for ribs transverse to the beam (EN 1994-1-1 6.6.4.2, eq 6.23):
/// 0.7 / sqrt(nr) x b0 / hp x (hsc / hp - 1), hsc at most hp + 75 mm, capped by Table 6.2
/// for studs welded through the deck: 0.85 (nr 1) and 0.70 (nr 2) for t <= 1.0 mm, 1.0 and
/// 0.8 above. Throws unless studsPerRib is 1 or 2.
double RibReduction(double studHeight, int studsPerRib, const DeckRibs& deck = kTableDeck);

}  // namespace qel::tablegen::design
