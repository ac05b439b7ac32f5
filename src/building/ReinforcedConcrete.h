// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pre-design rules of reinforced concrete members to EN 1992-1-1: materials, the
// rectangular stress block design for bending, the span/depth rule of 7.4.2 and the
// reinforcement limits of section 9. Units: m, kN, kNm; stresses in MPa; areas of
// reinforcement in m2. The basis and its sources: docs/technical-notes/concrete-alternative.md.

namespace qel::building::rc {

inline constexpr double kFck = 30;        ///< MPa, C30/37
inline constexpr double kFyk = 500;       ///< MPa, B500
inline constexpr double kGammaC = 1.5;    ///< EN 1992-1-1 2.4.2.4
inline constexpr double kGammaS = 1.15;   ///< EN 1992-1-1 2.4.2.4
inline constexpr double kAlphaCc = 0.85;  ///< long-term factor on fcd
/// Limit of K = M / (b d² fck) without compression reinforcement, with the 15 %
/// redistribution the moment coefficients include (x/d ≤ 0.45 class B/C).
inline constexpr double kKLimit = 0.168;
inline constexpr double kSteelDensity = 7850;  ///< kg/m3
inline constexpr double kConcreteWeight = 25;  ///< kN/m3
/// Least bars priced per m3 of concrete, kg: the lower end of the published estimating
/// rates (one-way slabs 75 to 125, columns 200 to 450 kg/m3), which count the detailing a
/// member design leaves out (top mats, trimmers, edge bars, bar spacings; frame moments
/// and starter bars of columns). The designed bars are priced where they are more.
inline constexpr double kSlabBarsLeastRate = 75;
inline constexpr double kColumnBarsLeastRate = 200;

/// Structural-system factor K of Table 7.4N.
inline constexpr double kSimplySupported = 1.0;
inline constexpr double kEndSpan = 1.3;
inline constexpr double kInteriorSpan = 1.5;

double Fcd();   ///< αcc fck / γc, MPa (17.0)
double Fyd();   ///< fyk / γs, MPa (434.8)
double Fctm();  ///< 0.30 fck^(2/3), MPa (2.90 for C30/37)

/// Limit span / effective depth of Expressions 7.16a (ρ ≤ ρ0) and 7.16b (ρ > ρ0) with
/// ρ0 = √fck 10⁻³, ρ the tension and ρ' the compression reinforcement ratio, K the
/// structural-system factor; fck in MPa.
double SpanDepthLimit(double rho, double K, double fck = kFck, double rhoCompression = 0);

/// K = M / (b d² fck) of a rectangular section (M kNm, b and d m).
double BendingK(double moment, double b, double d, double fck = kFck);

/// Lever arm z (m) of the rectangular stress block, z = d/2 (1 + √(1 − 3.53 K)) ≤ 0.95 d.
double LeverArm(double K, double d);

/// Tension reinforcement (m2) for moment M (kNm) of a rectangular section b × d without
/// compression reinforcement; a negative value when K exceeds kKLimit.
double TensionReinforcement(double moment, double b, double d);

/// Minimum longitudinal tension reinforcement of 9.2.1.1 (m2): the larger of
/// 0.26 fctm / fyk bt d and 0.0013 bt d.
double MinimumTensionReinforcement(double bt, double d);

/// Largest longitudinal reinforcement outside laps of 9.2.1.1 (3) and 9.5.2 (3): 0.04 Ac.
double MaximumReinforcement(double concreteArea);

/// Shear links (m2 per m of beam, all legs) for the shear V (kN) of a web bw with lever
/// arm z, at cot θ = 2.5 (6.2.3), at least the minimum ratio 0.08 √fck / fyk of 9.2.2;
/// negative when V exceeds V_Rd,max of the web at that angle.
double ShearLinks(double shear, double bw, double z);

/// A square column of a braced frame under the axial force N_Ed at pre-design.
struct ColumnDesign {
  double side = 0;           ///< m, a multiple of 5 cm
  double reinforcement = 0;  ///< longitudinal bars, m2
  double linksPerMetre = 0;  ///< links, m3 of steel per m of column
};

/// Smallest square side (5 cm steps) of at least 0.25 m (fire resistance R 60) and of
/// slenderness λ = l0 √12 / side ≤ 25 with l0 = 0.7 storeyHeight, for which
/// N_Ed ≤ Ac fcd + As fyd with As no more than 2 % of Ac; As is the larger of what the
/// force needs and the minimum of 9.5.2 (2): 0.10 N_Ed / fyd, 0.002 Ac, and four 12 mm
/// bars. Links of 8 mm at the spacing of 9.5.3 (20 × 16 mm bars, the side, 400 mm).
ColumnDesign DesignColumn(double axialForce, double storeyHeight);

}  // namespace qel::building::rc
