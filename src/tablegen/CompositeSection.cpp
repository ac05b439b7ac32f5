// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/CompositeSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace qel::tablegen::design {

namespace {

double Top(const Plate& p) {
  return p.zBottom + p.thickness;
}

/// Plastic force (N) of the steel below the level z.
double ForceBelow(const SteelShape& steel, double z) {
  double force = 0.0;
  for (const Plate& p : steel.plates) {
    const double h = std::clamp(z - p.zBottom, 0.0, p.thickness);
    force += p.width * h * p.fy;
  }
  return force;
}

/// Level where the steel force below equals `target` (0 <= target <= PlasticForce): the
/// force below is piecewise linear in z, so it is interpolated between the plate edges.
double LevelOfForceBelow(const SteelShape& steel, double target) {
  std::vector<double> levels;
  levels.reserve(steel.plates.size() * 2);
  for (const Plate& p : steel.plates) {
    levels.push_back(p.zBottom);
    levels.push_back(Top(p));
  }
  std::sort(levels.begin(), levels.end());
  double previousZ = levels.front();
  double previousF = 0.0;
  for (double z : levels) {
    const double f = ForceBelow(steel, z);
    if (f >= target) {
      if (f <= previousF) return z;
      return previousZ + (z - previousZ) * (target - previousF) / (f - previousF);
    }
    previousZ = z;
    previousF = f;
  }
  return levels.back();
}

}  // namespace

double SteelShape::Area() const {
  double a = 0.0;
  for (const Plate& p : plates) a += p.width * p.thickness;
  return a;
}

double SteelShape::Centroid() const {
  double a = 0.0;
  double s = 0.0;
  for (const Plate& p : plates) {
    const double ai = p.width * p.thickness;
    a += ai;
    s += ai * (p.zBottom + p.thickness / 2.0);
  }
  return a > 0.0 ? s / a : 0.0;
}

double SteelShape::SecondMoment() const {
  const double zc = Centroid();
  double i = 0.0;
  for (const Plate& p : plates) {
    const double ai = p.width * p.thickness;
    const double d = p.zBottom + p.thickness / 2.0 - zc;
    i += p.width * p.thickness * p.thickness * p.thickness / 12.0 + ai * d * d;
  }
  return i;
}

double SteelShape::Top() const {
  double z = 0.0;
  for (const Plate& p : plates) z = std::max(z, design::Top(p));
  return z;
}

double SteelShape::PlasticForce() const {
  double f = 0.0;
  for (const Plate& p : plates) f += p.width * p.thickness * p.fy;
  return f;
}

SteelShape RolledShape(const Beam& beam, double fy) {
  const SectionDimensions& d = beam.dims;
  const double hw = d.h - 2.0 * d.tf;
  // The web carries the fillet area: its width is chosen so that the total is the area.
  const double webWidth = (beam.props.area - 2.0 * d.b * d.tf) / hw;
  SteelShape s;
  s.plates = {{d.b, d.tf, 0.0, fy}, {webWidth, hw, d.tf, fy}, {d.b, d.tf, d.h - d.tf, fy}};
  return s;
}

int SlabDepthOfCode(std::string_view slabCode) {
  if (slabCode == "S12") return 120;
  if (slabCode == "S14") return 140;
  if (slabCode == "S20") return 200;
  if (slabCode == "S25") return 250;
  throw std::invalid_argument("no slab of code \"" + std::string(slabCode) + "\"");
}

ConcreteFlange FlangeOfSlab(std::string_view slabCode, double effectiveWidth,
                            const Concrete& concrete) {
  const double depth = SlabDepthOfCode(slabCode);
  return {effectiveWidth, depth - kDeckRibHeight, kDeckRibHeight, concrete.fcd()};
}

double EffectiveWidth(double span, double spacing) {
  return 2.0 * std::min(span * 1000.0 / 8.0, spacing * 1000.0 / 2.0);
}

double EffectiveWidthOfSides(double span, double side0, double side1) {
  const double eighth = span * 1000.0 / 8.0;
  return std::min(eighth, std::max(0.0, side0) * 1000.0) +
         std::min(eighth, std::max(0.0, side1) * 1000.0);
}

double FullConcreteForce(const ConcreteFlange& flange) {
  return 0.85 * flange.fcd * flange.width * flange.depth;
}

CompositePlastic CompositePlasticAnalysis(const SteelShape& steel, const ConcreteFlange& flange,
                                          double concreteForce) {
  const double steelForce = steel.PlasticForce();
  // The concrete force cannot exceed the flange, nor the steel it must balance (beyond
  // that the neutral axis is in the concrete and the steel is all in tension).
  const double nc =
      std::clamp(std::min({concreteForce, FullConcreteForce(flange), steelForce}), 0.0, steelForce);
  const double slabTop = steel.Top() + flange.gap + flange.depth;
  const double stress = 0.85 * flange.fcd;
  const double x = nc > 0.0 ? nc / (stress * flange.width) : 0.0;

  // Steel tension below the axis = steel compression above it + Nc.
  const double target = (steelForce + nc) / 2.0;
  const double zp = nc >= steelForce ? steel.Top() : LevelOfForceBelow(steel, target);

  // Moments about the steel plastic neutral axis: every block pushes the same way.
  double m = nc * (slabTop - x / 2.0 - zp);
  for (const Plate& p : steel.plates) {
    const double top = design::Top(p);
    const double below = std::clamp(zp - p.zBottom, 0.0, p.thickness);
    const double above = p.thickness - below;
    if (below > 0.0) m += p.width * below * p.fy * (zp - (p.zBottom + below / 2.0));
    if (above > 0.0) m += p.width * above * p.fy * ((top - above / 2.0) - zp);
  }
  CompositePlastic r;
  r.moment = m;
  r.concreteForce = nc;
  r.concreteDepth = x;
  // The depth of the compressed zone measured from the slab top: to the steel axis when
  // the steel is partly compressed, else to the underside of the concrete block.
  r.neutralAxisDepth = nc >= steelForce ? x : slabTop - zp;
  return r;
}

double CompositePlasticMoment(const SteelShape& steel, const ConcreteFlange& flange,
                              double concreteForce) {
  return CompositePlasticAnalysis(steel, flange, concreteForce).moment;
}

double CompositeSecondMoment(const SteelShape& steel, const ConcreteFlange& flange, double n) {
  const double as = steel.Area();
  const double zs = steel.Centroid();
  const double bn = flange.width / n;  // transformed width
  const double slabTop = steel.Top() + flange.gap + flange.depth;
  const double ac = bn * flange.depth;
  const double zc = slabTop - flange.depth / 2.0;
  const double z = (as * zs + ac * zc) / (as + ac);
  if (z <= slabTop - flange.depth) {
    // The whole flange is in compression.
    return steel.SecondMoment() + as * (zs - z) * (zs - z) + bn * std::pow(flange.depth, 3) / 12.0 +
           ac * (zc - z) * (zc - z);
  }
  // Axis in the flange: the concrete below it is cracked and left out.
  const double ds = slabTop - zs;
  const double x = (-as + std::sqrt(as * as + 2.0 * bn * as * ds)) / bn;
  return steel.SecondMoment() + as * (ds - x) * (ds - x) + bn * std::pow(x, 3) / 3.0;
}

double StudResistance(double studHeight, const Concrete& concrete, int studsPerRib,
                      const DeckRibs& deck) {
  const double d = kStudDiameter;
  const double shank = 0.8 * kStudFu * std::numbers::pi * d * d / 4.0 / kGammaV;
  const double ratio = studHeight / d;
  const double alpha = ratio >= 4.0 ? 1.0 : 0.2 * (ratio + 1.0);
  const double crushing = 0.29 * alpha * d * d * std::sqrt(concrete.fck * concrete.Ecm) / kGammaV;
  const double solid = std::min(shank, crushing);
  return RibReduction(studHeight, studsPerRib, deck) * solid;
}

double RibReduction(double studHeight, int studsPerRib, const DeckRibs& deck) {
  if (studsPerRib < 1 || studsPerRib > 2) {
    throw std::invalid_argument("studs per rib must be 1 or 2, not " + std::to_string(studsPerRib));
  }
  const double hp = deck.height;
  // The height counted is at most hp + 75 mm (EN 1994-1-1 6.6.4.2(1)).
  const double hsc = std::min(studHeight, hp + 75.0);
  const double kt =
      0.7 / std::sqrt(static_cast<double>(studsPerRib)) * deck.meanWidth / hp * (hsc / hp - 1.0);
  // Table 6.2: studs welded through the deck, by its sheet thickness.
  const bool thin = deck.sheetThickness <= 1.0;
  const double ktMax = studsPerRib == 1 ? (thin ? 0.85 : 1.0) : (thin ? 0.70 : 0.8);
  return std::clamp(kt, 0.0, ktMax);
}

}  // namespace qel::tablegen::design
