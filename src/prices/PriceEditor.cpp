// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/PriceEditor.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <utility>

#include "app/FileUtils.h"
#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "prices/PriceCheck.h"
#include "prices/PriceItems.h"
#include "prices/PriceListFile.h"

namespace qel::prices {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCountryPrefix = "prices-";
constexpr std::string_view kExtension = ".prc";

bool IsIgnoredInNumber(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// The separator of a strftime date format: the first character that is not part of a
/// conversion ("%m/%d/%y" -> '/').
char SeparatorOf(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%') {
      ++i;
      while (i < format.size() &&
             (format[i] == 'E' || format[i] == 'O' || format[i] == '-' || format[i] == '_' ||
              format[i] == '0' || format[i] == '^' || format[i] == '#')) {
        ++i;
      }
      continue;
    }
    const char c = format[i];
    if (c == '.' || c == '/' || c == '-' || c == ' ') return c;
    return '/';
  }
  return '/';
}

}  // namespace

std::optional<base::Currency> PriceFromEditorText(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (IsIgnoredInNumber(c)) continue;
    compact.push_back(c == ',' ? '.' : c);
  }
  return MoneyFromDecimalText(compact);
}

std::vector<EditorRow> EditorRows(app::AppState& state, const PriceList& list) {
  std::vector<EditorRow> rows;
  rows.reserve(EditorOrder().size());
  for (int line : EditorOrder()) {
    const PriceItemInfo& item = ItemInfo(line);
    rows.push_back({line, EditorValueText(list, item), EditorDescription(state, item)});
  }
  return rows;
}

void ApplyEditorRows(const std::vector<EditorRow>& rows, PriceList& list) {
  for (const EditorRow& row : rows) {
    if (row.line < kFirstItemLine || row.line > kLastItemLine || IsSingleLine(row.line)) continue;
    if (const auto price = PriceFromEditorText(row.price)) {
      list.money[static_cast<std::size_t>(row.line)] = *price;
    }
  }
}

bool ActiveSaveButton(std::string_view listName, const app::AppState& state) {
  for (const app::CountryPriceRow& row : state.countryPriceLists) {
    const std::string& file = row[0];
    if (file.size() < kCountryPrefix.size() + kExtension.size()) continue;
    const std::string_view country = std::string_view(file).substr(
        kCountryPrefix.size(), file.size() - kCountryPrefix.size() - kExtension.size());
    if (listName == country) return false;
  }
  return true;
}

bool IsInstalledListName(std::string_view listName, const app::AppState& state) {
  if (listName == ListNameForPath(kDefaultPriceListName)) return true;
  for (const app::CountryPriceRow& row : state.countryPriceLists) {
    if (EndsWith(row[0], kExtension) && listName == ListNameForPath(row[0])) return true;
  }
  return false;
}

std::string SaveAsFileName(std::string_view chosen) {
  std::string name = base::Trim(chosen);
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t ownStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t point = name.find('.', ownStart);
  if (point != std::string::npos) name.erase(point);
  return name + std::string(kExtension);
}

std::string ChangeDateText(CalendarDate date, char separator) {
  const char sep = separator == '-' ? '.' : separator;
  char text[32];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", date.day, sep, date.month, sep, date.year);
  return text;
}

char LocaleDateSeparator() {
  const locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return '/';
  const char separator = SeparatorOf(nl_langinfo_l(D_FMT, user));
  freelocale(user);
  return separator;
}

PriceEditor::PriceEditor(PriceList& list, app::AppState& state, fs::path userDb, platform::Ui& ui,
                         EditorClock clock)
    : list_(list), state_(state), userDb_(std::move(userDb)), ui_(ui), clock_(std::move(clock)) {}

void PriceEditor::Open() {
  Show(list_);
  startPath_ = list_.FilePath;
}

void PriceEditor::Show(const PriceList& list) {
  shown_ = list;
  rows_ = EditorRows(state_, shown_);
  ShowName(shown_.ListName);
  saveEnabled_ = ActiveSaveButton(shown_.ListName, state_);
}

void PriceEditor::ShowName(const std::string& name) {
  if (name == nameBox_) return;
  nameBox_ = name;
  Stamp();
}

void PriceEditor::Stamp() {
  const std::string today = ChangeDateText(clock_.today(), clock_.dateSeparator);
  // A list another window has loaded in the meantime is not the one being edited.
  if (list_.FilePath == shown_.FilePath) list_.ChangeDate = today;
  shown_.ChangeDate = today;
}

PriceList PriceEditor::Edited() const {
  PriceList edited = shown_;
  ApplyEditorRows(rows_, edited);
  return edited;
}

bool PriceEditor::EnterValue(int row, std::string text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  EditorRow& target = rows_[static_cast<std::size_t>(row)];
  const std::optional<base::Currency> price = PriceFromEditorText(text);
  if (!price) {
    ui_.Message(
        "\"" + text + "\" " +
            app::Translate(state_, "is not a price. Please enter a number, for example 12.5"),
        target.description, platform::Icon::Warning, platform::Buttons::Ok);
    return false;
  }
  // The same ranges a list is checked against when it is loaded: what the editor saves
  // can always be loaded again.
  if (const std::optional<ItemRange> range = RangeOfLine(target.line);
      range && (price->ToDouble() < range->low || price->ToDouble() > range->high)) {
    ui_.Message("\"" + text + "\" " + app::Translate(state_, "is outside") + " " +
                    base::DoubleText(range->low) + " " + app::Translate(state_, "to") + " " +
                    base::DoubleText(range->high) + ".",
                target.description, platform::Icon::Warning, platform::Buttons::Ok);
    return false;
  }
  target.price = std::move(text);
  Stamp();
  return true;
}

EditorOutcome PriceEditor::Apply() {
  list_ = Edited();
  return {true, true};
}

EditorOutcome PriceEditor::Save() {
  const std::string target = shown_.FilePath;
  if (IsInstalledListName(nameBox_, state_) ||
      IsInstalledListName(ListNameForPath(target), state_)) {
    const platform::Answer answer =
        ui_.Message(app::Translate(state_,
                                   "The current price database you are using will be replaced. Do "
                                   "you really want to continue?"),
                    app::Translate(state_, "Save price database"), platform::Icon::Information,
                    platform::Buttons::OkCancel);
    if (answer != platform::Answer::Ok) return {true, false};
  }
  // A read-only file kept or a failed write leaves the editor open with the edits.
  if (!app::MayReplaceFile(state_, target, ui_)) return {false, false};
  list_ = Edited();
  if (!WriteFilePrices(list_, target, ui_)) return {false, false};
  return {true, true};
}

EditorOutcome PriceEditor::SaveAs(const std::optional<std::string>& chosen) {
  if (!chosen || base::Trim(*chosen).empty()) return {true, false};
  const std::string name = SaveAsFileName(*chosen);
  const std::string listName = ListNameForPath(name);
  if (!app::MayReplaceFile(state_, name, ui_)) return {false, false};
  list_ = Edited();
  if (setAsDefault && IsDefaultPriceList(name, userDb_)) {
    // Saved onto the default list itself: written once, keeping the list it replaces.
    if (!MakeDefaultPriceList(PriceFileText(list_, listName), userDb_, clock_.today(), ui_)) {
      return {true, false};
    }
    list_.FilePath = name;
  } else {
    if (!WriteFilePrices(list_, name, ui_)) return {false, false};
    list_.FilePath = name;
    if (setAsDefault && !SetDefaultPriceList(name, userDb_, clock_.today(), ui_)) {
      return {true, false};
    }
  }
  if (setAsDefault) list_.ListName = listName;
  return {true, true};
}

PriceEditor::OpenOutcome PriceEditor::OpenFile(std::string_view chosen) {
  const std::string name = base::Trim(chosen);
  if (!EndsWith(name, kExtension)) {
    ui_.Message(app::Translate(state_, "Select Price file") + " (*.prc)",
                app::Translate(state_, "Open Price file"), platform::Icon::Information,
                platform::Buttons::Ok);
    return OpenOutcome::WrongType;
  }
  // Read aside: a file that fails half-way must not leave its first values in the list
  // the editor would then save.
  PriceList opened;
  if (LoadPriceList(state_, opened, name, ui_)) {
    list_ = opened;
    Show(list_);
  }
  return OpenOutcome::Opened;
}

EditorOutcome PriceEditor::Cancel() {
  // A list that can no longer be used is not read back: the list in memory stays.
  if (!startPath_.empty()) LoadPriceList(state_, list_, startPath_, ui_);
  shown_ = list_;
  ShowName(list_.ListName);
  return {true, true};
}

}  // namespace qel::prices
