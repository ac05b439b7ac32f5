// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of a run as JSON (docs/formats/run-json.md): the solved cases in ranking
// order with their prices per m2 and their bills of quantities, then the concrete
// alternative of each orientation priced with its own bill. The text depends on the results alone
// (numbers at fixed decimals, fields and arrays in a fixed order), so every program writes the same
// bytes.

#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "base/CodePage.h"
#include "prices/CarbonFactors.h"
#include "reports/CaseCarbon.h"
#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"

namespace qel::reports {

/// `text` as a JSON string: quoted, with '"', '\\' and the control characters escaped,
/// and always valid UTF-8: a byte that is not part of well-formed UTF-8 (a label the
/// older version wrote in a code page) is read as a character of `olderPage`.
std::string JsonString(std::string_view text,
                       base::CodePage olderPage = base::CodePage::Windows1252);

/// A number as the run's JSON writes it: the text of FormatDecimal(value, decimals)
/// (decimals 0..4) appended to `out`, written without a detour through decimal strings
/// where the rounded value has at most 12 digits; null when it is not finite.
void AppendJsonNumber(std::string& out, double value, int decimals);

/// The orientations (0, 1 or both, in that order) whose concrete alternative the run
/// priced: "C1" for beams along X, "C2" along Y.
std::vector<int> PricedConcreteOrientations(const floor::RunResults& results);

/// The first of PricedConcreteOrientations; -1 when none.
int PricedConcreteOrientation(const floor::RunResults& results);

/// The JSON text of a run's results; `state` gives the case codes. With `factors` every
/// case and the concrete alternative end with their carbon ("carbonKgPerM2" and
/// "carbon" by item), and `rankBy` orders the cases.
std::string RunJson(app::AppState& state, const ReportBasis& basis,
                    const floor::RunResults& results,
                    const prices::CarbonFactors* factors = nullptr, RankBy rankBy = RankBy::Cost);

}  // namespace qel::reports
