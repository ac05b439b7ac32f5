// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sensitivity of the ranking (run/RunSensitivity.h): the best steel cases of a run and
// its concrete alternatives priced again with each cost driver lowered and raised by 20 %.
// Nothing is estimated apart from the run: every variant is a run of the design (of the
// design cases examined, whose results do not depend on the other cases of a run) with a
// price list or an input changed as a user could change it, so a variant's figure is what
// a run with that list gives (sections chosen by price may change with it).
//
// The drivers and what each changes:
//  - steel material: the three steel grades and the connection angles (price list);
//  - concrete and reinforcement: concrete, screed, cast and precast reinforcement (price list);
//  - labour and erection: the man-hour rate, the two crane hires and the formwork
//    ("timbering", labour for the most part) of the concrete alternative (price list);
//  - fire protection: the money items of the fire protection products (panels, boards,
//    paint, spray; lines 82-89 of the price list);
//  - the storey height's facade effect: the facade price per m2 of the building input (the
//    facade is priced per m2 of storey height times length, so this is the storey height
//    acting on the facade alone);
//  - one fire class: the beams' and the columns' resistance one class down and one class up
//    (R30, R60, R120; paint R30 and R60 only, as the floor input offers them) where they
//    are protected; no variant without protection or beyond the classes (the base total
//    stands there).
// The best case is the first of the cost ranking; the break-even of a driver is the
// smallest change (within the range) at which another of the steel cases examined becomes
// cheaper than it, read on the straight lines through the three totals (lowered, base,
// raised) of each case.

#include <optional>
#include <string>
#include <string_view>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "inputs/BuildingInput.h"
#include "inputs/FloorInput.h"
#include "layout/Layout.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"
#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"

namespace qel::reports {

/// The steel cases examined: the first of the cost ranking.
inline constexpr int kSensitivityCaseCount = 3;
/// The change of each driver, %.
inline constexpr double kSensitivityRange = 20;

/// The driver's key in the JSON ("steel", "concrete", "labour", "fireProtection",
/// "facade", "fireClass").
std::string_view DriverKey(floor::SensitivityDriver driver);

/// The driver's English label on the pages ("Steel material", ...).
std::string_view DriverLabel(floor::SensitivityDriver driver);

/// `prices` with the items of `driver` (a price-list driver) multiplied by `factor`, each
/// rounded to currency; the other items, the header texts and the single items unchanged.
prices::PriceList ScaledPriceList(const prices::PriceList& prices, floor::SensitivityDriver driver,
                                  double factor);

/// `input` with each protected member's fire class moved `step` (-1 or +1) along R30, R60,
/// R120 (R30, R60 for paint); none when no protected member has a class to move to.
std::optional<floor::FloorInput> FireClassStep(const floor::FloorInput& input, int step);

/// What the variants are run with: the run's own inputs.
struct SensitivityInputs {
  app::AppState& state;
  const app::AppPaths& paths;
  const prices::PriceList& prices;
  const layout::Layout& layout;
  const floor::FloorInput& floorInput;
  const building::BuildingInput& buildingInput;
  bool singleModule = false;
  /// Where a window lets its events through and moves its progress bar while the variants
  /// run (their messages are never shown); none: nothing is shown.
  platform::Ui* progress = nullptr;
  /// "Terminate": set, the variants stop after the one running and no sensitivity is kept.
  const bool* cancel = nullptr;
  /// The tables the run was made on: the variants run on them, each a new run of its own
  /// (their files are not parsed again), and hand them back for a new run with the price
  /// list and the interface they had. None: the variants read tables of their own.
  floor::RunTables* tables = nullptr;
};

/// Fills `results.sensitivity` for the run in `results` (see the header comment); nothing
/// when no case is solved. The variants' messages are not shown (the run showed its own).
void ComputeSensitivity(const SensitivityInputs& inputs, floor::RunResults& results);

/// The break-even of each driver of `cases` (cases[0] the best; the steel cases first, the
/// concrete alternatives after them and not counted as rivals): the smallest change within
/// ±`rangePercent` at which a steel rival's total falls below the best case's, on the
/// straight lines through each case's lowered, base and raised totals; for the fire class,
/// +1 (one class up) when a rival is cheaper one class up, else -1 when it is one class
/// down. Not found when no rival overtakes or the driver has no variant for the best case.
std::vector<floor::BreakEven> BreakEvensOf(const std::vector<floor::CaseSensitivity>& cases,
                                           double rangePercent);

/// The label of examined case `index` of `results.sensitivity`: its case code, or "C1"/"C2".
std::string SensitivityCaseLabel(app::AppState& state, const floor::RunResults& results,
                                 std::size_t index);

/// The sensitivity of steel entry `entry` or concrete orientation `orientation` as JSON: a
/// list of {"driver", "low", "high"} (two decimals; "applies": false where a driver has
/// no variant); "null" when the case was not examined.
std::string SensitivityJson(const floor::RunResults& results, int entry, int orientation = -1);

/// The break-even of every driver as JSON: {"rangePercent", "bestCase", "drivers": [{"driver",
/// "changePercent" (null: none within the range), "rival"}], "decisive"}; "null" before a
/// sensitivity is computed.
std::string BreakEvenJson(app::AppState& state, const floor::RunResults& results);

/// The sentence that says which driver would change the best case first, in English
/// (the page translates its parts): e.g. "Labour and erection +12.5 %: -2-INP3-Y becomes
/// cheapest" or "none within ±20 %".
std::string DecisiveDriverText(app::AppState& state, const floor::RunResults& results);

/// Index into `sensitivity.breakEven` of the driver with the smallest break-even change;
/// -1 when no driver changes the best case within the range.
int DecisiveDriver(const floor::RunSensitivity& sensitivity);

}  // namespace qel::reports
