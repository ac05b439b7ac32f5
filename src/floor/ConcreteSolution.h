// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reinforced concrete alternative of a floor: every slab-carrying grid beam of a
// collection as a downstand beam (a T or L beam with the slab as its flange), every
// module's slab once, priced, summed with the building items into the concrete solution
// of the collection's orientation. The development option's concrete formula chooses the
// design: kEurocodeConcrete (the default) designs slabs, beams and columns to EN 1992-1-1
// (docs/technical-notes/concrete-alternative.md); formulas 1 to 3 are the earlier sizing
// of the beam height alone, with the legacy slab grid and 100 kg of bars per m3.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Currency.h"
#include "building/ConcreteColumns.h"
#include "floor/ModuleCollection.h"
#include "tables/DesignContext.h"

namespace qel::floor {

/// The concrete formula of the EN 1992-1-1 pre-design; 1 to 3 are the earlier formulas.
inline constexpr int kEurocodeConcrete = 4;

/// Whether `formula` (the development option) selects the EN 1992-1-1 pre-design: every
/// value but the earlier formulas 1 to 3.
bool EurocodeConcreteDesign(int formula);

/// A one-way slab of span `span` (m) continuous over its beams, under the permanent load
/// besides its own weight and the variable load (kN/m2), designed to EN 1992-1-1.
struct ConcreteSlabDesign {
  double thickness = 0;                      ///< m, a multiple of 1 cm, at least 0.15 m
  double effectiveDepth = 0;                 ///< m, thickness − 30 mm
  double spanMoment = 0, supportMoment = 0;  ///< kNm per m width
  double spanSteel = 0, supportSteel = 0;    ///< m2 per m width, at least the minimum
  double spanDepthLimit = 0;                 ///< allowed span / d
  double designedReinforcementPerArea = 0;   ///< kg per m2 of slab, the bars designed
  /// kg per m2 of slab priced: the designed bars, at least rc::kSlabBarsLeastRate × t.
  double reinforcementPerArea = 0;
};

/// The thinnest slab (1 cm steps from 0.15 m) whose moments, with the coefficients of a
/// continuous one-way slab (span 0.090 G + 0.100 Q, first interior support 0.094 (G + Q),
/// times span²), need no compression steel and whose span / d keeps within the limit of
/// EN 1992-1-1 7.4.2 for an end span (K = 1.3), times 7 / span beyond 7 m.
ConcreteSlabDesign DesignConcreteSlab(double span, double permanentLoad, double variableLoad);

/// One side of a concrete beam: the span of the slab it carries there (m, 0 for no slab)
/// and that slab's thickness (m).
struct ConcreteBeamSide {
  double slabSpan = 0;
  double slabThickness = 0;
};

/// A concrete beam of span L designed to EN 1992-1-1.
struct ConcreteBeamDesign {
  double height = 0, width = 0;  ///< m, multiples of 5 cm
  double effectiveDepth = 0;     ///< m, height − 50 mm
  double flangeWidth = 0;        ///< m, beff at mid-span (the web alone without slab)
  double spanMoment = 0, supportMoment = 0, shear = 0;  ///< kNm, kNm, kN
  double spanSteel = 0, supportSteel = 0;               ///< m2
  double links = 0;                                     ///< m2 of link legs per m
  double spanDepthLimit = 0;                            ///< allowed span / d
  double reinforcementPerLength = 0;                    ///< kg of bars per m of beam
  /// False when no section up to 3 m deep meets every check: the last section that
  /// carried the loads is kept, or, when none did, the 3 m section with 4 % of bars.
  bool designed = false;
};

/// The shallowest beam (5 cm steps, width half the height and at least 0.30 m, at least
/// 15 cm below the thicker slab) of span L
/// (m) under the permanent line load g (kN/m, slab and finishes, without the web below
/// the slab, which is added) and the variable line load q: moments of a continuous beam
/// (span 0.090 G + 0.100 Q, support 0.094 (G + Q), shear 0.63 (G + Q), G and Q the
/// design loads on the span), bending of the web at the support and of the T section
/// (EN 1992-1-1 5.3.2.1 effective width on the sides with a slab) in the span without
/// compression steel, the shear of the web at cot θ = 2.5, reinforcement within the
/// limits of 9.2.1.1, and the span / d limit of 7.4.2 for an end span (K = 1.3), times
/// 0.8 for a flange wider than three webs and 7 / L beyond 7 m.
ConcreteBeamDesign DesignConcreteBeamSection(double L, double g, double q,
                                             const std::array<ConcreteBeamSide, 2>& sides);

/// The span of the concrete slab of module `m`: its width across the beams of the
/// collection's orientation (the slab spans from grid beam to grid beam).
double ConcreteSlabSpan(const ModuleCollection& collection, const ModuleRecord& m);

struct ConcreteBeamResult {
  std::string label;
  float width = 0, height = 0, slabThickness = 0;
  float beamConcreteVolume = 0;
  base::Currency beamConcreteCost;
  float beamReinforcement = 0;
  base::Currency beamReinforcementCost;
  bool onPerimeter = false;
  float slabArea = 0, slabVolume = 0;
  base::Currency slabConcreteCost;
  float slabReinforcement = 0;
  base::Currency slabReinforcementCost;
  float concreteVolume = 0;
  base::Currency concreteCost;
  float concreteMass = 0, reinforcementMass = 0;
  base::Currency reinforcementCost, overheadCost, formworkCost;
  float floorDepth = 0, storeyHeight = 0;
  base::Currency totalCost;
  float totalMass = 0;
};

struct ConcreteSolution {
  std::int16_t orientation = 0;
  int gridBeamCount = 0, intermediateBeamCount = 0;
  float beamConcreteVolume = 0;
  base::Currency beamConcreteCost;
  float beamReinforcement = 0;
  base::Currency beamReinforcementCost;
  float slabArea = 0, slabVolume = 0;
  base::Currency slabConcreteCost;
  float slabReinforcement = 0;
  base::Currency slabReinforcementCost;
  float concreteVolume = 0;
  base::Currency concreteCost;
  float concreteMass = 0, reinforcementMass = 0;
  base::Currency reinforcementCost;
  float floorDepth = 0, storeyHeight = 0, perimeterStoreyHeight = 0;
  building::ConcreteColumnTotals columns;  ///< written by the concrete column analysis
  base::Currency facadeCost, formworkCost, overheadCost, waterproofingCost, roofCost,
      groundFloorCost;
  std::int16_t groundFloorKind = 0;
  base::Currency internalFinishingCost, servicesCost, preliminariesCost;
  base::Currency totalCost;  ///< the concrete floor of one level
  float totalMass = 0;
};

/// Smallest multiple of 0.05 at least x (0.05 when x <= 0), rounded to two decimals.
double RoundUpToFiveCm(double x);

/// Span class (1-based) of the legacy grid for a span and beam type ("I", "ZUV": 15
/// classes; "TVR", "TVS": 10 classes). The span is compared at the millimetre, so that a
/// length that differs from a class limit by the noise of its binary form stays on it.
int LegacySpanClass(double span, const std::string& beamType);

/// Height of the concrete beam, m, for line loads Q, G (kN/m) and span L (m) by formula
/// 1, 2 or 3 (the development option; 3 the default).
double ConcreteBeamHeight(double Q, double G, double L, int formula);

struct ConcreteSection {
  double height = 0, width = 0;  ///< m, multiples of 5 cm
};

/// The section of a concrete beam of span L (m) under the variable line load Q and the
/// permanent line load G (kN/m) that it carries besides its own weight: h =
/// RoundUpToFiveCm(ConcreteBeamHeight(Q, G + 25 b h, L)), b = RoundUpToFiveCm(0.5 h),
/// raised step by step from the section without own weight until the section carries
/// itself.
ConcreteSection SizeConcreteBeam(double Q, double G, double L, int formula);

/// The slab thicknesses (m) of the 15 span classes, read from db/235-I-clasic-profile.txt
/// through the context's TableStore (a failure is shown titled "Error!
/// Kernel_sys.Read_Db_beam"; `thicknesses` then keeps what it held and false is returned).
bool Read_Db_beam(const DesignContext& context, std::array<float, 15>& thicknesses);

/// Thickness (m) of the concrete slab of module `m`: the grid's number for the span class
/// of the module's width across the beams of the collection's orientation (the slab spans
/// from grid beam to grid beam; the concrete floor has no intermediate beams).
float ConcreteSlabThickness(const ModuleCollection& collection, const ModuleRecord& m,
                            const std::array<float, 15>& slabThicknesses);

/// Whether grid beam `beam` is a concrete beam of the alternative: it carries slab strips
/// or point loads and is no primary beam of intermediate beams (kinds 1 and 2).
bool IsConcreteBeam(const BeamRecord& beam);

/// For every grid beam (gridBeams order) the modules whose slab is priced with it: each
/// module once, with the first of its two edges along the beams of the orientation that
/// is a concrete beam (a module without such an edge has no slab priced).
std::vector<std::vector<std::int16_t>> SlabsOfBeams(const ModuleCollection& collection);

/// Designs grid beam `beam` as a concrete beam into `results[beam.resultSlot - 1]` (grown
/// when too short; nothing for a slot below 1), with the slabs of `slabModules` priced on
/// it, and adds its loads per floor to `columnResults` (one per row of `columns`):
///  - EN 1992-1-1 design (EurocodeConcreteDesign): each side's module gives its own slab
///    (DesignConcreteSlab at its ConcreteSlabSpan) and half its span as the width the
///    beam carries on that side, with the user's loads (a single module's beam has that
///    module on both sides); the section is DesignConcreteBeamSection; beam concrete is the
///    part of the section outside the slabs (b h less half the width under each side's
///    slab), its bars come from the design, each slab's from its design; formwork covers
///    the floor the beam carries and the two faces of the web below the slab;
///  - formulas 1 to 3: the user's loads and the weight of the thickest slab beside the
///    beam (25 kN/m3) over loadWidth × scheme (the scheme of side 0, of side 1 for a beam
///    with no module on side 0), and the beam's own weight (SizeConcreteBeam), slabs of
///    the legacy grid, 100 kg of bars per m3;
///  - the beam's own weight, halved, to the two end columns named in its label ("A1-B1");
///  - a quarter of each priced slab (own weight and floor loads) to each of the four
///    corners of its module (the labels of the module's name).
/// Columns that are not in the list get nothing.
void DesignConcreteBeam(const DesignContext& context, const ModuleCollection& collection,
                        const std::array<float, 15>& slabThicknesses, const BeamRecord& beam,
                        const std::vector<std::int16_t>& slabModules,
                        const building::ColumnList& columns,
                        std::vector<ConcreteBeamResult>& results,
                        std::vector<building::ConcreteColumnResult>& columnResults);

/// Designs every concrete beam of the collection (IsConcreteBeam) with the slabs
/// SlabsOfBeams gives it. `results` is reset to one empty entry per grid beam;
/// `columnResults` receive the loads. `beforeBeam` (may be empty) is told the 0-based
/// index of every grid beam before it is looked at.
void DesignConcreteBeams(const DesignContext& context, const ModuleCollection& collection,
                         const std::array<float, 15>& slabThicknesses,
                         const building::ColumnList& columns,
                         std::vector<ConcreteBeamResult>& results,
                         std::vector<building::ConcreteColumnResult>& columnResults,
                         const std::function<void(std::size_t)>& beforeBeam = {});

/// Sums the concrete beams of the collection (the first gridBeams.size() results) into
/// `solution` and adds the facade, roof, ground floor, finishing and services items. The
/// sums and items start from zero; `orientation` and `columns` are kept as the caller set
/// them. The facade counts FloorCount + 1 storeys in both tasks, with BuildingInput's
/// FacadeLength in a single-module task and the collection's perimeter otherwise.
void SumUpConcrete(const DesignContext& context, const ModuleCollection& collection,
                   const std::vector<ConcreteBeamResult>& results, ConcreteSolution& solution);

/// The preliminaries of a concrete solution, EUR (after its columns and foundations):
/// mode 1 PreliminariesFraction × (FloorCount × totalCost + columns.columnCost + roof +
/// facade + ground floor + foundations + waterproofing + internal finishing + services);
/// mode 2 slabArea × PreliminariesPrice; any other mode 0.
base::Currency ConcretePreliminaries(const DesignContext& context,
                                     const ConcreteSolution& solution);

}  // namespace qel::floor
