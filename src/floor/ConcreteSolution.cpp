// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor/ConcreteSolution.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "base/Fields.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "building/ReinforcedConcrete.h"
#include "prices/CostModel.h"
#include "tables/TableStore.h"

namespace qel::floor {

namespace {

using base::Currency;

constexpr const char* kReadTitle = "Error! Kernel_sys.Read_Db_beam";
constexpr const char* kLegacyGridFile = "235-I-clasic-profile.txt";

/// Text fields after the thickness in each record of the legacy grid (beam type "I").
constexpr int kLegacyTextFields = 13;

constexpr double kConcreteDensity = 2500;        ///< kg/m3
constexpr double kConcreteWeight = 25;           ///< kN/m3 of reinforced concrete
constexpr double kReinforcementPerVolume = 100;  ///< kg of bars per m3 of concrete
constexpr double kPermanentFactor = 1.35;
constexpr double kVariableFactor = 1.5;
constexpr double kStep = 0.05;    ///< m, size step of the concrete beams
constexpr int kMostSteps = 2000;  ///< 100 m: a beam no load needs

Currency Priced(const prices::PriceList& prices, prices::PriceItem item, float quantity) {
  return prices.Price(item) * base::SingleDecimal(quantity);
}

// The smallest whole number of steps n with reached(n × 0.05) true (at most kMostSteps).
template <typename Reached>
int StepsUntil(Reached reached) {
  int n = 1;
  while (n < kMostSteps && !reached(n * kStep)) ++n;
  return n;
}

void AddLoad(std::vector<building::ConcreteColumnResult>& columnResults, int row, double load) {
  if (row < 1 || row > static_cast<int>(columnResults.size())) return;
  auto& result = columnResults[static_cast<std::size_t>(row - 1)];
  result.floorLoad = static_cast<float>(result.floorLoad + load);
}

}  // namespace

double RoundUpToFiveCm(double x) {
  if (!(x > 0)) return kStep;
  double steps = x / kStep;
  // A value that is a multiple of 5 cm up to the noise of its binary form stays there.
  const double nearest = std::round(steps);
  steps = std::abs(steps - nearest) < 1e-9 ? nearest : std::ceil(steps);
  return std::round(steps * 5.0) / 100.0;
}

int LegacySpanClass(double span, const std::string& beamType) {
  static constexpr std::array<double, 14> kLimitsI = {2.4, 3.0, 3.6, 4.2, 4.8,  5.4,  6.0,
                                                      6.6, 7.2, 8.1, 9.2, 10.4, 11.6, 12.8};
  static constexpr std::array<double, 9> kLimitsSlim = {3.6, 4.8,  6.0,  7.2, 8.4,
                                                        9.6, 10.8, 12.0, 13.8};
  std::string type = beamType;
  while (!type.empty() && type.back() == ' ') type.pop_back();
  const bool slim = type == "TVR" || type == "TVS";
  const double mm = std::round(span * 1000) / 1000;
  const auto classOf = [mm](const auto& limits) {
    int n = 1;
    for (double limit : limits) {
      if (mm <= limit) return n;
      ++n;
    }
    return n;
  };
  return slim ? classOf(kLimitsSlim) : classOf(kLimitsI);
}

double ConcreteBeamHeight(double Q, double G, double L, int formula) {
  constexpr double fcd = 19.7;
  constexpr double fyd = 350;
  constexpr double widthToHeight = 0.5;
  constexpr double ratio = 0.006;
  switch (formula) {
    case 1: {
      const double M = 0.125 * (kVariableFactor * Q + kPermanentFactor * G) * L * L / 1000;
      const double xi = ratio * fyd / fcd;
      return std::cbrt(M / (fcd * widthToHeight * xi * (1 - 0.5 * xi)));
    }
    case 2: {
      const double M = 0.125 * (Q + G) * L * L / 1000;
      return std::max(2.51 * std::sqrt(M / (fcd * widthToHeight)), L * 59.523 * fcd / 20000);
    }
    default: {
      const double M = kPermanentFactor * G * L * L / 8 + kVariableFactor * Q * L * L / 8;
      const double V = kPermanentFactor * G * L / 2 + kVariableFactor * Q * L / 2;
      const int d = StepsUntil([M](double depth) {
        return 0.5 * (depth + kStep) * depth * depth / (0.0194 * 0.0194) > 1.1 * M;
      });
      const int l =
          StepsUntil([V](double width) { return 2000 * (width + kStep) * width > 1.1 * V; });
      return (std::max(d, l) + 1) * kStep;
    }
  }
}

ConcreteSection SizeConcreteBeam(double Q, double G, double L, int formula) {
  ConcreteSection section;
  section.height = RoundUpToFiveCm(ConcreteBeamHeight(Q, G, L, formula));
  // The height never falls as the own weight grows with it; it stops where the section
  // carries the weight it has (or at the tallest section the formulas step to).
  for (int k = 0; k < kMostSteps; ++k) {
    section.width = RoundUpToFiveCm(0.5 * section.height);
    const double own = kConcreteWeight * section.width * section.height;
    const double height = RoundUpToFiveCm(ConcreteBeamHeight(Q, G + own, L, formula));
    if (!(height > section.height)) break;
    section.height = height;
  }
  section.width = RoundUpToFiveCm(0.5 * section.height);
  return section;
}

bool EurocodeConcreteDesign(int formula) {
  return formula < 1 || formula > 3;
}

namespace {

constexpr double kSlabCoverToBars = 0.03;  ///< m, thickness − d of a slab
constexpr double kBeamCoverToBars = 0.05;  ///< m, height − d of a beam
constexpr double kLinkCover = 0.035;       ///< m, beam face to link centre
constexpr double kLeastSlab = 0.15;        ///< m
constexpr double kSlabStep = 0.01;         ///< m
constexpr double kLeastBeamWidth = 0.30;   ///< m
constexpr double kDeepestBeam = 3.0;       ///< m
/// Bars lapped and anchored: 10 % on the lengths the moments need.
constexpr double kLapAllowance = 1.10;
/// Distribution bars of a one-way slab: 20 % of the main bars (EN 1992-1-1 9.3.1.1 (2)).
constexpr double kDistribution = 1.20;
/// Top bars over each support reach 0.3 of the span into it: 0.6 of a span has them.
constexpr double kTopBarShare = 0.6;
/// Two 12 mm hanger bars over the rest of the span of a beam.
constexpr double kHangerArea = 2 * 113.1e-6;

/// Moments and shear of a continuous beam or one-way slab for the characteristic loads
/// g and q (per m or per m2) over span L: design loads 1.35 g and 1.5 q (EN 1990 6.10).
struct ContinuousSpan {
  double span = 0, support = 0, shear = 0;
};

ContinuousSpan Continuous(double g, double q, double L) {
  const double G = kPermanentFactor * g;
  const double Q = kVariableFactor * q;
  return {(0.090 * G + 0.100 * Q) * L * L, 0.094 * (G + Q) * L * L, 0.63 * (G + Q) * L};
}

/// The span / d limit of an end span for the span tension ratio rho, with the factors of
/// EN 1992-1-1 7.4.2 (2) for a wide flange and for a span beyond 7 m.
double EndSpanLimit(double rho, double L, bool wideFlange) {
  double limit = building::rc::SpanDepthLimit(rho, building::rc::kEndSpan);
  if (wideFlange) limit *= 0.8;
  if (L > 7) limit *= 7 / L;
  return limit;
}

}  // namespace

ConcreteSlabDesign DesignConcreteSlab(double span, double permanentLoad, double variableLoad) {
  namespace rc = building::rc;
  ConcreteSlabDesign design;
  const int steps = static_cast<int>(std::lround(kLeastSlab / kSlabStep));
  for (int n = steps; n <= 400; ++n) {
    const double t = n * kSlabStep;
    const double d = t - kSlabCoverToBars;
    const ContinuousSpan m =
        Continuous(permanentLoad + rc::kConcreteWeight * t, variableLoad, span);
    const double spanNeeded = rc::TensionReinforcement(m.span, 1.0, d);
    const double supportNeeded = rc::TensionReinforcement(m.support, 1.0, d);
    if (spanNeeded < 0 || supportNeeded < 0) continue;
    const double least = rc::MinimumTensionReinforcement(1.0, d);
    const double spanSteel = std::max(spanNeeded, least);
    const double supportSteel = std::max(supportNeeded, least);
    if (std::max(spanSteel, supportSteel) > rc::MaximumReinforcement(t)) continue;
    const double limit = EndSpanLimit(spanNeeded / d, span, false);
    design.thickness = std::round(t * 100) / 100;
    design.effectiveDepth = d;
    design.spanMoment = m.span;
    design.supportMoment = m.support;
    design.spanSteel = spanSteel;
    design.supportSteel = supportSteel;
    design.spanDepthLimit = limit;
    design.designedReinforcementPerArea = rc::kSteelDensity * kLapAllowance * kDistribution *
                                          (spanSteel + kTopBarShare * supportSteel);
    design.reinforcementPerArea =
        std::max(design.designedReinforcementPerArea, rc::kSlabBarsLeastRate * design.thickness);
    if (span / d <= limit) break;
  }
  return design;
}

ConcreteBeamDesign DesignConcreteBeamSection(double L, double g, double q,
                                             const std::array<ConcreteBeamSide, 2>& sides) {
  namespace rc = building::rc;
  // The thinner slab beside the beam is its flange; the web below it adds its weight. The
  // web reaches at least 15 cm below the thicker slab.
  double flange = 0;
  double thickest = 0;
  for (const ConcreteBeamSide& side : sides) {
    if (side.slabSpan > 0 && side.slabThickness > 0) {
      flange = flange > 0 ? std::min(flange, side.slabThickness) : side.slabThickness;
      thickest = std::max(thickest, side.slabThickness);
    }
  }
  ConcreteBeamDesign design;
  const int first = static_cast<int>(std::ceil(std::max(0.30, thickest + 0.15) / kStep - 1e-9));
  const int last = static_cast<int>(std::lround(kDeepestBeam / kStep));
  for (int n = first; n <= last; ++n) {
    const double h = n * kStep;
    const double b = std::max(kLeastBeamWidth, RoundUpToFiveCm(0.5 * h));
    const double d = h - kBeamCoverToBars;
    const ContinuousSpan m = Continuous(g + rc::kConcreteWeight * b * (h - flange), q, L);

    // Effective width of the flange at mid-span (EN 1992-1-1 5.3.2.1, l0 = 0.85 L).
    const double l0 = 0.85 * L;
    double beff = b;
    for (const ConcreteBeamSide& side : sides) {
      if (!(side.slabSpan > 0) || !(flange > 0)) continue;
      const double b1 = std::max((side.slabSpan - b) / 2, 0.0);
      beff += std::min({0.2 * b1 + 0.1 * l0, 0.2 * l0, b1});
    }
    // Neutral axis in the flange: a rectangle beff wide; otherwise the web alone.
    const bool inFlange =
        flange > 0 && m.span <= rc::Fcd() * 1e3 * beff * flange * (d - 0.5 * flange);
    const double spanWidth = inFlange ? beff : b;
    const double spanNeeded = rc::TensionReinforcement(m.span, spanWidth, d);
    const double supportNeeded = rc::TensionReinforcement(m.support, b, d);
    if (spanNeeded < 0 || supportNeeded < 0) continue;
    const double least = rc::MinimumTensionReinforcement(b, d);
    const double spanSteel = std::max(spanNeeded, least);
    const double supportSteel = std::max(supportNeeded, least);
    if (std::max(spanSteel, supportSteel) > rc::MaximumReinforcement(b * h)) continue;
    const double z = 0.9 * d;
    const double links = rc::ShearLinks(m.shear, b, z);
    if (links < 0) continue;
    const double limit = EndSpanLimit(spanNeeded / (beff * d), L, beff > 3 * b);

    design.height = std::round(h * 100) / 100;
    design.width = std::round(b * 100) / 100;
    design.effectiveDepth = d;
    design.flangeWidth = beff;
    design.spanMoment = m.span;
    design.supportMoment = m.support;
    design.shear = m.shear;
    design.spanSteel = spanSteel;
    design.supportSteel = supportSteel;
    design.links = links;
    design.spanDepthLimit = limit;
    const double longitudinal = kLapAllowance * (spanSteel + kTopBarShare * supportSteel +
                                                 (1 - kTopBarShare) * kHangerArea);
    const double linkLength = (h - 2 * kLinkCover) + (b - 2 * kLinkCover);
    design.reinforcementPerLength = rc::kSteelDensity * (longitudinal + links * linkLength);
    if (L / d <= limit) {
      design.designed = true;
      break;
    }
  }
  if (!(design.height > 0)) {
    // No section carries the loads: the deepest one, with the most bars it may hold, so
    // that the alternative stays priced (and visibly heavy) rather than empty.
    const double h = kDeepestBeam;
    const double b = RoundUpToFiveCm(0.5 * h);
    design.height = h;
    design.width = b;
    design.effectiveDepth = h - kBeamCoverToBars;
    design.flangeWidth = b;
    design.spanSteel = design.supportSteel = rc::MaximumReinforcement(b * h);
    design.reinforcementPerLength =
        rc::kSteelDensity * kLapAllowance * (design.spanSteel + kTopBarShare * design.supportSteel);
  }
  return design;
}

double ConcreteSlabSpan(const ModuleCollection& collection, const ModuleRecord& m) {
  // Beams along X (orientation 0) span the module's Y width between them, along Y its X.
  const float across = collection.orientation == 1 ? m.edgeLength[0] : m.edgeLength[1];
  return base::SingleDecimal(across);
}

bool Read_Db_beam(const DesignContext& context, std::array<float, 15>& thicknesses) {
  const std::filesystem::path path = context.paths.installDb / kLegacyGridFile;
  std::string description;
  int number = 0;
  const std::string* content = context.store.Content(path, description, number);
  if (content == nullptr) {
    context.ui.Message(description + " - file: " + path.string(), kReadTitle, platform::Icon::Error,
                       platform::Buttons::Ok);
    return false;
  }
  base::FieldReader reader(*content);
  std::array<float, 15> read{};
  for (float& thickness : read) {
    bool ok = reader.ReadSingle(thickness);
    std::string text;
    for (int k = 0; ok && k < kLegacyTextFields; ++k) ok = reader.ReadText(text);
    if (!ok) {
      context.ui.Message(reader.ErrorDescription() + " - file: " + path.string(), kReadTitle,
                         platform::Icon::Error, platform::Buttons::Ok);
      return false;
    }
  }
  thicknesses = read;
  return true;
}

float ConcreteSlabThickness(const ModuleCollection& collection, const ModuleRecord& m,
                            const std::array<float, 15>& slabThicknesses) {
  // Beams along X (orientation 0) span the module's Y width between them, along Y its X.
  const float across = collection.orientation == 1 ? m.edgeLength[0] : m.edgeLength[1];
  const int spanClass = LegacySpanClass(base::SingleDecimal(across), "I");
  return slabThicknesses[static_cast<std::size_t>(spanClass - 1)];
}

bool IsConcreteBeam(const BeamRecord& beam) {
  return beam.carries && beam.beamKind != 1 && beam.beamKind != 2;
}

std::vector<std::vector<std::int16_t>> SlabsOfBeams(const ModuleCollection& collection) {
  std::vector<std::vector<std::int16_t>> slabs(collection.gridBeams.size());
  // Edges 1 and 3 of a module run along X, 2 and 4 along Y.
  const std::array<std::size_t, 2> edges = collection.orientation == 1
                                               ? std::array<std::size_t, 2>{1, 3}
                                               : std::array<std::size_t, 2>{0, 2};
  for (const ModuleRecord& m : collection.modules) {
    for (std::size_t edge : edges) {
      const int segment = m.edgeSegment[edge];
      if (segment < 1 || segment > static_cast<int>(slabs.size())) continue;
      const auto k = static_cast<std::size_t>(segment - 1);
      if (!IsConcreteBeam(collection.gridBeams[k])) continue;
      slabs[k].push_back(m.id);
      break;
    }
  }
  return slabs;
}

namespace {

/// Loads per floor on the concrete columns (kN): the beam's own weight (volume
/// `beamVolume`) to its two end columns ("A1-B1"; pieces beyond the second are ignored);
/// each slab of `slabModules` (thickness `thicknessOf`) with the floor loads to its
/// module's four corners.
template <typename Thickness>
void AddColumnLoads(const ModuleCollection& collection, const building::ColumnList& columns,
                    const FloorInput& floor, const std::string& label, double beamVolume,
                    const std::vector<std::int16_t>& slabModules, Thickness thicknessOf,
                    std::vector<building::ConcreteColumnResult>& columnResults) {
  const auto rowsOf = [&columns](const std::string& labels, std::size_t most) {
    std::vector<std::string> names = base::Split(labels, '-');
    if (names.size() > most) names.resize(most);
    std::vector<int> rows;
    for (const std::string& name : names) rows.push_back(columns.RowOfLabel(name));
    return rows;
  };
  const double ownWeight = beamVolume * kConcreteWeight * kPermanentFactor / 2;
  for (int row : rowsOf(label, 2)) AddLoad(columnResults, row, ownWeight);

  for (std::int16_t id : slabModules) {
    if (id < 1 || id > static_cast<int>(collection.modules.size())) continue;
    const ModuleRecord& m = collection.modules[static_cast<std::size_t>(id - 1)];
    const double quarter = m.area / 4.0;
    const double thickness = thicknessOf(m);
    const double cornerLoad =
        quarter * (thickness * kConcreteWeight * kPermanentFactor +
                   floor.variableLoad * kVariableFactor + floor.permanentLoad * kPermanentFactor);
    for (int row : rowsOf(m.name, 4)) AddLoad(columnResults, row, cornerLoad);
  }
}

/// Prices the quantities of a concrete beam result already sized: concrete, bars and
/// formwork (`formworkArea` m2), overhead, masses, floor depth and storey height.
void PriceConcreteBeam(const DesignContext& context, double formworkArea, ConcreteBeamResult& r) {
  const prices::PriceList& prices = context.prices;
  const building::BuildingInput& building = context.buildingInput;
  r.concreteVolume = r.beamConcreteVolume + r.slabVolume;
  r.reinforcementMass = r.beamReinforcement + r.slabReinforcement;
  r.beamConcreteCost = Priced(prices, prices::PriceConcrete, r.beamConcreteVolume);
  r.slabConcreteCost = Priced(prices, prices::PriceConcrete, r.slabVolume);
  r.concreteCost = r.beamConcreteCost + r.slabConcreteCost;
  r.beamReinforcementCost = Priced(prices, prices::PriceConcreteReinforcement, r.beamReinforcement);
  r.slabReinforcementCost = Priced(prices, prices::PriceConcreteReinforcement, r.slabReinforcement);
  r.reinforcementCost = r.beamReinforcementCost + r.slabReinforcementCost;
  r.formworkCost = prices.Price(prices::PriceConcreteTimbering) * formworkArea;
  const Currency subtotal = r.concreteCost + r.reinforcementCost + r.formworkCost;
  r.overheadCost = prices::OverheadCost(prices, subtotal);
  r.totalCost = subtotal + r.overheadCost;
  r.concreteMass = static_cast<float>(r.concreteVolume * kConcreteDensity);
  r.totalMass = r.concreteMass + r.beamReinforcement + r.slabReinforcement;
  r.floorDepth = std::max(r.height, r.slabThickness);
  r.storeyHeight =
      static_cast<float>(base::SingleDecimal(r.floorDepth) + building.FinishingHeightI +
                         building.FreeHeightI + building.ServiceHeightI);
}

/// The EN 1992-1-1 design of grid beam `beam` (see DesignConcreteBeam) into `r`.
void DesignEurocodeBeam(const DesignContext& context, const ModuleCollection& collection,
                        const BeamRecord& beam, const std::vector<std::int16_t>& slabModules,
                        const building::ColumnList& columns, ConcreteBeamResult& r,
                        std::vector<building::ConcreteColumnResult>& columnResults) {
  const FloorInput& floor = context.floorInput;
  const auto moduleOf = [&collection](int id) -> const ModuleRecord* {
    if (id < 1 || id > static_cast<int>(collection.modules.size())) return nullptr;
    return &collection.modules[static_cast<std::size_t>(id - 1)];
  };
  const auto slabOf = [&](const ModuleRecord& m) {
    return DesignConcreteSlab(ConcreteSlabSpan(collection, m), floor.permanentLoad,
                              floor.variableLoad);
  };

  // Each side carries half the span of its own slab, with that slab's weight; the one
  // module of a single-module task stands on both sides of its beam.
  std::array<const ModuleRecord*, 2> side{moduleOf(beam.sideModule[0]),
                                          moduleOf(beam.sideModule[1])};
  if (context.singleModule) {
    if (side[0] == nullptr) side[0] = side[1];
    if (side[1] == nullptr) side[1] = side[0];
  }
  std::array<ConcreteBeamSide, 2> sides{};
  double g = 0;
  double q = 0;
  double carried = 0;  // m, the floor width the beam carries
  for (std::size_t i = 0; i < 2; ++i) {
    if (side[i] == nullptr) continue;
    const double span = ConcreteSlabSpan(collection, *side[i]);
    const double t = slabOf(*side[i]).thickness;
    sides[i] = {span, t};
    g += (floor.permanentLoad + kConcreteWeight * t) * span / 2;
    q += floor.variableLoad * span / 2;
    carried += span / 2;
  }
  const double L = base::SingleDecimal(beam.beamLength);
  const ConcreteBeamDesign design = DesignConcreteBeamSection(L, g, q, sides);

  r.label = beam.label;
  r.width = static_cast<float>(design.width);
  r.height = static_cast<float>(design.height);
  r.slabThickness = static_cast<float>(std::max(sides[0].slabThickness, sides[1].slabThickness));
  r.onPerimeter = !beam.interior;

  // The web outside the slabs: half its width lies under each side's slab.
  const double b = design.width;
  const double section =
      b * design.height - b / 2 * (sides[0].slabThickness + sides[1].slabThickness);
  const double beamVolume = section * L;
  r.beamConcreteVolume = static_cast<float>(beamVolume);
  r.beamReinforcement = static_cast<float>(design.reinforcementPerLength * L);

  float slabArea = 0;
  double slabVolume = 0;
  double slabBars = 0;
  for (std::int16_t id : slabModules) {
    if (const ModuleRecord* m = moduleOf(id)) {
      const ConcreteSlabDesign slab = slabOf(*m);
      slabArea += m->area;
      slabVolume += slab.thickness * m->area;
      slabBars += slab.reinforcementPerArea * m->area;
    }
  }
  r.slabArea = slabArea;
  r.slabVolume = static_cast<float>(slabVolume);
  r.slabReinforcement = static_cast<float>(slabBars);

  const double web = std::max(design.height - r.slabThickness, 0.0);
  PriceConcreteBeam(context, carried * L + 2 * web * L, r);

  AddColumnLoads(
      collection, columns, floor, beam.label, beamVolume, slabModules,
      [&](const ModuleRecord& m) { return slabOf(m).thickness; }, columnResults);
}

}  // namespace

void DesignConcreteBeam(const DesignContext& context, const ModuleCollection& collection,
                        const std::array<float, 15>& slabThicknesses, const BeamRecord& beam,
                        const std::vector<std::int16_t>& slabModules,
                        const building::ColumnList& columns,
                        std::vector<ConcreteBeamResult>& results,
                        std::vector<building::ConcreteColumnResult>& columnResults) {
  if (beam.resultSlot < 1) return;
  const auto slot = static_cast<std::size_t>(beam.resultSlot);
  if (results.size() < slot) results.resize(slot);
  ConcreteBeamResult& r = results[slot - 1];
  r = ConcreteBeamResult{};
  if (EurocodeConcreteDesign(context.state.devOptions.concreteFormula)) {
    DesignEurocodeBeam(context, collection, beam, slabModules, columns, r, columnResults);
    return;
  }

  const prices::PriceList& prices = context.prices;
  const building::BuildingInput& building = context.buildingInput;
  const FloorInput& floor = context.floorInput;
  const auto moduleOf = [&collection](int id) -> const ModuleRecord* {
    if (id < 1 || id > static_cast<int>(collection.modules.size())) return nullptr;
    return &collection.modules[static_cast<std::size_t>(id - 1)];
  };

  // A beam on the far edge of the floor has no module on side 0: its slab strips are those
  // of the module on side 1.
  const int s = beam.sideScheme[0] >= 1 ? beam.sideScheme[0] : beam.sideScheme[1];
  // Lengths enter at the decimal value they display: a 6.4 m strip is 6.4 m, not the
  // Single's 6.4000001.
  const double L = base::SingleDecimal(beam.beamLength);
  const double a = base::SingleDecimal(beam.loadWidth);

  // The thickest slab beside the beam loads it and sets the floor depth.
  float t = 0;
  for (std::int16_t id : beam.sideModule) {
    if (const ModuleRecord* m = moduleOf(id)) {
      t = std::max(t, ConcreteSlabThickness(collection, *m, slabThicknesses));
    }
  }

  // Line loads on the width the beam carries, and the section that carries them with
  // its own weight.
  const double width = a * s;
  const double G = (floor.permanentLoad + kConcreteWeight * base::SingleDecimal(t)) * width;
  const double Q = floor.variableLoad * width;
  const ConcreteSection section =
      SizeConcreteBeam(Q, G, L, context.state.devOptions.concreteFormula);
  const double h = section.height;
  const double b = section.width;

  r.label = beam.label;
  r.width = static_cast<float>(b);
  r.height = static_cast<float>(h);
  r.slabThickness = t;
  r.onPerimeter = !beam.interior;

  // The slabs priced with this beam, each the whole module at its own thickness.
  const float beamVolume = static_cast<float>(h * b * L);
  float slabArea = 0;
  float slabVolume = 0;
  for (std::int16_t id : slabModules) {
    if (const ModuleRecord* m = moduleOf(id)) {
      slabArea += m->area;
      slabVolume += ConcreteSlabThickness(collection, *m, slabThicknesses) * m->area;
    }
  }
  r.beamConcreteVolume = beamVolume;
  r.slabArea = slabArea;
  r.slabVolume = slabVolume;
  r.concreteVolume = beamVolume + slabVolume;
  r.beamReinforcement = static_cast<float>(kReinforcementPerVolume * beamVolume);
  r.slabReinforcement = static_cast<float>(kReinforcementPerVolume * slabVolume);
  r.reinforcementMass = r.beamReinforcement + r.slabReinforcement;

  // Prices: each quantity priced and rounded on its own, the sums from the rounded terms.
  r.beamConcreteCost = Priced(prices, prices::PriceConcrete, beamVolume);
  r.slabConcreteCost = Priced(prices, prices::PriceConcrete, slabVolume);
  r.concreteCost = r.beamConcreteCost + r.slabConcreteCost;
  r.beamReinforcementCost = Priced(prices, prices::PriceConcreteReinforcement, r.beamReinforcement);
  r.slabReinforcementCost = Priced(prices, prices::PriceConcreteReinforcement, r.slabReinforcement);
  r.reinforcementCost = r.beamReinforcementCost + r.slabReinforcementCost;
  r.formworkCost = prices.Price(prices::PriceConcreteTimbering) * (a * L);
  const Currency subtotal = r.concreteCost + r.reinforcementCost + r.formworkCost;
  r.overheadCost = prices::OverheadCost(prices, subtotal);
  r.totalCost = subtotal + r.overheadCost;

  r.concreteMass = static_cast<float>(r.concreteVolume * kConcreteDensity);
  r.totalMass = r.concreteMass + r.beamReinforcement + r.slabReinforcement;

  r.floorDepth = std::max(r.height, t);
  r.storeyHeight =
      static_cast<float>(base::SingleDecimal(r.floorDepth) + building.FinishingHeightI +
                         building.FreeHeightI + building.ServiceHeightI);

  AddColumnLoads(
      collection, columns, floor, beam.label, beamVolume, slabModules,
      [&](const ModuleRecord& m) {
        return base::SingleDecimal(ConcreteSlabThickness(collection, m, slabThicknesses));
      },
      columnResults);
}

void DesignConcreteBeams(const DesignContext& context, const ModuleCollection& collection,
                         const std::array<float, 15>& slabThicknesses,
                         const building::ColumnList& columns,
                         std::vector<ConcreteBeamResult>& results,
                         std::vector<building::ConcreteColumnResult>& columnResults,
                         const std::function<void(std::size_t)>& beforeBeam) {
  results.assign(collection.gridBeams.size(), ConcreteBeamResult{});
  const std::vector<std::vector<std::int16_t>> slabs = SlabsOfBeams(collection);
  for (std::size_t k = 0; k < collection.gridBeams.size(); ++k) {
    if (beforeBeam) beforeBeam(k);
    const BeamRecord& beam = collection.gridBeams[k];
    if (!IsConcreteBeam(beam)) continue;
    DesignConcreteBeam(context, collection, slabThicknesses, beam, slabs[k], columns, results,
                       columnResults);
  }
}

void SumUpConcrete(const DesignContext& context, const ModuleCollection& collection,
                   const std::vector<ConcreteBeamResult>& results, ConcreteSolution& solution) {
  const building::BuildingInput& building = context.buildingInput;

  // Start from empty sums and items; the orientation and the column totals stay.
  {
    ConcreteSolution fresh;
    fresh.orientation = solution.orientation;
    fresh.columns = solution.columns;
    solution = fresh;
  }

  const std::size_t beams = std::min(collection.gridBeams.size(), results.size());
  for (std::size_t i = 0; i < beams; ++i) {
    const ConcreteBeamResult& r = results[i];
    solution.beamConcreteVolume += r.beamConcreteVolume;
    solution.beamConcreteCost += r.beamConcreteCost;
    solution.beamReinforcement += r.beamReinforcement;
    solution.beamReinforcementCost += r.beamReinforcementCost;
    solution.slabArea += r.slabArea;
    solution.slabVolume += r.slabVolume;
    solution.slabConcreteCost += r.slabConcreteCost;
    solution.slabReinforcement += r.slabReinforcement;
    solution.slabReinforcementCost += r.slabReinforcementCost;
    solution.concreteVolume += r.concreteVolume;
    solution.concreteCost += r.concreteCost;
    solution.concreteMass += r.concreteMass;
    solution.reinforcementMass += r.reinforcementMass;
    solution.reinforcementCost += r.reinforcementCost;
    solution.formworkCost += r.formworkCost;
    solution.overheadCost += r.overheadCost;
    solution.totalCost += r.totalCost;
    solution.totalMass += r.totalMass;
    solution.floorDepth = std::max(solution.floorDepth, r.floorDepth);
    solution.storeyHeight = std::max(solution.storeyHeight, r.storeyHeight);
    if (r.onPerimeter) {
      solution.perimeterStoreyHeight = std::max(solution.perimeterStoreyHeight, r.storeyHeight);
    }
  }
  solution.gridBeamCount = static_cast<int>(collection.gridBeams.size());
  solution.intermediateBeamCount = static_cast<int>(collection.intermediateBeams.size());

  const double area = base::SingleDecimal(solution.slabArea);
  const double levels = prices::BuildingLevels(building, context.singleModule);

  // The facade is priced for every level and the roof storey in both tasks; its length is
  // the one the user gave in a single-module task, the building's perimeter otherwise.
  if (building.FacadeIncluded) {
    const double length = context.singleModule ? building.FacadeLength : collection.perimeterLength;
    solution.facadeCost =
        prices::FacadeCost(building, length, solution.storeyHeight) * (building.FloorCount + 1.0);
  }
  if (building.RoofIncluded) {
    solution.waterproofingCost = Currency::FromDouble(area * building.WaterproofingPrice);
    solution.roofCost = solution.totalCost * prices::kRoofShare;
  }
  if (building.GroundFloorIncluded) {
    if (building.GroundFloorPrice < 0) {
      // As the upper floors: one more floor, beams, slab and their bars.
      solution.groundFloorKind = 1;
      solution.groundFloorCost = solution.totalCost;
    } else if (building.GroundFloorPrice > 0) {
      solution.groundFloorKind = 2;
      solution.groundFloorCost = Currency::FromDouble(area * building.GroundFloorPrice);
    }
  }
  if (building.InternalFinishingIncluded) {
    solution.internalFinishingCost = (building.InternalFinishingPrice * area) * levels;
  }
  if (building.ServicesIncluded) {
    solution.servicesCost = (building.ServicesPrice * area) * levels;
  }
}

Currency ConcretePreliminaries(const DesignContext& context, const ConcreteSolution& solution) {
  const building::BuildingInput& building = context.buildingInput;
  switch (building.PreliminariesMode) {
    case 1: {
      const Currency all =
          solution.totalCost * static_cast<double>(building.FloorCount) +
          solution.columns.columnCost + solution.roofCost + solution.facadeCost +
          solution.groundFloorCost + solution.columns.foundation.foundationTotalCost +
          solution.waterproofingCost + solution.internalFinishingCost + solution.servicesCost;
      return all * base::SingleDecimal(building.PreliminariesFraction);
    }
    case 2:
      return building.PreliminariesPrice * base::SingleDecimal(solution.slabArea);
    default:
      return Currency();
  }
}

}  // namespace qel::floor
