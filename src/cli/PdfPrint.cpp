// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PdfPrint.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/AtomicFile.h"

extern char** environ;

namespace qel::cli {

namespace fs = std::filesystem;

std::optional<fs::path> FindPdfPrinter(const fs::path& executableFolder) {
  for (const fs::path& candidate :
       {executableFolder / "qel-print-pdf",
        executableFolder.parent_path() / "libexec" / "qel" / "qel-print-pdf"}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal();
  }
  return std::nullopt;
}

namespace {

/// Runs `printer` on `html`, writing `pdf`; false with `error` when it does not end well.
bool RunPrinter(const fs::path& printer, const fs::path& html, const fs::path& pdf,
                std::string& error) {
  std::string program = printer.string();
  std::string page = html.string();
  std::string out = pdf.string();
  std::vector<char*> argv = {program.data(), page.data(), out.data(), nullptr};
  pid_t child = 0;
  const int started =
      ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (started != 0) {
    error = "cannot start " + program + ": " + std::strerror(started);
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::string("waiting for ") + program + ": " + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  error = program + (WIFEXITED(status) ? " ended with status " + std::to_string(WEXITSTATUS(status))
                                       : std::string(" was stopped by a signal"));
  return false;
}

}  // namespace

bool PrintPdf(const fs::path& printer, const fs::path& html, const fs::path& pdf,
              std::string& error) {
  const fs::path printed = html.parent_path() / (html.stem().string() + ".printed.pdf");
  // A report of many sheets stays far below this.
  constexpr std::uintmax_t kMaxPdfBytes = 256u << 20;
  std::string bytes;
  const bool done = RunPrinter(printer, html, printed, error) &&
                    base::ReadWholeFile(printed, bytes, error, kMaxPdfBytes) &&
                    base::WriteOutputFile(pdf, bytes, error);
  std::error_code ec;
  fs::remove(printed, ec);
  return done;
}

}  // namespace qel::cli
