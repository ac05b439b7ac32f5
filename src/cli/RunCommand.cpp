// SPDX-License-Identifier: GPL-3.0-or-later
// qel-cli run: the floor design of a project on the terminal (and as JSON for machines).

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/DesignBasisSetting.h"
#include "app/InstallFolder.h"
#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "cli/Commands.h"
#include "cli/PdfPrint.h"
#include "cli/RunCli.h"
#include "export/RunWorkbook.h"
#include "floor/DesignCases.h"
#include "inputs/InputLimits.h"
#include "platform/Ui.h"
#include "prices/CarbonFactors.h"
#include "prices/PriceCheck.h"
#include "prices/PriceListFile.h"
#include "project/InputProblems.h"
#include "project/ProjectState.h"
#include "ranking/RankingSession.h"
#include "reports/CaseCarbon.h"
#include "reports/DetailedPage.h"
#include "reports/ReportFunctions.h"
#include "reports/RunCsv.h"
#include "reports/RunJson.h"
#include "reports/Sensitivity.h"
#include "reports/SummaryPage.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/Startup.h"

namespace qel::cli {

namespace fs = std::filesystem;

namespace {

int RunUsage(const std::string& problem = {}) {
  return CommandUsage(RunHelp(), problem);
}

std::string Fixed(double value, int decimals) {
  return reports::FormatDecimal(value, decimals);
}

int LanguageIndex(const std::string& code) {
  if (code == "en") return 1;
  if (code == "fr") return 2;
  if (code == "nl") return 3;
  if (code == "pl") return 4;
  return 0;
}

/// The break-even line after the ranking, in English as the rest of the listing: the page's
/// sentence of the driver that changes the best case first; empty before a sensitivity.
std::string SensitivityLine(app::AppState& state, const floor::RunResults& results) {
  const floor::RunSensitivity& s = results.sensitivity;
  if (!s.computed || s.cases.empty()) return "";
  const int decisive = reports::DecisiveDriver(s);
  if (decisive < 0) {
    return "Sensitivity: no driver changes the best case within \u00b1" + Fixed(s.rangePercent, 0) +
           " %\n";
  }
  const floor::BreakEven& e = s.breakEven[static_cast<std::size_t>(decisive)];
  std::string change;
  if (e.driver == floor::SensitivityDriver::FireClassUp) {
    change = e.percent > 0 ? "one class up" : "one class down";
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%", e.percent);
    change = text;
  }
  return "Sensitivity: " + std::string(reports::DriverLabel(e.driver)) + " " + change + ": " +
         reports::SensitivityCaseLabel(state, results, static_cast<std::size_t>(e.rival)) +
         " becomes the cheapest case\n";
}

/// The listing of a run: the area line, the ranked cases, then the concrete alternatives.
std::string RankingListing(app::AppState& state, const reports::ReportBasis& basis,
                           const floor::RunResults& results, reports::RankBy rankBy,
                           const prices::CarbonFactors* carbon) {
  const std::vector<int> ranking = reports::RankedCases(basis, results, rankBy, carbon);
  std::ostringstream out;
  out << "floor area per level: " << Fixed(basis.floorArea, 2) << " m2, levels: " << basis.Levels()
      << ", total usable area: " << Fixed(basis.TotalUsableArea(), 2) << " m2\n";
  char line[256];
  std::snprintf(line, sizeof line, "%4s  %-12s %7s %9s %9s %9s %9s %9s %9s %9s\n", "rank", "code",
                "storey", "steel", "frame", "overhead", "fire", "slab", "total", "carbon");
  out << line;
  std::snprintf(line, sizeof line, "%4s  %-12s %7s %9s %9s %9s %9s %9s %9s %9s\n", "", "", "m",
                "kg/m2", "EUR/m2", "EUR/m2", "EUR/m2", "EUR/m2", "EUR/m2", "kgCO2e/m2");
  out << line;
  int rank = 0;
  for (const int n : ranking) {
    const floor::CaseResult& entry = results.Entry(n);
    const std::string code = reports::CaseCodeText(state, entry);
    const double steel = reports::CaseWeightPerM2(basis, entry, "total_w_bracing");
    const auto price = [&](const char* key) {
      return reports::CasePricePerM2(basis, entry, key).ToDouble();
    };
    const std::string caseCarbon =
        carbon != nullptr ? Fixed(reports::CaseCarbon(basis, entry, *carbon).PerM2(basis), 2) : "-";
    ++rank;
    std::snprintf(line, sizeof line, "%4d  %-12s %7s %9s %9s %9s %9s %9s %9s %9s\n", rank,
                  code.c_str(), Fixed(entry.storeyHeight, 2).c_str(), Fixed(steel, 2).c_str(),
                  Fixed(price("frame"), 2).c_str(), Fixed(price("overhead"), 2).c_str(),
                  Fixed(price("fire"), 2).c_str(), Fixed(price("concrete_slab"), 2).c_str(),
                  Fixed(price("total"), 2).c_str(), caseCarbon.c_str());
    out << line;
  }

  out << "concrete alternatives\n";
  // Each orientation the run analysed is priced; an orientation not run stays empty.
  const std::vector<int> priced = reports::PricedConcreteOrientations(results);
  for (const int concrete : priced) {
    const floor::ConcreteSolution& solution =
        results.concreteSolutions[static_cast<std::size_t>(concrete)];
    const reports::ConcreteReportValues v = reports::ConcreteValues(basis, solution);
    const std::string name = "C" + std::to_string(concrete + 1);
    const std::string concreteCarbon =
        carbon != nullptr
            ? Fixed(reports::ConcreteCarbon(
                        basis, solution, results.concreteBills[static_cast<std::size_t>(concrete)],
                        *carbon)
                        .PerM2(basis),
                    2)
            : "-";
    std::snprintf(line, sizeof line, "%4s  %-12s %7s %9s %9s %9s %9s %9s %9s %9s\n", "",
                  name.c_str(), Fixed(v.storeyHeight, 2).c_str(), "-", "-",
                  Fixed(v.overhead.ToDouble(), 2).c_str(), "-", Fixed(v.slab.ToDouble(), 2).c_str(),
                  Fixed(v.total.ToDouble(), 2).c_str(), concreteCarbon.c_str());
    out << line;
  }
  if (priced.empty()) {
    out << "  none\n";
  }

  return out.str();
}

}  // namespace

CommandHelp RunHelp() {
  return {
      "run",
      "PROJECT.qel [--prices FILE.prc] [--carbon FILE.txt] [--rank-by cost|carbon] "
      "[--language en|fr|nl|pl] [--json OUT.json] [--csv OUT.csv] [--report OUT.html] "
      "[--xlsx OUT.xlsx] [--pdf OUT.pdf] "
      "[--detailed N --detailed-report OUT.html] [--quiet] [--watch]",
      "Runs the floor design of the project as the Run command does and prints the "
      "solved cases ranked by total price per m2 of usable floor area (storey height, "
      "steel kg/m2, frame, overhead, fire protection, slab, total, embodied carbon in "
      "kg CO2e/m2), then the concrete alternative, then on one line the driver that "
      "changes the best case first within the sensitivity range (\"Sensitivity: ...\"). "
      "Messages go to the standard error.",
      {{"--prices FILE.prc", "the price list to use; default: db/prices.prc of the installation"},
       {"--carbon FILE.txt",
        "the embodied carbon factors (docs/formats/carbon.md); default: db/carbon.txt of "
        "the installation, without which no carbon is given"},
       {"--rank-by cost|carbon",
        "rank the cases of the listing, the JSON and the CSV by total price per m2 (the "
        "default) or by embodied carbon per m2; the report pages keep the price order"},
       {"--language en|fr|nl|pl", "the language of the report pages; default: en"},
       {"--json OUT.json",
        "write the results with each case's bill of quantities as JSON "
        "(docs/formats/run-json.md)"},
       {"--csv OUT.csv",
        "write one row per solved case, in ranking order, with every column of the "
        "summary's results table, then the concrete alternative "
        "(docs/formats/run-csv.md)"},
       {"--xlsx OUT.xlsx",
        "write a workbook of the ranked cases with their price items, each case's bill and "
        "the concrete alternative (docs/formats/xlsx.md)"},
       {"--report OUT.html", "write the summary report page"},
       {"--pdf OUT.pdf",
        "print the summary report page to PDF as the report window saves it as PDF: on A4, "
        "portrait when every column fits across it, otherwise landscape, scaled down to "
        "the sheet's width when wider still (needs qel-print-pdf of the window program)"},
       {"--detailed N",
        "with --detailed-report: the case of rank N of the summary page (price order) for "
        "the technical detailed report"},
       {"--detailed-report OUT.html", "write the technical detailed report page"},
       {"--quiet", "print nothing on the standard output (messages still go to stderr)"},
       {"--watch",
        "stay and run the project again each time its file changes (checked every 0.2 s, "
        "run once it has stayed the same for 0.3 s), printing the ranking with the "
        "change of the best case since the previous one; a file that cannot be opened or "
        "run says why and is waited for; Ctrl+C ends (exit status 0); not with the "
        "options that write files, --detailed or --quiet"}},
      {{0, "at least one case is solved"},
       {1, "no case is solved (\"There is no correct solution.\")"},
       {2,
        "usage error, a file that cannot be read or written, a project with a value "
        "outside its allowed range, or one with no steel grade, beam direction or design "
        "case chosen"}}};
}

bool DesignProject(const fs::path& file, app::AppState& state, const app::AppPaths& paths,
                   const prices::PriceList& priceList, project::ProjectState& project,
                   platform::Ui& ui) {
  floor::RunTables runTables(paths, priceList, ui);
  return DesignProject(file, state, runTables, project, ui);
}

bool DesignProject(const fs::path& file, app::AppState& state, floor::RunTables& runTables,
                   project::ProjectState& project, platform::Ui& ui) {
  if (!OpenProject(file, state, project, ui)) return false;
  const bool singleModule = state.taskKind == 1;
  // The checks of the Run command, in its order; the first that fails is shown.
  const std::string problem = project::RunProblem(state, project.floorInput,
                                                  project.buildingInput, project.layout,
                                                  singleModule);
  if (!problem.empty()) {
    ui.Message(problem, "QEL", platform::Icon::Error, platform::Buttons::Ok);
    return false;
  }
  floor::CaseTable cases;
  floor::BuildDesignCases(project.floorInput, cases);
  runTables.NewRun();
  const floor::DesignContext context =
      runTables.Context(state, project.floorInput, project.buildingInput, singleModule);
  floor::ClearCaseResults(project.results, 1, floor::kCaseResultCount);
  floor::RunFloorDesign(context, project.layout, cases, project.results);
  return true;
}

bool CommandCarbonFactors(const fs::path& file, const app::AppPaths& paths, const char* command,
                          std::optional<prices::CarbonFactors>& factors) {
  if (file.empty()) {
    factors = reports::InstalledCarbonFactors(paths);
    return true;
  }
  std::string error;
  factors.emplace();
  if (prices::ReadCarbonFactors(*factors, file, error)) return true;
  std::cerr << "qel-cli " << command << ": " << error << '\n';
  return false;
}

namespace {

/// The summary page printed to `pdf`: written to a temporary folder (as a page saved
/// elsewhere, with its pictures in it), then printed by `printer`.
bool SummaryPdf(app::AppState& state, const app::AppPaths& paths,
                const project::ProjectState& project, const fs::path& printer, const fs::path& pdf,
                platform::Ui& ui) {
  std::string pattern = (fs::temp_directory_path() / "qel-pdf-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "qel-cli run: --pdf: cannot create a temporary folder\n";
    return false;
  }
  const fs::path folder = pattern;
  const fs::path page = folder / "summary.html";
  bool done = reports::SaveSummery2HTMLFile(state, paths, project, page, ui) == 0;
  std::string error;
  if (done && !PrintPdf(printer, page, pdf, error)) {
    std::cerr << "qel-cli run: --pdf " << pdf.string() << ": " << error << '\n';
    done = false;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return done;
}

/// Set by Ctrl+C (and a termination request) while --watch waits.
volatile std::sig_atomic_t watchStop = 0;

extern "C" void StopWatching(int) {
  watchStop = 1;
}

/// What tells one version of the watched file from another; `exists` false when it
/// cannot be looked at.
struct FileStamp {
  bool exists = false;
  std::int64_t size = 0;
  std::int64_t modified = 0;  ///< ns
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  return {true, static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(info.st_ino)};
}

/// Sleeps about `ms` milliseconds in short steps; false once Ctrl+C was pressed.
bool Pause(int ms) {
  for (int waited = 0; waited < ms && watchStop == 0; waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return watchStop == 0;
}

std::string ClockTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

/// One run of --watch: the project as the file holds it now, ranked on the session's
/// tables, printed with what changed since the previous ranking.
void WatchRun(const fs::path& file, const app::AppState& start, const prices::PriceList& priceList,
              reports::RankBy rankBy, ranking::RankingSession& session, platform::Ui& ui) {
  std::cout << "== " << ClockTime() << " " << file.string() << '\n';
  ranking::RankingInput input{start, {}, {}, {}, priceList};
  project::ProjectState project;
  if (!OpenProject(file, input.state, project, ui)) {
    std::cout << "cannot open the project; waiting for the next change\n" << std::flush;
    return;
  }
  input.layout = project.layout;
  input.floorInput = project.floorInput;
  input.buildingInput = project.buildingInput;
  // Ctrl+C during a long run ends it at its next case.
  const ranking::CancelToken cancel;
  session.SetCaseObserver([&cancel](int) {
    if (watchStop != 0) cancel.Cancel();
  });
  const ranking::Ranking now = session.Rank(input, cancel);
  session.SetCaseObserver({});
  if (now.status == ranking::Ranking::Status::Cancelled) return;
  for (const std::string& message : now.messages) std::cerr << message << '\n';
  if (now.status == ranking::Ranking::Status::CannotRun) {
    std::cout << now.problem << '\n' << std::flush;
    return;
  }
  const reports::ReportBasis basis{input.buildingInput, input.state.taskKind == 1,
                                   now.results->floorArea};
  const prices::CarbonFactors* carbon =
      session.carbonFactors() ? &*session.carbonFactors() : nullptr;
  std::cout << RankingListing(input.state, basis, *now.results, rankBy, carbon);
  if (now.status == ranking::Ranking::Status::Unsolved) {
    std::cout << now.problem << '\n' << std::flush;
    return;
  }
  // The change is told by price: the order of the window's panel.
  const ranking::Ranking& before = session.previous();
  const ranking::RankingChange change = ranking::CompareRankings(before, now);
  const ranking::RankedCase& best = now.cases.front();
  std::cout << "best: " << best.code << ' ' << reports::FormatDecimal(best.price, 2) << " EUR/m2";
  if (session.finished() > 1 && before.status == ranking::Ranking::Status::Ranked) {
    if (change.cases.front().price) {
      std::cout << " (" << ranking::SignedChange(*change.cases.front().price, 2) << " EUR/m2)";
    }
    if (change.newBest) std::cout << ", became best, replacing " << change.previousBest;
  }
  std::cout << '\n' << std::flush;
}

/// --watch: runs the project, then again after every change of its file, until Ctrl+C.
int Watch(const fs::path& file, const app::AppState& start, const app::AppPaths& paths,
          const prices::PriceList& priceList, std::optional<prices::CarbonFactors> carbon,
          reports::RankBy rankBy, platform::Ui& ui) {
  watchStop = 0;
  struct sigaction stop {};
  stop.sa_handler = StopWatching;
  sigemptyset(&stop.sa_mask);
  struct sigaction oldInt {
  }, oldTerm{};
  ::sigaction(SIGINT, &stop, &oldInt);
  ::sigaction(SIGTERM, &stop, &oldTerm);

  ranking::RankingSession session(paths);
  session.SetCarbonFactors(std::move(carbon));
  FileStamp seen;  // the version last run; none yet
  bool first = true;
  bool missingSaid = false;
  while (watchStop == 0) {
    const FileStamp now = StampOf(file);
    if (!now.exists) {
      if (!missingSaid) {
        std::cerr << "qel-cli run --watch: cannot look at " << file.string()
                  << "; waiting for it\n";
      }
      missingSaid = true;
    } else if (first || now != seen) {
      missingSaid = false;
      // A file being written changes again: it is run once it stays the same.
      if (!Pause(300)) break;
      if (StampOf(file) != now) continue;
      seen = now;
      first = false;
      WatchRun(file, start, priceList, rankBy, session, ui);
    }
    if (!Pause(200)) break;
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGTERM, &oldTerm, nullptr);
  return 0;
}

}  // namespace

bool CommandDesignBasis(app::AppState& state, const char* command) {
  std::string error;
  if (app::ReadDesignBasisSetting(state, app::DesignBasisPath(app::ProfileFolder() / "QEL"),
                                  error)) {
    return true;
  }
  std::cerr << "qel-cli " << command << ": design basis setting " << error << '\n';
  return false;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty() || args[0].starts_with("--")) return RunUsage("no PROJECT.qel given");
  fs::path pricesFile;
  fs::path carbonFile;
  fs::path jsonFile;
  fs::path csvFile;
  fs::path xlsxFile;
  fs::path reportFile;
  fs::path pdfFile;
  bool quiet = false;
  bool watch = false;
  int detailed = 0;  // position in the ranking of the case of the detailed page
  fs::path detailedFile;
  int language = 1;
  reports::RankBy rankBy = reports::RankBy::Cost;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--prices" && hasValue) {
      pricesFile = args[++i];
    } else if (args[i] == "--carbon" && hasValue) {
      carbonFile = args[++i];
    } else if (args[i] == "--rank-by" && hasValue) {
      const std::string by = args[++i];
      if (by != "cost" && by != "carbon")
        return RunUsage("--rank-by: cost or carbon, not '" + by + "'");
      rankBy = by == "carbon" ? reports::RankBy::Carbon : reports::RankBy::Cost;
    } else if (args[i] == "--json" && hasValue) {
      jsonFile = args[++i];
    } else if (args[i] == "--csv" && hasValue) {
      csvFile = args[++i];
    } else if (args[i] == "--xlsx" && hasValue) {
      xlsxFile = args[++i];
    } else if (args[i] == "--quiet") {
      quiet = true;
    } else if (args[i] == "--watch") {
      watch = true;
    } else if (args[i] == "--report" && hasValue) {
      reportFile = args[++i];
    } else if (args[i] == "--pdf" && hasValue) {
      pdfFile = args[++i];
    } else if (args[i] == "--detailed" && hasValue) {
      detailed = std::atoi(args[++i].c_str());
      if (detailed < 1) return RunUsage("--detailed: a rank from 1, not '" + args[i] + "'");
    } else if (args[i] == "--detailed-report" && hasValue) {
      detailedFile = args[++i];
    } else if (args[i] == "--language" && hasValue) {
      language = LanguageIndex(args[++i]);
      if (language == 0) return RunUsage("--language: en, fr, nl or pl, not '" + args[i] + "'");
    } else {
      return RunUsage(Unexpected(args[i]));
    }
  }
  if ((detailed > 0) != !detailedFile.empty())
    return RunUsage("--detailed N and --detailed-report OUT.html go together");
  if (watch && (!jsonFile.empty() || !csvFile.empty() || !reportFile.empty() || !pdfFile.empty() ||
                !xlsxFile.empty() || detailed > 0 || quiet)) {
    return RunUsage(
        "--watch prints the ranking only: not with --json, --csv, --report, --xlsx, --pdf, "
        "--detailed or --quiet");
  }

  std::optional<fs::path> pdfPrinter;
  if (!pdfFile.empty()) {
    std::error_code ec;
    pdfPrinter = FindPdfPrinter(fs::read_symlink("/proc/self/exe", ec).parent_path());
    if (!pdfPrinter) {
      std::cerr << "qel-cli run: --pdf: qel-print-pdf of the window program is not installed\n";
      return 2;
    }
  }

  RunUi ui;
  app::AppState state;
  app::SetConstants(state);
  if (!CommandDesignBasis(state, "run")) return 2;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(app::InstallFolder());
  // As the start screen's choice: the language and the code page of the report pages.
  app::SelectLanguage(state, language - 1);
  if (language != 1 && !app::LoadDictionary(state, paths, ui)) return 2;

  prices::PriceList priceList;
  if (pricesFile.empty()) pricesFile = paths.installDb / "prices.prc";
  if (!prices::LoadPriceList(priceList, pricesFile, ui)) return 2;

  std::optional<prices::CarbonFactors> factors;
  if (!CommandCarbonFactors(carbonFile, paths, "run", factors)) return 2;
  if (rankBy == reports::RankBy::Carbon && !factors) {
    std::cerr << "qel-cli run: --rank-by carbon: no carbon factors ("
              << (paths.installDb / reports::kCarbonFile).string() << ")\n";
    return 2;
  }
  if (watch) return Watch(args[0], state, paths, priceList, factors, rankBy, ui);
  const prices::CarbonFactors* carbon = factors ? &*factors : nullptr;

  project::ProjectState project;
  // One set of tables for the run and its sensitivity, each variant a run of its own; let
  // go before the outputs are written.
  auto runTables = std::make_unique<floor::RunTables>(paths, priceList, ui);
  if (!DesignProject(args[0], state, *runTables, project, ui)) return 2;
  const bool singleModule = state.taskKind == 1;
  floor::RunResults& results = project.results;
  reports::ComputeSensitivity(
      {state, paths, priceList, project.layout, project.floorInput, project.buildingInput,
       singleModule, nullptr, nullptr, runTables.get()},
      results);
  runTables.reset();

  const reports::ReportBasis basis{project.buildingInput, singleModule, results.floorArea};
  const std::vector<int> ranking = reports::RankedCases(basis, results, rankBy, carbon);

  const std::string listing = RankingListing(state, basis, results, rankBy, carbon);
  if (!quiet) std::cout << listing << SensitivityLine(state, results);
  const auto write = [](const fs::path& file, const std::string& text) {
    std::string writeError;
    if (file.empty() || base::WriteOutputFile(file, text, writeError)) return true;
    std::cerr << "qel-cli run: cannot write " << file.string() << ": " << writeError << '\n';
    return false;
  };
  if (!jsonFile.empty() &&
      !write(jsonFile, reports::RunJson(state, basis, results, carbon, rankBy))) {
    return 2;
  }
  if (!csvFile.empty() && !write(csvFile, reports::RunCsv(state, basis, results, carbon, rankBy))) {
    return 2;
  }
  if (!xlsxFile.empty()) {
    std::string xlsxError;
    if (!workbook::WriteRunWorkbook(state, basis, results, carbon, rankBy, xlsxFile, xlsxError)) {
      std::cerr << "qel-cli run: cannot write " << xlsxFile.string() << ": " << xlsxError << '\n';
      return 2;
    }
  }
  // The summary page, also when no case is solved (its table then has its header only).
  if (!reportFile.empty() &&
      reports::SaveSummery2HTMLFile(state, paths, project, reportFile, ui) != 0) {
    return 2;
  }
  if (pdfPrinter && !SummaryPdf(state, paths, project, *pdfPrinter, pdfFile, ui)) return 2;
  if (ranking.empty()) {
    ui.Message(app::Translate(state, "There is no correct solution."), "QEL", platform::Icon::Error,
               platform::Buttons::Ok);
    return 1;
  }
  if (detailed > 0) {
    // The wizard's choice of the detailed-th row: analysed again into entry 100, then the
    // technical detailed page.
    const std::vector<reports::CaseListRow> rows = reports::CaseListRows(state, project);
    if (detailed > static_cast<int>(rows.size())) {
      std::cerr << "qel-cli run: --detailed " << detailed << ": there are " << rows.size()
                << " solved cases\n";
      return 2;
    }
    const reports::SelectedCase selected =
        AnalyseListedCase(state, paths, priceList, project, rows, detailed, ui);
    if (reports::SaveDetail2HTMLFile(state, paths, project, priceList, selected, detailedFile,
                                     ui) != 0) {
      return 2;
    }
  }
  return 0;
}

reports::SelectedCase AnalyseListedCase(app::AppState& state, const app::AppPaths& paths,
                                        const prices::PriceList& priceList,
                                        project::ProjectState& project,
                                        const std::vector<reports::CaseListRow>& rows, int rank,
                                        platform::Ui& ui) {
  const bool singleModule = state.taskKind == 1;
  const reports::SelectedCase selected = reports::SelectCaseRow(state, rows, rank);
  floor::CaseTable cases;
  floor::BuildDesignCases(project.floorInput, cases);
  floor::RunTables tables(paths, priceList, ui);
  const floor::DesignContext context =
      tables.Context(state, project.floorInput, project.buildingInput, singleModule);
  floor::CalculateSelectCase(context, project.layout, cases, selected.caseNumber, project.results,
                             reports::SingleModuleScheme(selected.caseCode, singleModule));
  return selected;
}

}  // namespace qel::cli
