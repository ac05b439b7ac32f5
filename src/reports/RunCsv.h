#pragma once
// The results of a run as a CSV table (docs/formats/run-csv.md): one row per solved case
// in ranking order with every column of the summary page's results table, then the
// priced concrete alternative.

#include <string>

#include "app/AppState.h"
#include "floor/RunFloorDesign.h"
#include "reports/ReportFunctions.h"

namespace qel::reports {

/// The CSV text (header line first, lines ended by CR LF) of a run's results; `state`
/// gives the case codes.
std::string RunCsv(app::AppState& state, const ReportBasis& basis,
                   const floor::RunResults& results);

}  // namespace qel::reports
