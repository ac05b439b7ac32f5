// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The price-list file (".prc"): 89 values, one a line, lines ended by CR LF.
//   lines 1-3   update host, date of the last change, list name; each in double quotes
//   lines 4-89  the 86 items in file order (PriceList.h); plain decimals with a point,
//               no quotes, no thousands separator, a leading "-" when negative, and no
//               zero before the point when the magnitude is below 1 (".015").
//               Money items: at most four decimals, no trailing zeros ("12", "1.5",
//               ".0125"). Single items: seven significant digits ("1.5", ".1"), and
//               only where seven digits would not read back as the same single, the
//               fewest digits (at most nine) that do; values below 1E-04 or from 1E+07
//               on in exponent form ("1.5E-05").
// Reading follows the field convention of base/Fields.h, so values standing several to
// a line, separated by commas, read the same as one a line, and "0.5" reads as ".5".
// Money is read from its decimal text exactly, rounded half to even at four decimals,
// so every money value survives a write and a read, whatever its size.
// Texts are kept as the bytes the file holds (UTF-8 on this system).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "base/Currency.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"

namespace qel::prices {

/// The largest price-list file read: a list is about 600 bytes.
inline constexpr std::uintmax_t kMaxPriceFileBytes = 64u << 10;  // 64 KiB

/// HallBoltRate after every successful read.
inline constexpr base::Currency kHallBoltRate = base::Currency::FromRaw(150);  // 0.015

/// Reads the file at `path` into `list`: the three header texts, then the 86 items in
/// file order. On success sets FilePath to `path` and HallBoltRate to 0.015 and returns
/// true. On any error (missing file, a value that is not a number or out of range, fewer
/// than 89 values) it shows, titled "QEL prices.ReadFilePrices" with an error icon:
///   "The <path> file cannot be read. This file dose not exist or is corrupted.
///    <description> (error code: <number>)"
/// with the old runtime's descriptions and numbers: "File not found" 53,
/// "Path/File access error" 75 (a folder), "Permission denied" 70, "Device I/O error" 57,
/// "Input past end of file" 62 (too few values), "Type mismatch" 13, "Overflow" 6,
/// "Bad file mode" 54 (not a regular file), "Out of memory" 7 (above kMaxPriceFileBytes).
/// Then it returns false and `list` is exactly as it was: the file is read aside and
/// taken only whole. Files that are not regular files (a folder, a FIFO, a device) and
/// files larger than kMaxPriceFileBytes are refused without being read.
bool ReadFilePrices(PriceList& list, const std::filesystem::path& path, platform::Ui& ui);

/// Why a price-list file was not read: the old runtime's error number (see above) and
/// its description, or a file holding text after its last item (number 13).
struct PriceReadFailure {
  int errorNumber = 0;
  const char* description = "";
  bool textAfterItems = false;
};

/// ReadFilePrices that gives the reason of a failure in `failure` instead of showing it.
bool ReadFilePrices(PriceList& list, const std::filesystem::path& path, PriceReadFailure& failure);

/// The message of a failed read in the language of `state`: "The price list <path> cannot
/// be read: <what is wrong with the file> (error code: <number>)." An English `state`
/// gives the text ReadFilePrices shows (and qel-cli prints).
std::string PriceReadFailureText(app::AppState& state, const std::filesystem::path& path,
                                 const PriceReadFailure& failure);

/// Writes `list` to `path` (see the file form above), with ListNameForPath(path) on line
/// 3 whatever ListName holds. The file is written beside the target and renamed over it,
/// so a failed write leaves an existing file whole. On failure it shows
///   "The <path> file cannot be written. Please check file/directory permission."
/// titled "QEL prices.WriteFilePrices" with an error icon and returns false. `list` is
/// never changed.
bool WriteFilePrices(const PriceList& list, const std::filesystem::path& path, platform::Ui& ui);

/// The whole file text of `list`, with `listName` on line 3.
std::string PriceFileText(const PriceList& list, std::string_view listName);

/// The name a list saved at `path` carries: the file's own name (after the last "/" or
/// "\\") without its last four characters ("my list.prc" -> "my list"); empty for a name
/// of four characters or fewer.
std::string ListNameForPath(const std::filesystem::path& path);

/// File text of a money value: "12", "1.5", ".0125", "-.5", "0".
std::string MoneyFileText(base::Currency value);

/// File text of a single value: "1.5", ".1", "1.5E-05", "-2.5E+20", "0".
std::string SingleFileText(float value);

/// A decimal text as money: an optional sign, digits with an optional point, an
/// optional exponent (E or D, optional sign, digits), nothing else; rounded half to even
/// at four decimals from the decimal digits themselves. Empty when the text is not such
/// a number or the amount is beyond the money range (`overflow` tells which, when given).
std::optional<base::Currency> MoneyFromDecimalText(std::string_view text, bool* overflow = nullptr);

}  // namespace qel::prices
