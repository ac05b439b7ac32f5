// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Section property tables: one installed file per section series (db/profile-<series>.txt)
// describes every rolled size of that series, one row each. A caller loads the file of
// the series it needs into a SectionTable, finds the row of a size and reads its fields.
//
// File layout (delimited-field convention, see base/Fields.h): the number of rows N
// (16-bit), then N records of eight fields: size name (text), mass per metre (kg/m),
// height h, flange width b, web thickness tw, flange thickness tf, root radius r (mm) and
// one spare number that is kept but used by no calculation.
//
// Typical use:
//   const std::string code = "A300";
//   Read_Db_beam_info(table, store, SectionFilePath(paths.installDb, SeriesOfCode(code)), ui);
//   const SectionRow* row = table.At(FindSection(table, SizeOfCode(code)));
//   if (row == nullptr) { /* the caller reports the missing section */ }
//
// A table holds one series at a time, the one loaded last, and does not say which. Load
// the series right before its lookups; a row index is only good until the next load.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"
#include "tables/TableStore.h"

namespace qel::tables {

struct SectionRow {
  std::string sizeName;          ///< size without the series letters ("300", "400x990")
  float massPerMetre = 0.0F;     ///< kg/m
  float height = 0.0F;           ///< h, mm
  float flangeWidth = 0.0F;      ///< b, mm
  float webThickness = 0.0F;     ///< tw, mm
  float flangeThickness = 0.0F;  ///< tf, mm
  float rootRadius = 0.0F;       ///< r, mm
  float spareValue = 0.0F;       ///< the seventh number, kept as read
};

/// What a section file holds once parsed: the rows (see Read_Db_beam_info) and the error
/// number that ended the parse (0 when none).
struct SectionFile {
  std::vector<SectionRow> rows;
  int errorNumber = 0;
};

/// Parses the content of a section file; no message is shown.
SectionFile ParseSectionFile(const std::string& content);

class SectionTable {
 public:
  /// Number of rows (indices 1..Count()).
  std::int16_t Count() const { return static_cast<std::int16_t>(Rows().size()); }
  /// Row `index` (1-based); nullptr for 0 (not found) or any index outside 1..Count().
  const SectionRow* At(int index) const;
  /// All rows; rows()[i] is row i + 1.
  const std::vector<SectionRow>& Rows() const;
  /// True when the last load read the whole file (and showed no message).
  bool Complete() const { return file != nullptr && file->errorNumber == 0; }
  /// Whether `other` holds the same load (the rows shared, not copied).
  bool SameLoad(const SectionTable& other) const { return file == other.file; }

 private:
  friend void Read_Db_beam_info(SectionTable&, TableStore&, const std::filesystem::path&,
                                platform::Ui&);
  std::shared_ptr<const SectionFile> file;  ///< as parsed by the store; none when empty
};

/// The section property file of `series` in the installed db folder:
/// dbFolder / "profile-<series>.txt".
std::filesystem::path SectionFilePath(const std::filesystem::path& dbFolder,
                                      std::string_view series);

/// Loads the file at `path` into `table`, replacing what it held. Nothing is returned:
/// any failure (file missing or unreadable, a number that is not one, fewer records than
/// the count, a count below 1) shows "<description> - file: <path>" titled
/// "Error! Kernel_sys.Read_Db_beam_info" with an error icon and an OK button, and the
/// load ends normally.
///  - Once the count has been read the table has that many rows: the rows (and fields)
///    read before the failure keep their values, the rest keep an empty name and zeros.
///  - A failure before that (file, count) leaves the table empty, never the previous
///    series: a lookup then finds nothing instead of a size of another series.
/// Descriptions: see TableStore.h for the file errors; "Input past end of file" (62) for
/// missing records, "Type mismatch" (13) for a bad number, "Overflow" (6) for a count
/// beyond 16 bits, "Subscript out of range" (9) for a count below 1.
void Read_Db_beam_info(SectionTable& table, TableStore& store, const std::filesystem::path& path,
                       platform::Ui& ui);

/// Index (1-based) of the first row whose size name equals `name` as a whole string,
/// letter case ignored (ASCII letters); 0 if none.
std::int16_t FindSection(const SectionTable& table, std::string_view name);

/// Series name from the first letter of a section code (I IPE, A HEA, B HEB, M HEM,
/// L JKA, K JKB, Q JKM, R JKR, D JW, E HE, H JK, G IPEA); "" for any other letter and for
/// an empty code. The letters are upper case only, as in the tables.
std::string SeriesOfCode(std::string_view code);

/// Series name of a full column section name ("HE 300 A" -> "HEA", "JW 400 x 990" ->
/// "JW", "JK 1000 R" -> "JKR"); "" unless the name begins with "HE", "JW" or "JK"
/// (upper case).
std::string SeriesOfFullName(std::string_view fullName);

/// Section code of a full column section name: "HE 300 A" -> "A300", "HE 1000 A" ->
/// "A1000", "JW 400 x 990" -> "D400x990". A name of another series gets no letter; a
/// name whose first "x" is not the 8th or 9th character gives the letter alone.
/// Characters beyond the end of the name are simply absent ("HE 300" -> "E300").
std::string CodeOfFullName(std::string_view fullName);

/// The size looked up in the series file: the code without its first letter, or without
/// its first two letters when it begins with "IA" ("IA300" -> "300"); "" for a code of
/// one letter or none.
std::string SizeOfCode(std::string_view code);

/// One side of a pair of section codes joined by "/": a text that is "none" once its
/// leading and trailing blanks are cut gives "none" for both parts; without "/" part 1 is
/// the whole text and part 2 ""; otherwise part 1 is the text before the first "/" and
/// part 2 the text after it. Any other part number gives "".
std::string PairPart(std::string_view text, int part);

}  // namespace qel::tables
