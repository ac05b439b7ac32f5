// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a user reads when a file cannot be written or read: the system's and the old
// runtime's terms ("Operation not permitted", "Type mismatch") say nothing to someone
// saving a project, so each is told as what is wrong with the file, in the language of
// the program. The callers name the file and say what the user can do.

#include <string>

#include "app/AppState.h"

namespace qel::app {

/// The system's reason for a failed write (std::generic_category's message, or a reason
/// of base::WriteFileAtomically) in the user's words: "Permission denied", "Operation not
/// permitted" and "Read-only file system" give "the folder or the file is write-protected",
/// "No space left on device" "the disk is full", "No such file or directory" "the folder
/// does not exist", "Is a directory" "a folder has this name". Any other reason is given
/// as it is.
std::string WriteReasonWords(AppState& state, const std::string& systemReason);

/// The old runtime's error number of a failed read in the user's words: 53 "the file
/// does not exist", 13 "a value in it is not a number", 62 "it ends too early: values are
/// missing", ... Empty for a number it does not know.
std::string ReadErrorWords(AppState& state, int errorNumber);

}  // namespace qel::app
