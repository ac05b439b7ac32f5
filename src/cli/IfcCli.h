// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/Help.h"

namespace qel::cli {

/// qel-cli ifc PROJECT.qel --case N OUT.ifc [--prices FILE.prc] [--carbon FILE.txt]
/// writes the IFC model of the case of rank N (export/IfcModel.h). 0 when written, 1 when
/// no case is solved, 2 on a usage, file or model error.
int Ifc(const std::vector<std::string>& args);
CommandHelp IfcHelp();

}  // namespace qel::cli
