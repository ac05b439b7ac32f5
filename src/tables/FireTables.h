// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fire protection tables.
//
// Product tables (db-new folder, loaded once at start-up): for each protection product
// and member kind, rows of coefficients per section series and resistance class; the
// material per metre is d * h + c and the labour hours per metre b * h + a, h being the
// section height. Per-series tables (db folder, loaded on demand, one series at a time):
// "profile-<series>-fp.txt" with per-size data including the board thicknesses of the
// boxed column and each size's own quantities as a column, and "fire-<series>.txt" with
// each size's own quantities as a beam (it must exist for every series a beam uses).
// Layout of the numbers: docs/formats/fire-tables.md.
//
// All files use the delimited-field convention (base/Fields.h): a count N (16-bit), then
// N records. Once the count is read a table has N rows; a failure further on keeps the
// rows and fields read before it and leaves the rest empty (empty text, zeros). A failure
// at the file or the count leaves the table empty, never what an earlier load put there.
// A count below 1 fails with "Subscript out of range" (9); the other descriptions are
// those of SectionTable.h / TableStore.h.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"
#include "tables/TableStore.h"

namespace qel::tables {

enum class FireProduct { Paint, Panel, Spray };
enum class FireMember { Beam, Column };

struct FireProductRow {
  std::string seriesName;              ///< "IPE", "HEA", ... as section series names
  std::int16_t resistanceMinutes = 0;  ///< 30, 60, 90 or 120
  float d = 0.0F;                      ///< material per metre and per metre of section height
  float c = 0.0F;                      ///< material per metre, constant part
  float b = 0.0F;                      ///< labour hours per metre and per metre of section height
  float a = 0.0F;                      ///< labour hours per metre, constant part
};

/// The six product tables.
class FireProductTables {
 public:
  const std::vector<FireProductRow>& Table(FireProduct product, FireMember member) const;
  /// The first row of the table whose series name equals `series` (letter case counts)
  /// and whose resistance equals `minutes`; nullptr if none (an empty table has none).
  const FireProductRow* Find(FireProduct product, FireMember member, std::string_view series,
                             int minutes) const;

 private:
  friend void ReadFireProtDatabase(FireProductTables&, TableStore&, const std::filesystem::path&,
                                   platform::Ui&);
  std::array<std::vector<FireProductRow>, 6> tables;
};

/// "fire-Paint-beam.txt", "fire-Paint-Column.txt", "fire-Panel-beam.txt",
/// "fire-Panel-Column.txt", "fire-spray-beam.txt", "fire-spray-Column.txt".
std::string FireProductFileName(FireProduct product, FireMember member);

/// Loads the six product tables from `dbNewFolder` in the order paint beams, paint
/// columns, panel beams, panel columns, spray beams, spray columns. All six are emptied
/// first. The first failure (missing file, bad number, early end, a count below 1)
/// shows the error's description alone (no file name) titled
/// "Error! Kernel_sys.ReadFireProtDatabase" with an error icon and stops: the failing
/// table keeps the rows read before the failure, the tables after it stay empty.
void ReadFireProtDatabase(FireProductTables& tables, TableStore& store,
                          const std::filesystem::path& dbNewFolder, platform::Ui& ui);

/// A size's own fire protection quantities per metre of member: material (paint and
/// spray kg, panels m2 x mm of board) and labour hours.
struct SizeFireQuantity {
  float material = 0.0F;
  float labour = 0.0F;
};

/// Where a size's own quantities stand in its row: the number (1-based, counted after the
/// size name) of the material per metre, the labour hours being the next number. Beams in
/// "fire-<series>.txt" from number 2, columns in "profile-<series>-fp.txt" from number 4,
/// each in the order paint R30, R60, spray R30, R60, R120, panel R30, R60, R120. 0 for
/// the resistances not held (paint R90 and R120, spray and panel R90).
int SizeQuantityNumber(FireProduct product, FireMember member, int minutes);

/// One row of "profile-<series>-fp.txt": the size name and 25 numbers, in the row order
/// of the series' section property file.
struct SectionFireRow {
  std::string sizeName;
  std::array<float, 25> numbers{};

  /// Number `n`, 1..25 as counted after the size name (0 outside that range).
  float Number(int n) const;
  /// Number 2: section height h, mm.
  float Height() const { return Number(2); }
  /// Number 3: flange width b, mm.
  float FlangeWidth() const { return Number(3); }
  /// Board thickness (mm) of the boxed column: numbers 20, 21, 22 for R30, R60, R120 on
  /// three sides, 23, 24, 25 on four sides. Nothing for other minutes or sides.
  std::optional<float> BoardThickness(int minutes, int sides) const;
  /// The size's own quantities as a column; nothing where the row holds none (a
  /// resistance not held, or a material or labour that is not positive).
  std::optional<SizeFireQuantity> ColumnQuantity(FireProduct product, int minutes) const;
};

/// A per-series file as read: its rows, and the error number that ended the read (0 when
/// it was read whole; the rows read before a failure stay, as with a fresh read).
template <typename Row>
struct SeriesFileRows {
  std::vector<Row> rows;
  int number = 0;
};

class SectionFireTable {
 public:
  std::int16_t Count() const { return static_cast<std::int16_t>(Rows().size()); }
  /// Row `index` (1-based, the index of the size in the section table); nullptr for 0
  /// or beyond the table.
  const SectionFireRow* At(int index) const;
  const std::vector<SectionFireRow>& Rows() const { return file != nullptr ? file->rows : kNoRows; }
  /// The file last loaded (whether or not the load succeeded); empty before any load.
  const std::filesystem::path& Source() const { return source; }
  /// Whether `other` holds the same load of the same file (the rows shared, not copied).
  bool SameLoad(const SectionFireTable& other) const {
    return file == other.file && source.native() == other.source.native();
  }

 private:
  friend void Read_Db_beam_fire_new(SectionFireTable&, TableStore&, const std::filesystem::path&,
                                    platform::Ui&);
  inline static const std::vector<SectionFireRow> kNoRows;
  std::shared_ptr<const SeriesFileRows<SectionFireRow>> file;  ///< as parsed by the store
  std::filesystem::path source;
};

/// One row of "fire-<series>.txt": the size name and 23 numbers, in the row order of the
/// series' section property file.
struct SeriesFireRow {
  std::string sizeName;
  std::array<float, 23> numbers{};

  /// The size's own quantities as a beam; nothing where the row holds none.
  std::optional<SizeFireQuantity> BeamQuantity(FireProduct product, int minutes) const;
};

class SeriesFireTable {
 public:
  std::int16_t Count() const { return static_cast<std::int16_t>(Rows().size()); }
  const SeriesFireRow* At(int index) const;
  const std::vector<SeriesFireRow>& Rows() const { return file != nullptr ? file->rows : kNoRows; }
  /// The file last loaded (whether or not the load succeeded); empty before any load.
  const std::filesystem::path& Source() const { return source; }
  /// Whether `other` holds the same load of the same file (the rows shared, not copied).
  bool SameLoad(const SeriesFireTable& other) const {
    return file == other.file && source.native() == other.source.native();
  }

 private:
  friend void Read_Db_beam_fire(SeriesFireTable&, TableStore&, const std::filesystem::path&,
                                platform::Ui&);
  inline static const std::vector<SeriesFireRow> kNoRows;
  std::shared_ptr<const SeriesFileRows<SeriesFireRow>> file;  ///< as parsed by the store
  std::filesystem::path source;
};

/// dbFolder / "profile-<series>-fp.txt".
std::filesystem::path SectionFireFilePath(const std::filesystem::path& dbFolder,
                                          std::string_view series);
/// dbFolder / "fire-<series>.txt".
std::filesystem::path SeriesFireFilePath(const std::filesystem::path& dbFolder,
                                         std::string_view series);

/// Loads a "profile-<series>-fp.txt" file into `table`, replacing its content. A failure
/// shows "<description> - file: <path>" titled "Error! fp.Read_Db_beam_fire_new" with an
/// error icon; the load ends normally.
void Read_Db_beam_fire_new(SectionFireTable& table, TableStore& store,
                           const std::filesystem::path& path, platform::Ui& ui);

/// Loads a "fire-<series>.txt" file into `table`, replacing its content. A failure shows
/// "<description> - file: <path>" titled "Error! fp.Read_Db_beam_fire"; the load ends
/// normally (the beam is still priced).
void Read_Db_beam_fire(SeriesFireTable& table, TableStore& store, const std::filesystem::path& path,
                       platform::Ui& ui);

}  // namespace qel::tables
