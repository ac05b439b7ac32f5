// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/CompositeBeamDesign.h"

#include <algorithm>
#include <cmath>

#include "tablegen/CompositeSection.h"

namespace qel::tablegen::design {

double StudHeightOfSlab(std::string_view slabCode) {
  const int depth = SlabDepthOfCode(slabCode);
  if (depth <= 140) return 100.0;
  if (depth <= 200) return 150.0;
  return 175.0;
}

int StudsPerRibThatFit(const SectionDimensions& dims) {
  // Shanks at least 20 mm from the flange edges (EN 1994-1-1 6.6.5.6(3)); two studs 4 d
  // apart across the beam (6.6.5.7(4)) and, off the web line, d <= 2.5 tf (6.6.5.7(5)).
  if (dims.b < kStudDiameter + 2.0 * kStudEdgeDistance) return 0;
  if (dims.b < 5.0 * kStudDiameter + 2.0 * kStudEdgeDistance) return 1;
  if (kStudDiameter > 2.5 * dims.tf) return 1;
  return 2;
}

int FlangeClass(const SectionDimensions& dims, double epsilon) {
  const double ratio = (dims.b - dims.tw - 2.0 * dims.r) / 2.0 / dims.tf;
  if (ratio <= 9.0 * epsilon) return 1;
  if (ratio <= 10.0 * epsilon) return 2;
  if (ratio <= 14.0 * epsilon) return 3;
  return 4;
}

double MinimumShearConnection(double fy, double span, double flangeAreaRatio) {
  // EN 1994-1-1 6.6.1.2(1), Le = L for a simple span. A ratio within 1 % of 1 counts as
  // equal flanges (the two flanges of a rolled section).
  if (flangeAreaRatio <= 1.01) {
    if (span > 25.0) return 1.0;
    return std::max(0.4, 1.0 - 355.0 / fy * (0.75 - 0.03 * span));
  }
  if (flangeAreaRatio > 3.0 || span > 20.0) return 1.0;
  return std::max(0.4, 1.0 - 355.0 / fy * (0.30 - 0.015 * span));
}

double DeckMinimumShearConnection(double fy, double span) {
  if (span > 25.0) return 1.0;
  return std::max(0.4, 1.0 - 355.0 / fy * (1.0 - 0.04 * span));
}

bool DeckAllowsLowerConnection(const DeckRibs& deck) {
  return deck.height <= 60.0 && deck.meanWidth / deck.height >= 2.0;
}

double HighStrengthReduction(int grade, double neutralAxisRatio) {
  // EN 1994-1-1 6.2.1.2(2), Figure 6.3: beta for S420 and S460.
  if (grade < 420 || neutralAxisRatio <= 0.15) return 1.0;
  if (neutralAxisRatio > 0.4) return 0.0;
  return 1.0 - 0.15 * (neutralAxisRatio - 0.15) / 0.25;
}

CompositeCell CompositeCapacities(const Beam& beam, int grade, double span,
                                  std::string_view slabCode) {
  return CompositeCapacities(beam, grade, span, slabCode, EffectiveWidth(span));
}

CompositeCell CompositeCapacities(const Beam& beam, int grade, double span,
                                  std::string_view slabCode, double effectiveWidth) {
  const Steel steel = BeamSteel(grade, beam.dims.tf);
  const Concrete concrete = ConcreteForGrade(grade);
  const ConcreteFlange flange = FlangeOfSlab(slabCode, effectiveWidth, concrete);
  const SteelShape shape = RolledShape(beam, steel.fy);
  const double l = span * 1000.0;      // mm
  const double g = beam.SelfWeight();  // kN/m = N/mm
  const double ia = beam.props.Iy;

  // Steel beam alone: ULS resistances (top flange held by the deck) and deflection.
  const double mSteel = MomentResistance(beam, steel);
  const double vSteel = ShearResistance(beam, steel);
  const double steelUls = std::min(8.0 * mSteel / (l * l), 2.0 * vSteel / l);
  const double steelStiffness = 384.0 * kE / (5.0 * l * l * l * kDeflectionRatio);  // × I

  CompositeCell cell;
  cell.capacity[1] = steelUls - kGammaG * g;
  cell.capacity[2] = steelStiffness * ia - g;

  // Shear connection: ribs every kRibSpacing, the fewest studs per rib (1 or 2) giving full
  // connection, else as many as fit.
  const double fullForce = std::min(FullConcreteForce(flange), shape.PlasticForce());
  const int ribsHalf = static_cast<int>(std::floor(l / 2.0 / kRibSpacing + 1e-9));
  const int fit = StudsPerRibThatFit(beam.dims);
  const double studHeight = StudHeightOfSlab(slabCode);
  int perRib = 0;
  double connected = 0.0;  // stud force between the support and mid-span, N
  for (int nr = 1; nr <= fit; ++nr) {
    perRib = nr;
    connected = ribsHalf * nr * StudResistance(studHeight, concrete, nr);
    if (connected >= fullForce) break;
  }
  cell.studsPerRow = perRib;
  cell.studsTotal = 2 * ribsHalf * perRib;
  cell.studSpacing = perRib > 0 ? kRibSpacing : 0.0;
  const double eta = fullForce > 0.0 ? std::min(1.0, connected / fullForce) : 0.0;

  // Composite action counts when the connection reaches the minimum degree for ductile
  // studs (plastic resistance with Nc = eta Nc,f). One stud per rib of the deck may go
  // lower (EN 1994-1-1 6.6.1.2(3)) with the linear interaction of 6.2.1.3(5). Otherwise
  // the beam is taken as the steel beam alone (always a safe model).
  const bool plasticConnection = perRib > 0 && eta >= MinimumShearConnection(steel.fy, span);
  const bool linearConnection = !plasticConnection && perRib == 1 &&
                                DeckAllowsLowerConnection(kTableDeck) && studHeight >= 76.0 &&
                                eta >= DeckMinimumShearConnection(steel.fy, span);
  if (!plasticConnection && !linearConnection) {
    cell.capacity[0] = cell.capacity[1];
    cell.capacity[3] = steelStiffness * ia - g;
    cell.capacity[4] = steelStiffness * ia;
    return cell;
  }

  // Plastic resistance with Nc = eta Nc,f (with the linear interaction: Mpl,a,Rd + eta
  // (Mpl,Rd - Mpl,a,Rd), Mpl,Rd at full connection). A top flange of class 3 or 4 that the
  // studs do not restrain (spacing > 15 tf eps, EN 1994-1-1 6.6.5.5(2)) may only be used in
  // tension: with the neutral axis in the steel the steel beam's own resistance is kept.
  const double overallDepth = shape.Top() + flange.gap + flange.depth;
  const bool flangeRestrained = FlangeClass(beam.dims, steel.epsilon) <= 2 ||
                                kRibSpacing <= 15.0 * beam.dims.tf * steel.epsilon;
  const auto resistance = [&](double concreteForce) {
    const CompositePlastic plastic = CompositePlasticAnalysis(shape, flange, concreteForce);
    const bool steelCompressed = plastic.neutralAxisDepth > plastic.concreteDepth + 1e-6;
    if (!flangeRestrained && steelCompressed) return 0.0;
    return HighStrengthReduction(grade, plastic.neutralAxisDepth / overallDepth) * plastic.moment;
  };
  double mComposite = 0.0;
  if (plasticConnection) {
    mComposite = resistance(eta * fullForce);
  } else {
    const double mFull = resistance(fullForce);
    if (mFull > mSteel) mComposite = mSteel + eta * (mFull - mSteel);
  }
  const double compositeUls =
      std::min(8.0 * std::max(mComposite, mSteel) / (l * l), 2.0 * vSteel / l);
  cell.capacity[0] = compositeUls - kGammaG * g;

  // Deflection of the composite section; slip ignored for eta >= 0.5 (EN 1994-1-1
  // 7.3.1(4)), else delta = delta_c + k (delta_a - delta_c)(1 - eta) on the stiffness.
  const double n0 = kE / concrete.Ecm;
  const auto stiffness = [&](double n, double k) {
    // The catalogue I of the steel replaces the three-plate one (fillets at mid-depth).
    const double ic = CompositeSecondMoment(shape, flange, n) + ia - shape.SecondMoment();
    if (eta >= 0.5) return ic;
    const double ratio = 1.0 + k * (ic / ia - 1.0) * (1.0 - eta);  // delta / delta_c
    return ic / ratio;
  };
  const double nLong = n0 * (1.0 + kCreepMultiplier * kCreepCoefficient);
  const double nShort = 2.0 * n0;
  cell.capacity[3] = steelStiffness * stiffness(nLong, 0.5) - g;
  cell.capacity[4] = steelStiffness * stiffness(nShort, 0.3);
  return cell;
}

}  // namespace qel::tablegen::design
