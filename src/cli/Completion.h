// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bash completion of qel-cli and qel, written from the commands' help texts.

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Help.h"

namespace qel::cli {

/// What a value or an argument completes to, from its name in the help: "en|fr|nl|pl"
/// the words ("words:en,fr,nl,pl"), "DIR" folders, "HOST" host names, "PROJECT.qel" .qel files (and
/// folders), a number, a label or a range ("N", "LABEL", "MIN..MAX") nothing, any other name files.
std::string CompletionOf(const std::string& meta);

/// The bash completion script of "qel-cli" (every command and option) or of "qel".
void WriteBashCompletion(std::ostream& out, const std::string& program,
                         const std::vector<CommandHelp>& commands);

}  // namespace qel::cli
