// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a price list makes sense, beyond reading as numbers: every priced item lies
// within a plausible range (docs/formats/prc.md lists them), and a downloaded list's
// change date is a date not later than tomorrow. A list that fails is never taken as
// the list a run is priced from, never copied over the default list and never
// installed by the update.
//
// LoadPriceList is the one way a list becomes the list in memory: the file is read
// whole and checked aside, and only a list that passes replaces what was there.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "platform/Ui.h"
#include "prices/DefaultPriceList.h"
#include "prices/PriceList.h"

namespace qel::prices {

struct ItemRange {
  double low;
  double high;
  const char* unit;
};

/// The plausible range of the item on file line `line` (4 to 89). The reserved lines have
/// none: they only have to be numbers.
std::optional<ItemRange> RangeOfLine(int line);

/// Empty when `value` is plausible for the item on `line`; otherwise
/// "line <line> = <value> <unit> is outside <low> to <high> <unit>", its words in the
/// language of `state`; without a state, in English.
std::string ItemProblem(app::AppState& state, int line, double value);
std::string ItemProblem(int line, double value);

/// ItemProblem of every item of `list`, in file order.
std::vector<std::string> PriceListProblems(app::AppState& state, const PriceList& list);

/// Empty when `changeDate` is a date (ParseChangeDate) not later than the day after
/// `today`; otherwise why not.
std::string ChangeDateProblem(std::string_view changeDate, CalendarDate today);

/// The whole file at `path` read (ReadFilePrices) and checked (PriceListProblems) into a
/// list of its own: empty with the reason when it fails, which then names the path.
/// The reason is in the language of `state`; a read failure's reason is
/// PriceReadFailureText. Without a state, in English (the text ReadFilePrices shows).
std::optional<PriceList> CheckedPriceList(app::AppState& state, const std::filesystem::path& path,
                                          std::string& reason);
std::optional<PriceList> CheckedPriceList(const std::filesystem::path& path, std::string& reason);

/// CheckedPriceList into `list`: on success `list` is replaced; on failure the reason is
/// shown, with what the user can do (the list in use is kept; load another list or replace
/// the file with a good copy), titled "QEL prices.ReadFilePrices" with an error
/// icon, and `list` is untouched. In the language of `state`; without one, in English.
bool LoadPriceList(app::AppState& state, PriceList& list, const std::filesystem::path& path,
                   platform::Ui& ui);
bool LoadPriceList(PriceList& list, const std::filesystem::path& path, platform::Ui& ui);

/// True when `list` came from a file that was read and checked whole: a run may be priced
/// from it. Start-up leaves the list empty when the working list fails.
bool IsUsablePriceList(const PriceList& list);

/// The Run command's refusal when no usable price list is loaded; empty otherwise.
std::string RunPriceListProblem(app::AppState& state, const PriceList& list);

}  // namespace qel::prices
