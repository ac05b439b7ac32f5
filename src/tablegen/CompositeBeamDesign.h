// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Composite rolled beams: the five checks of the composite tables and the stud figures of
// their companions. Capacities are line loads (kN/m) net of the beam's own weight, 0 when
// the section carries nothing. See docs/technical-notes/composite-beams.md.

#include <array>
#include <string_view>

#include "tablegen/CompositeSection.h"
#include "tablegen/DesignBasis.h"

namespace qel::tablegen::design {

struct CompositeCell {
  /// capacity[k - 1] is check k: 1 final ULS (composite, combination 1 scale),
  /// 2 construction ULS (steel alone), 3 construction deflection (steel alone, span/300),
  /// 4 propped: whole characteristic load on the composite section (long-term modular
  /// ratio, span/300), 5 load after hardening on the composite section (short-term
  /// weighted modular ratio, span/300).
  std::array<double, 5> capacity{};
  int studsTotal = 0;      ///< studs on the beam
  int studsPerRow = 0;     ///< studs per rib
  double studSpacing = 0;  ///< longitudinal spacing, mm
};

/// Longitudinal spacing of the deck ribs, hence of the studs, mm: the pitch of the tables'
/// deck (within 5 d and min(6 slab depth, 800 mm) of EN 1994-1-1 6.6.5.7(4), 6.6.5.5(3)).
inline constexpr double kRibSpacing = kTableDeck.pitch;
/// Least distance from the edge of a stud to the flange edge, mm (EN 1994-1-1 6.6.5.6(3)),
/// measured from the shank.
inline constexpr double kStudEdgeDistance = 20.0;
/// Long-term modular ratio n_L = n0 (1 + psi_L phi_t) (EN 1994-1-1 5.4.2.2(2)) with
/// psi_L = 1.1 (permanent loads) and phi_t = 2.0 applied to the whole load.
inline constexpr double kCreepMultiplier = 1.1;
inline constexpr double kCreepCoefficient = 2.0;

/// Height of the studs under a slab: 100 mm up to 140 mm slabs, 150 mm for 200 mm,
/// 175 mm for 250 mm. Throws std::invalid_argument for an unknown slab code.
double StudHeightOfSlab(std::string_view slabCode);

/// Studs per rib the top flange takes: 0 when b < d + 2 × 20 mm (one shank with its edge
/// distances does not fit), 1 when b < 4 d + d + 2 × 20 mm (two studs 4 d apart across the
/// beam, EN 1994-1-1 6.6.5.7(4)) or d > 2.5 tf (studs off the web line, 6.6.5.7(5)), else 2.
int StudsPerRibThatFit(const SectionDimensions& dims);

/// Class (1 to 4) of the compressed flange outstand alone, EN 1993-1-1 Table 5.2.
int FlangeClass(const SectionDimensions& dims, double epsilon);

/// Least degree of shear connection for ductile studs, Le = span (m), EN 1994-1-1
/// 6.6.1.2(1), by the ratio of the bottom flange area to the top flange area:
///  - equal flanges (ratio 1 or less): 1 - 355 / fy (0.75 - 0.03 Le) >= 0.4, 1 beyond 25 m;
///  - a bottom flange up to three times the top one: 1 - 355 / fy (0.30 - 0.015 Le)
///    >= 0.4, 1 beyond 20 m;
///  - a larger bottom flange: full connection (1).
double MinimumShearConnection(double fy, double span, double flangeAreaRatio = 1.0);

/// Least degree of shear connection for one 19 mm stud per rib in a deck with ribs
/// transverse to the beam, hp <= 60 mm, b0 / hp >= 2, stud height >= 76 mm, when the resistance is
/// taken by the linear interaction of EN 1994-1-1 6.2.1.3(5): 6.6.1.2(3),
/// 1 - 355 / fy (1.0 - 0.04 Le) >= 0.4, 1 beyond 25 m.
double DeckMinimumShearConnection(double fy, double span);

/// True when the ribs of `deck` meet the geometry that DeckMinimumShearConnection needs
/// (EN 1994-1-1 6.6.1.2(3): hp <= 60 mm, b0 / hp >= 2).
bool DeckAllowsLowerConnection(const DeckRibs& deck);

/// Reduction beta of the plastic moment for S420/S460 (EN 1994-1-1 6.2.1.2(2), Figure 6.3)
/// from x_pl / h: 1 up to 0.15, 0.85 at 0.4, linear between; 0 beyond 0.4 (plastic theory
/// not used). 1 for lower grades.
double HighStrengthReduction(int grade, double neutralAxisRatio);

/// The composite beam of `beam` in `grade` at `span` (m) under the slab of `slabCode`
/// ("S12", "S14", "S20", "S25").
CompositeCell CompositeCapacities(const Beam& beam, int grade, double span,
                                  std::string_view slabCode);
/// The same with the concrete flange `effectiveWidth` mm wide in place of the tables'
/// EffectiveWidth(span): the beam of a floor whose own spacing or free edge gives it less.
CompositeCell CompositeCapacities(const Beam& beam, int grade, double span,
                                  std::string_view slabCode, double effectiveWidth);

}  // namespace qel::tablegen::design
