// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Report pages printed to PDF by the window program's printer helper, qel-print-pdf.

#include <filesystem>
#include <optional>
#include <string>

namespace qel::cli {

/// qel-print-pdf for the executable in `executableFolder`: beside it (a build folder),
/// else in ../libexec/qel (an installation under any prefix).
std::optional<std::filesystem::path> FindPdfPrinter(const std::filesystem::path& executableFolder);

/// Prints the page `html` with `printer` into the page's folder (a private one), then
/// writes the PDF to `pdf` as every output the user names is written
/// (base::WriteOutputFile: replaced whole, "-" the standard output). False, with what
/// went wrong in `error`, when the printer cannot be started, does not end with status 0
/// or the PDF cannot be written; `pdf` is then as it was.
bool PrintPdf(const std::filesystem::path& printer, const std::filesystem::path& html,
              const std::filesystem::path& pdf, std::string& error);

}  // namespace qel::cli
