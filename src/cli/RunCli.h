#pragma once

#include <string>
#include <vector>

#include "cli/Help.h"

namespace qel::cli {

/// qel-cli run PROJECT.qel [--prices FILE.prc] [--language en|fr|nl|pl] [--json OUT.json]
///                         [--csv OUT.csv] [--report OUT.html]
///                         [--detailed N --detailed-report OUT.html] [--quiet]:
/// runs the floor design as the Run command does and prints the solved cases ranked by
/// total price per m2, then the concrete alternatives; writes the summary page and the
/// detailed page of the N-th case of the ranking when asked. 0 when a case is solved, 1
/// with "There is no correct solution." otherwise, 2 on a usage or file error.
int Run(const std::vector<std::string>& args);

CommandHelp RunHelp();

}  // namespace qel::cli
