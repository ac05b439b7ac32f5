// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/CellularBeamDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "tablegen/CompositeBeamDesign.h"
#include "tablegen/CompositeSection.h"

namespace qel::tablegen::design {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kSqrt3 = std::sqrt(3.0);

// Candidate geometries (see the header and the technical note).
constexpr double kOpeningRatios[] = {1.0, 1.1, 1.2, 1.3};  // a0 / h
constexpr double kPostRatios[] = {0.25, 0.40, 0.55};       // w / a0
constexpr double kMinPost = 50.0;                          // mm
constexpr double kMaxHeightRatio = 1.6;                    // Ht / h
constexpr double kMaxOpeningRatio = 0.8;                   // a0 / Ht
constexpr double kMinTeeStem = 30.0;                       // tee depth - tf, mm
constexpr double kEndPostRatio = 0.5;                      // e >= 0.5 a0 ...
constexpr double kMinEndPost = 100.0;                      // ... and >= 100 mm

// Checks.
constexpr double kVierendeelLength = 0.45;   // effective opening length / a0
constexpr double kCurveC = 0.49;             // imperfection factor of the web-post strut
constexpr double kOpeningDeflection = 1.15;  // deflection of the openings: +15 %
constexpr double kConstructionShare = 0.4;   // construction ULS / final ULS load
constexpr double kSlipCoefficient = 0.3;     // EN 1994-1-1 7.3.1(4), unpropped
constexpr int kBisectionSteps = 50;

double Square(double x) {
  return x * x;
}

// A tee at an opening centre: flange b × tf and a stem tw × (depth - tf); the root fillets
// are left out. Distances from the outer face of the flange.
struct Tee {
  double b = 0.0;
  double tf = 0.0;
  double tw = 0.0;
  double depth = 0.0;
  double fy = 0.0;
  double epsilon = 0.0;

  double Stem() const { return depth - tf; }
  // A stem beyond the class 3 outstand limit (14 eps, EN 1993-1-1 Table 5.2) counts over
  // 14 eps tw only.
  double EffectiveStem() const { return std::min(Stem(), 14.0 * epsilon * tw); }
  // For the tee's own bending the stem counts up to its class 2 outstand limit 10 eps tw
  // (EN 1993-1-1 Table 5.2) and the tee is plastic.
  double PlasticStem() const { return std::min(Stem(), 10.0 * epsilon * tw); }
  double Area() const { return b * tf + tw * Stem(); }
  double Centroid() const {
    return (b * tf * tf / 2.0 + tw * Stem() * (tf + Stem() / 2.0)) / Area();
  }
  double PlasticForce(double stemThickness, double stem) const {
    return (b * tf + stemThickness * stem) * fy;
  }
  double ShearResistance() const { return tw * depth * fy / kSqrt3; }

  // Plastic moment about the tee's own equal-area axis, stem thickness t.
  double PlasticMoment(double t) const {
    const double ce = PlasticStem();
    const double af = b * tf;
    const double as = t * ce;
    const double half = (af + as) / 2.0;
    if (half <= af) {
      const double yp = half / b;
      return fy * (b * yp * yp / 2.0 + b * Square(tf - yp) / 2.0 + as * (tf - yp + ce / 2.0));
    }
    const double yp = tf + (half - af) / t;
    return fy * (af * (yp - tf / 2.0) + t * Square(yp - tf) / 2.0 + t * Square(tf + ce - yp) / 2.0);
  }

  // Moment resistance under the axial force n and the shear v (N, N mm); negative when the
  // tee cannot take n or v. Shear: reduced stem strength (1 - rho), rho = (2 V / Vpl - 1)²
  // (EN 1993-1-1 6.2.8). Axial: (1 - (N / Npl)²), Npl of the same plastic tee.
  double MomentUnder(double n, double v) const {
    const double vpl = ShearResistance();
    if (v >= vpl) return -1.0;
    const double rho = v > 0.5 * vpl ? Square(2.0 * v / vpl - 1.0) : 0.0;
    const double t = tw * (1.0 - rho);
    const double npl = PlasticForce(t, PlasticStem());
    if (n >= npl) return -1.0;
    return PlasticMoment(t) * (1.0 - Square(n / npl));
  }
};

Tee TeeOf(const Beam& beam, int grade, double depth) {
  const Steel steel = BeamSteel(grade, beam.dims.tf);
  return {beam.dims.b, beam.dims.tf, beam.dims.tw, depth, steel.fy, steel.epsilon};
}

// The two tees at an opening centre as plates, z from the underside of the bottom tee.
SteelShape NetShape(const Tee& top, const Tee& bottom, double height) {
  SteelShape shape;
  shape.plates = {
      {bottom.b, bottom.tf, 0.0, bottom.fy},
      {bottom.tw, bottom.Stem(), bottom.tf, bottom.fy},
      {top.tw, top.Stem(), height - top.depth, top.fy},
      {top.b, top.tf, height - top.tf, top.fy},
  };
  return shape;
}

// Shear connection of the composite beam, as for the composite rolled beams: studs in each
// deck rib (kRibSpacing), the fewest per rib (1 or 2, as many as the top flange takes)
// giving full connection.
struct Connection {
  int perRib = 0;
  int ribsHalf = 0;
  double studForce = 0.0;  // one stud, N
  double fullForce = 0.0;  // N
  double eta = 0.0;
  bool effective = false;  // at least the minimum degree of EN 1994-1-1 6.6.1.2
};

Connection ConnectionOf(const CellularPair& pair, const SteelShape& shape,
                        const ConcreteFlange& flange, const Concrete& concrete, double fyBottom,
                        double span, std::string_view slabCode) {
  Connection c;
  const double l = span * 1000.0;
  c.fullForce = std::min(FullConcreteForce(flange), shape.PlasticForce());
  c.ribsHalf = static_cast<int>(std::floor(l / 2.0 / kRibSpacing + 1e-9));
  const int fit = StudsPerRibThatFit(pair.top.dims);
  const double studHeight = StudHeightOfSlab(slabCode);
  double connected = 0.0;
  for (int nr = 1; nr <= fit; ++nr) {
    c.perRib = nr;
    c.studForce = StudResistance(studHeight, concrete, nr);
    connected = c.ribsHalf * nr * c.studForce;
    if (connected >= c.fullForce) break;
  }
  c.eta = c.fullForce > 0.0 ? std::min(1.0, connected / c.fullForce) : 0.0;
  // The least degree depends on how much larger the bottom flange is than the top one.
  const double flangeRatio =
      (pair.bottom.dims.b * pair.bottom.dims.tf) / (pair.top.dims.b * pair.top.dims.tf);
  c.effective = c.perRib > 0 && c.eta >= MinimumShearConnection(fyBottom, span, flangeRatio);
  return c;
}

// Largest q in [0, high] with passes(q), passes monotone (true up to a limit).
template <class Passes>
double LargestPassing(double high, const Passes& passes) {
  if (passes(high)) return high;
  double lo = 0.0;
  double hi = high;
  for (int i = 0; i < kBisectionSteps; ++i) {
    const double mid = 0.5 * (lo + hi);
    (passes(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace

double BucklingReduction(double lambda, double alpha) {
  if (lambda <= 0.2) return 1.0;
  const double phi = 0.5 * (1.0 + alpha * (lambda - 0.2) + lambda * lambda);
  return std::min(1.0, 1.0 / (phi + std::sqrt(phi * phi - lambda * lambda)));
}

double CellularChecks::Governing() const {
  return std::min(
      {bending, shear, vierendeel, webPostShear, webPostBuckling, construction, deflection});
}

std::vector<CellularPair> CellularPairs(const std::vector<CatalogueSection>& catalogue,
                                        std::string_view pairEntry) {
  const std::size_t cut = pairEntry.find('_');
  if (cut == std::string_view::npos) {
    throw std::invalid_argument("no cellular pair entry \"" + std::string(pairEntry) + "\"");
  }
  const std::string_view topEntry = pairEntry.substr(0, cut);
  const std::string_view bottomEntry = pairEntry.substr(cut + 1);
  static const char* const kEntries[] = {"I_I",   "A_A", "IA_IA", "B_B", "M_M",
                                         "JK_JK", "I_A", "I_B",   "A_B"};
  if (std::find(std::begin(kEntries), std::end(kEntries), pairEntry) == std::end(kEntries)) {
    throw std::invalid_argument("no cellular pair entry \"" + std::string(pairEntry) + "\"");
  }
  const std::vector<Beam> tops = SeriesBeams(catalogue, topEntry);
  const std::vector<Beam> bottoms = SeriesBeams(catalogue, bottomEntry);
  std::vector<CellularPair> pairs;
  for (const Beam& top : tops) {
    if (top.dims.h < kCellularMinParentHeight) continue;
    const std::string size = top.source ? top.source->sizeName : top.code.substr(1);
    for (const Beam& bottom : bottoms) {
      if (bottom.dims.h < kCellularMinParentHeight) continue;
      const std::string other = bottom.source ? bottom.source->sizeName : bottom.code.substr(1);
      if (other != size) continue;
      pairs.push_back({top.code + "/" + bottom.code, top, bottom});
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const CellularPair& a, const CellularPair& b) {
    return a.top.mass + a.bottom.mass < b.top.mass + b.bottom.mass;
  });
  return pairs;
}

std::vector<CellularGeometry> CellularGeometries(const CellularPair& pair, double span) {
  const double l = span * 1000.0;
  const double h = std::min(pair.top.dims.h, pair.bottom.dims.h);
  const double tf = std::max(pair.top.dims.tf, pair.bottom.dims.tf);
  std::vector<CellularGeometry> out;
  for (const double openingRatio : kOpeningRatios) {
    const double a0 = std::round(openingRatio * h);
    for (const double postRatio : kPostRatios) {
      const double w = std::max(std::ceil(postRatio * a0), kMinPost);
      if (w >= a0) continue;
      // Two offset cuts of half circles must not cross in the parent web: at the edge of a
      // post the two cut lines are Ht/2 and Ht/2 - sqrt(a0² - w²)/2 deep.
      const double height =
          std::floor(std::min(h + 0.5 * std::sqrt(a0 * a0 - w * w), kMaxHeightRatio * h));
      if (a0 > kMaxOpeningRatio * height) continue;
      const double teeDepth = (height - a0) / 2.0;
      if (teeDepth < tf + kMinTeeStem) continue;
      const double endPostMin = std::max(kEndPostRatio * a0, kMinEndPost);
      const double pitch = a0 + w;
      const int n = static_cast<int>(std::floor((l - 2.0 * endPostMin + w) / pitch + 1e-9));
      if (n < 1) continue;
      const double endPost = (l - (w * (n - 1) + a0 * n)) / 2.0;
      out.push_back({height, a0, w, n, endPost});
    }
  }
  return out;
}

CellularChecks CellularCheckCapacities(const CellularPair& pair, int gradeTop, int gradeBottom,
                                       double span, bool composite, std::string_view slabCode,
                                       const CellularGeometry& geo) {
  return CellularCheckCapacities(pair, gradeTop, gradeBottom, span, composite, slabCode, geo,
                                 EffectiveWidth(span));
}

CellularChecks CellularCheckCapacities(const CellularPair& pair, int gradeTop, int gradeBottom,
                                       double span, bool composite, std::string_view slabCode,
                                       const CellularGeometry& geo, double effectiveWidth) {
  const double l = span * 1000.0;  // mm; loads in N/mm = kN/m
  const double g = (pair.top.mass + pair.bottom.mass) / 2.0 * kGravity / 1000.0;
  const double teeDepth = (geo.height - geo.a0) / 2.0;
  const Tee top = TeeOf(pair.top, gradeTop, teeDepth);
  const Tee bottom = TeeOf(pair.bottom, gradeBottom, teeDepth);
  const SteelShape shape = NetShape(top, bottom, geo.height);
  const double z = geo.height - top.Centroid() - bottom.Centroid();  // tee couple lever arm
  const double pitch = geo.a0 + geo.w;
  const int n = geo.n;

  // Load effects per unit factored load q (N/mm).
  const double shearAtOpening = (n - 1) * pitch / 2.0;  // V at the first opening centre
  const double shearAtPost = (n - 2) * pitch / 2.0;     // V at the first web post
  // Moment for the Vierendeel check: at the farthest the first opening centre can be for
  // any span (end post e < e_min + pitch / 2), so that the check never eases with the span.
  const double endPostMin = std::max(kEndPostRatio * geo.a0, kMinEndPost);
  const double xMoment = std::min(l / 2.0, endPostMin + pitch / 2.0 + geo.a0 / 2.0);
  const double momentAtOpening = xMoment * (l - xMoment) / 2.0;

  // Composite section at the openings.
  Concrete concrete;
  ConcreteFlange flange;
  Connection connection;
  if (composite) {
    concrete = ConcreteForGrade(gradeBottom);
    flange = FlangeOfSlab(slabCode, effectiveWidth, concrete);
    connection = ConnectionOf(pair, shape, flange, concrete, bottom.fy, span, slabCode);
  }
  const bool acting = composite && connection.effective;
  // Lever arm bottom tee - mid-depth of the solid concrete.
  const double zComposite =
      acting ? geo.height - bottom.Centroid() + flange.gap + flange.depth / 2.0 : z;

  // Shear: the two tee stems at the opening; the end post (solid web between the flanges,
  // thinner web and lower fy) at the support.
  const double vTees = top.ShearResistance() + bottom.ShearResistance();
  const double vEnd = std::min(top.tw, bottom.tw) * (geo.height - top.tf - bottom.tf) *
                      std::min(top.fy, bottom.fy) / kSqrt3;
  const double qShear =
      std::min(shearAtOpening > 0.0 ? vTees / shearAtOpening : kInfinity, 2.0 * vEnd / l);

  // Global bending at mid-span: the tee couple.
  const double mSteel = std::min(top.PlasticForce(top.tw, top.EffectiveStem()),
                                 bottom.PlasticForce(bottom.tw, bottom.EffectiveStem())) *
                        z;
  double mBending = mSteel;
  if (acting) {
    const CompositePlastic plastic =
        CompositePlasticAnalysis(shape, flange, connection.eta * connection.fullForce);
    const double overall = geo.height + flange.gap + flange.depth;
    const int grade = std::max(gradeTop, gradeBottom);
    mBending = std::max(
        mSteel, HighStrengthReduction(grade, plastic.neutralAxisDepth / overall) * plastic.moment);
  }

  // Vierendeel bending at the first opening (effective length 0.45 a0), shear shared in
  // proportion to the tees' shear resistances, axial forces from the global moment.
  const double concreteNearSupport =
      acting ? std::min(connection.fullForce,
                        std::floor((endPostMin + geo.a0 / 2.0) / kRibSpacing + 1e-9) *
                            connection.perRib * connection.studForce)
             : 0.0;
  const auto vierendeelPasses = [&](double q, bool withSlab) {
    const double v = q * shearAtOpening;
    const double m = q * momentAtOpening;
    double nTop = m / z;
    double nBottom = m / z;
    if (withSlab) {
      nBottom = m / zComposite;
      nTop = std::max(0.0, nBottom - concreteNearSupport);
    }
    const double vTop = v * top.ShearResistance() / vTees;
    const double mt = top.MomentUnder(nTop, vTop);
    const double mb = bottom.MomentUnder(nBottom, v - vTop);
    return mt >= 0.0 && mb >= 0.0 && 2.0 * (mt + mb) >= v * kVierendeelLength * geo.a0;
  };
  const double qBendingSteel = 8.0 * mSteel / (l * l);
  const double qBending = 8.0 * mBending / (l * l);
  const auto vierendeelOf = [&](bool withSlab) {
    const double high = std::min(qShear, withSlab ? qBending : qBendingSteel);
    return LargestPassing(high, [&](double q) { return vierendeelPasses(q, withSlab); });
  };
  const double qVierendeel = vierendeelOf(acting);

  // Web post between the first two openings: horizontal shear Vh = V s / lever arm, taken
  // by the post's narrowest section w × tw (shear) and as a strut of effective length
  // 0.5 sqrt(w² + a0²) (buckling curve c). The thinner, weaker web of the two tees.
  const double twPost = std::min(top.tw, bottom.tw);
  const double fyPost = std::min(top.fy, bottom.fy);
  const double vhShear = geo.w * twPost * fyPost / kSqrt3;
  const double strutLength = 0.5 * std::sqrt(geo.w * geo.w + geo.a0 * geo.a0);
  const double lambda =
      strutLength * std::sqrt(12.0) / twPost / (std::numbers::pi * std::sqrt(kE / fyPost));
  const double vhBuckling = BucklingReduction(lambda, kCurveC) * geo.w * twPost * fyPost;
  const auto postLoad = [&](double resistance, double lever) {
    return shearAtPost > 0.0 ? resistance * lever / (shearAtPost * pitch) : kInfinity;
  };

  // Deflection of the characteristic load (cell / 1.4 + own weight), net section at the
  // openings + 15 % for the openings; composite: short-term modular ratio.
  double inertia = shape.SecondMoment();
  if (acting) {
    const double ia = inertia;
    const double ic = CompositeSecondMoment(shape, flange, kE / concrete.Ecm);
    inertia = ic;
    if (connection.eta < 0.5) {
      inertia = ic / (1.0 + kSlipCoefficient * (ic / ia - 1.0) * (1.0 - connection.eta));
    }
  }
  const double qDeflection =
      384.0 * kE * inertia / (5.0 * kOpeningDeflection * kDeflectionRatio * l * l * l);

  CellularChecks c;
  c.bending = qBending - kGammaG * g;
  c.shear = qShear - kGammaG * g;
  c.vierendeel = qVierendeel - kGammaG * g;
  c.webPostShear = postLoad(vhShear, zComposite) - kGammaG * g;
  c.webPostBuckling = postLoad(vhBuckling, zComposite) - kGammaG * g;
  c.deflection = kFactoredToCharacteristic * (qDeflection - g);
  c.construction = kInfinity;
  if (composite) {
    // Steel alone under the wet slab: its load taken as kConstructionShare of the final
    // factored load.
    const double qSteel = std::min({qBendingSteel, qShear, vierendeelOf(false),
                                    postLoad(vhShear, z), postLoad(vhBuckling, z)});
    c.construction = qSteel / kConstructionShare - kGammaG * g;
  }
  return c;
}

CellularCell CellularCapacity(const CellularPair& pair, int gradeTop, int gradeBottom, double span,
                              bool composite, std::string_view slabCode) {
  CellularCell cell;
  cell.massTop = pair.top.mass / 2.0;
  cell.massBottom = pair.bottom.mass / 2.0;
  double best = -kInfinity;
  for (const CellularGeometry& geo : CellularGeometries(pair, span)) {
    const double capacity =
        CellularCheckCapacities(pair, gradeTop, gradeBottom, span, composite, slabCode, geo)
            .Governing();
    if (capacity > best) {
      best = capacity;
      cell.height = geo.height;
      cell.a0 = geo.a0;
      cell.w = geo.w;
      cell.n = geo.n;
    }
  }
  cell.capacity = std::max(0.0, best);
  if (composite) {
    const double teeDepth = (cell.height - cell.a0) / 2.0;
    const Concrete concrete = ConcreteForGrade(gradeBottom);
    const ConcreteFlange flange = FlangeOfSlab(slabCode, EffectiveWidth(span), concrete);
    const Tee top = TeeOf(pair.top, gradeTop, teeDepth);
    const Tee bottom = TeeOf(pair.bottom, gradeBottom, teeDepth);
    const Connection c = ConnectionOf(pair, NetShape(top, bottom, cell.height), flange, concrete,
                                      bottom.fy, span, slabCode);
    cell.studsPerRow = c.perRib;
    cell.studsTotal = 2 * c.ribsHalf * c.perRib;
    cell.studSpacing = c.perRib > 0 ? kRibSpacing : 0.0;
  }
  return cell;
}

}  // namespace qel::tablegen::design
