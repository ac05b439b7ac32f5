// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/SlabDesign.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tablegen/DesignBasis.h"

namespace qel::tablegen::design {

namespace {

constexpr double kConcreteWeight = 25.0;  ///< kN/m3, reinforced concrete (EN 1991-1-1 A.1)

/// Spans from `first` to `last` every 0.1 m, built from whole decimetres.
std::vector<double> Spans(int firstDm, int lastDm) {
  std::vector<double> spans;
  for (int dm = firstDm; dm <= lastDm; ++dm) spans.push_back(dm / 10.0);
  return spans;
}

/// Fills the cells from `capacity(span, depth index)` (factored kN/m2, negative -> 0)
/// and makes every column non-increasing with the span: a slab that carries a load at a
/// span carries it at a shorter one.
template <typename Capacity>
void FillCells(SlabTable& table, Capacity capacity) {
  table.cells.assign(table.spans.size(), std::vector<double>(table.depthsCm.size(), 0.0));
  for (std::size_t d = 0; d < table.depthsCm.size(); ++d) {
    double previous = 1e300;
    for (std::size_t s = 0; s < table.spans.size(); ++s) {
      const double value = std::min(previous, std::max(0.0, capacity(table.spans[s], d)));
      table.cells[s][d] = value;
      previous = value;
    }
  }
}

/// Shear resistance without shear reinforcement, EN 1992-1-1 6.2.2(1) (6.2a/b), no
/// axial force: N per `bw` width, mm.
double ConcreteShear(double fck, double bw, double d, double As) {
  const double k = std::min(2.0, 1.0 + std::sqrt(200.0 / d));
  const double rho = std::min(0.02, As / (bw * d));
  const double cRdc = 0.18 / kGammaC;
  const double v =
      std::max(cRdc * k * std::cbrt(100.0 * rho * fck), 0.035 * std::pow(k, 1.5) * std::sqrt(fck));
  return v * bw * d;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Steel deck composite slabs.

double DeckOwnWeight(int depthCm) {
  const double h = depthCm * 10.0;
  // Concrete above the deck plus the ribs half full, and the deck.
  const double concrete = (h - kDeck.height + 0.5 * kDeck.height) / 1000.0;
  return kConcreteWeight * concrete + kDeck.weight;
}

double DeckCapacity(int depthCm, double span) {
  const Concrete concrete = ConcreteForGrade(355);  // C30/37
  const double h = depthCm * 10.0;
  const double L = span * 1000.0;
  const double b = 1000.0;
  const double dp = h - kDeck.centroid;
  const double hc = h - kDeck.height;
  const double Np = kDeck.area * kDeck.fyp / kGammaM0;  // N per metre
  const double fc = 0.85 * concrete.fcd();
  const double g = DeckOwnWeight(depthCm);  // kN/m2 = N/mm per metre width

  // Bending with partial shear connection (EN 1994-1-1 9.7.2, 9.7.3(8)): at a distance x
  // from the support the concrete force is Nc = min(tau b x, Np); the lever arm is dp -
  // xc / 2 and the deck adds its reduced moment Mpr = 1.25 Mpa (1 - Nc / Np) <= Mpa.
  // The load is the smallest that reaches M_Rd(x) at some x of the half span.
  double wBending = 1e300;
  constexpr int kSteps = 60;
  for (int i = 1; i <= kSteps; ++i) {
    const double x = 0.5 * L * i / kSteps;
    const double Nc = std::min(kDeck.tauURd * b * x, Np);
    const double xc = std::min(Nc / (fc * b), hc);
    const double Mpr = std::min(kDeck.Mpa, 1.25 * kDeck.Mpa * (1.0 - Nc / Np));
    const double MRd = Nc * (dp - 0.5 * xc) + Mpr;
    wBending = std::min(wBending, 2.0 * MRd / (x * (L - x)));
  }

  // Vertical shear, EN 1992-1-1 6.2.2 on the ribs (9.7.5).
  const double wShear = 2.0 * ConcreteShear(concrete.fck, kDeck.ribWidth, dp, kDeck.area) / L;

  // Deflection of the characteristic load (cell / 1.4 + own weight) within L / 300, with
  // the mean of the cracked and uncracked second moments (9.8.2(5)), Ec = Ecm / 2.
  const double n = kE / (concrete.Ecm / 2.0);
  const double As = n * kDeck.area;  // transformed deck, concrete units
  // Uncracked: slab above the deck, ribs (ribWidth wide) and the deck.
  const double aSlab = b * hc;
  const double aRib = kDeck.ribWidth * kDeck.height;
  const double ySlab = hc / 2.0;
  const double yRib = hc + kDeck.height / 2.0;
  const double yu = (aSlab * ySlab + aRib * yRib + As * dp) / (aSlab + aRib + As);
  const double Iu = b * hc * hc * hc / 12.0 + aSlab * (ySlab - yu) * (ySlab - yu) +
                    kDeck.ribWidth * std::pow(kDeck.height, 3) / 12.0 +
                    aRib * (yRib - yu) * (yRib - yu) + As * (dp - yu) * (dp - yu);
  // Cracked: concrete above the neutral axis only, b x^2 / 2 = As (dp - x).
  const double xcr = (-As + std::sqrt(As * As + 2.0 * b * As * dp)) / b;
  const double Icr = b * xcr * xcr * xcr / 3.0 + As * (dp - xcr) * (dp - xcr);
  const double EI = concrete.Ecm / 2.0 * 0.5 * (Iu + Icr);
  const double wDeflection = 384.0 * EI / (5.0 * kDeflectionRatio * L * L * L);

  const double ultimate = std::min(wBending, wShear) - kGammaG * g;
  const double serviceability = kFactoredToCharacteristic * (wDeflection - g);
  return std::min(ultimate, serviceability);
}

double DeckConstructionLoad(int depthCm) {
  // EN 1991-1-6 Table 4.2, recommended values: inside the working area 10 % of the weight
  // of the concrete, not less than 0.75 and not more than 1.5 kN/m2; 0.75 outside. Taken
  // over the whole span (the working area is 3 m long, or the span where it is shorter).
  const double concrete = DeckOwnWeight(depthCm) - kDeck.weight;
  return std::clamp(0.1 * concrete, kConstructionLoad, kConstructionLoadMax);
}

double DeckUnproppedSpan(int depthCm) {
  // The deck alone as formwork over a single span. Strength: the factored weight of the
  // deck and the wet concrete with the construction load, 1.35 S + 1.5 qc within the
  // deck's moment 8 Mpa / L^2. Deflection: under the deck and the wet concrete only, the
  // construction load excluded, at most L / 180 (EN 1994-1-1 9.6(2)). Ponding (9.3.2(2)):
  // where that deflection exceeds a tenth of the slab depth, the concrete is 0.7 x the
  // deflection thicker over the whole span, in both checks.
  const double h = depthCm * 10.0;
  const double qc = DeckConstructionLoad(depthCm);
  const auto deflection = [](double w, double L) {
    return 5.0 * w * std::pow(L, 4) / (384.0 * kE * kDeck.Ip);
  };
  double unpropped = 0.0;
  for (int dm = 10; dm <= 80; ++dm) {
    const double L = dm * 100.0;
    double s = DeckOwnWeight(depthCm);
    const double nominal = deflection(s, L);
    if (nominal > h / 10.0) s += kConcreteWeight * kPondingFactor * nominal / 1000.0;
    const bool strong = (kGammaG * s + kGammaQ * qc) * L * L / 8.0 <= kDeck.Mpa / kGammaM0;
    const bool stiff = deflection(s, L) <= L / kDeckFormworkDeflectionRatio;
    if (!strong || !stiff) break;
    unpropped = dm / 10.0;
  }
  return unpropped;
}

SlabTable DeckSlabTable() {
  SlabTable table;
  table.slabType = 1;
  table.depthsCm = {12, 14, 16, 18, 20, 25};
  for (int d : table.depthsCm) table.ownWeights.push_back(DeckOwnWeight(d));
  table.spans = Spans(10, 90);
  FillCells(table,
            [&](double span, std::size_t d) { return DeckCapacity(table.depthsCm[d], span); });
  return table;
}

// ---------------------------------------------------------------------------------------
// Precast planks with a structural topping: a solid reinforced one-way slab.

double PrecastOwnWeight(int depthCm) {
  return kConcreteWeight * depthCm / 100.0;
}

double PrecastStrandArea(int depthCm) {
  if (depthCm <= 12) return 200.0;
  if (depthCm <= 16) return 300.0;
  return 400.0;
}

double PrecastCapacity(int depthCm, double span) {
  const Concrete concrete = ConcreteForGrade(355);  // C30/37 topping
  const double h = depthCm * 10.0;
  const double d = h - kPrecastStrandCover;
  const double b = 1000.0;
  const double L = span * 1000.0;
  const double g = PrecastOwnWeight(depthCm);
  const double ap = PrecastStrandArea(depthCm);
  // Bending: strands at fpd = fp0.1k / 1.15 with a rectangular block in the topping.
  const double fpd = kStrandProof / kGammaS;
  const double x = ap * fpd / (0.8 * concrete.fcd() * b);
  const double MRd = ap * fpd * (d - 0.4 * x);
  const double wBending = 8.0 * MRd / (L * L);
  // Vertical shear without links (6.2.2(1)), the prestress not counted.
  const double wShear = 2.0 * ConcreteShear(concrete.fck, b, d, ap) / L;
  const double uls = std::min(wBending, wShear) - kGammaG * g;
  // Deflection of the uncracked section under the characteristic load cell / 1.4 + g.
  const double I = b * h * h * h / 12.0;
  const double wLimit = 384.0 * concrete.Ecm * I / (5.0 * L * L * L * kDeflectionRatio);
  const double sls = kFactoredToCharacteristic * (wLimit - g);
  return std::max(0.0, std::min(uls, sls));
}

SlabTable PrecastSlabTable() {
  SlabTable table;
  table.slabType = 2;
  table.depthsCm = {12, 16, 20};
  for (int d : table.depthsCm) table.ownWeights.push_back(PrecastOwnWeight(d));
  table.spans = Spans(10, 120);
  FillCells(table,
            [&](double span, std::size_t d) { return PrecastCapacity(table.depthsCm[d], span); });
  return table;
}

// ---------------------------------------------------------------------------------------
// Hollow core slabs with a structural topping.

const std::vector<HollowCoreUnit>& HollowCoreUnits() {
  // Panel, topping (mm), unit weight (kN/m2, joints grouted) and strand area per metre.
  static const std::vector<HollowCoreUnit> units = {
      {120, 30, 2.0, 250}, {160, 50, 2.4, 330}, {200, 60, 2.7, 420},
      {270, 60, 3.5, 530}, {320, 60, 3.9, 600}, {400, 60, 4.6, 680},
  };
  return units;
}

double HollowCoreOwnWeight(const HollowCoreUnit& unit) {
  return unit.unitWeight + kConcreteWeight * unit.topping / 1000.0;
}

double HollowCoreCapacity(const HollowCoreUnit& unit, double span) {
  const double L = span * 1000.0;
  if (L > kHollowCoreSlenderness * unit.panel) return 0.0;
  const Concrete topping = ConcreteForGrade(355);  // C30/37
  const double h = unit.panel + unit.topping;
  const double d = h - kStrandAxis;
  const double b = 1000.0;
  const double fpd = kStrandProof / kGammaS;
  // Bending: strands at fpd, rectangular stress block in the topping (EN 1992-1-1 3.1.7).
  const double x = unit.strandArea * fpd / (0.8 * topping.fcd() * b);
  const double MRd = unit.strandArea * fpd * (d - 0.4 * x);
  const double wBending = 8.0 * MRd / (L * L);
  // Web shear of the uncracked prestressed unit, EN 1992-1-1 (6.4) with I b / S taken
  // as 2/3 bw h.
  const double fctd = kHollowCoreFctk / kGammaC;
  const double VRd = 2.0 / 3.0 * kHollowCoreWebs * unit.panel *
                     std::sqrt(fctd * fctd + kHollowCorePrecompression * fctd);
  const double wShear = 2.0 * VRd / L;
  const double g = HollowCoreOwnWeight(unit);
  const double uls = std::min(wBending, wShear) - kGammaG * g;
  // Service: under the frequent combination g + psi1 q (the cell all imposed load, q =
  // cell / 1.5) the moment stays within kHollowCoreServiceRatio x M_Rd, the share of the
  // resistance at which the prestressed unit stays uncracked in service.
  const double wService = 8.0 * kHollowCoreServiceRatio * MRd / (L * L);
  const double sls = kGammaQ / kHollowCoreFrequentPsi * (wService - g);
  return std::min(uls, sls);
}

SlabTable HollowCoreTable() {
  SlabTable table;
  table.slabType = 3;
  for (const HollowCoreUnit& unit : HollowCoreUnits()) {
    table.depthsCm.push_back(static_cast<int>(std::lround((unit.panel + unit.topping) / 10.0)));
    table.ownWeights.push_back(HollowCoreOwnWeight(unit));
  }
  table.spans = Spans(10, 185);
  FillCells(table, [&](double span, std::size_t d) {
    return HollowCoreCapacity(HollowCoreUnits()[d], span);
  });
  return table;
}

}  // namespace qel::tablegen::design
