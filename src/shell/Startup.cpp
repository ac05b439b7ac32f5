// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Startup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <system_error>

#include "app/ConfigFile.h"
#include "app/DesignBasisSetting.h"
#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "platform/WordProcessor.h"
#include "prices/PriceCheck.h"

namespace qel::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkingPriceList = "prices.prc";
constexpr const char* kWorkingListTitle = "QEL prices.ReadFilePrices";

std::vector<fs::path> UserFolders(const AppPaths& paths) {
  return {paths.userRoot, paths.userTemp, paths.userDb, paths.userDbNew};
}

/// A name beside the working list that holds nothing yet: "prices.prc.damaged", then
/// "prices.prc.damaged-2" and so on.
fs::path FreeDamagedPath(const fs::path& userDb) {
  const std::string base = std::string(kWorkingPriceList) + ".damaged";
  fs::path candidate = userDb / base;
  for (int n = 2; n < 1000; ++n) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    candidate = userDb / (base + "-" + std::to_string(n));
  }
  return candidate;
}

}  // namespace

bool LoadWorkingPriceList(AppState& state, const AppPaths& paths, prices::PriceList& priceList,
                          platform::Ui& ui) {
  const fs::path working = paths.userDb / kWorkingPriceList;
  std::string reason;
  if (std::optional<prices::PriceList> read = prices::CheckedPriceList(state, working, reason)) {
    priceList = std::move(*read);
    return true;
  }
  const fs::path installed = paths.installDb / kWorkingPriceList;
  std::string installedReason;
  std::optional<prices::PriceList> fallback =
      prices::CheckedPriceList(state, installed, installedReason);
  const std::string refused =
      Translate(state, "No run can be priced until a usable price list is loaded (Prices menu).");
  if (!fallback) {
    ui.Message(reason + "\n" + refused, kWorkingListTitle, platform::Icon::Error,
               platform::Buttons::Ok);
    return false;
  }
  const platform::Answer answer =
      ui.Message(reason + "\n" +
                     Translate(state,
                               "Replace it with the installed default price list? The list that "
                               "cannot be used is kept beside it as") +
                     " " + kWorkingPriceList + ".damaged.",
                 kWorkingListTitle, platform::Icon::Error, platform::Buttons::YesNo);
  if (answer != platform::Answer::Yes) {
    ui.Message(refused, kWorkingListTitle, platform::Icon::Warning, platform::Buttons::Ok);
    return false;
  }
  std::string content;
  std::string errorText;
  std::error_code ec;
  bool done = base::ReadWholeFile(installed, content, errorText);
  if (done && fs::exists(fs::symlink_status(working, ec))) {
    // Kept as it was: whatever it holds, it is the user's.
    fs::rename(working, FreeDamagedPath(paths.userDb), ec);
    if (ec) errorText = ec.message();
    done = !ec;
  }
  if (done) done = base::WriteFileAtomically(working, content, errorText);
  if (!done) {
    ui.Message(Translate(state, "The installed default price list cannot be copied to") + " " +
                   working.string() + ": " + errorText + "\n" + refused,
               kWorkingListTitle, platform::Icon::Error, platform::Buttons::Ok);
    return false;
  }
  return prices::LoadPriceList(state, priceList, working, ui);
}

std::string BuildReleaseLabel(AppState& state) {
  return " " + Translate(state, "June") + " 2012";
}

std::string StatusVersionText(AppState& state) {
  return " " + Translate(state, "ver.") + " " + VersionText();
}

void SetDefaultSeriesLists(AppState& state) {
  state.seriesLists = {
      SeriesList{"I", "A", "B", "M"},
      SeriesList{"I", "A", "B", "M"},
      SeriesList{"I", "A", "B", "M"},
      SeriesList{"A", "B", "I"},
      SeriesList{"A", "B", "I"},
      SeriesList{"I_I", "A_A", "IA_IA", "B_B", "M_M", "JK_JK"},
      SeriesList{"I_I", "A_A", "-", "B_B", "M_M", "JK_JK"},
      SeriesList{"I_A", "I_B", "A_B"},
  };
}

bool CreateAppsDirs(const AppState& state, const AppPaths& paths, platform::Ui& ui,
                    const fs::path& profile, StartupReport* report) {
  auto fail = [&](const std::error_code& ec) {
    ui.Message("The QEL directories cannot be created. QEL have to create directories in " +
                   profile.string() + " directory. Please check your file/direcotry permission. " +
                   ec.message() + " (error code: " + std::to_string(ec.value()) + ")",
               "QEL Kernel_sys.CreateAppsDirs", platform::Icon::Error);
    return false;
  };

  std::vector<fs::path> unsafe;
  for (const fs::path& folder : UserFolders(paths)) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder, ec))) {
      if (base::OthersCanWrite(folder)) unsafe.push_back(folder);
      continue;
    }
    // The user's projects, price lists and pages are theirs alone, whatever the umask:
    // created 0700 at once, never open to others for a moment.
    if (::mkdir(folder.c_str(), 0700) == 0) {
      if (report != nullptr) report->createdFolders.push_back(folder);
    } else if (errno != EEXIST) {
      return fail(std::error_code(errno, std::generic_category()));
    }
  }
  if (!unsafe.empty()) {
    std::string list;
    for (const fs::path& folder : unsafe) list += "\n" + folder.string();
    ui.Message(
        "These QEL folders can be written by other users of this computer, who could "
        "put price lists and links there:" +
            list + "\nNothing is written into them until only you can write them (chmod go-w).",
        "QEL Kernel_sys.CreateAppsDirs", platform::Icon::Warning);
    if (report != nullptr) report->unsafeFolders = unsafe;
  }

  // A failed copy (for instance a list missing from the installation) is not an error:
  // the user can load or download a list later. A link in the list's place, even one
  // leading nowhere, is not a missing list: nothing is copied through it.
  auto copyIfMissing = [&](const std::string& name) {
    std::error_code ec;
    const fs::path target = paths.userDb / name;
    if (fs::exists(fs::symlink_status(target, ec))) return;
    if (base::OthersCanWrite(paths.userDb)) return;
    std::string content;
    std::string errorText;
    if (base::ReadWholeFile(paths.installDb / name, content, errorText) &&
        base::WriteFileAtomically(target, content, errorText) && report != nullptr) {
      report->copiedFiles.push_back(target);
    }
  };
  copyIfMissing(kWorkingPriceList);
  for (const CountryPriceRow& row : state.countryPriceLists) copyIfMissing(row[0]);
  return true;
}

void ClearAttributes(const AppState& state, const AppPaths& paths) {
  std::vector<fs::path> targets = UserFolders(paths);
  targets.push_back(paths.userDb / kWorkingPriceList);
  for (const CountryPriceRow& row : state.countryPriceLists)
    targets.push_back(paths.userDb / row[0]);

  for (const fs::path& target : targets) {
    std::error_code ec;
    // A link is left alone: its target's permissions are not the program's to change.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (ec) {
      if (fs::status_known(status) && status.type() == fs::file_type::not_found) continue;
      return;
    }
    if (fs::is_symlink(status)) continue;
    fs::perms wanted = fs::perms::owner_read | fs::perms::owner_write;
    if (fs::is_directory(status)) wanted |= fs::perms::owner_exec;
    fs::permissions(target, wanted, fs::perm_options::add, ec);
    if (ec) return;
  }
}

void DetectWord(AppState& state) {
  state.wordAvailable = platform::FindWordProcessor().has_value();
}

void SetConstants(AppState& state) {
  state.pi = 4.0 * std::atan(1.0);
  const std::vector<std::string>& names = prices::CountryPriceListNames();
  for (std::size_t i = 0; i < state.countryPriceLists.size(); ++i) {
    state.countryPriceLists[i][0] = names[i];
  }
  state.soilStress = {0.5f, 0.6f, 0.35f};
  state.partialFactors = kRecommendedFactors;
  state.devOptions.profileSelectionProcedure = 3;
  state.devOptions.concreteFormula = 4;
  state.devOptions.localeDevMode = false;
  state.devOptions.sboMode = false;
  state.devOptions.devModeActive = false;
  SetDefaultSeriesLists(state);
}

void Initialise(AppState& state, AppPaths& paths, prices::PriceList& priceList, platform::Ui& ui,
                const fs::path& profile, StartupReport* report) {
  paths.userRoot = profile / "QEL";
  paths.userTemp = paths.userRoot / "tmp";
  paths.userDb = paths.userRoot / "db";
  paths.userDbNew = paths.userRoot / "db-new";

  SetConstants(state);
  CreateAppsDirs(state, paths, ui, profile, report);
  ClearAttributes(state, paths);
  // Saves cut short by a crash or a kill leave their temporary files behind.
  for (const fs::path& folder : UserFolders(paths)) base::RemoveStaleTemporaries(folder);

  LoadWorkingPriceList(state, paths, priceList, ui);

  paths.gettingStartedPdf =
      paths.installFolder / ("Getting_Started-" + std::to_string(state.languageIndex) + ".pdf");
  paths.technicalNotesPdf = paths.installFolder / "technotes-1.pdf";

  paths.configFile = paths.userRoot / "qel.rcf";
  SetDefaultToolPaths(state);
  ReadConfigFile(state, paths, ui);
  std::string basisError;
  if (!ReadDesignBasisSetting(state, DesignBasisPath(paths.userRoot), basisError)) {
    ui.Message("The design basis setting cannot be used (" + basisError +
                   "). The partial factors recommended by EN 1993-1-1 are used.",
               "QEL", platform::Icon::Error);
  }

  DetectWord(state);
}

}  // namespace qel::app
