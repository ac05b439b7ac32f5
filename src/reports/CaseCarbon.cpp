// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/CaseCarbon.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "base/Text.h"
#include "prices/CostModel.h"
#include "tablegen/FireTablesGen.h"
#include "tables/Formulas.h"

namespace qel::reports {

namespace {

using prices::CarbonProduct;

constexpr std::string_view kLabels[kCarbonItemCount] = {
    "Beams (rolled sections)",
    "Beams (welded plates)",
    "Columns",
    "Wind bracing",
    "Studs",
    "Steel deck",
    "Concrete",
    "Reinforcement",
    "Precast slab units",
    "Hollow core slab units",
    "Foundations",
    "Fire protection",
};

double& At(BuildingCarbon& carbon, CarbonItem item) {
  return carbon.items[static_cast<std::size_t>(item)];
}

/// Cast concrete of a concrete class text: "C40..." is C40/50, any other C30/37.
CarbonProduct ConcreteOf(std::string_view concreteClass) {
  return concreteClass.starts_with("C40") ? CarbonProduct::ConcreteC40 : CarbonProduct::ConcreteC30;
}

double RoofShare(const building::BuildingInput& building) {
  return building.RoofIncluded ? prices::kRoofShare : 0.0;
}

}  // namespace

std::string_view CarbonItemLabel(CarbonItem item) {
  return kLabels[static_cast<std::size_t>(item)];
}

double FireProtectionCarbon(std::int16_t product, double material,
                            const prices::CarbonFactors& factors) {
  switch (product) {
    case 0:
      return material * factors.Factor(CarbonProduct::FirePaint);
    case 1:
      return material * factors.Factor(CarbonProduct::FireSpray);
    case 2:
    case 3: {
      // m2 x mm of board is 1e-3 m3.
      const double density = tablegen::PropertiesOf(tablegen::FireMaterial::Board).density;
      return material * 1e-3 * density * factors.Factor(CarbonProduct::FireBoard);
    }
    default:
      return 0.0;
  }
}

double BuildingCarbon::Total() const {
  return std::accumulate(items.begin(), items.end(), 0.0);
}

double BuildingCarbon::PerM2(const ReportBasis& basis) const {
  const double t = basis.TotalUsableArea();
  return t > 0.0 ? Total() / t : 0.0;
}

BuildingCarbon CaseCarbon(const ReportBasis& basis, const floor::CaseResult& entry,
                          const prices::CarbonFactors& factors) {
  const auto f = [&](CarbonProduct product) { return factors.Factor(product); };
  const building::BuildingInput& b = basis.building;
  const bool groundAsFloor = entry.buildingItems.groundFloorKind == 1;
  // Beams and studs: the floors, the roof and a ground floor built as one more floor.
  const double beamLevels = basis.Floors() + RoofShare(b) + (groundAsFloor ? 1.0 : 0.0);
  // Slabs as the slab price counts them: the floors, the roof, and a ground floor built as
  // a floor.
  const double slabLevels = prices::SlabLevels(b) + (groundAsFloor ? 1.0 : 0.0);

  BuildingCarbon carbon;
  double sections = 0, plates = 0;
  for (const floor::BillBeam& beam : entry.bill.beams) {
    const std::string type = base::Trim(beam.beamType);
    (type == "TVR" || type == "TVS" ? plates : sections) += beam.mass;
  }
  At(carbon, CarbonItem::BeamSections) = beamLevels * sections * f(CarbonProduct::Sections);
  At(carbon, CarbonItem::BeamPlates) = beamLevels * plates * f(CarbonProduct::Plates);
  At(carbon, CarbonItem::Studs) =
      beamLevels * static_cast<double>(entry.studTotal) * kStudMass * f(CarbonProduct::Studs);

  const CarbonProduct cast = ConcreteOf(floor::SlabConcreteClass(base::Trim(entry.caseGrades[0])));
  double deck = 0, concrete = 0, rebar = 0, precast = 0, hollowCore = 0;
  for (const floor::BillSlab& slab : entry.bill.slabs) {
    const auto rebarOf = [](double concreteMass) {
      return kSlabRebarPercent / 100.0 * concreteMass / kReinforcedDensity * kSteelDensity;
    };
    switch (slab.kind) {
      case 1: {
        const double deckMass = kDeckMassPerM2 * slab.area;
        const double castMass = std::max(0.0, static_cast<double>(slab.mass) - deckMass);
        deck += deckMass;
        concrete += castMass;
        rebar += rebarOf(castMass);
        break;
      }
      case 2:
        precast += slab.mass;
        rebar += rebarOf(slab.mass);
        break;
      default:
        hollowCore += slab.mass;
    }
  }
  At(carbon, CarbonItem::Deck) = slabLevels * deck * f(CarbonProduct::Deck);
  At(carbon, CarbonItem::Concrete) = slabLevels * concrete * f(cast);
  At(carbon, CarbonItem::Rebar) = slabLevels * rebar * f(CarbonProduct::Rebar);
  At(carbon, CarbonItem::PrecastSlab) = slabLevels * precast * f(CarbonProduct::PrecastSlab);
  At(carbon, CarbonItem::HollowCoreSlab) =
      slabLevels * hollowCore * f(CarbonProduct::HollowCoreSlab);

  At(carbon, CarbonItem::Columns) =
      CaseSteelWeight(basis, entry, "columns") * f(CarbonProduct::Sections);
  At(carbon, CarbonItem::Bracing) =
      CaseSteelWeight(basis, entry, "windbracing") * f(CarbonProduct::Sections);
  At(carbon, CarbonItem::FireProtection) =
      beamLevels * FireProtectionCarbon(entry.beamFireProduct, entry.beamFireMaterial, factors) +
      FireProtectionCarbon(entry.columnFireProduct, entry.columns.columnFireMaterial, factors);
  const building::FoundationTotals& foundation = entry.columns.foundation;
  At(carbon, CarbonItem::Foundations) =
      foundation.foundationConcrete * kReinforcedDensity * f(CarbonProduct::ConcreteC30) +
      foundation.foundationSteel * f(CarbonProduct::Rebar);
  return carbon;
}

BuildingCarbon ConcreteCarbon(const ReportBasis& basis, const floor::ConcreteSolution& s,
                              const floor::ConcreteBill& bill,
                              const prices::CarbonFactors& factors) {
  const auto f = [&](CarbonProduct product) { return factors.Factor(product); };
  // The floors as the price counts them: the suspended floors, the roof's share and a
  // ground floor built as the upper floors.
  const double levels = basis.Floors() + RoofShare(basis.building) +
                        (s.groundFloorKind == 1 ? 1.0 : 0.0);
  double concrete = levels * s.concreteMass;
  double rebar = levels * s.reinforcementMass;
  for (const floor::ConcreteBillColumn& column : bill.columns) {
    concrete += column.concreteVolume * kReinforcedDensity;
  }
  rebar += s.columns.columnReinforcementMass;
  BuildingCarbon carbon;
  At(carbon, CarbonItem::Concrete) = concrete * f(CarbonProduct::ConcreteC30);
  At(carbon, CarbonItem::Rebar) = rebar * f(CarbonProduct::Rebar);
  const building::FoundationTotals& foundation = s.columns.foundation;
  At(carbon, CarbonItem::Foundations) =
      foundation.foundationConcrete * kReinforcedDensity * f(CarbonProduct::ConcreteC30) +
      foundation.foundationSteel * f(CarbonProduct::Rebar);
  return carbon;
}

std::optional<prices::CarbonFactors> InstalledCarbonFactors(const app::AppPaths& paths) {
  prices::CarbonFactors factors;
  std::string error;
  if (!prices::ReadCarbonFactors(factors, paths.installDb / kCarbonFile, error)) return {};
  return factors;
}

std::vector<int> SortedCasesByCarbon(const ReportBasis& basis, const floor::RunResults& results,
                                     const prices::CarbonFactors& factors) {
  std::vector<int> ranking = SortedCases(basis, results);
  std::vector<std::pair<double, int>> keyed;
  keyed.reserve(ranking.size());
  for (const int n : ranking) {
    keyed.emplace_back(CaseCarbon(basis, results.Entry(n), factors).PerM2(basis), n);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) ranking[i] = keyed[i].second;
  return ranking;
}

std::vector<int> RankedCases(const ReportBasis& basis, const floor::RunResults& results,
                             RankBy rankBy, const prices::CarbonFactors* factors) {
  if (rankBy == RankBy::Carbon && factors != nullptr) {
    return SortedCasesByCarbon(basis, results, *factors);
  }
  return SortedCases(basis, results);
}

RankedFigures CaseFigures(const ReportBasis& basis, const floor::CaseResult& entry,
                          const prices::CarbonFactors* factors) {
  RankedFigures f;
  f.totalPerM2 = CasePricePerM2(basis, entry, "total").ToDouble();
  f.steelKgPerM2 = CaseWeightPerM2(basis, entry, "total_w_bracing");
  if (factors != nullptr) f.carbonKgPerM2 = CaseCarbon(basis, entry, *factors).PerM2(basis);
  f.storeyHeight = entry.storeyHeight;
  return f;
}

RankedFigures ConcreteFigures(const ReportBasis& basis, const floor::RunResults& results, int o,
                              const prices::CarbonFactors* factors) {
  const auto slot = static_cast<std::size_t>(o);
  const floor::ConcreteSolution& solution = results.concreteSolutions[slot];
  const ConcreteReportValues values = ConcreteValues(basis, solution);
  RankedFigures f;
  f.totalPerM2 = values.total.ToDouble();
  f.steelKgPerM2 = std::numeric_limits<double>::quiet_NaN();
  if (factors != nullptr) {
    f.carbonKgPerM2 =
        ConcreteCarbon(basis, solution, results.concreteBills[slot], *factors).PerM2(basis);
  }
  f.storeyHeight = values.storeyHeight;
  return f;
}

}  // namespace qel::reports
