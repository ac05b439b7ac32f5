// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a pre-design total can be trusted, and whether a case looks like the buildings
// published guidance describes (docs/technical-notes/self-checks.md):
//  - the accuracy band of every total: AACE International Recommended Practice 18R-97,
//    Cost Estimate Classification System, Class 4 (study or feasibility estimate, 1 % to
//    15 % of the project defined), at the narrow end of its range: -15 % / +20 %;
//  - the steel per m2 of a case, with and without its bracing, against the approximate
//    steel quantities of "Steel Buildings in Europe, Multi-Storey Steel Buildings, Part 2:
//    Concept Design", Table 4.3, for the building's number of storeys and its span;
//  - the case's floor zone against the zone the same guide (section 2.3) gives for its
//    floor kind: 800 mm to 1200 mm for the floor and service zone of commercial
//    buildings, less than 600 mm overall for slim floor and integrated beams.
// A check without a published range for the building (fewer than 3 or more than 10
// storeys) says so instead of passing.

#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"

namespace qel::reports {

/// The band around a total of the estimate class taken.
inline constexpr double kAccuracyLow = -15;  ///< %
inline constexpr double kAccuracyHigh = 20;  ///< %
inline constexpr const char* kAccuracyClass = "AACE 18R-97 Class 4";

struct AccuracyBand {
  double low = 0, high = 0;  ///< the total at the band's ends, per m2
};

/// `total` with the band applied: total × 0.85 and total × 1.20.
AccuracyBand AccuracyOf(double total);

/// {"class", "lowPercent", "highPercent", "low", "high"} of `total` (two decimals).
std::string AccuracyJson(double total);

/// A span at least this long (m) makes a frame a long-span one in Table 4.3.
inline constexpr double kLongSpan = 12.0;

/// A published range; `covered` false when the guide gives none for the case.
struct PublishedRange {
  bool covered = false;
  double low = 0, high = 0;
  std::string_view source;  ///< the table or section the range comes from
};

/// Steel per m2 (kg/m2 of floor area) for `storeys` storeys, a long-span frame or not, with
/// or without its bracing, from the rows of Table 4.3: "3 or 4-storey" for 3 to 5 storeys,
/// "6-8-storey" for 5 to 8, "8-10-storey with long spans" for 9 and 10 and for a long-span
/// frame from 6 storeys (5 storeys lie between the first two rows); with several rows the
/// envelope of them. The range without bracing is the sum of the beams' and the columns'
/// ranges. Not covered below 3 or above 10 storeys.
PublishedRange SteelRange(int storeys, bool longSpan, bool withBracing);

/// The floor zone (m) of a case of beam type `beamType`: up to 0.6 for "TVR" and "TVS"
/// (slim floor), 0.8 to 1.2 otherwise.
PublishedRange FloorZoneRange(std::string_view beamType);

enum class CheckOutcome { Inside, Below, Above, NotCovered };

struct CaseCheck {
  std::string key;  ///< "steelWithBracing", "steelWithoutBracing", "floorZone"
  double value = 0;
  PublishedRange range;
  CheckOutcome outcome = CheckOutcome::NotCovered;
};

/// The checks of a solved case: its steel per m2 of total usable area with and without
/// bracing (the building's storeys are FloorCount + 1, its span the longest beam of the
/// case's bill) and its floor zone (the case's floor depth, which holds the service zone
/// where the beam type has one; for slim floors the depth without that service zone).
std::vector<CaseCheck> CaseChecks(const ReportBasis& basis, const floor::CaseResult& entry);

/// True when a check of the case is outside its range.
bool AnyOutside(const std::vector<CaseCheck>& checks);

/// "inside", "below", "above", "not covered".
std::string_view OutcomeKey(CheckOutcome outcome);

/// The checks as JSON: a list of {"check", "value", "low", "high" (null when not covered),
/// "outcome", "source"}.
std::string CaseChecksJson(const ReportBasis& basis, const floor::CaseResult& entry);

}  // namespace qel::reports
