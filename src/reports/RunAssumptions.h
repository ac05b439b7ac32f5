// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The assumptions of a run in one place, closing the summary and the detailed pages alike:
// the loads and factors, the limits the figures keep to or report, what the totals count
// and what they leave out, the price list and the carbon factors with their dates, and
// the design basis (WriteDesignBasis).

#include <optional>
#include <string>

#include "prices/CarbonFactors.h"
#include "project/ProjectState.h"
#include "reports/HtmlPage.h"

namespace qel::reports {

/// Writes the block for the last run of `project`, priced with the list `priceListName` of
/// `priceListDate`; `factors` are the carbon factors the page shows, none without them.
void WriteRunAssumptions(HtmlPage& page, const project::ProjectState& project,
                         const std::string& priceListName, const std::string& priceListDate,
                         const std::optional<prices::CarbonFactors>& factors);

}  // namespace qel::reports
