// SPDX-License-Identifier: GPL-3.0-or-later
// qel-cli explore: the grids of equal bays over a project's outline, ranked by their best
// case.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/InstallFolder.h"
#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "cli/Commands.h"
#include "cli/ExploreCli.h"
#include "cli/RunCli.h"
#include "explore/GridExplore.h"
#include "prices/PriceCheck.h"
#include "prices/PriceListFile.h"
#include "reports/HtmlPage.h"
#include "reports/ReportFunctions.h"
#include "shell/Startup.h"

namespace qel::cli {

namespace fs = std::filesystem;

namespace {

int ExploreUsage(const std::string& problem = {}) {
  return CommandUsage(ExploreHelp(), problem);
}

std::string Figure(double value, int decimals) {
  return std::isfinite(value) ? reports::FormatDecimal(value, decimals) : "-";
}

}  // namespace

CommandHelp ExploreHelp() {
  return {
      "explore",
      "PROJECT.qel [--x-bay MIN..MAX] [--y-bay MIN..MAX] [--rank-by cost|carbon] "
      "[--prices FILE.prc] [--carbon FILE.txt] [--jobs N] [--json OUT.json] [--csv OUT.csv] "
      "[--report OUT.html] [--quiet]",
      "Keeps the project's outline (its first and last grid line in X and in Y), its floor "
      "and building input and its active design cases, and runs every grid of equal bays "
      "whose bays lie within the ranges: a column on every intersection and every bay a "
      "module with automatic schemes (the project's own grid, when its bays are equal, as "
      "the project lies). Prints the grids ranked by their best case (total price per m2, or "
      "embodied carbon per m2), with the better concrete alternative of each; the project's "
      "own grid is marked with *. A progress line goes to the standard error on a terminal.",
      {{"--x-bay MIN..MAX",
        "the range of the bays along X in m, both ends included (2.4 to 40); default: 5..12"},
       {"--y-bay MIN..MAX", "the range of the bays along Y in m; default: 5..12"},
       {"--rank-by cost|carbon",
        "rank the grids by the total price per m2 of their best case (the default) or by its "
        "embodied carbon per m2"},
       {"--prices FILE.prc", "the price list to use; default: db/prices.prc of the installation"},
       {"--carbon FILE.txt",
        "the embodied carbon factors (docs/formats/carbon.md); default: db/carbon.txt of "
        "the installation, without which no carbon is given"},
       {"--jobs N", "run the grids on N threads; default: one per processor"},
       {"--json OUT.json", "write the grids as JSON (docs/formats/explore-json.md)"},
       {"--csv OUT.csv", "write one row per grid in ranking order (docs/formats/explore-json.md)"},
       {"--report OUT.html", "write the page of the grids with the chart of price against carbon"},
       {"--quiet", "print nothing on the standard output (messages still go to stderr)"}},
      {{0, "some grid has a solved case"},
       {1, "no grid has a solved case"},
       {2,
        "usage error, a range outside 2.4 to 40 m or with no number of bays in it, a file "
        "that cannot be read or written, a project that is not a floor task of several "
        "modules, or one with a value outside its allowed range or no steel grade, beam "
        "direction or design case chosen"}}};
}

int Explore(const std::vector<std::string>& args) {
  if (args.empty() || args[0].starts_with("--")) return ExploreUsage("no PROJECT.qel given");
  explore::ExploreSetup setup;
  fs::path pricesFile, carbonFile, jsonFile, csvFile, reportFile;
  bool quiet = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if ((args[i] == "--x-bay" || args[i] == "--y-bay") && hasValue) {
      const std::string& option = args[i];
      const std::optional<explore::BayRange> range = explore::ParseBayRange(args[++i]);
      if (!range) return ExploreUsage(option + ": MIN..MAX in m, not '" + args[i] + "'");
      const std::string problem = explore::BayRangeProblem(option == "--x-bay" ? 'X' : 'Y', *range);
      if (!problem.empty()) return ExploreUsage(option + ": " + problem);
      (option == "--x-bay" ? setup.x : setup.y) = *range;
    } else if (args[i] == "--rank-by" && hasValue) {
      const std::string by = args[++i];
      if (by != "cost" && by != "carbon")
        return ExploreUsage("--rank-by: cost or carbon, not '" + by + "'");
      setup.rankBy = by == "carbon" ? reports::RankBy::Carbon : reports::RankBy::Cost;
    } else if (args[i] == "--jobs" && hasValue) {
      const std::string& text = args[++i];
      char* end = nullptr;
      const long jobs = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || jobs < 1 || jobs > 256)
        return ExploreUsage("--jobs: a number of threads from 1 to 256, not '" + text + "'");
      setup.jobs = static_cast<int>(jobs);
    } else if (args[i] == "--prices" && hasValue) {
      pricesFile = args[++i];
    } else if (args[i] == "--carbon" && hasValue) {
      carbonFile = args[++i];
    } else if (args[i] == "--json" && hasValue) {
      jsonFile = args[++i];
    } else if (args[i] == "--csv" && hasValue) {
      csvFile = args[++i];
    } else if (args[i] == "--report" && hasValue) {
      reportFile = args[++i];
    } else if (args[i] == "--quiet") {
      quiet = true;
    } else {
      return ExploreUsage(Unexpected(args[i]));
    }
  }

  RunUi ui;
  app::AppState state;
  app::SetConstants(state);
  if (!CommandDesignBasis(state, "explore")) return 2;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(app::InstallFolder());
  app::SelectLanguage(state, 0);

  prices::PriceList priceList;
  if (pricesFile.empty()) pricesFile = paths.installDb / "prices.prc";
  if (!prices::LoadPriceList(priceList, pricesFile, ui)) return 2;
  std::optional<prices::CarbonFactors> factors;
  if (!CommandCarbonFactors(carbonFile, paths, "explore", factors)) return 2;
  if (setup.rankBy == reports::RankBy::Carbon && !factors) {
    std::cerr << "qel-cli explore: --rank-by carbon: no carbon factors ("
              << (paths.installDb / reports::kCarbonFile).string() << ")\n";
    return 2;
  }
  setup.carbon = factors ? &*factors : nullptr;

  project::ProjectState project;
  if (!OpenProject(args[0], state, project, ui)) return 2;
  const std::string problem = explore::ExploreProblem(state, project, setup);
  if (!problem.empty()) {
    std::cerr << "qel-cli explore: " << problem << '\n';
    return 2;
  }
  const bool progress = ::isatty(STDERR_FILENO) == 1;
  if (progress) {
    setup.progress = [](int done, int total) {
      std::fprintf(stderr, "\rexplore: %d of %d grids", done, total);
      if (done == total) std::fputc('\n', stderr);
      std::fflush(stderr);
    };
  }
  const explore::Exploration exploration =
      explore::ExploreGrids(state, paths, priceList, project, setup);
  if (!exploration.message.empty()) std::cerr << "qel-cli explore: " << exploration.message << '\n';

  std::ostringstream out;
  out << "outline " << reports::FormatDecimal(exploration.xLength, 2) << " x "
      << reports::FormatDecimal(exploration.yLength, 2) << " m, bays X "
      << reports::FormatDecimal(setup.x.min, 2) << ".." << reports::FormatDecimal(setup.x.max, 2)
      << " m, Y " << reports::FormatDecimal(setup.y.min, 2) << ".."
      << reports::FormatDecimal(setup.y.max, 2) << " m, " << exploration.variants.size()
      << " grids\n";
  char line[256];
  std::snprintf(line, sizeof line, "%4s  %-22s %-12s %7s %9s %9s %9s  %-4s %9s %9s\n", "rank",
                "grid", "code", "storey", "steel", "total", "carbon", "conc", "total", "carbon");
  out << line;
  std::snprintf(line, sizeof line, "%4s  %-22s %-12s %7s %9s %9s %9s  %-4s %9s %9s\n", "", "", "",
                "m", "kg/m2", "EUR/m2", "kgCO2e/m2", "", "EUR/m2", "kgCO2e/m2");
  out << line;
  int rank = 0;
  bool solved = false;
  for (const explore::Variant& v : exploration.variants) {
    const std::string name = explore::VariantName(v) + (v.current ? " *" : "");
    const explore::CaseFigures none{"-", NAN, NAN, NAN, NAN};
    const explore::CaseFigures& best = v.best ? *v.best : none;
    const explore::CaseFigures& concrete = v.concrete ? *v.concrete : none;
    solved = solved || v.best.has_value();
    std::snprintf(line, sizeof line, "%4d  %-22s %-12s %7s %9s %9s %9s  %-4s %9s %9s\n", ++rank,
                  name.c_str(), best.code.c_str(), Figure(best.storeyHeight, 2).c_str(),
                  Figure(best.steelKgPerM2, 2).c_str(), Figure(best.totalPerM2, 2).c_str(),
                  Figure(best.carbonKgPerM2, 2).c_str(), concrete.code.c_str(),
                  Figure(concrete.totalPerM2, 2).c_str(),
                  Figure(concrete.carbonKgPerM2, 2).c_str());
    out << line;
    if (!v.problem.empty()) out << "      " << v.problem << '\n';
  }
  if (!quiet) std::cout << out.str();

  const auto write = [](const fs::path& file, const std::string& text) {
    std::string writeError;
    if (file.empty() || base::WriteOutputFile(file, text, writeError)) return true;
    std::cerr << "qel-cli explore: cannot write " << file.string() << ": " << writeError << '\n';
    return false;
  };
  if (!write(jsonFile, explore::ExploreJson(exploration))) return 2;
  if (!write(csvFile, explore::ExploreCsv(exploration))) return 2;
  if (!reportFile.empty() && reports::WriteHtmlPage(state, explore::ExplorePage(state, exploration),
                                                    reportFile, ui, "qel-cli explore") != 0) {
    return 2;
  }
  return solved ? 0 : 1;
}

}  // namespace qel::cli
