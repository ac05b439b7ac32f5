// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/SelfChecks.h"

#include <algorithm>
#include <array>

#include "base/Rounding.h"
#include "reports/RunJson.h"

namespace qel::reports {

namespace {

constexpr std::string_view kSteelSource =
    "Steel Buildings in Europe, Multi-Storey Steel Buildings, Part 2: Concept Design, Table 4.3";
constexpr std::string_view kZoneSource =
    "Steel Buildings in Europe, Multi-Storey Steel Buildings, Part 2: Concept Design, 2.3";

/// A row of Table 4.3, kg/m2 of floor area.
struct SteelRow {
  int fromStoreys, toStoreys;
  bool longSpans;
  double beamsLow, beamsHigh, columnsLow, columnsHigh, totalLow, totalHigh;
};

// 3 or 4-storey, 6-8-storey (rectangular form) and 8-10-storey with long spans; the rows of
// 20-storey buildings depend on the core, which the program does not know.
constexpr std::array<SteelRow, 3> kSteelRows = {{
    {3, 4, false, 25, 30, 8, 10, 35, 40},
    {6, 8, false, 25, 30, 12, 15, 40, 50},
    {8, 10, true, 35, 40, 12, 15, 50, 60},
}};

std::string Number(double value, int decimals) {
  return FormatDecimal(value, decimals);
}

}  // namespace

AccuracyBand AccuracyOf(double total) {
  return {total * (1 + kAccuracyLow / 100), total * (1 + kAccuracyHigh / 100)};
}

std::string AccuracyJson(double total) {
  const AccuracyBand band = AccuracyOf(total);
  return "{\"class\": " + JsonString(kAccuracyClass) +
         ", \"lowPercent\": " + Number(kAccuracyLow, 1) +
         ", \"highPercent\": " + Number(kAccuracyHigh, 1) + ", \"low\": " + Number(band.low, 2) +
         ", \"high\": " + Number(band.high, 2) + "}";
}

PublishedRange SteelRange(int storeys, bool longSpan, bool withBracing) {
  PublishedRange range;
  range.source = kSteelSource;
  const SteelRow& lowRise = kSteelRows[0];
  const SteelRow& mid = kSteelRows[1];
  const SteelRow& tall = kSteelRows[2];
  std::vector<const SteelRow*> rows;
  if (storeys >= 3 && storeys <= 5) rows.push_back(&lowRise);
  if (storeys >= 5 && storeys <= 8) rows.push_back(&mid);
  // The long-span row is the only one for 9 and 10 storeys; from 6 storeys it also stands
  // for a long-span frame, which the table shows at no lower height.
  if ((storeys >= 9 && storeys <= 10) || (longSpan && storeys >= 6 && storeys <= 10)) {
    rows.push_back(&tall);
  }
  if (rows.empty()) return range;
  range.covered = true;
  range.low = 1e9;
  range.high = 0;
  for (const SteelRow* row : rows) {
    const double low = withBracing ? row->totalLow : row->beamsLow + row->columnsLow;
    const double high = withBracing ? row->totalHigh : row->beamsHigh + row->columnsHigh;
    range.low = std::min(range.low, low);
    range.high = std::max(range.high, high);
  }
  return range;
}

PublishedRange FloorZoneRange(std::string_view beamType) {
  PublishedRange range;
  range.covered = true;
  range.source = kZoneSource;
  if (beamType == "TVR" || beamType == "TVS") {
    range.low = 0;
    range.high = 0.6;
  } else {
    range.low = 0.8;
    range.high = 1.2;
  }
  return range;
}

std::vector<CaseCheck> CaseChecks(const ReportBasis& basis, const floor::CaseResult& entry) {
  const int storeys = basis.building.FloorCount + 1;
  double span = 0;
  for (const floor::BillBeam& beam : entry.bill.beams) span = std::max<double>(span, beam.length);
  const bool longSpan = span >= kLongSpan - 1e-6;
  std::vector<CaseCheck> checks;
  const auto add = [&](const char* key, double value, PublishedRange range) {
    CaseCheck check{key, value, range, CheckOutcome::NotCovered};
    if (range.covered) {
      // Compared at the decimals the pages show.
      const double shown = base::RoundHalfEven(value, key[0] == 'f' ? 3 : 2);
      check.outcome = shown < range.low    ? CheckOutcome::Below
                      : shown > range.high ? CheckOutcome::Above
                                           : CheckOutcome::Inside;
    }
    checks.push_back(check);
  };
  add("steelWithBracing", CaseWeightPerM2(basis, entry, "total_w_bracing"),
      SteelRange(storeys, longSpan, true));
  add("steelWithoutBracing", CaseWeightPerM2(basis, entry, "total"),
      SteelRange(storeys, longSpan, false));
  const std::string& type = entry.designCase.beamType;
  const bool slim = type == "TVR" || type == "TVS";
  const double zone = slim ? entry.floorDepth - basis.building.ServiceHeightSlim : entry.floorDepth;
  add("floorZone", zone, FloorZoneRange(type));
  return checks;
}

bool AnyOutside(const std::vector<CaseCheck>& checks) {
  return std::any_of(checks.begin(), checks.end(), [](const CaseCheck& c) {
    return c.outcome == CheckOutcome::Below || c.outcome == CheckOutcome::Above;
  });
}

std::string_view OutcomeKey(CheckOutcome outcome) {
  switch (outcome) {
    case CheckOutcome::Inside:
      return "inside";
    case CheckOutcome::Below:
      return "below";
    case CheckOutcome::Above:
      return "above";
    case CheckOutcome::NotCovered:
      return "not covered";
  }
  return "";
}

std::string CaseChecksJson(const ReportBasis& basis, const floor::CaseResult& entry) {
  std::string out = "[";
  bool first = true;
  for (const CaseCheck& c : CaseChecks(basis, entry)) {
    const int decimals = c.key == "floorZone" ? 3 : 2;
    out += (first ? "" : ", ") + std::string("{\"check\": ") + JsonString(c.key) +
           ", \"value\": " + Number(c.value, decimals) +
           ", \"low\": " + (c.range.covered ? Number(c.range.low, decimals) : "null") +
           ", \"high\": " + (c.range.covered ? Number(c.range.high, decimals) : "null") +
           ", \"outcome\": " + JsonString(OutcomeKey(c.outcome)) +
           ", \"source\": " + JsonString(c.range.source) + "}";
    first = false;
  }
  return out + "]";
}

}  // namespace qel::reports
