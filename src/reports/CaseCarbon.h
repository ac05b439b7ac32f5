// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The embodied carbon (modules A1-A3, kg CO2e) of a solved case and of the concrete
// alternative, reckoned from the quantities the case is priced from and the carbon
// factors of the installation. The building is counted as its prices count it: the
// floors, the roof (0.6 of a floor's beams), a ground floor built as one more floor, the
// columns with their bracing and the foundations.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AppPaths.h"
#include "prices/CarbonFactors.h"
#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"

namespace qel::reports {

/// The items the carbon of a building is shown by, in the order of the detailed page.
enum class CarbonItem {
  BeamSections,  ///< rolled beams (and cellular beams cut from them)
  BeamPlates,    ///< welded slim-floor beams
  Columns,
  Bracing,
  Studs,
  Deck,
  Concrete,  ///< cast concrete of slabs and concrete members
  Rebar,     ///< reinforcement of slabs and concrete members
  PrecastSlab,
  HollowCoreSlab,
  Foundations,
  FireProtection,  ///< paint, spray, panels or boards of the beams and columns
};
inline constexpr std::size_t kCarbonItemCount = 12;

/// The English label of an item on the pages ("Beams (rolled sections)", ...).
std::string_view CarbonItemLabel(CarbonItem item);

/// kg CO2e of a whole building by item.
struct BuildingCarbon {
  std::array<double, kCarbonItemCount> items{};

  double Item(CarbonItem item) const { return items[static_cast<std::size_t>(item)]; }
  double Total() const;
  /// Total per m2 of total usable area; 0 without an area.
  double PerM2(const ReportBasis& basis) const;
};

/// Quantities per unit that a bill does not carry.
inline constexpr double kStudMass = 0.25;           ///< kg, a 19 mm stud 100 mm high with its head
inline constexpr double kDeckMassPerM2 = 9.81;      ///< kg/m2, 1250 mm2/m of deck steel
inline constexpr double kSlabRebarPercent = 0.6;    ///< % of the cast slab volume
inline constexpr double kReinforcedDensity = 2500;  ///< kg/m3 of reinforced concrete
inline constexpr double kSteelDensity = 7850;       ///< kg/m3

/// kg CO2e of `material` of fire product `product` (0 paint kg, 1 spray kg, 2 panels and
/// 3 boards m2 x mm, whose mass is that of the boards the fire tables are made for); 0 for
/// no product.
double FireProtectionCarbon(std::int16_t product, double material,
                            const prices::CarbonFactors& factors);

/// The carbon of a solved steel case: per level, the beams of its bill (sections, or plates
/// for "TVR" and "TVS" beams), the studs and the module slabs (a deck slab: deck, cast
/// concrete of the case's class and reinforcement; a precast slab: units and
/// reinforcement; a hollow-core slab: units); the beams and studs counted for the floors,
/// the roof and a ground floor built as a floor, the slabs for the levels and a ground
/// floor built as a floor; then the columns and the bracing of CaseSteelWeight, the fire
/// protection of the beams (counted as the beams are) and of the columns, and the
/// foundations' concrete and steel.
BuildingCarbon CaseCarbon(const ReportBasis& basis, const floor::CaseResult& entry,
                          const prices::CarbonFactors& factors);

/// The carbon of the concrete alternative: its level's concrete (C30/37) and reinforcement
/// for every level and 0.6 of it for the roof, the slab of a ground floor built as a floor,
/// the columns of its bill and the foundations.
BuildingCarbon ConcreteCarbon(const ReportBasis& basis, const floor::ConcreteSolution& solution,
                              const floor::ConcreteBill& bill,
                              const prices::CarbonFactors& factors);

/// The figures a ranking shows of a steel case or of the concrete alternative, per m2 of
/// total usable floor area: the total price, the steel with bracing (NaN for concrete),
/// the carbon (none without factors) and the storey height.
struct RankedFigures {
  double totalPerM2 = 0;
  double steelKgPerM2 = 0;
  std::optional<double> carbonKgPerM2;
  double storeyHeight = 0;
};
RankedFigures CaseFigures(const ReportBasis& basis, const floor::CaseResult& entry,
                          const prices::CarbonFactors* factors);
/// The concrete alternative of orientation `o` (0: beams along X).
RankedFigures ConcreteFigures(const ReportBasis& basis, const floor::RunResults& results, int o,
                              const prices::CarbonFactors* factors);

/// The carbon factors file of the installation: "carbon.txt" in its "db" folder.
inline constexpr const char* kCarbonFile = "carbon.txt";

/// The installation's carbon factors; none when the file is missing or faulty (the pages
/// then show no carbon).
std::optional<prices::CarbonFactors> InstalledCarbonFactors(const app::AppPaths& paths);

/// What the solved cases are ranked by.
enum class RankBy { Cost, Carbon };

/// The solved entries ranked by ascending total price per m2 (SortedCases) or by ascending
/// carbon per m2 (SortedCasesByCarbon; the cost order without factors).
std::vector<int> RankedCases(const ReportBasis& basis, const floor::RunResults& results,
                             RankBy rankBy, const prices::CarbonFactors* factors);

/// The solved entries as SortedCases gives them, ordered by ascending carbon per m2
/// instead; equal values keep the cost order.
std::vector<int> SortedCasesByCarbon(const ReportBasis& basis, const floor::RunResults& results,
                                     const prices::CarbonFactors& factors);

}  // namespace qel::reports
