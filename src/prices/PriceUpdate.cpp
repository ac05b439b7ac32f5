// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/PriceUpdate.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "base/Fields.h"
#include "prices/PriceCheck.h"
#include "prices/PriceList.h"
#include "prices/PriceListFile.h"

namespace qel::prices {

namespace fs = std::filesystem;
namespace chr = std::chrono;

namespace {

constexpr int kErrTypeMismatch = 13;
constexpr const char* kUpdateTitle = "QEL frmPriceUpdate.Update";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsValidPort(std::string_view port) {
  if (!AllDigits(port) || port.size() > 5) return false;
  const int value = DigitsValue(port);
  return value >= 1 && value <= 65535;
}

bool IsCountryList(std::string_view fileName) {
  const std::vector<std::string>& names = prices::CountryPriceListNames();
  return std::find(names.begin(), names.end(), fileName) != names.end();
}

/// The change date in the first two fields of a list; 0 or the error number.
int ReadHeaderDate(const fs::path& path, chr::year_month_day& date) {
  std::string errorText;
  std::optional<base::FieldReader> reader = base::FieldReader::FromFile(path, errorText);
  if (!reader) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return app::kErrFileNotFound;
    if (fs::is_directory(path, ec)) return app::kErrPathFileAccess;
    return app::kErrPermissionDenied;
  }
  std::string host;
  std::string changeDate;
  if (!reader->ReadText(host) || !reader->ReadText(changeDate)) return reader->ErrorNumber();
  const std::optional<chr::year_month_day> parsed = ParseChangeDate(changeDate);
  if (!parsed) return kErrTypeMismatch;
  date = *parsed;
  return 0;
}

/// Reads a downloaded list completely, as loading it later would, and checks it for
/// sense (plausible prices, a change date not after tomorrow). Its change date, or empty
/// with `reason` and `why` saying what is wrong.
/// `dated` is the list's change date whenever it reads as a date, the future included.
std::optional<chr::year_month_day> CheckDownloadedList(const fs::path& path, CalendarDate today,
                                                       std::string& reason, Unavailability& why,
                                                       std::optional<chr::year_month_day>& dated) {
  const std::optional<PriceList> list = CheckedPriceList(path, reason);
  if (!list) {
    why = Unavailability::Damaged;
    return std::nullopt;
  }
  dated = ParseChangeDate(list->ChangeDate);
  if (std::string problem = ChangeDateProblem(list->ChangeDate, today); !problem.empty()) {
    reason = std::move(problem);
    why = Unavailability::Future;
    return std::nullopt;
  }
  return dated;
}

/// Downloads one country list into `target` and checks it; its change date, or empty
/// with `reason` and `why` saying why the row is unavailable.
std::optional<chr::year_month_day> FetchList(const std::string& host, const std::string& fileName,
                                             const fs::path& target, platform::HttpClient& http,
                                             CalendarDate today, std::string& reason,
                                             Unavailability& why,
                                             std::optional<chr::year_month_day>& dated) {
  why = Unavailability::NoHost;
  if (host.empty()) {
    reason = "no update host is set";
    return std::nullopt;
  }
  if (!IsCountryList(fileName)) {
    why = Unavailability::Refused;
    reason = "\"" + fileName + "\" is not a country price list";
    return std::nullopt;
  }
  const std::optional<std::string> url = UpdateUrl(host, fileName);
  if (!url) {
    reason = "the update host is not a host name or address (with an optional :port)";
    return std::nullopt;
  }
  const platform::DownloadResult download = http.Download(*url, target);
  if (!download) {
    reason = download.reason;
    if (download.status >= 200 && download.status < 300) {
      why = Unavailability::NotStored;
    } else if (download.status == 0) {
      why = Unavailability::Unreachable;
    } else if (download.status == 404 || download.status == 410) {
      why = Unavailability::NotFound;
    } else {
      why = Unavailability::Refused;
    }
    return std::nullopt;
  }
  return CheckDownloadedList(target, today, reason, why, dated);
}

/// The update host on line 1 of the list at `path`; empty when it cannot be read.
std::optional<std::string> HostOfList(const fs::path& path) {
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() != fs::file_type::regular) return std::nullopt;
  std::string errorText;
  std::optional<base::FieldReader> reader = base::FieldReader::FromFile(path, errorText);
  std::string host;
  if (!reader || !reader->ReadText(host)) return std::nullopt;
  return host;
}

/// Backs up and replaces one installed list; empty on success, else why it was kept.
std::string ReplaceList(app::AppState& state, const app::AppPaths& paths,
                        const std::string& fileName, CalendarDate today, fs::path& backupWritten) {
  if (!IsCountryList(fileName)) return "\"" + fileName + "\" is not a country price list";
  const fs::path downloaded = paths.userTemp / fileName;
  const fs::path installed = paths.userDb / fileName;

  std::string detail;
  const std::string unusable = app::Translate(state, "The downloaded list cannot be used:") + " ";
  std::optional<PriceList> list = CheckedPriceList(state, downloaded, detail);
  if (!list) return unusable + detail;
  if (std::string problem = ChangeDateProblem(list->ChangeDate, today); !problem.empty()) {
    return unusable + problem;
  }
  const std::string cannotReplace =
      app::Translate(state, "The list in use cannot be replaced:") + " ";
  if (base::OthersCanWrite(paths.userDb)) {
    return cannotReplace + "the folder " + paths.userDb.string() +
           " can be written by other users of this computer";
  }

  std::error_code ec;
  const fs::file_status status = fs::symlink_status(installed, ec);
  if (fs::is_symlink(status)) {
    return cannotReplace + installed.string() +
           " is a symbolic link; the program does not write through links";
  }
  const bool present = fs::exists(status);

  // The server of later updates stays the one of the list replaced (or, when that names
  // none that can be read, the one the lists were fetched from): a list fetched over
  // plain HTTP must not choose where the next lists come from.
  std::optional<std::string> host = HostOfList(installed);
  if (!host && IsValidUpdateHost(state.listedUpdateHost)) host = state.listedUpdateHost;
  if (!host) return cannotReplace + "no update host to keep for it";
  list->UpdateHost = *host;
  const std::string content = PriceFileText(*list, ListNameForPath(installed));

  if (present) {
    std::string previous;
    if (!base::ReadWholeFile(installed, previous, detail)) {
      return app::Translate(state, "The list in use cannot be backed up:") + " " + detail;
    }
    // The first backup of the day is kept: a second update the same day must not
    // replace the only copy of the list the day started with.
    const fs::path backup = BackupPath(paths, fileName, today);
    if (fs::symlink_status(backup, ec).type() != fs::file_type::regular) {
      if (!base::WriteFileAtomically(backup, previous, detail)) {
        return app::Translate(state, "The backup cannot be written:") + " " + backup.string() +
               ": " + detail;
      }
      backupWritten = backup;
    }
  }
  if (!base::WriteFileAtomically(installed, content, detail)) return cannotReplace + detail;
  return {};
}

}  // namespace

const char* UnavailabilityText(Unavailability why) {
  switch (why) {
    case Unavailability::NoHost:
      return "no valid update host";
    case Unavailability::Unreachable:
      return "server unreachable";
    case Unavailability::NotFound:
      return "not found on the server";
    case Unavailability::Refused:
      return "refused by the server";
    case Unavailability::NotStored:
      return "cannot be stored";
    case Unavailability::Damaged:
      return "refused as damaged";
    case Unavailability::Future:
      return "refused as dated in the future";
    case Unavailability::None:
      break;
  }
  return "available";
}

std::optional<chr::year_month_day> ParseChangeDate(std::string_view text) {
  if (text.size() < 9) return std::nullopt;
  const std::string_view day = text.substr(0, 2);
  const std::string_view month = text.substr(3, 2);
  const std::string_view year = text.substr(text.size() - 4);
  if (!AllDigits(day) || !AllDigits(month) || !AllDigits(year)) return std::nullopt;
  const chr::year_month_day date{chr::year{DigitsValue(year)},
                                 chr::month{static_cast<unsigned>(DigitsValue(month))},
                                 chr::day{static_cast<unsigned>(DigitsValue(day))}};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string MonthDayYear(const chr::year_month_day& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return text;
}

int compareDates(const chr::year_month_day& first, const chr::year_month_day& second) {
  if (first.year() != second.year()) return first.year() > second.year() ? 1 : 2;
  if (first.month() != second.month()) return first.month() > second.month() ? 1 : 2;
  if (first.day() != second.day()) return first.day() > second.day() ? 1 : 2;
  return 0;
}

std::string CountryName(std::string_view fileName) {
  if (fileName.size() < 11) return {};
  return std::string(fileName.substr(7, fileName.size() - 11));
}

std::string CountryTitle(std::string_view fileName) {
  const std::string name = CountryName(fileName);
  if (name == "Nethelands") return "Netherlands";
  if (name == "UK") return "United Kingdom";
  return name;
}

std::string RowCaption(app::AppState& state, const ListingRow& row, const DateText& date) {
  const auto written = [&date](const std::optional<chr::year_month_day>& day) {
    return date ? date(*day) : MonthDayYear(*day);
  };
  const std::string country = app::Translate(state, row.country);
  if (row.availability == Availability::NotListed) return country;
  if (row.availability != Availability::Unavailable) {
    return country + "; " + app::Translate(state, "currently used") + ": " +
           (row.installed ? written(row.installed) : app::Translate(state, "cannot be read")) +
           " - " + app::Translate(state, "available") + ": " + written(row.available);
  }
  if (row.why == Unavailability::Future && row.available) {
    return country + "; " + app::Translate(state, "currently used") + ": " +
           (row.installed ? written(row.installed) : app::Translate(state, "cannot be read")) +
           " - " + app::Translate(state, "on the server") + ": " + written(row.available) + " (" +
           app::Translate(state, "dated in the future, it cannot be taken") + ")";
  }
  std::string why;
  switch (row.why) {
    case Unavailability::NoHost:
      why = app::Translate(state, "no valid update host");
      break;
    case Unavailability::Unreachable:
      why = app::Translate(state, "server unreachable");
      break;
    case Unavailability::NotFound:
      why = app::Translate(state, "not found on the server");
      break;
    case Unavailability::Refused:
      why = app::Translate(state, "refused by the server");
      break;
    case Unavailability::NotStored:
      why = app::Translate(state, "cannot be stored");
      break;
    case Unavailability::Damaged:
    case Unavailability::Future:
      why = app::Translate(state, "refused as damaged");
      break;
    case Unavailability::None:
      break;
  }
  return country + app::Translate(state, " prices data is unavailable!") +
         (why.empty() ? std::string() : " (" + why + ")");
}

bool IsValidUpdateHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    const std::string_view address = host.substr(1, close - 1);
    const bool addressChars = std::all_of(address.begin(), address.end(), [](char c) {
      return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    });
    if (!addressChars || address.find(':') == std::string_view::npos) return false;
    const std::string_view rest = host.substr(close + 1);
    return rest.empty() || (rest.front() == ':' && IsValidPort(rest.substr(1)));
  }
  std::string_view name = host;
  if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    if (!IsValidPort(host.substr(colon + 1))) return false;
    name = host.substr(0, colon);
  }
  if (name.empty() || name.size() > 253) return false;
  if (name.front() == '.' || name.front() == '-' || name.find("..") != std::string_view::npos) {
    return false;
  }
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return IsLetterOrDigit(c) || c == '-' || c == '_' || c == '.'; });
}

std::optional<std::string> UpdateUrl(std::string_view host, std::string_view fileName) {
  if (!IsValidUpdateHost(host) || !IsCountryList(fileName)) return std::nullopt;
  return "http://" + std::string(host) + "/" + std::string(fileName);
}

Listing CheckUpdatesAvilabilietes(app::AppState& state, const app::AppPaths& paths,
                                  const std::string& updateHost, platform::HttpClient& http,
                                  platform::Ui& ui, const RowListed& onRow,
                                  std::optional<CalendarDate> today) {
  const CalendarDate day = today ? *today : Today();
  state.listedUpdateHost = updateHost;
  // One deadline for the nine downloads together.
  http.SetDeadline(std::chrono::steady_clock::now() + kListingTimeLimit);
  struct ClearDeadline {
    platform::HttpClient& client;
    ~ClearDeadline() { client.SetDeadline(std::nullopt); }
  } clearDeadline{http};
  Listing listing;
  for (int i = 0; i < app::kCountryCount; ++i) {
    app::CountryPriceRow& row = state.countryPriceLists[static_cast<std::size_t>(i)];
    ListingRow& listed = listing.rows[static_cast<std::size_t>(i)];
    const std::string& fileName = row[0];
    const fs::path downloaded = paths.userTemp / fileName;
    std::error_code ignored;
    if (IsCountryList(fileName)) fs::remove(downloaded, ignored);
    row[1] = CountryTitle(fileName);
    listed.country = row[1];

    std::string reason;
    Unavailability why = Unavailability::None;
    const std::optional<chr::year_month_day> available =
        FetchList(updateHost, fileName, downloaded, http, day, reason, why, listed.available);
    chr::year_month_day current;
    const int unreadable = available || why == Unavailability::Future
                               ? ReadHeaderDate(paths.userDb / fileName, current)
                               : -1;
    if (unreadable == 0) listed.installed = current;
    if (!available) {
      listed.availability = Availability::Unavailable;
      listed.why = why;
      listed.reason = reason;
      if (row[4] == "Y") row[4] = "N";
    } else {
      row[3] = MonthDayYear(*available);
      if (unreadable != 0) {
        // Only this row is concerned: the server's list can take the place of the one
        // that cannot be read, and the other rows go on.
        row[2].clear();
        listed.availability = Availability::Newer;
        listed.reason = app::Translate(state, "the list in use cannot be read") +
                        " (error code: " + std::to_string(unreadable) + ")";
      } else {
        row[2] = MonthDayYear(current);
        switch (compareDates(current, *available)) {
          case 2:
            listed.availability = Availability::Newer;
            break;
          case 0:
            listed.availability = Availability::Same;
            break;
          default:
            listed.availability = Availability::Older;
            break;
        }
      }
    }
    if (onRow && !onRow(i, listed)) return listing;
    ui.ProcessPendingEvents();
  }
  listing.complete = true;
  return listing;
}

bool SetTicks(app::AppState& state, const std::array<bool, app::kCountryCount>& ticked) {
  bool any = false;
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    state.countryPriceLists[i][4] = ticked[i] ? "Y" : "N";
    any = any || ticked[i];
  }
  return any;
}

fs::path BackupPath(const app::AppPaths& paths, const std::string& fileName, CalendarDate day) {
  const chr::year_month_day date{chr::year{day.year}, chr::month{static_cast<unsigned>(day.month)},
                                 chr::day{static_cast<unsigned>(day.day)}};
  return paths.userDb / (fileName + "." + MonthDayYear(date));
}

bool UpdateResult::AnyReplaced() const {
  return std::any_of(rows.begin(), rows.end(), [](const RowUpdate& r) { return r.replaced; });
}

bool UpdateResult::AllReplaced() const {
  return std::all_of(rows.begin(), rows.end(), [](const RowUpdate& r) { return r.replaced; });
}

UpdateResult UpdateTickedLists(app::AppState& state, const app::AppPaths& paths, platform::Ui& ui,
                               CalendarDate today) {
  ui.ProcessPendingEvents();
  UpdateResult result;
  for (int i = 0; i < app::kCountryCount; ++i) {
    const app::CountryPriceRow& row = state.countryPriceLists[static_cast<std::size_t>(i)];
    if (row[4] != "Y") continue;
    RowUpdate update;
    update.row = i;
    update.reason = ReplaceList(state, paths, row[0], today, update.backup);
    update.replaced = update.reason.empty();
    result.rows.push_back(std::move(update));
    ui.ProcessPendingEvents();
  }

  if (result.AllReplaced()) {
    ui.Message(app::Translate(state, "The price databases have been updated successfully"),
               app::kAppTitle, platform::Icon::None, platform::Buttons::Ok);
    return result;
  }
  std::string text = app::Translate(
      state, "These price lists have not been updated; the lists in use have been kept:");
  for (const RowUpdate& update : result.rows) {
    if (update.replaced) continue;
    const std::string& fileName = state.countryPriceLists[static_cast<std::size_t>(update.row)][0];
    text += "\n" + app::Translate(state, CountryTitle(fileName)) + ": " + update.reason;
  }
  if (result.AnyReplaced()) {
    text += "\n" + app::Translate(state, "The other selected price lists have been updated.");
  }
  ui.Message(text, kUpdateTitle, platform::Icon::Error, platform::Buttons::Ok);
  return result;
}

}  // namespace qel::prices
