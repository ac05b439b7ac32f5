// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/DefaultPriceList.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "base/AtomicFile.h"
#include "prices/PriceCheck.h"

namespace qel::prices {

const std::vector<std::string>& CountryPriceListNames() {
  static const std::vector<std::string> names = {
      "prices-Belgium.prc",    "prices-France.prc",     "prices-Germany.prc",
      "prices-Luxembourg.prc", "prices-Nethelands.prc", "prices-Poland.prc",
      "prices-Portugal.prc",   "prices-Spain.prc",      "prices-UK.prc"};
  return names;
}

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetDefaultTitle = "QEL prices.SetDefaultPriceList";

bool ReportFailure(const std::string& errorText, const fs::path& path, platform::Ui& ui) {
  ui.Message(errorText + " - file: " + path.string(), kSetDefaultTitle, platform::Icon::Error,
             platform::Buttons::Ok);
  return false;
}

}  // namespace

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

fs::path DefaultListBackupPath(const fs::path& userDb, CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return userDb / (std::string(kDefaultPriceListName) + "." + text);
}

fs::path FreeDefaultListBackupPath(const fs::path& userDb, CalendarDate date) {
  const fs::path first = DefaultListBackupPath(userDb, date);
  std::error_code ec;
  fs::path candidate = first;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = first;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

bool MakeDefaultPriceList(std::string_view content, const fs::path& userDb, CalendarDate today,
                          platform::Ui& ui) {
  std::string errorText;
  const fs::path target = userDb / kDefaultPriceListName;
  std::error_code ec;
  // A link in the default list's place is not the user's list: nothing is read through
  // it into a backup, nor written through it.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    return ReportFailure("it is a symbolic link; the program does not write through links", target,
                         ui);
  }
  if (fs::exists(target, ec)) {
    std::string previous;
    if (!base::ReadWholeFile(target, previous, errorText)) {
      return ReportFailure(errorText, target, ui);
    }
    const fs::path backup = FreeDefaultListBackupPath(userDb, today);
    if (!base::WriteFileAtomically(backup, previous, errorText)) {
      return ReportFailure(errorText, backup, ui);
    }
  }
  if (!base::WriteFileAtomically(target, content, errorText)) {
    return ReportFailure(errorText, target, ui);
  }
  return true;
}

bool SetDefaultPriceList(const fs::path& source, const fs::path& userDb, CalendarDate today,
                         platform::Ui& ui) {
  std::string errorText;
  std::string content;
  if (!base::ReadWholeFile(source, content, errorText)) {
    return ReportFailure(errorText, source, ui);
  }
  return MakeDefaultPriceList(content, userDb, today, ui);
}

bool IsDefaultPriceList(const fs::path& path, const fs::path& userDb) {
  const auto resolved = [](const fs::path& p) -> std::optional<fs::path> {
    std::error_code ec;
    const fs::path absolute = fs::absolute(p, ec);
    if (ec) return std::nullopt;
    fs::path real = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    return real;
  };
  const auto given = resolved(path);
  return given && given == resolved(userDb / kDefaultPriceListName);
}

PriceListSelection::PriceListSelection(app::AppState& state, fs::path userDb, PriceList& list,
                                       platform::Ui& ui)
    : state_(state), userDb_(std::move(userDb)), list_(list), ui_(ui) {
  for (const app::CountryPriceRow& row : state.countryPriceLists) entries_.push_back(row[0]);
}

void PriceListSelection::ClickEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  selected_ = index;
  okEnabled_ = true;
}

bool PriceListSelection::Ok(CalendarDate today) {
  if (!okEnabled_ || selected_ < 0) return false;
  const fs::path source = userDb_ / entries_[static_cast<std::size_t>(selected_)];
  // Checked before anything is copied: a damaged list never becomes the default, and the
  // list in memory stays the one in use.
  PriceList checked;
  if (!LoadPriceList(state_, checked, source, ui_)) return false;
  if (setAsDefault && !SetDefaultPriceList(source, userDb_, today, ui_)) return false;
  list_ = std::move(checked);
  return true;
}

}  // namespace qel::prices
