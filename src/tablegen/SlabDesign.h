// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slab tables: steel deck composite slabs (type 1), precast planks with a structural
// topping (type 2) and hollow core slabs (type 3). A cell is the largest factored imposed
// load (kN/m2) the slab of a depth carries at a span (the lookup load 1.35 g + 1.5 q, the
// slab's own weight carried separately); 0 when it carries nothing.
// See docs/technical-notes/slab-tables.md.

#include <vector>

namespace qel::tablegen::design {

struct SlabTable {
  int slabType = 0;                        ///< 1, 2, 3
  std::vector<int> depthsCm;               ///< total depths, ascending
  std::vector<double> ownWeights;          ///< kN/m2, one per depth
  std::vector<double> spans;               ///< m, ascending
  std::vector<std::vector<double>> cells;  ///< cells[span index][depth index], kN/m2
};

/// The steel deck of type 1: the 60 mm trapezoidal deck of a published worked example
/// (ESDEP, Worked Example 10.4 "Design of a composite slab"): 0.86 mm design thickness,
/// S280GD, with the maker's section data it quotes.
struct DeckProfile {
  double height = 60.0;     ///< mm
  double area = 1185.0;     ///< effective steel area, mm2 per m width
  double fyp = 280.0;       ///< N/mm2
  double centroid = 30.0;   ///< deck centroid above the soffit, mm (dp = h - 30)
  double Mpa = 4.92e6;      ///< plastic moment of the deck alone, N mm per m
  double Ip = 0.57e6;       ///< second moment of the deck, mm4 per m
  double tauURd = 0.15;     ///< design longitudinal shear strength, N/mm2 (9.7.3(8))
  double ribWidth = 500.0;  ///< concrete rib width per metre, mm (ribs half the width)
  double weight = 0.10;     ///< kN/m2
};
inline constexpr DeckProfile kDeck{};

/// Own weight of a deck slab of total depth `depthCm`, kN/m2: 25 kN/m3 on the concrete
/// above the deck and the ribs half full, plus the deck.
double DeckOwnWeight(int depthCm);
/// Factored imposed load capacity (kN/m2, may be negative) of a deck slab, propped during
/// construction where DeckUnproppedSpan is exceeded.
double DeckCapacity(int depthCm, double span);
/// Construction stage of the deck as formwork: deflection limit span / 180 under the deck
/// and the wet concrete (EN 1994-1-1 9.6(2)), the ponding allowance 0.7 x the deflection
/// of extra concrete (9.3.2(2)) and the largest working-area load of EN 1991-1-6 Table 4.2.
inline constexpr double kDeckFormworkDeflectionRatio = 180.0;
inline constexpr double kPondingFactor = 0.7;
inline constexpr double kConstructionLoadMax = 1.5;  ///< kN/m2
/// Construction load on the deck while the slab of `depthCm` cm is cast, kN/m2: 10 % of
/// the weight of the concrete within 0.75 and 1.5 (EN 1991-1-6 Table 4.2).
double DeckConstructionLoad(int depthCm);
/// Longest single span (m, 0.1 step) that the deck carries unpropped as formwork: the
/// factored weight of the wet slab and the construction load within the deck's moment,
/// and the deflection of the wet slab alone (no construction load) within span / 180.
double DeckUnproppedSpan(int depthCm);
/// Steel deck slabs (60 mm trapezoidal deck, normal-weight concrete C30/37): total depths
/// 12, 14, 16, 18, 20, 25 cm, spans 1.0 to 9.0 m every 0.1 m.
SlabTable DeckSlabTable();

/// Prestressed precast planks (50 mm) with a cast topping: strands 25 mm above the
/// soffit, d = h - 25 mm.
inline constexpr double kPrecastStrandCover = 25.0;
/// Strand area per metre of width (mm2/m) of the plank under a floor of `depthCm` cm:
/// 12 cm 200, 16 cm 300, 20 cm 400 (9.3 mm strands, 52 mm2, at about 260, 175, 130 mm).
double PrecastStrandArea(int depthCm);
double PrecastOwnWeight(int depthCm);
/// Factored imposed load capacity (kN/m2) of a prestressed plank floor: bending of the
/// strands, vertical shear without links and the deflection span / 300 of the uncracked
/// section under cell / 1.4 + own weight (camber ignored).
double PrecastCapacity(int depthCm, double span);
/// Precast planks with a cast topping: total depths 12, 16, 20 cm, spans 1.0 to 12.0 m.
SlabTable PrecastSlabTable();
/// A hollow core unit with its topping.
struct HollowCoreUnit {
  double panel = 0.0;       ///< unit depth, mm
  double topping = 0.0;     ///< structural topping, mm
  double unitWeight = 0.0;  ///< unit with grouted joints, kN/m2
  double strandArea = 0.0;  ///< prestressing strand area, mm2 per m width
};
const std::vector<HollowCoreUnit>& HollowCoreUnits();
inline constexpr double kHollowCoreSlenderness = 45.0;    ///< span / unit depth limit
inline constexpr double kStrandAxis = 45.0;               ///< strand axis above soffit, mm
inline constexpr double kStrandProof = 1640.0;            ///< fp0.1k of Y1860 strand, N/mm2
inline constexpr double kHollowCoreFctk = 2.7;            ///< fctk,0.05 of C45/55, N/mm2
inline constexpr double kHollowCoreWebs = 300.0;          ///< web width per metre, mm
inline constexpr double kHollowCorePrecompression = 4.0;  ///< sigma_cp at the centroid, N/mm2
/// Service limit of a hollow core floor: the moment of the frequent combination g + psi1 q
/// (psi1 = 0.5, offices, EN 1990 Table A1.1) at most this share of the bending resistance.
/// Fitted to two published load/span tables of units with a structural topping so that no
/// span of ours at office loads is longer than either table's
/// (docs/technical-notes/slab-tables.md).
inline constexpr double kHollowCoreFrequentPsi = 0.5;
inline constexpr double kHollowCoreServiceRatio = 0.33;
double HollowCoreOwnWeight(const HollowCoreUnit& unit);
/// Factored imposed load capacity (kN/m2, may be negative) of a hollow core floor: the
/// smallest of bending and web shear at the factored load, the service limit and 0 beyond
/// the span limit.
double HollowCoreCapacity(const HollowCoreUnit& unit, double span);
/// Hollow core slabs: total depths (panel + topping) 15, 21, 26, 33, 38, 46 cm, spans 1.0
/// to 18.5 m every 0.1 m.
SlabTable HollowCoreTable();

}  // namespace qel::tablegen::design
