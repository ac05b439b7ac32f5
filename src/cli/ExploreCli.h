// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/Help.h"

namespace qel::cli {

/// qel-cli explore PROJECT.qel [--x-bay MIN..MAX] [--y-bay MIN..MAX] [--rank-by cost|carbon]
///                             [--prices FILE.prc] [--carbon FILE.txt] [--jobs N]
///                             [--json OUT.json] [--csv OUT.csv] [--report OUT.html] [--quiet]:
/// runs the project's footprint with every grid of equal bays within the ranges and prints
/// the grids ranked by their best case. 0 when some grid has a solved case, 1 when none
/// has, 2 on a usage or file error or a project that cannot be explored.
int Explore(const std::vector<std::string>& args);

CommandHelp ExploreHelp();

}  // namespace qel::cli
