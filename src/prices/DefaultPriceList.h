// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default price list "prices.prc" in the user's db folder, the one start-up reads,
// and the window that loads one of the installed country lists ("Select price list").
//
// Making a file the default keeps the list it replaces as a dated backup beside it,
// "prices.prc.mm-dd-yyyy"; a second change on the same day replaces that day's backup,
// so there is at most one backup per day. Both files are written through a temporary
// file and a rename: whatever fails, "prices.prc" is either the old list or the new one.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"

namespace qel::prices {

inline constexpr const char* kDefaultPriceListName = "prices.prc";

/// Installed country price lists, in the order of the country table.
const std::vector<std::string>& CountryPriceListNames();

/// A day of the calendar, as the local clock gives it.
struct CalendarDate {
  int year = 0;
  int month = 0;  ///< 1 to 12
  int day = 0;    ///< 1 to 31
};

/// Today by the local clock.
CalendarDate Today();

/// userDb / "prices.prc.mm-dd-yyyy" ("prices.prc.03-15-2012"), whatever the locale.
std::filesystem::path DefaultListBackupPath(const std::filesystem::path& userDb, CalendarDate date);

/// The name the next backup of `date` takes: DefaultListBackupPath while that is free,
/// else the first free one of "prices.prc.mm-dd-yyyy-2", "-3", ... A backup is never
/// written over.
std::filesystem::path FreeDefaultListBackupPath(const std::filesystem::path& userDb,
                                                CalendarDate date);

/// Makes `content` the default list userDb / "prices.prc". An existing default is first
/// kept as a backup of `today` under FreeDefaultListBackupPath, so every default replaced
/// stays (the one the day started with under the plain dated name); without an existing
/// default nothing is backed up. On a failure (a file cannot be read or written) shows
/// "<what failed> - file: <path>" titled "QEL prices.SetDefaultPriceList" with an error
/// icon and returns false; "prices.prc" is then unchanged.
bool MakeDefaultPriceList(std::string_view content, const std::filesystem::path& userDb,
                          CalendarDate today, platform::Ui& ui);

/// MakeDefaultPriceList with a copy of the file `source`; a source that cannot be read is
/// reported the same way and changes nothing.
bool SetDefaultPriceList(const std::filesystem::path& source, const std::filesystem::path& userDb,
                         CalendarDate today, platform::Ui& ui);

/// True when `path` names the default list userDb / "prices.prc" itself, however it is
/// spelled ("db/./prices.prc", through a link).
bool IsDefaultPriceList(const std::filesystem::path& path, const std::filesystem::path& userDb);

/// The logic of the window "Select price list": the installed country lists, the check
/// box "Set selected price list as default" (checked at first) and "OK", which is
/// disabled each time the window is activated and enabled by a click on an entry.
class PriceListSelection {
 public:
  /// The entries are the file names of the country table (column 1 of
  /// `state.countryPriceLists`), in order.
  /// A list that cannot be used is reported in the language of `state`.
  PriceListSelection(app::AppState& state, std::filesystem::path userDb, PriceList& list,
                     platform::Ui& ui);

  const std::vector<std::string>& Entries() const { return entries_; }
  /// The entry last clicked, -1 before any click.
  int Selected() const { return selected_; }
  bool OkEnabled() const { return okEnabled_; }

  void Activated() { okEnabled_ = false; }
  void ClickEntry(int index);

  bool setAsDefault = true;

  /// "OK": the selected country file is read and checked whole (LoadPriceList); then,
  /// when the box is checked, it is made the default, and the list read becomes the price
  /// list (FilePath is the country file). True when the window closes and the status bar
  /// is to be refreshed. False (the window stays open; the price list and "prices.prc"
  /// unchanged) when OK is disabled, the country file cannot be used or the default could
  /// not be set (each failure has been reported).
  bool Ok(CalendarDate today);

 private:
  app::AppState& state_;
  std::vector<std::string> entries_;
  std::filesystem::path userDb_;
  PriceList& list_;
  platform::Ui& ui_;
  int selected_ = -1;
  bool okEnabled_ = false;
};

}  // namespace qel::prices
