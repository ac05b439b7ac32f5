// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"

#include "cli/BeamCalcCli.h"
#include "cli/CompareCli.h"
#include "cli/ExploreCli.h"
#include "cli/ExportCli.h"
#include "cli/HallCli.h"
#include "cli/Options.h"
#include "cli/PricesCli.h"
#include "cli/RunCli.h"
#include "cli/TablesCli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/InstallFolder.h"
#include "floor/DesignCases.h"
#include "layout/Layout.h"
#include "platform/Ui.h"
#include "project/ProjectFile.h"
#include "shell/Startup.h"

namespace qel::cli {

namespace fs = std::filesystem;

namespace {

// The plan area of the main window at its usual size; positions on the plan follow it.
constexpr float kPlanWidth = 1100;
constexpr float kPlanHeight = 600;

CommandHelp StartupCheckHelp() {
  return {"startup-check",
          "[--profile DIR]",
          "Runs the program's start-up twice on a profile folder: the first start creates the "
          "user folders and copies the default price lists from the installation, the second "
          "must find everything in place and copy nothing. Prints the folders, the price "
          "lists copied, the price list read, the paths of the two beam design tools and "
          "whether a document converter was found.",
          {{"--profile DIR",
            "the profile folder to start on (QEL is made inside it); default: a temporary "
            "folder, removed afterwards"}},
          {{0, "both starts went as expected"},
           {1, "a user folder is missing or the second start created or copied something"},
           {2, "usage error, or no temporary folder could be made"}}};
}

CommandHelp InfoHelp() {
  return {"info",
          "PROJECT.qel [--save OUT.qel]",
          "Opens the project as the window program does and prints one \"key: value\" line "
          "each: task, x-grids, y-grids, intersections, columns, modules, segments, "
          "orientation (X, Y or X Y), then one line per module: \"module <id> <name> "
          "scheme-x <c> scheme-y <c>\".",
          {{"--save OUT.qel", "write the project back to OUT.qel, as Save as does"}},
          UsualExitStatus("the project was read (and written)")};
}

CommandHelp CasesHelp() {
  return {"cases",
          "PROJECT.qel",
          "Prints one line per active design case of the project's floor input: \"<number> "
          "<code> <description>\".",
          {},
          UsualExitStatus("the project was read")};
}

/// A fresh folder under the system's temporary folder.
fs::path MakeTemporaryProfile() {
  std::string pattern = (fs::temp_directory_path() / "qel-profile-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return {};
  return fs::path(buffer.data());
}

std::size_t InstalledPriceLists(const app::AppState& state, const app::AppPaths& paths) {
  std::error_code ec;
  std::size_t count = fs::exists(paths.installDb / "prices.prc", ec) ? 1 : 0;
  for (const app::CountryPriceRow& row : state.countryPriceLists) {
    if (fs::exists(paths.installDb / row[0], ec)) ++count;
  }
  return count;
}

void ReportFolder(const char* name, const fs::path& folder) {
  std::error_code ec;
  std::cout << name << ": " << folder.string()
            << (fs::is_directory(folder, ec) ? "" : "  (missing)") << '\n';
}

/// Runs the start-up twice on a profile (a temporary one unless given): the first run
/// creates the user folders and copies the default price lists, the second must find
/// everything in place and copy nothing.
int StartupCheck(const std::vector<std::string>& args) {
  fs::path profile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--profile" && i + 1 < args.size()) {
      profile = args[++i];
    } else {
      return CommandUsage(StartupCheckHelp(), Unexpected(args[i]));
    }
  }
  const bool temporary = profile.empty();
  if (temporary) profile = MakeTemporaryProfile();
  if (profile.empty()) {
    std::cerr << "QEL: cannot create a temporary profile folder\n";
    return 2;
  }

  platform::ConsoleUi ui;
  app::AppState state;
  app::AppPaths paths = app::AppPaths::ForInstallFolder(app::InstallFolder());
  prices::PriceList priceList;
  app::StartupReport first;
  app::Initialise(state, paths, priceList, ui, profile, &first);

  std::cout << "profile: " << profile.string() << '\n';
  std::cout << "install folder: " << paths.installFolder.string() << '\n';
  ReportFolder("userRoot", paths.userRoot);
  ReportFolder("userTemp", paths.userTemp);
  ReportFolder("userDb", paths.userDb);
  ReportFolder("userDbNew", paths.userDbNew);
  std::cout << "folders created: " << first.createdFolders.size() << '\n';
  for (const fs::path& file : first.copiedFiles)
    std::cout << "copied: " << file.filename().string() << '\n';
  std::cout << "price lists copied: " << first.copiedFiles.size() << " (installed in "
            << paths.installDb.string() << ": " << InstalledPriceLists(state, paths) << " of "
            << state.countryPriceLists.size() + 1 << ")\n";
  std::cout << "price list: " << priceList.ListName << ", last change " << priceList.ChangeDate
            << '\n';
  std::cout << "KRT path: " << state.krtPath << '\n';
  std::cout << "ZUV path: " << state.zuvPath << '\n';
  std::cout << "document converter: " << (state.wordAvailable ? "found" : "not found") << '\n';

  app::AppState again;
  app::AppPaths pathsAgain = app::AppPaths::ForInstallFolder(paths.installFolder);
  prices::PriceList priceListAgain;
  app::StartupReport second;
  app::Initialise(again, pathsAgain, priceListAgain, ui, profile, &second);
  const bool steady = second.createdFolders.empty() && second.copiedFiles.empty();
  std::cout << "second start: " << (steady ? "nothing created, nothing replaced" : "CHANGED FILES")
            << '\n';

  std::error_code ec;
  const bool complete = fs::is_directory(paths.userRoot, ec) &&
                        fs::is_directory(paths.userTemp, ec) &&
                        fs::is_directory(paths.userDb, ec) && fs::is_directory(paths.userDbNew, ec);
  std::cout << "start-up check: " << (complete && steady ? "passed" : "FAILED") << '\n';
  if (temporary) fs::remove_all(profile, ec);
  return complete && steady ? 0 : 1;
}

int Info(const std::vector<std::string>& args) {
  if (args.empty() || args[0].starts_with("--"))
    return CommandUsage(InfoHelp(), "no PROJECT.qel given");
  fs::path save;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--save" && i + 1 < args.size()) {
      save = args[++i];
    } else {
      return CommandUsage(InfoHelp(), Unexpected(args[i]));
    }
  }
  platform::ConsoleUi ui;
  app::AppState state;
  project::ProjectState project;
  if (!OpenProject(args[0], state, project, ui)) return 2;

  const layout::Layout& l = project.layout;
  int columns = 0;
  for (const layout::Intersection& in : l.intersections) columns += in.column == "1" ? 1 : 0;
  const floor::FloorInput& input = project.floorInput;
  std::cout << "task: " << state.taskKind << '\n'
            << "x-grids: " << l.nX() << '\n'
            << "y-grids: " << l.nY() << '\n'
            << "intersections: " << l.intersectionCount() << '\n'
            << "columns: " << columns << '\n'
            << "modules: " << l.moduleCount << '\n'
            << "segments: " << l.beamSegments.size() << '\n'
            << "orientation:" << (input.beamsAlongX ? " X" : "") << (input.beamsAlongY ? " Y" : "")
            << '\n';
  int number = 0;
  for (int i : layout::ModuleCorners(l)) {
    std::cout << "module " << ++number << ' ' << layout::ModuleName(l, i) << " scheme-x "
              << l.at(i).schemeX.substr(0, 1) << " scheme-y " << l.at(i).schemeY.substr(0, 1)
              << '\n';
  }
  if (!save.empty() && !project::SaveQELFile(project, state, save, ui)) return 2;
  return 0;
}

/// The active design cases of the project's floor input: number, code for beams along X
/// and the English description.
int Cases(const std::vector<std::string>& args) {
  if (args.empty() || args[0].starts_with("--"))
    return CommandUsage(CasesHelp(), "no PROJECT.qel given");
  if (args.size() > 1) return CommandUsage(CasesHelp(), Unexpected(args[1]));
  platform::ConsoleUi ui;
  app::AppState state;
  project::ProjectState project;
  if (!OpenProject(args[0], state, project, ui)) return 2;
  floor::CaseTable cases;
  floor::BuildDesignCases(project.floorInput, cases);
  app::AppState english;
  for (int number = 1; number <= floor::CaseTable::kCaseCount; ++number) {
    if (!cases[number].active) continue;
    std::cout << number << ' ' << floor::CaseCode(english, number) << ' '
              << floor::CaseDescription(english, number, floor::CasePart::Whole, false) << '\n';
  }
  return 0;
}

}  // namespace

/// Opens a project as the main window does, for a plan area of a usual window size.
bool OpenProject(const fs::path& file, app::AppState& state, project::ProjectState& project,
                 platform::Ui& ui) {
  app::SetDefaultSeriesLists(state);
  state.projectFileName = file.string();
  return project::OpenQELFile(project, state, file, ui, kPlanWidth, kPlanHeight);
}

const std::vector<Command>& CommandTable() {
  static const std::vector<Command> table = {
      {StartupCheckHelp(), StartupCheck},
      {InfoHelp(), Info},
      {CasesHelp(), Cases},
      {RunHelp(), Run},
      {CompareHelp(), Compare},
      {ExploreHelp(), Explore},
      {PricesCheckHelp(), PricesCheck},
      {PricesUpdateHelp(), PricesUpdate},
      {TablesGenerateHelp(), TablesGenerate},
      {BeamCalcHelp(), BeamCalc},
      {HallHelp(), Hall},
      {ExportHelp(), Export},
  };
  return table;
}

std::vector<CommandHelp> CommandHelps() {
  std::vector<CommandHelp> helps;
  for (const Command& command : CommandTable()) helps.push_back(command.help);
  return helps;
}

namespace {

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

/// The number of words of a command's name ("prices check": 2) when `args` start with them,
/// else 0.
std::size_t MatchedWords(const std::string& name, const std::vector<std::string>& args) {
  std::istringstream words(name);
  std::string word;
  std::size_t n = 0;
  while (words >> word) {
    if (n >= args.size() || args[n] != word) return 0;
    ++n;
  }
  return n;
}

void PrintUsageLines(std::ostream& out) {
  out << "usage: qel-cli COMMAND [ARGUMENTS]\n"
         "       qel-cli COMMAND --help\n"
         "       qel-cli --help | --version\n";
}

/// What is wrong with a command line no command takes.
std::string UnknownCommand(const std::vector<std::string>& args) {
  if (args.empty()) return "no command given";
  if (args[0].starts_with("-")) return "unknown option '" + args[0] + "'";
  std::string group;
  for (const Command& command : CommandTable()) {
    if (command.help.name.starts_with(args[0] + " "))
      group += (group.empty() ? "" : ", ") + command.help.name;
  }
  if (!group.empty()) {
    return (args.size() > 1 ? "unknown command '" + args[0] + " " + args[1] + "'"
                            : "'" + args[0] + "' needs a command") +
           "; one of: " + group;
  }
  return "unknown command '" + args[0] + "'";
}

int Usage(const std::vector<std::string>& args) {
  std::cerr << "qel-cli: " << UnknownCommand(args) << '\n';
  PrintUsageLines(std::cerr);
  std::cerr << "commands:";
  for (const Command& command : CommandTable()) std::cerr << ' ' << command.help.name << ',';
  std::cerr << "\nTry 'qel-cli --help' for more information.\n";
  return 2;
}

void PrintHelp() {
  PrintUsageLines(std::cout);
  std::cout << "\nPre-design and cost estimation of steel-framed buildings without a window:\n"
               "runs projects made with qel, writes the reports, checks and updates price\n"
               "lists and makes the installed tables.\n\ncommands:\n";
  PrintCommandList(std::cout, CommandHelps());
  std::cout << "\n'qel-cli COMMAND --help' describes a command, its options and exit status.\n"
               "An output file (OUT.json, OUT.csv, OUT.html) may be - for the standard output,\n"
               "or a FIFO or a device, written as it is; a symbolic link is never written\n"
               "through.\n"
               "Options may come before, between or after the other arguments, as\n"
               "--option VALUE or --option=VALUE, shortened to any prefix that names one\n"
               "option; -- ends the options.\n"
               "\nexit status:\n"
               "  0  the command did its work\n"
               "  1  nothing to report: no solved case, a failed check\n"
               "  2  usage error (unknown command or option, missing argument), or a file\n"
               "     (the standard output too) that cannot be read or written\n";
}

}  // namespace

namespace {

int Dispatch(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "qel-cli " << app::VersionText() << '\n';
    return 0;
  }
  if (args.size() == 1 && IsHelp(args[0])) {
    PrintHelp();
    return 0;
  }
  for (const Command& command : CommandTable()) {
    const std::size_t words = MatchedWords(command.help.name, args);
    if (words == 0) continue;
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(words),
                                        args.end());
    for (const std::string& arg : rest) {
      if (IsHelp(arg)) {
        PrintCommandHelp(std::cout, command.help);
        return 0;
      }
    }
    std::string problem;
    const std::optional<std::vector<std::string>> normal =
        NormaliseArgs(command.help, rest, problem);
    if (!normal) return CommandUsage(command.help, problem);
    return command.run(*normal);
  }
  // "qel-cli prices --help": the help of every command of the group.
  bool group = false;
  for (const Command& command : CommandTable()) {
    if (args.size() == 2 && IsHelp(args[1]) && command.help.name.starts_with(args[0] + " ")) {
      if (group) std::cout << '\n';
      PrintCommandHelp(std::cout, command.help);
      group = true;
    }
  }
  return group ? 0 : Usage(args);
}

}  // namespace

int Main(int argc, char** argv) {
  const int status = Dispatch(argc, argv);
  // What went to the standard output counts only if it arrived: a full disk or a closed
  // pipe is a failure of the command, not a success with nothing shown.
  std::cout.flush();
  errno = 0;
  const bool flushed = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!flushed) {
    const int error = errno;
    std::cerr << "qel-cli: the standard output cannot be written"
              << (error != 0 ? ": " + std::generic_category().message(error) : std::string())
              << '\n';
    return status == 0 ? 2 : status;
  }
  return status;
}

}  // namespace qel::cli
