#include "cli/Commands.h"

#include "cli/BeamCalcCli.h"
#include "cli/PricesCli.h"
#include "cli/RunCli.h"
#include "cli/TablesCli.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/Startup.h"
#include "floor/DesignCases.h"
#include "layout/Layout.h"
#include "platform/Ui.h"
#include "project/ProjectFile.h"

namespace qel::cli {

namespace fs = std::filesystem;

namespace {

// The plan area of the main window at its usual size; positions on the plan follow it.
constexpr float kPlanWidth = 1100;
constexpr float kPlanHeight = 600;

constexpr const char* kUsage =
    "usage: qel-cli --version\n"
    "       qel-cli startup-check [--profile DIR]\n"
    "       qel-cli info PROJECT.qel [--save OUT.qel]\n"
    "       qel-cli cases PROJECT.qel\n"
    "       qel-cli run PROJECT.qel [--prices FILE.prc] [--language en|fr|nl|pl]\n"
    "                               [--json OUT.json] [--report OUT.html]\n"
    "                               [--detailed N --detailed-report OUT.html]\n"
    "       qel-cli prices check FILE.prc\n"
    "       qel-cli prices update [--host HOST] [--take NAME...]\n"
    "       qel-cli tables generate [--catalogue DIR] OUTDIR\n"
    "       qel-cli beamcalc INPUT OUT.html [--json OUT.json] [--prices FILE.prc]\n"
    "                                       [--language en|fr|nl|pl]\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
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
      return Usage();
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
  app::AppPaths paths = app::AppPaths::ForInstallFolder(app::ExecutableFolder());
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
  if (args.empty()) return Usage();
  fs::path save;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--save" && i + 1 < args.size()) {
      save = args[++i];
    } else {
      return Usage();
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
  if (args.size() != 1) return Usage();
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

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--version" && args.empty()) {
    std::cout << "qel-cli " << app::VersionText() << '\n';
    return 0;
  }
  if (command == "startup-check") return StartupCheck(args);
  if (command == "info") return Info(args);
  if (command == "cases") return Cases(args);
  if (command == "run") return Run(args);
  if (command == "beamcalc") return BeamCalc(args);
  if (command == "prices" && !args.empty()) {
    const std::string sub = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (sub == "check") return PricesCheck(rest);
    if (sub == "update") return PricesUpdate(rest);
  }
  if (command == "tables" && !args.empty() && args.front() == "generate") {
    return TablesGenerate(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  return Usage();
}

}  // namespace qel::cli
