// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the ranking of a run moves with its prices: the total per m2 of the best cases with
// each cost driver lowered and raised, and the change of a driver at which the best case
// would lose its place. Filled after the run (reports/Sensitivity.h) by re-running the
// design with scaled price lists and inputs; the pages and the JSON read it.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace qel::floor {

/// The drivers, in the order of the pages.
enum class SensitivityDriver {
  SteelMaterial,          ///< steel grades and connection angles
  ConcreteReinforcement,  ///< concrete, screed and reinforcement
  LabourErection,         ///< man-hour rate, crane hire and formwork
  FireProtection,         ///< fire protection products
  FacadeStoreyHeight,     ///< the facade the storey height brings
  FireClassUp,            ///< the fire resistance class one step down and one step up
};
inline constexpr std::size_t kSensitivityDriverCount = 6;

/// One bar of a tornado chart: the total per m2 with the driver lowered and raised.
struct SensitivityBar {
  SensitivityDriver driver = SensitivityDriver::SteelMaterial;
  bool applies = true;       ///< false: the driver has no variant (fire class without protection)
  double low = 0, high = 0;  ///< price-list currency per m2; the base total when not applied
};

/// The sensitivity of one steel case (entry 1..99) or of a concrete alternative.
struct CaseSensitivity {
  int entry = 0;                     ///< the run's entry; 0 for a concrete alternative
  int concreteOrientation = -1;      ///< 0 C1, 1 C2 for a concrete alternative
  bool solvedInEveryVariant = true;  ///< every variant gave the case a total
  double base = 0;                   ///< total per m2 as the run priced it
  std::vector<SensitivityBar> bars;  ///< one per driver, in driver order
};

/// The change of a driver at which another of the cases examined becomes cheapest.
struct BreakEven {
  SensitivityDriver driver = SensitivityDriver::SteelMaterial;
  bool found = false;
  double percent = 0;  ///< signed change of the driver, %; for FireClassUp -1 or +1 class
  int rival = -1;      ///< index into RunSensitivity::cases of the case that takes the lead
};

struct RunSensitivity {
  bool computed = false;
  double rangePercent = 20;            ///< the change each driver is given, %
  std::vector<CaseSensitivity> cases;  ///< cases[0] is the best case of the run
  std::vector<BreakEven> breakEven;    ///< one per driver
};

}  // namespace qel::floor
