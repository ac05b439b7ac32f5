// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/PriceListFile.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <system_error>

#include "app/FileProblems.h"
#include "app/FileUtils.h"
#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "base/Fields.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Text.h"

namespace qel::prices {

namespace fs = std::filesystem;

namespace {

constexpr const char* kReadTitle = "QEL prices.ReadFilePrices";
constexpr const char* kWriteTitle = "QEL prices.WriteFilePrices";
constexpr int kHeaderLines = 3;
constexpr int kMaxExponent = 100000;

struct ReadError {
  int number = 0;
  const char* description = "";
};

constexpr ReadError kFileNotFound{53, "File not found"};
constexpr ReadError kPathFileAccess{75, "Path/File access error"};
constexpr ReadError kPermissionDenied{70, "Permission denied"};
constexpr ReadError kDeviceIo{57, "Device I/O error"};
constexpr ReadError kInputPastEnd{62, "Input past end of file"};
constexpr ReadError kTypeMismatch{13, "Type mismatch"};
constexpr ReadError kOverflow{6, "Overflow"};
constexpr ReadError kBadFileMode{54, "Bad file mode"};
constexpr ReadError kTooLarge{7, "Out of memory"};
constexpr ReadError kTextAfterItems{13, "Type mismatch (there is text after the last item)"};

/// True when only blanks and line ends follow the last item.
bool NothingAfterItems(std::string_view rest) {
  return rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

PriceReadFailure FailureOf(const ReadError& error) {
  return {error.number, error.description, &error == &kTextAfterItems};
}

ReadError FromFieldError(const base::FieldReader& reader) {
  switch (reader.LastError()) {
    case base::FieldReader::Error::InputPastEnd:
      return kInputPastEnd;
    case base::FieldReader::Error::Overflow:
      return kOverflow;
    case base::FieldReader::Error::TypeMismatch:
    case base::FieldReader::Error::None:
      break;
  }
  return kTypeMismatch;
}

/// The whole file, or the error the old runtime gave for it.
std::optional<std::string> LoadFile(const fs::path& path, ReadError& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    error = kFileNotFound;
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    error = kPathFileAccess;
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    error = kBadFileMode;
    return std::nullopt;
  }
  std::string content;
  std::string errorText;
  if (!base::ReadWholeFile(path, content, errorText, kMaxPriceFileBytes)) {
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxPriceFileBytes) {
      error = kTooLarge;
    } else {
      error = errorText == std::generic_category().message(EACCES) ? kPermissionDenied : kDeviceIo;
    }
    return std::nullopt;
  }
  return content;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// Reads a money field the way the field convention converts numbers: an empty field is
/// 0, #TRUE# -1, #FALSE# 0, anything else must be a whole decimal number.
std::optional<base::Currency> MoneyFromField(std::string_view field, ReadError& error) {
  const std::string text = base::Trim(field);
  const std::string upper = [&] {
    std::string u = text;
    for (char& c : u) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return u;
  }();
  if (text.empty() || upper == "#FALSE#") return base::Currency();
  if (upper == "#TRUE#") return base::Currency::FromRaw(-base::Currency::kScale);
  bool overflow = false;
  const auto value = MoneyFromDecimalText(text, &overflow);
  if (!value) error = overflow ? kOverflow : kTypeMismatch;
  return value;
}

/// Reads the 89 values into `list`, each as soon as it is read; false with `error` at
/// the first value that fails.
bool ReadValues(base::FieldReader& reader, PriceList& list, ReadError& error) {
  std::string* headers[kHeaderLines] = {&list.UpdateHost, &list.ChangeDate, &list.ListName};
  for (std::string* header : headers) {
    std::string text;
    if (!reader.ReadText(text)) {
      error = FromFieldError(reader);
      return false;
    }
    *header = std::move(text);
  }
  for (int line = kFirstItemLine; line <= kLastItemLine; ++line) {
    const auto at = static_cast<std::size_t>(line);
    if (IsSingleLine(line)) {
      float value = 0;
      if (!reader.ReadSingle(value)) {
        error = FromFieldError(reader);
        return false;
      }
      list.single[at] = value;
      continue;
    }
    std::string text;
    if (!reader.ReadText(text)) {
      error = FromFieldError(reader);
      return false;
    }
    const auto value = MoneyFromField(text, error);
    if (!value) return false;
    list.money[at] = *value;
  }
  return true;
}

/// Scans a decimal number at the start of `s`: sign, digits with one optional point, an
/// optional exponent that is taken only when a digit follows its letter. Returns the
/// length of the number, 0 when `s` does not start with one.
std::size_t ScanDecimal(std::string_view s, base::DecimalDigits& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string mantissa;
  long long beforePoint = 0;
  bool seenPoint = false;
  for (; i < s.size() && (IsDigit(s[i]) || (s[i] == '.' && !seenPoint)); ++i) {
    if (s[i] == '.') {
      seenPoint = true;
      continue;
    }
    mantissa.push_back(s[i]);
    if (!seenPoint) ++beforePoint;
  }
  if (mantissa.empty()) return 0;

  long long exponent = 0;
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (s[j] == '+' || s[j] == '-') negativeExponent = s[j++] == '-';
    if (j < s.size() && IsDigit(s[j])) {
      for (; j < s.size() && IsDigit(s[j]); ++j) {
        if (exponent < kMaxExponent) exponent = exponent * 10 + (s[j] - '0');
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }

  const std::size_t first = mantissa.find_first_not_of('0');
  out = base::DecimalDigits{};
  if (first == std::string::npos) return i;
  const std::size_t last = mantissa.find_last_not_of('0');
  out.negative = negative;
  out.digits = mantissa.substr(first, last - first + 1);
  out.exponent = static_cast<int>(beforePoint - static_cast<long long>(first) + exponent);
  return i;
}

/// Decimal digits rounded to four decimals as a count of ten-thousandths.
std::optional<std::int64_t> ScaledMoney(const base::DecimalDigits& value) {
  const base::DecimalDigits rounded = base::RoundDigits(value, 4, base::RoundingMode::HalfEven);
  if (rounded.IsZero()) return 0;
  // 10^15 is beyond the money range; below it the amount has at most 19 digits.
  if (rounded.exponent > 15) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char digit : rounded.digits) magnitude = magnitude * 10 + static_cast<unsigned>(digit - '0');
  const int zeros = rounded.exponent + 4 - static_cast<int>(rounded.digits.size());
  for (int k = 0; k < zeros; ++k) magnitude *= 10;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (rounded.negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                 : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

bool ReadsBackAs(const std::string& text, float value) {
  base::FieldReader reader(text);
  float back = 0;
  return reader.ReadSingle(back) && back == value;
}

}  // namespace

std::optional<base::Currency> MoneyFromDecimalText(std::string_view text, bool* overflow) {
  if (overflow != nullptr) *overflow = false;
  base::DecimalDigits digits;
  if (text.empty() || ScanDecimal(text, digits) != text.size()) return std::nullopt;
  const auto raw = ScaledMoney(digits);
  if (!raw) {
    if (overflow != nullptr) *overflow = true;
    return std::nullopt;
  }
  return base::Currency::FromRaw(*raw);
}

std::string MoneyFileText(base::Currency value) {
  return base::WithoutLeadingZero(value.ToText());
}

std::string SingleFileText(float value) {
  std::string text = base::FileNumberText(value);
  if (ReadsBackAs(text, value)) return text;
  for (int precision = 8; precision <= 9; ++precision) {
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                      std::chars_format::general, precision);
    text.assign(buffer, result.ptr);
    for (char& c : text) c = c == 'e' ? 'E' : c;
    text = base::WithoutLeadingZero(text);
    if (ReadsBackAs(text, value)) break;
  }
  return text;
}

std::string ListNameForPath(const fs::path& path) {
  const std::string name = app::FileNamePart(path.string());
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string PriceFileText(const PriceList& list, std::string_view listName) {
  std::string out;
  for (std::string_view header :
       {std::string_view(list.UpdateHost), std::string_view(list.ChangeDate), listName}) {
    out.append("\"").append(header).append("\"\r\n");
  }
  for (int line = kFirstItemLine; line <= kLastItemLine; ++line) {
    const auto at = static_cast<std::size_t>(line);
    out += IsSingleLine(line) ? SingleFileText(list.single[at]) : MoneyFileText(list.money[at]);
    out += "\r\n";
  }
  return out;
}

bool ReadFilePrices(PriceList& list, const fs::path& path, PriceReadFailure& failure) {
  ReadError error;
  std::optional<std::string> content = LoadFile(path, error);
  if (!content) {
    failure = FailureOf(error);
    return false;
  }
  // Read aside: a list that fails half-way must never mix its first values into the
  // list in memory, which a run prices from and the editor saves.
  PriceList read = list;
  base::FieldReader reader(std::move(*content));
  if (!ReadValues(reader, read, error)) {
    failure = FailureOf(error);
    return false;
  }
  // A list is its 89 values and nothing else: a file with more is not the list it
  // claims to be, and taking its first 89 values would hide that.
  if (!NothingAfterItems(reader.Rest())) {
    failure = FailureOf(kTextAfterItems);
    return false;
  }
  read.FilePath = path.string();
  read.HallBoltRate = kHallBoltRate;
  list = std::move(read);
  return true;
}

bool ReadFilePrices(PriceList& list, const fs::path& path, platform::Ui& ui) {
  PriceReadFailure failure;
  if (ReadFilePrices(list, path, failure)) return true;
  app::AppState english;
  ui.Message(PriceReadFailureText(english, path, failure), kReadTitle, platform::Icon::Error,
             platform::Buttons::Ok);
  return false;
}

std::string PriceReadFailureText(app::AppState& state, const fs::path& path,
                                 const PriceReadFailure& failure) {
  std::string words = failure.textAfterItems
                          ? app::Translate(state, "there is text after its last value")
                          : app::ReadErrorWords(state, failure.errorNumber);
  if (words.empty()) words = failure.description;
  return app::Translate(state, "The price list") + " " + path.string() + " " +
         app::Translate(state, "cannot be read:") + " " + words + " (" +
         app::Translate(state, "error code:") + " " + std::to_string(failure.errorNumber) + ").";
}

bool WriteFilePrices(const PriceList& list, const fs::path& path, platform::Ui& ui) {
  std::string errorText;
  if (!base::WriteFileAtomically(path, PriceFileText(list, ListNameForPath(path)), errorText)) {
    app::AppState english;
    ui.Message("The price list cannot be saved as " + path.string() + ": " +
                   app::WriteReasonWords(english, errorText) +
                   ".\nNothing was written: save the list in another folder or under another "
                   "name.",
               kWriteTitle, platform::Icon::Error, platform::Buttons::Ok);
    return false;
  }
  return true;
}

}  // namespace qel::prices
