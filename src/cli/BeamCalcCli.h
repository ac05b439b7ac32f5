#pragma once

#include <string>
#include <vector>

#include "cli/Help.h"

namespace qel::cli {

/// qel-cli beamcalc INPUT OUT.html [--json OUT.json] [--prices FILE.prc]
///                  [--language en|fr|nl|pl]:
/// sets the beam calculator up from the input file, prices the beams, the slab and the
/// columns as Calculate does and writes the report page (and the JSON of the results).
/// 0 when the page was written, 1 when the calculator cannot calculate (a message says
/// why), 2 on a usage or file error.
int BeamCalc(const std::vector<std::string>& args);
CommandHelp BeamCalcHelp();

}  // namespace qel::cli
