// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pre-designed floor-beam solutions. No beam is designed by calculation: every floor
// beam is picked from tables prepared in advance (db-new/ of the install folder), one
// per steel grade, section series, slab, concrete, composite action and design check.
// A main table lists, for a set of spans, the largest load each section of the series
// carries; companion tables of the same shape hold, cell by cell, the other figures of
// that solution (studs, cellular openings, slim-floor plates, masses). Slab tables give
// the slab depth and own weight for a slab span and load.
//
// Grid files. Plain text; an item ends at a line end or at a comma (so the files hold no
// commas). Each item is split at ";" and only the pieces that are not blank count, in
// order, each keeping its own blanks. The first line sets the column count C; every other
// line must have at least C pieces (more are ignored). In memory cell (1, 1) is replaced
// by "R-C" (rows read, "-", columns), e.g. "25-14". Numbers are the leading number of a
// piece ('.' as decimal point; a piece that does not begin with a number reads 0).
//
// Main table names (in db-new/):
//   rolled, distributed load   <grade>-<series>-<slab>-<concrete>-<mode>-profile-<check>.txt
//   rolled, one point load     <grade>-<series>-<slab>-<concrete>-<mode>-point2-<check>.txt
//   rolled, two point loads    <grade>-<series>-<slab>-<concrete>-<mode>-point3-<check>.txt
//   cellular ("ZUV")           <grade>-<pair>-<slab>-<concrete>-<mode>-profile.txt
//   slim floor ("TVR", "TVS")  <grade>-<type>-<series>-<slab>-profile.txt
// mode is "composite" or "classic". Companions: the stem (the name up to and including
// the "-" after the mode, or after the slab code for slim floor) + "studs1.txt",
// "studs2.txt", "studs3.txt", "Ht.txt", "mass.txt", "a0.txt", "w.txt", "n.txt",
// "plate.txt", "weight.txt". Slab tables: "<slab type>-slab.txt".
//
// Failures. A grid file that cannot be read, or a row with fewer than C pieces, shows
// "<description> - file: <full path>" titled "Error! Kernel_sys.ReadDataBase" with an
// error icon, and the read gives nothing. A lookup that gets nothing from a read, or a
// section code missing from its section property file, fails: it returns the error
// (number and old runtime description) and the caller decides how to report it. A
// lookup that finds no cell is not a failure: it returns a record with section "none"
// and mass "-1".
//
// Choices made here where the rules leave room:
//  - Blank lines at the very end of a grid file are not rows (an editor's final empty
//    line does not break a table). A blank line anywhere else is a row with no pieces
//    and fails as a short row.
//  - Items are read in the program's delimited-field convention (base/Fields.h): blanks
//    before an item and after it are dropped and a quoted item loses its quotes. Pieces
//    inside an item keep their blanks.
//  - A short row reports "Subscript out of range" (9), as indexing past the row did; a
//    file with no line at all reports "Input past end of file" (62).
//  - The leading number of a piece: blanks before it are skipped, then an optional sign,
//    digits with an optional '.', an optional exponent (E or D). Anything else ends it.
//  - A companion cell outside the companion's grid, and a section code absent from its
//    section file, fail the lookup with "Subscript out of range" (9); a whole-number
//    companion cell (studs1, studs2, n) beyond 16 bits fails it with "Overflow" (6).
//    Whole numbers are rounded half to even from the cell's number.
//  - Beam types are compared exactly ("I", "P2", "P3", "ZUV", "TVR", "TVS"). Any other
//    type reads the rolled distributed-load table and fills only the fields common to
//    every hit (section, loads, capacity, table name).
//  - The cost per metre and the perimeter per mass use the mass as `massText` shows it
//    (the section row's Single at its displayed seven digits), so 22.4 kg/m prices as
//    22.4, not as the binary value of 22.4f.
//  - A mass that reads 0 or less gives a perimeter per mass of 0 instead of a division
//    by zero; such a record counts as having no solution for the callers anyway.
//  - For a hybrid cellular beam (grade "460", composite) the grades are the two sides of
//    the mass table's row label without its "S" letters, the masses the two sides of
//    the mass cell, each side being the text before / after the first "/".
//  - Spans and loads are rounded half to even at one decimal on their decimal value
//    (base/Rounding.h), so 3.05 looks up 3.0 and 3.15 looks up 3.2.
//
// Reads go through a TableStore, which keeps each file's grid, parsed once with the
// leading number of every cell, while the file is unchanged, so a run neither re-reads
// nor re-parses the same table for every beam; a failed parse is kept with the grid and
// shown again at every read, giving the same results and messages as a fresh read.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "base/Currency.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"
#include "tables/SectionTable.h"
#include "tables/TableStore.h"

namespace qel::tables {

/// Title of the message shown when a grid file cannot be read.
inline constexpr const char* kReadDataBaseTitle = "Error! Kernel_sys.ReadDataBase";

/// A value, or the error that prevented it.
template <typename T>
class TableResult {
 public:
  TableResult(T value) : outcome(std::move(value)) {}           // NOLINT: implicit on purpose
  TableResult(TableError error) : outcome(std::move(error)) {}  // NOLINT: implicit on purpose

  bool Ok() const { return std::holds_alternative<T>(outcome); }
  explicit operator bool() const { return Ok(); }
  /// The value; only when Ok().
  const T& Value() const { return std::get<T>(outcome); }
  T& Value() { return std::get<T>(outcome); }
  const T& operator*() const { return Value(); }
  const T* operator->() const { return &Value(); }
  /// The error; only when !Ok().
  const TableError& Error() const { return std::get<TableError>(outcome); }

 private:
  std::variant<T, TableError> outcome;
};

/// The leading number of a grid piece: "3.5" 3.5, " 12kg" 12, "-.5" -0.5, "1E3" 1000,
/// "x" 0, "" 0.
double LeadingNumber(std::string_view piece);

/// The text cells of one grid file, indexed (column 1..C, row 1..R), with the leading
/// number of each.
class SolutionGrid {
 public:
  SolutionGrid() = default;
  SolutionGrid(int columns, int rows);

  int Columns() const { return columnCount; }
  int Rows() const { return rowCount; }
  /// True when (column, row) lies in 1..C, 1..R.
  bool Contains(int column, int row) const;
  /// Text of a cell; the empty text outside the grid.
  const std::string& Text(int column, int row) const;
  /// LeadingNumber of a cell; 0 outside the grid.
  double Number(int column, int row) const;
  /// Sets a cell inside the grid; ignored outside.
  void SetText(int column, int row, std::string text);

 private:
  friend TableResult<SolutionGrid> ParseSolutionGrid(const std::string& content);
  /// Sets the cell at index `at` of `cells` (a parse fills them in order).
  void SetCell(std::size_t at, std::string_view text);

  int columnCount = 0;
  int rowCount = 0;
  std::vector<std::string> cells;  // row-major, (column, row) at (row-1)*C + column-1
  std::vector<double> numbers;     // LeadingNumber of each cell, in the same order
};

/// Parses the content of a grid file (see the header comment). Fails with "Subscript out
/// of range" when a row has fewer pieces than the first line; no message is shown.
TableResult<SolutionGrid> ParseSolutionGrid(const std::string& content);

/// Reads the grid file at `path` through `store`; on failure shows the message described
/// in the header comment on `ui` and returns the error.
TableResult<SolutionGrid> ReadDataBase(TableStore& store, const std::filesystem::path& path,
                                       platform::Ui& ui);

/// What names a main table.
struct SolutionTableKey {
  std::string grade;         ///< "235", "355" or "460"
  std::string seriesEntry;   ///< "I", "A", "B", "M"; a pair such as "I_A" for cellular beams
  bool composite = false;    ///< mode "composite", else "classic"
  std::string beamType;      ///< "I", "P2", "P3", "ZUV", "TVR", "TVS"
  std::string slabCode;      ///< "Sxx", "S12", "S14", "S20", "S25"; "S<cm>" for slim floor
  std::string concreteCode;  ///< "Cxx" or "C30"
  std::string check;         ///< "1" to "5"; not part of cellular and slim-floor names
};

/// The companion stem of a key: grade-series-slab-concrete-mode- for rolled and cellular
/// beams, grade-type-series-slab- for slim-floor beams.
std::string SolutionStem(const SolutionTableKey& key);

/// The main table's file name with its ".txt" extension, without folder.
std::string SolutionTableName(const SolutionTableKey& key);

/// The slab table's file name of a slab type number: "1-slab.txt".
std::string SlabTableName(std::int16_t slabType);

/// Slab code of a rolled ("I") or cellular ("ZUV") beam from the slab thicknesses (m) on
/// its two sides, by the larger one b: 0 (no slab) "Sxx"; up to 0.12 "S12"; up to 0.14
/// "S14"; then "S20" up to 0.20 and "S25" above for rolled beams, "S14" for cellular
/// beams. Blanks around the type are ignored. The thickness is compared at 0.1 mm, so a
/// Single 0.14 counts as 0.14.
std::string SeriesSlabCode(std::string_view beamType, double thickness0, double thickness1);

/// Slab code of a slim-floor beam: "S" and the default text of the slab thickness (m,
/// a Single) times 100, so 0.26 gives "S26".
std::string SlimFloorSlabCode(float thickness);

/// One solution found in the tables (or the "nothing found" record).
struct SolutionRecord {
  float requestedLoad = 0.0F;               ///< load used for the lookup
  float tableCapacity = 0.0F;               ///< capacity in the found cell
  std::string tableName;                    ///< main table's file name without folder and extension
  std::string check;                        ///< the check of the key looked up, "1".."5"
  std::int16_t procedureCase = 0;           ///< set by the beam selection
  std::string sectionCode = "none";         ///< code, or pair of codes for cellular beams
  std::string gradeText;                    ///< "355"; "355/460" for cellular beams
  std::string massText = "-1";              ///< kg/m as text; "-1" when nothing was found
  std::string heightText;                   ///< beam height, mm, as text
  std::array<float, 2> partHeight{};        ///< h of part 1 and 2, mm
  std::array<float, 2> partWidth{};         ///< b, mm
  std::array<float, 2> partWebThickness{};  ///< tw, mm
  std::array<float, 2> partFlangeThickness{};  ///< tf, mm
  std::array<float, 2> partRootRadius{};       ///< r, mm
  float perimeter = 0.0F;                      ///< exposed perimeter, m2 per m
  float perimeterPerMass = 0.0F;               ///< perimeter / mass
  std::int16_t studs1 = 0;  ///< total studs; non-composite rolled: span in whole metres
  std::int16_t studs2 = 0;  ///< studs per row
  float studs3 = 0.0F;      ///< stud spacing
  bool precamber = false;
  bool propped = false;
  std::string plateText;          ///< slim floor: "width x thickness", mm
  float openingDiameter = 0.0F;   ///< cellular a0
  float webPostWidth = 0.0F;      ///< cellular w
  std::int16_t openingCount = 0;  ///< cellular n
  base::Currency costPerMetre;    ///< steel cost of one metre, EUR

  bool Found() const { return sectionCode != "none"; }
};

/// The slab chosen for a slab span and load; thickness 0 when none qualifies.
struct SlabChoice {
  std::int16_t slabType = 0;
  std::string slabTypeName;
  double ownWeight = 0.0;  ///< kN/m2
  float thickness = 0.0F;  ///< m
};

/// The lookups, reading the installed tables of `installPaths` (solution and slab grids
/// in installDbNew, section properties in installDb) through `tableStore`, loading
/// section files into `sectionTable` (its content is replaced), pricing with `priceList`
/// and reporting read failures on `messages`. All are held by reference.
class SolutionTables {
 public:
  SolutionTables(const app::AppPaths& installPaths, TableStore& tableStore,
                 SectionTable& sectionTable, const prices::PriceList& priceList,
                 platform::Ui& messages);

  /// Prices the lookups from now on with `priceList` and reports on `messages` (both held
  /// by reference); for a new run of the store only, as the lookups kept in a run were
  /// priced with the list they were made with.
  void Rebind(const prices::PriceList& priceList, platform::Ui& messages) {
    prices = &priceList;
    ui = &messages;
  }

  /// Reads a grid file through the store (see ReadDataBase).
  TableResult<SolutionGrid> ReadDataBase(const std::filesystem::path& path);

  /// The lightest section of the first listed span that is at least `span` (m, rounded
  /// to one decimal) with a capacity at least `load` (rounded to one decimal), with the
  /// figures of its companion tables and its steel cost per metre.
  TableResult<SolutionRecord> LookUpSolution(double span, double load, const SolutionTableKey& key);
  ///
  /// Under TableChecks::kOncePerRun, where no table changes within a run of the store, a
  /// lookup repeated in the run (same key, span and load) is answered from memory: the
  /// same record, and the section table left loaded as the first lookup left it. Failed
  /// lookups, and lookups whose section file showed a message, are not kept (they are
  /// made again, messages and all).

  /// Capacity of the section `sectionCode` (exact text, letter case counts) at the first
  /// listed span at least `span` (rounded to one decimal) in the key's main table; 0 when
  /// the section or the span is not in it.
  TableResult<double> ProfileCapacity(double span, std::string_view sectionCode,
                                      const SolutionTableKey& key);

  /// The first slab, by span rows (at least `slabSpan`, no rounding) then by thickness
  /// columns, that carries `load` (kN/m2; a load of exactly 0 counts as 0.000001, so a 0
  /// cell never qualifies). `state` translates the slab type's name.
  TableResult<SlabChoice> LookUpSlab(app::AppState& state, double slabSpan, double load,
                                     std::int16_t slabType);

  /// Number of section files found incomplete (a message shown) by the lookups so far: a
  /// caller that keeps what it built from lookups keeps it only when this did not move.
  std::uint64_t IncompleteSectionReads() const { return incompleteSectionReads; }

 private:
  struct Hit {
    int column = 0;
    int row = 0;
  };

  /// A lookup answered in the current run, and the section file it left loaded.
  struct Answer {
    SolutionRecord record;
    std::filesystem::path sectionFile;
  };

  /// The lookup itself (see LookUpSolution).
  TableResult<SolutionRecord> FindSolution(double span, double load, const SolutionTableKey& key);

  using GridRead = std::shared_ptr<const TableResult<SolutionGrid>>;

  /// The grid of `path` as parsed by the store; a failure is shown as ReadDataBase does.
  GridRead ReadGrid(const std::filesystem::path& path);
  GridRead ReadSolutionFile(const std::string& fileName);
  /// Text of cell (hit) of the companion stem + `ending`.
  TableResult<std::string> CompanionText(const std::string& stem, const std::string& ending,
                                         Hit hit);
  /// Row of `code` in its series file, loaded into the section table.
  TableResult<SectionRow> SectionOf(const std::string& code);
  TableResult<std::int16_t> CompanionWhole(const std::string& stem, const std::string& ending,
                                           Hit hit);
  TableResult<float> CompanionSingle(const std::string& stem, const std::string& ending, Hit hit);
  /// Stud figures from the three stud tables at `hit`.
  std::optional<TableError> FillStuds(SolutionRecord& record, const std::string& stem, Hit hit);

  const app::AppPaths& paths;
  TableStore& store;
  std::unordered_map<std::string, Answer> answers;  ///< by key, span and load
  /// Under kOncePerRun, the grids of db-new read whole in the current run, by file name
  /// (the store hands out the same grid for the rest of the run; failures are not kept,
  /// so that they are shown again).
  std::unordered_map<std::string, GridRead> grids;
  std::uint64_t gridsRun = 0;             ///< the store's run they belong to
  std::uint64_t answersRun = 0;           ///< the store's run they belong to
  std::filesystem::path lastSectionFile;  ///< loaded by the current lookup
  bool sectionMessage = false;            ///< a load of it showed a message
  std::uint64_t incompleteSectionReads = 0;
  SectionTable& sections;
  const prices::PriceList* prices;
  platform::Ui* ui;
};

}  // namespace qel::tables
