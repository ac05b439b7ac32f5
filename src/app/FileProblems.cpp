// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileProblems.h"

#include <cerrno>
#include <system_error>

#include "app/Locale.h"

namespace qel::app {

std::string WriteReasonWords(AppState& state, const std::string& systemReason) {
  const auto is = [&systemReason](int error) {
    return systemReason == std::generic_category().message(error);
  };
  if (is(EACCES) || is(EPERM) || is(EROFS)) {
    return Translate(state, "the folder or the file is write-protected");
  }
  if (is(ENOSPC) || is(EDQUOT)) return Translate(state, "the disk is full");
  if (is(ENOENT) || is(ENOTDIR)) return Translate(state, "the folder does not exist");
  if (is(EISDIR)) return Translate(state, "a folder has this name");
  return systemReason;
}

std::string ReadErrorWords(AppState& state, int errorNumber) {
  switch (errorNumber) {
    case 53:
      return Translate(state, "the file does not exist");
    case 75:
      return Translate(state, "it is a folder, or its folder cannot be reached");
    case 70:
      return Translate(state, "the program may not read it");
    case 57:
      return Translate(state, "the disk could not read it");
    case 54:
      return Translate(state, "it is not a plain file (a device or a pipe)");
    case 62:
      return Translate(state, "it ends too early: values are missing");
    case 13:
      return Translate(state, "a value in it is not a number");
    case 6:
      return Translate(state, "a value in it is far too large");
    case 9:
      return Translate(state, "a line in it has too few values");
    case 7:
      return Translate(state, "it is far too large for a file of its kind");
    default:
      return {};
  }
}

}  // namespace qel::app
