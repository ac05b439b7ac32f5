// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/SolutionTables.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/FileUtils.h"
#include "base/Fields.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Text.h"
#include "prices/CostModel.h"
#include "tables/Formulas.h"

namespace qel::tables {

namespace {

TableError ErrorOf(int number) {
  return TableError{number, ErrorDescriptionOf(number)};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The text before and after the first "/" (the whole text and "" without one).
std::pair<std::string, std::string> SplitAtSlash(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

std::string WithoutLetterS(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != 'S') out += c;
  }
  return out;
}

// The file name without its extension (the text before the last '.').
std::string WithoutExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

bool IsSlimFloor(std::string_view beamType) {
  return beamType == "TVR" || beamType == "TVS";
}

float PerMass(float perimeter, double mass) {
  return mass > 0.0 ? static_cast<float>(static_cast<double>(perimeter) / mass) : 0.0F;
}

void SetPart(SolutionRecord& record, std::size_t part, const SectionRow& row) {
  record.partHeight[part] = row.height;
  record.partWidth[part] = row.flangeWidth;
  record.partWebThickness[part] = row.webThickness;
  record.partFlangeThickness[part] = row.flangeThickness;
  record.partRootRadius[part] = row.rootRadius;
}

float PerimeterOf(const SectionRow& row) {
  return floor::SectionPerimeter(row.height, row.flangeWidth, row.webThickness, row.flangeThickness,
                                 row.rootRadius);
}

}  // namespace

double LeadingNumber(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
    negative = piece[i] == '-';
    ++i;
  }
  // The number as it stands in the piece, read in place unless its exponent is a D.
  const std::size_t start = i;
  bool digits = false;
  while (i < piece.size() && IsDigit(piece[i])) {
    ++i;
    digits = true;
  }
  if (i < piece.size() && piece[i] == '.') {
    ++i;
    while (i < piece.size() && IsDigit(piece[i])) {
      ++i;
      digits = true;
    }
  }
  if (!digits) return 0.0;
  const bool hasExponent = i < piece.size() && (piece[i] == 'E' || piece[i] == 'e' ||
                                                piece[i] == 'D' || piece[i] == 'd');
  const std::size_t digitCount =
      i - start - (piece.substr(start, i - start).find('.') != std::string_view::npos ? 1 : 0);
  if (!hasExponent && digitCount <= 15) {
    // At most 15 digits and a point: the whole number of the digits and the power of ten
    // of the decimals are exact doubles, and their quotient is the nearest double to the
    // number, as from_chars gives it.
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::int64_t whole = 0;
    int decimals = 0;
    bool point = false;
    for (std::size_t k = start; k < i; ++k) {
      if (piece[k] == '.') {
        point = true;
        continue;
      }
      whole = whole * 10 + (piece[k] - '0');
      if (point) ++decimals;
    }
    const double value = static_cast<double>(whole) / kTens[decimals];
    return negative ? -value : value;
  }
  if (i >= piece.size() || (piece[i] != 'D' && piece[i] != 'd')) {
    double value = 0.0;
    const auto result = std::from_chars(piece.data() + start, piece.data() + piece.size(), value);
    if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::max();
    return negative ? -value : value;
  }
  i = start;
  std::string number;
  while (i < piece.size() && IsDigit(piece[i])) {
    number += piece[i++];
    digits = true;
  }
  if (i < piece.size() && piece[i] == '.') {
    number += piece[i++];
    while (i < piece.size() && IsDigit(piece[i])) {
      number += piece[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < piece.size() &&
      (piece[i] == 'E' || piece[i] == 'e' || piece[i] == 'D' || piece[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < piece.size() && (piece[j] == '+' || piece[j] == '-')) exponent += piece[j++];
    bool exponentDigits = false;
    while (j < piece.size() && IsDigit(piece[j])) {
      exponent += piece[j++];
      exponentDigits = true;
    }
    if (exponentDigits) number += exponent;
  }
  if (number.front() == '.') number.insert(number.begin(), '0');
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond a double: the largest magnitude, as a huge number never qualifies wrongly.
    value = std::numeric_limits<double>::max();
  }
  return negative ? -value : value;
}

// ---------------------------------------------------------------------------------------
// SolutionGrid

SolutionGrid::SolutionGrid(int columns, int rows)
    : columnCount(columns),
      rowCount(rows),
      cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)),
      numbers(cells.size(), 0.0) {}

bool SolutionGrid::Contains(int column, int row) const {
  return column >= 1 && column <= columnCount && row >= 1 && row <= rowCount;
}

const std::string& SolutionGrid::Text(int column, int row) const {
  static const std::string kEmpty;
  if (!Contains(column, row)) return kEmpty;
  return cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columnCount) +
               static_cast<std::size_t>(column - 1)];
}

double SolutionGrid::Number(int column, int row) const {
  if (!Contains(column, row)) return 0.0;
  return numbers[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columnCount) +
                 static_cast<std::size_t>(column - 1)];
}

void SolutionGrid::SetText(int column, int row, std::string text) {
  if (!Contains(column, row)) return;
  const std::size_t at = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columnCount) +
                         static_cast<std::size_t>(column - 1);
  numbers[at] = LeadingNumber(text);
  cells[at] = std::move(text);
}

namespace {

bool Blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

/// The pieces of `line` that are not blank (app::SplitNonEmpty), as views into it.
void NonBlankPieces(std::string_view line, std::vector<std::string_view>& pieces) {
  pieces.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(line.find(';', start), line.size());
    const std::string_view piece = line.substr(start, end - start);
    if (!Blank(piece)) pieces.push_back(piece);
    if (end == line.size()) break;
    start = end + 1;
  }
}

}  // namespace

void SolutionGrid::SetCell(std::size_t at, std::string_view text) {
  numbers[at] = LeadingNumber(text);
  cells[at].assign(text);
}

TableResult<SolutionGrid> ParseSolutionGrid(const std::string& content) {
  std::vector<std::string> lines;
  base::FieldReader reader(content);
  std::string item;
  while (!reader.AtEnd() && reader.ReadText(item)) lines.push_back(std::move(item));
  // An editor's empty last lines are not rows.
  while (!lines.empty() && Blank(lines.back())) lines.pop_back();
  if (lines.empty()) return ErrorOf(kErrInputPastEnd);

  std::vector<std::string_view> pieces;
  NonBlankPieces(lines.front(), pieces);
  const int columns = static_cast<int>(pieces.size());
  const int rows = static_cast<int>(lines.size());
  SolutionGrid grid(columns, rows);
  std::size_t at = 0;
  for (int row = 1; row <= rows; ++row) {
    NonBlankPieces(lines[static_cast<std::size_t>(row - 1)], pieces);
    if (static_cast<int>(pieces.size()) < columns) return ErrorOf(kErrSubscriptOutOfRange);
    for (int column = 1; column <= columns; ++column) {
      grid.SetCell(at++, pieces[static_cast<std::size_t>(column - 1)]);
    }
  }
  grid.SetText(1, 1, std::to_string(rows) + "-" + std::to_string(columns));
  return grid;
}

namespace {

// The grid of `path` as parsed by the store, or the error of the file; a failure is shown.
std::shared_ptr<const TableResult<SolutionGrid>> ReadParsedGrid(TableStore& store,
                                                                const std::filesystem::path& path,
                                                                platform::Ui& ui) {
  std::string description;
  int number = 0;
  std::shared_ptr<const TableResult<SolutionGrid>> grid =
      store.Parsed(path, &ParseSolutionGrid, description, number);
  if (grid == nullptr) {
    grid = std::make_shared<const TableResult<SolutionGrid>>(TableError{number, description});
  }
  if (!*grid) {
    ui.Message(grid->Error().description + " - file: " + path.string(), kReadDataBaseTitle,
               platform::Icon::Error, platform::Buttons::Ok);
  }
  return grid;
}

}  // namespace

TableResult<SolutionGrid> ReadDataBase(TableStore& store, const std::filesystem::path& path,
                                       platform::Ui& ui) {
  return *ReadParsedGrid(store, path, ui);
}

// ---------------------------------------------------------------------------------------
// Names

std::string SolutionStem(const SolutionTableKey& key) {
  if (IsSlimFloor(key.beamType)) {
    return key.grade + "-" + key.beamType + "-" + key.seriesEntry + "-" + key.slabCode + "-";
  }
  return key.grade + "-" + key.seriesEntry + "-" + key.slabCode + "-" + key.concreteCode + "-" +
         (key.composite ? "composite" : "classic") + "-";
}

std::string SolutionTableName(const SolutionTableKey& key) {
  const std::string stem = SolutionStem(key);
  if (key.beamType == "ZUV" || IsSlimFloor(key.beamType)) return stem + "profile.txt";
  if (key.beamType == "P2") return stem + "point2-" + key.check + ".txt";
  if (key.beamType == "P3") return stem + "point3-" + key.check + ".txt";
  return stem + "profile-" + key.check + ".txt";
}

std::string SlabTableName(std::int16_t slabType) {
  return std::to_string(slabType) + "-slab.txt";
}

std::string SeriesSlabCode(std::string_view beamType, double thickness0, double thickness1) {
  // Thicknesses arrive as Singles (0.14 is held as 0.1400000006): compared at 0.1 mm so
  // that a 14 cm slab reads the 14 cm tables and not the deeper ones.
  const double b = std::round(std::max(thickness0, thickness1) * 10000.0) / 10000.0;
  const bool rolled = base::Trim(beamType) == "I";
  if (b == 0.0) return "Sxx";
  if (b <= 0.12) return "S12";
  if (b <= 0.14) return "S14";
  if (!rolled) return "S14";
  return b <= 0.20 ? "S20" : "S25";
}

std::string SlimFloorSlabCode(float thickness) {
  return "S" + base::SingleText(thickness * 100.0F);
}

// ---------------------------------------------------------------------------------------
// Lookups

SolutionTables::SolutionTables(const app::AppPaths& installPaths, TableStore& tableStore,
                               SectionTable& sectionTable, const prices::PriceList& priceList,
                               platform::Ui& messages)
    : paths(installPaths),
      store(tableStore),
      sections(sectionTable),
      prices(&priceList),
      ui(&messages) {}

TableResult<SolutionGrid> SolutionTables::ReadDataBase(const std::filesystem::path& path) {
  return *ReadGrid(path);
}

SolutionTables::GridRead SolutionTables::ReadGrid(const std::filesystem::path& path) {
  return ReadParsedGrid(store, path, *ui);
}

SolutionTables::GridRead SolutionTables::ReadSolutionFile(const std::string& fileName) {
  if (store.Checks() != TableChecks::kOncePerRun) return ReadGrid(paths.installDbNew / fileName);
  if (gridsRun != store.Run()) {
    grids.clear();
    gridsRun = store.Run();
  }
  if (const auto found = grids.find(fileName); found != grids.end()) return found->second;
  GridRead read = ReadGrid(paths.installDbNew / fileName);
  if (*read) grids.emplace(fileName, read);
  return read;
}

TableResult<std::string> SolutionTables::CompanionText(const std::string& stem,
                                                       const std::string& ending, Hit hit) {
  const GridRead read = ReadSolutionFile(stem + ending);
  if (!*read) return read->Error();
  const SolutionGrid& grid = read->Value();
  if (!grid.Contains(hit.column, hit.row)) return ErrorOf(kErrSubscriptOutOfRange);
  return grid.Text(hit.column, hit.row);
}

TableResult<std::int16_t> SolutionTables::CompanionWhole(const std::string& stem,
                                                         const std::string& ending, Hit hit) {
  TableResult<std::string> text = CompanionText(stem, ending, hit);
  if (!text) return text.Error();
  const std::optional<std::int16_t> whole = base::CIntHalfEven(LeadingNumber(*text));
  if (!whole) return ErrorOf(kErrOverflow);
  return *whole;
}

TableResult<float> SolutionTables::CompanionSingle(const std::string& stem,
                                                   const std::string& ending, Hit hit) {
  TableResult<std::string> text = CompanionText(stem, ending, hit);
  if (!text) return text.Error();
  return static_cast<float>(LeadingNumber(*text));
}

TableResult<SectionRow> SolutionTables::SectionOf(const std::string& code) {
  lastSectionFile = SectionFilePath(paths.installDb, SeriesOfCode(code));
  Read_Db_beam_info(sections, store, lastSectionFile, *ui);
  if (!sections.Complete()) {
    sectionMessage = true;
    ++incompleteSectionReads;
  }
  const SectionRow* row = sections.At(FindSection(sections, SizeOfCode(code)));
  if (row == nullptr) return ErrorOf(kErrSubscriptOutOfRange);
  return *row;
}

std::optional<TableError> SolutionTables::FillStuds(SolutionRecord& record, const std::string& stem,
                                                    Hit hit) {
  TableResult<std::int16_t> studs1 = CompanionWhole(stem, "studs1.txt", hit);
  if (!studs1) return studs1.Error();
  TableResult<std::int16_t> studs2 = CompanionWhole(stem, "studs2.txt", hit);
  if (!studs2) return studs2.Error();
  TableResult<float> studs3 = CompanionSingle(stem, "studs3.txt", hit);
  if (!studs3) return studs3.Error();
  record.studs1 = *studs1;
  record.studs2 = *studs2;
  record.studs3 = *studs3;
  return std::nullopt;
}

TableResult<SolutionRecord> SolutionTables::LookUpSolution(double span, double load,
                                                           const SolutionTableKey& key) {
  if (store.Checks() != TableChecks::kOncePerRun) return FindSolution(span, load, key);
  if (answersRun != store.Run()) {
    answers.clear();
    answersRun = store.Run();
  }
  std::string asked;
  for (const std::string* part : {&key.grade, &key.seriesEntry, &key.beamType, &key.slabCode,
                                  &key.concreteCode, &key.check}) {
    asked += *part + '|';
  }
  asked += key.composite ? "c|" : "n|";
  for (const double value : {span, load}) {
    asked += std::to_string(std::bit_cast<std::uint64_t>(value)) + '|';
  }
  if (const auto found = answers.find(asked); found != answers.end()) {
    if (!found->second.sectionFile.empty()) {
      Read_Db_beam_info(sections, store, found->second.sectionFile, *ui);
    }
    return found->second.record;
  }
  lastSectionFile.clear();
  sectionMessage = false;
  TableResult<SolutionRecord> result = FindSolution(span, load, key);
  if (result && !sectionMessage)
    answers.emplace(std::move(asked), Answer{*result, lastSectionFile});
  return result;
}

TableResult<SolutionRecord> SolutionTables::FindSolution(double span, double load,
                                                         const SolutionTableKey& key) {
  SolutionRecord record;
  const std::string fileName = SolutionTableName(key);
  const GridRead read = ReadSolutionFile(fileName);
  if (!*read) return read->Error();
  const SolutionGrid& grid = read->Value();

  const double roundedSpan = base::RoundHalfEven(span, 1);
  const double roundedLoad = base::RoundHalfEven(load, 1);
  Hit hit;
  for (int column = 2; column <= grid.Columns() && hit.row == 0; ++column) {
    if (grid.Number(column, 1) < roundedSpan) continue;
    for (int row = 2; row <= grid.Rows(); ++row) {
      if (grid.Number(column, row) >= roundedLoad) {
        hit = Hit{column, row};
        break;
      }
    }
  }
  if (hit.row == 0) return record;

  record.sectionCode = grid.Text(1, hit.row);
  record.requestedLoad = static_cast<float>(load);
  record.tableCapacity = static_cast<float>(grid.Number(hit.column, hit.row));
  record.tableName = WithoutExtension(fileName);
  record.check = key.check;
  const std::string stem = SolutionStem(key);

  if (key.beamType == "I" || key.beamType == "P2" || key.beamType == "P3") {
    TableResult<SectionRow> row = SectionOf(record.sectionCode);
    if (!row) return row.Error();
    record.massText = base::SingleText(row->massPerMetre);
    record.heightText = base::SingleText(row->height);
    SetPart(record, 0, *row);
    const double mass = LeadingNumber(record.massText);
    record.perimeter = PerimeterOf(*row);
    record.perimeterPerMass = PerMass(record.perimeter, mass);
    record.gradeText = key.grade;
    record.costPerMetre = prices::SteelUnitPrice(*prices, key.grade, mass);
    if (key.composite) {
      if (auto error = FillStuds(record, stem, hit)) return *error;
      record.propped = key.check == "4";
    } else {
      const std::optional<std::int16_t> metres = base::CIntHalfEven(span);
      if (!metres) return ErrorOf(kErrOverflow);
      record.studs1 = *metres;
    }
  } else if (key.beamType == "ZUV") {
    TableResult<std::string> height = CompanionText(stem, "Ht.txt", hit);
    if (!height) return height.Error();
    record.heightText = *height;
    std::array<float, 2> halfPerimeters{};
    for (int part = 1; part <= 2; ++part) {
      TableResult<SectionRow> row = SectionOf(PairPart(record.sectionCode, part));
      if (!row) return row.Error();
      SetPart(record, static_cast<std::size_t>(part - 1), *row);
      halfPerimeters[static_cast<std::size_t>(part - 1)] = PerimeterOf(*row);
    }
    record.perimeter = static_cast<float>(0.5 * static_cast<double>(halfPerimeters[0]) +
                                          0.5 * static_cast<double>(halfPerimeters[1]));

    const GridRead massRead = ReadSolutionFile(stem + "mass.txt");
    if (!*massRead) return massRead->Error();
    const SolutionGrid& massGrid = massRead->Value();
    if (!massGrid.Contains(hit.column, hit.row)) return ErrorOf(kErrSubscriptOutOfRange);
    record.massText = massGrid.Text(hit.column, hit.row);
    const double mass = LeadingNumber(record.massText);
    record.perimeterPerMass = PerMass(record.perimeter, mass);
    if (key.grade == "460" && key.composite) {
      // Hybrid beam: each tee has its own grade and mass.
      record.gradeText = WithoutLetterS(massGrid.Text(1, hit.row));
      const auto [grade1, grade2] = SplitAtSlash(record.gradeText);
      const auto [mass1, mass2] = SplitAtSlash(record.massText);
      record.costPerMetre = prices::SteelUnitPrice(*prices, grade1, LeadingNumber(mass1)) +
                            prices::SteelUnitPrice(*prices, grade2, LeadingNumber(mass2));
    } else {
      record.gradeText = key.grade + "/" + key.grade;
      record.costPerMetre = prices::SteelUnitPrice(*prices, key.grade, mass);
    }
    if (key.composite) {
      if (auto error = FillStuds(record, stem, hit)) return *error;
    }
    TableResult<float> a0 = CompanionSingle(stem, "a0.txt", hit);
    if (!a0) return a0.Error();
    TableResult<float> w = CompanionSingle(stem, "w.txt", hit);
    if (!w) return w.Error();
    TableResult<std::int16_t> n = CompanionWhole(stem, "n.txt", hit);
    if (!n) return n.Error();
    record.openingDiameter = *a0;
    record.webPostWidth = *w;
    record.openingCount = *n;
  } else if (IsSlimFloor(key.beamType)) {
    TableResult<std::string> plate = CompanionText(stem, "plate.txt", hit);
    if (!plate) return plate.Error();
    TableResult<std::string> weight = CompanionText(stem, "weight.txt", hit);
    if (!weight) return weight.Error();
    record.plateText = *plate;
    record.massText = *weight;
    TableResult<SectionRow> row = SectionOf(record.sectionCode);
    if (!row) return row.Error();
    SetPart(record, 0, *row);
    const double plateThickness = LeadingNumber(app::TextAfterX(record.plateText));
    record.heightText = base::SingleText(
        static_cast<float>(static_cast<double>(row->height) / 2.0 + plateThickness));
    const double mass = LeadingNumber(record.massText);
    record.perimeter = PerimeterOf(*row);
    record.perimeterPerMass = PerMass(record.perimeter, mass);
    record.gradeText = key.grade;
    record.costPerMetre = prices::SteelUnitPrice(*prices, key.grade, mass);
  }
  return record;
}

TableResult<double> SolutionTables::ProfileCapacity(double span, std::string_view sectionCode,
                                                    const SolutionTableKey& key) {
  const GridRead read = ReadSolutionFile(SolutionTableName(key));
  if (!*read) return read->Error();
  const SolutionGrid& grid = read->Value();
  const double roundedSpan = base::RoundHalfEven(span, 1);
  for (int row = 2; row <= grid.Rows(); ++row) {
    if (grid.Text(1, row) != sectionCode) continue;
    for (int column = 2; column <= grid.Columns(); ++column) {
      if (grid.Number(column, 1) >= roundedSpan) return grid.Number(column, row);
    }
  }
  return 0.0;
}

TableResult<SlabChoice> SolutionTables::LookUpSlab(app::AppState& state, double slabSpan,
                                                   double load, std::int16_t slabType) {
  const GridRead read = ReadSolutionFile(SlabTableName(slabType));
  if (!*read) return read->Error();
  const SolutionGrid& grid = read->Value();
  const double wanted = load == 0.0 ? 0.000001 : load;
  for (int row = 3; row <= grid.Rows(); ++row) {
    if (grid.Number(1, row) < slabSpan) continue;
    for (int column = 2; column <= grid.Columns(); ++column) {
      if (grid.Number(column, row) >= wanted) {
        SlabChoice choice;
        choice.slabType = slabType;
        choice.slabTypeName = floor::SlabTypeName(state, slabType);
        choice.ownWeight = grid.Number(column, 2);
        choice.thickness = static_cast<float>(grid.Number(column, 1) / 100.0);
        return choice;
      }
    }
  }
  return SlabChoice{};
}

}  // namespace qel::tables
