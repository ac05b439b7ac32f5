// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Refreshing the nine installed country price lists from the update web server.
//
// The server is any plain web server: its host is line 1 of the price list in memory
// and each country list lies at "/" + its file name. The listing downloads every list
// into the user's temporary folder and compares its change date with the installed
// list's; the update replaces the lists the user ticked, keeping a dated backup of
// each. The price list in memory is never changed here.
//
// Where this goes beyond the old behaviour, to protect the installed lists:
//  - The update host must be a host name or address, optionally with ":port"; a text
//    with "/", "@", blanks, a scheme or any other character is refused and every row
//    becomes unavailable without a connection. File names come only from the fixed
//    country table, so nothing outside the two user folders is ever written.
//  - A downloaded list is read completely (all 86 items), checked for sense (every
//    item within its plausible range, prices/PriceCheck.h, and a change date not later
//    than tomorrow) during the listing; a list that fails makes only its own row
//    unavailable, with the reason, and the listing goes on. It is checked again right
//    before it replaces an installed list, so a file spoilt or removed in between is
//    refused.
//  - The installed list is never moved away: the backup is written as a copy, then
//    the downloaded list replaces the installed one by an atomic rename. A failure at
//    any step leaves the installed list as it was, and the user is told which lists
//    were not updated and why. A missing installed list is simply installed (there is
//    nothing to back up).
//  - The first backup of a list each day is kept: a second update of the same list on
//    the same day writes no backup, so the list the day started with survives.
//  - The success message is shown only when every ticked list was replaced; otherwise
//    one error message lists the lists that were kept and why.
//  - A row that becomes unavailable loses its tick: it has nothing to take over.
//  - Each row stands alone: an installed list that cannot be read (missing, a folder,
//    too few fields, a change date that is not a date) is shown as "cannot be read",
//    with the reason and the error number, and marked newer so the update can repair
//    it; the other rows are listed as usual.

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/HttpClient.h"
#include "platform/Ui.h"
#include "prices/DefaultPriceList.h"

namespace qel::prices {

/// Reads a change date by position: characters 1-2 the day, 4-5 the month, the last
/// four the year ("05.03.2012"). Empty when those are not digits or not a calendar date.
std::optional<std::chrono::year_month_day> ParseChangeDate(std::string_view text);

/// "mm-dd-yyyy", whatever the user's locale.
std::string MonthDayYear(const std::chrono::year_month_day& date);

/// 1 if `first` is later than `second`, 2 if it is earlier, 0 if they are equal.
int compareDates(const std::chrono::year_month_day& first,
                 const std::chrono::year_month_day& second);

/// The country of a list's file name: "prices-France.prc" gives "France".
std::string CountryName(std::string_view fileName);

/// The country's own name, in English, for a list's file name: "prices-Nethelands.prc"
/// (the file names keep their old spelling) gives "Netherlands". A name outside the
/// country table gives CountryName.
std::string CountryTitle(std::string_view fileName);

/// True for "name", "name:port", "[v6-address]" and "[v6-address]:port", where a name is
/// letters, digits, '-', '_' and '.' and a port is 1 to 65535.
bool IsValidUpdateHost(std::string_view host);

/// "http://" + host + "/" + fileName; empty unless the host is valid and the file name
/// is one of the country lists.
std::optional<std::string> UpdateUrl(std::string_view host, std::string_view fileName);

enum class Availability {
  NotListed,    ///< not reached: the listing ended or was stopped before this row
  Unavailable,  ///< no usable list on the server (see `reason`)
  Newer,        ///< the server's list is newer than the installed one
  Same,         ///< same change date
  Older,        ///< the installed list is newer
};

/// Why a row is unavailable.
enum class Unavailability {
  None,         ///< the row is not unavailable
  NoHost,       ///< no valid update host: nothing was asked
  Unreachable,  ///< no answer from the server (no network, no server, timed out)
  NotFound,     ///< the server answered that it has no such list (HTTP 404 or 410)
  Refused,      ///< the server answered with another failure (HTTP 403, 500, a redirect)
  NotStored,    ///< the list came but cannot be stored in the user's temporary folder
  Damaged,      ///< the list came but does not read or holds implausible values
  Future,       ///< the list came but is dated later than tomorrow
};

/// "unreachable", "not found on the server", "refused as damaged", ...
const char* UnavailabilityText(Unavailability why);

struct ListingRow {
  Availability availability = Availability::NotListed;
  Unavailability why = Unavailability::None;
  std::string country;  ///< CountryTitle of the row's list
  std::string reason;   ///< why the row is unavailable, in full; empty otherwise
  /// The change date of the installed list; empty when it cannot be read or was not read.
  std::optional<std::chrono::year_month_day> installed;
  /// The change date of the server's list; also set for a list dated in the future.
  std::optional<std::chrono::year_month_day> available;
};

/// How a window writes a date (the user's locale); MonthDayYear where none is given.
using DateText = std::function<std::string(const std::chrono::year_month_day&)>;

/// The text of a row's check box in the language of `state`, saying in the row itself
/// why a list cannot be taken:
///   "Belgium; currently used: 03-15-2012 - available: 04-02-2012"
///   "Spain; currently used: 03-15-2012 - on the server: 12-31-2031 (dated in the future,
///    it cannot be taken)"
///   "Luxembourg prices data is unavailable! (not found on the server)"
std::string RowCaption(app::AppState& state, const ListingRow& row, const DateText& date = {});

struct Listing {
  std::array<ListingRow, app::kCountryCount> rows;
  bool complete = false;  ///< false when a failure or the caller ended it early
};

/// Called after each row is listed (row 0 to 8); returning false stops the listing.
using RowListed = std::function<bool(int row, const ListingRow& listed)>;

/// The time the whole listing may take: a server that accepts connections and never
/// answers holds it up this long at most, not once per list.
inline constexpr std::chrono::seconds kListingTimeLimit{30};

/// Downloads every country list from `updateHost` into the user's temporary folder and
/// compares it with the installed one. Fills columns 2 to 4 of the country table (2 for
/// every row reached; 3 and 4 for rows with a list on the server, 3 empty when the
/// installed list cannot be read) and never ticks a row. Lets pending window events be
/// processed after each row. `today` (Today() when not given) bounds the change dates.
/// Every download ends by one deadline, kListingTimeLimit after the listing starts.
Listing CheckUpdatesAvilabilietes(app::AppState& state, const app::AppPaths& paths,
                                  const std::string& updateHost, platform::HttpClient& http,
                                  platform::Ui& ui, const RowListed& onRow = {},
                                  std::optional<CalendarDate> today = std::nullopt);

/// A click on a check box: column 5 of every row becomes "Y" or "N". Returns whether
/// "Update" is enabled (at least one box ticked).
bool SetTicks(app::AppState& state, const std::array<bool, app::kCountryCount>& ticked);

/// userDb / (file name + "." + mm-dd-yyyy of `day`), whatever the locale.
std::filesystem::path BackupPath(const app::AppPaths& paths, const std::string& fileName,
                                 CalendarDate day);

struct RowUpdate {
  int row = 0;
  bool replaced = false;
  std::filesystem::path backup;  ///< the backup written; empty when there was none
  std::string reason;            ///< why the row was not replaced
};

struct UpdateResult {
  std::vector<RowUpdate> rows;  ///< one per ticked row, in table order

  bool AnyReplaced() const;
  bool AllReplaced() const;
};

/// "Update": for every row whose column 5 is "Y", the installed list is copied to
/// BackupPath(..., today) unless that backup already exists, and then replaced by its
/// downloaded list. Then the user is told the outcome: "The price databases have been
/// updated successfully" (title "QEL") when every ticked list was replaced, otherwise an
/// error message (title "QEL frmPriceUpdate.Update") naming each list kept and why.
UpdateResult UpdateTickedLists(app::AppState& state, const app::AppPaths& paths, platform::Ui& ui,
                               CalendarDate today);

}  // namespace qel::prices
