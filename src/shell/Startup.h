// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up of the program: the user's working folders and their default files, the
// constants and default lists, the configuration and the optional document format.

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"

namespace qel::app {

/// What CreateAppsDirs did, for the start-up self-check.
struct StartupReport {
  std::vector<std::filesystem::path> createdFolders;
  std::vector<std::filesystem::path> copiedFiles;
  /// User folders found writable by other users (reported, and written into by nothing).
  std::vector<std::filesystem::path> unsafeFolders;
};

/// " " + translated "June" + " 2012", shown after the version number.
std::string BuildReleaseLabel(AppState& state);

/// The version text of status panel 1: " ver. 1.8.2" with "ver." translated.
std::string StatusVersionText(AppState& state);

/// Restores the eight section-series lists to their defaults.
void SetDefaultSeriesLists(AppState& state);

/// The program's constants and defaults that start-up sets before anything is read: pi,
/// the country list names, the soil stresses, the recommended partial factors
/// (gamma_M0 = gamma_M1 = 1.0; the design basis setting may replace them), the development
/// options (procedure 3, concrete formula 3, every mode off) and the default series lists.
void SetConstants(AppState& state);

/// Sets the user folders of `paths` from the profile folder, creates them, copies the
/// default price lists, removes the temporary files of interrupted saves from them, sets
/// the constants, reads the working price list into `priceList` (LoadWorkingPriceList)
/// and reads the configuration. `paths` must already hold the install
/// folder members.
void Initialise(AppState& state, AppPaths& paths, prices::PriceList& priceList, platform::Ui& ui,
                const std::filesystem::path& profile, StartupReport* report = nullptr);

/// Reads and checks the working price list userDb / "prices.prc" into `priceList`. When it
/// cannot be used (unreadable, damaged or holding implausible prices) the user is told
/// why and that no run is priced until a usable list is loaded, and is offered the
/// installed default list: on Yes the unusable file is kept beside it as
/// "prices.prc.damaged" (or "prices.prc.damaged-2", ...) and the installed default
/// becomes the working list. Returns whether a usable list was loaded; otherwise
/// `priceList` is left as it was. The messages are in the language of `state`.
bool LoadWorkingPriceList(AppState& state, const AppPaths& paths, prices::PriceList& priceList,
                          platform::Ui& ui);

/// Creates the missing user folders and copies every missing default price list from
/// the install folder. Never replaces a file, and copies nothing in place of a link. A
/// user folder that other users may write is reported in a warning (its mode bits, not
/// who asks, so also as root): the price update and the copies write nothing into it
/// until it is writable by its owner only. Returns false after a reported error.
bool CreateAppsDirs(const AppState& state, const AppPaths& paths, platform::Ui& ui,
                    const std::filesystem::path& profile, StartupReport* report = nullptr);

/// Makes the user folders and the price lists in them readable and writable by the
/// user. Any error ends it silently.
void ClearAttributes(const AppState& state, const AppPaths& paths);

/// Sets `wordAvailable` from the presence of a document converter.
void DetectWord(AppState& state);

}  // namespace qel::app
