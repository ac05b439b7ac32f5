// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cellular beams: two tees cut from parent rolled sections and welded with circular
// openings. One table per series pair whose cell is the largest factored line load
// (kN/m, net of the own weight) for which every check passes; companions give the
// height, masses, openings and studs. See docs/technical-notes/beam-tables.md.

#include <string>
#include <string_view>
#include <vector>

#include "tablegen/DesignBasis.h"

namespace qel::tablegen::design {

/// A pair of parent sections: top tee from `top`, bottom tee from `bottom`.
struct CellularPair {
  std::string label;  ///< "I400/A400": the two section codes joined by "/"
  Beam top;
  Beam bottom;
};

/// The pairs of a series pair entry ("I_I", "A_A", "IA_IA", "B_B", "M_M", "JK_JK",
/// "I_A", "I_B", "A_B"), lightest first. Throws std::invalid_argument for another entry.
std::vector<CellularPair> CellularPairs(const std::vector<CatalogueSection>& catalogue,
                                        std::string_view pairEntry);

struct CellularCell {
  double capacity = 0.0;    ///< kN/m, factored
  double height = 0.0;      ///< finished height Ht, mm
  double massTop = 0.0;     ///< kg per metre of beam of the top tee
  double massBottom = 0.0;  ///< kg per metre of beam of the bottom tee
  double a0 = 0.0;          ///< opening diameter, mm
  double w = 0.0;           ///< web-post width, mm
  int n = 0;                ///< number of openings
  int studsTotal = 0;       ///< composite only
  int studsPerRow = 0;
  double studSpacing = 0.0;  ///< mm
};

/// The cellular beam of `pair` at `span` (m): top tee in `gradeTop`, bottom tee in
/// `gradeBottom`; composite with the slab of `slabCode` ("S12", "S14") when `composite`.
/// The geometry is the candidate of CellularGeometries giving the largest capacity (the
/// first one on a tie); capacity 0 (and no geometry) when none carries a load.
/// See docs/technical-notes/cellular-beams.md.
CellularCell CellularCapacity(const CellularPair& pair, int gradeTop, int gradeBottom, double span,
                              bool composite, std::string_view slabCode);

/// Parents lower than this are not listed as cellular beams, mm.
inline constexpr double kCellularMinParentHeight = 200.0;

/// Openings of a cellular beam, mm.
struct CellularGeometry {
  double height = 0.0;   ///< finished height Ht
  double a0 = 0.0;       ///< opening diameter
  double w = 0.0;        ///< web-post width (edge to edge of two openings)
  int n = 0;             ///< number of openings
  double endPost = 0.0;  ///< e: support to the edge of the first opening
};

/// The candidate geometries of `pair` at `span` (m), in the order they are tried: a0 = 1.0,
/// 1.1, 1.2, 1.3 × h, w = 0.25, 0.40, 0.55 × a0 (>= 50 mm), Ht the highest the cutting
/// allows (h + sqrt(a0² - w²) / 2, at most 1.6 h), h the lower parent; kept when
/// a0 <= 0.8 Ht, each tee at least tf + 30 mm deep and one opening fits with end posts
/// e >= max(0.5 a0, 100 mm); n the most openings that keep e.
std::vector<CellularGeometry> CellularGeometries(const CellularPair& pair, double span);

/// Capacities (kN/m, factored, net of 1.35 × own weight) of every check of one geometry;
/// +infinity where a check does not apply (no web post with one opening; no construction
/// stage without a slab).
struct CellularChecks {
  double bending = 0.0;          ///< global bending at mid-span (tee couple or composite)
  double shear = 0.0;            ///< shear of the tee webs at the first opening
  double vierendeel = 0.0;       ///< Vierendeel bending at the first opening
  double webPostShear = 0.0;     ///< horizontal shear of the first web post
  double webPostBuckling = 0.0;  ///< strut buckling of the first web post
  double construction = 0.0;     ///< steel alone under the wet slab (composite only)
  double deflection = 0.0;       ///< span / 300 at the capacity / 1.4 plus the own weight
  double Governing() const;      ///< the smallest
};
CellularChecks CellularCheckCapacities(const CellularPair& pair, int gradeTop, int gradeBottom,
                                       double span, bool composite, std::string_view slabCode,
                                       const CellularGeometry& geometry);
/// The same with the concrete flange `effectiveWidth` mm wide in place of the tables'
/// EffectiveWidth(span) (a composite beam whose own spacing or free edge gives it less).
CellularChecks CellularCheckCapacities(const CellularPair& pair, int gradeTop, int gradeBottom,
                                       double span, bool composite, std::string_view slabCode,
                                       const CellularGeometry& geometry, double effectiveWidth);

/// Reduction factor chi of EN 1993-1-1 6.3.1.2 for the relative slenderness `lambda` and
/// the imperfection factor `alpha` (buckling curve c: 0.49).
double BucklingReduction(double lambda, double alpha);

}  // namespace qel::tablegen::design
