// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/FireTables.h"

#include "base/Fields.h"

namespace qel::tables {

namespace {

constexpr const char* kProductTitle = "Error! Kernel_sys.ReadFireProtDatabase";
constexpr const char* kSectionFireTitle = "Error! fp.Read_Db_beam_fire_new";
constexpr const char* kSeriesFireTitle = "Error! fp.Read_Db_beam_fire";

std::size_t TableIndex(FireProduct product, FireMember member) {
  return static_cast<std::size_t>(product) * 2 + static_cast<std::size_t>(member);
}

// Reads numbers into `values` one by one, each stored as soon as it is read.
template <std::size_t N>
bool ReadSingles(base::FieldReader& reader, std::array<float, N>& values) {
  for (float& value : values) {
    float read = 0.0F;
    if (!reader.ReadSingle(read)) return false;
    value = read;
  }
  return true;
}

// Reads the count and the records of `content` into `rows` (emptied first). Returns 0,
// or the error number of the first failure; the rows read before it stay.
template <typename Row, typename ReadRow>
int ReadCountedRecords(const std::string& content, std::vector<Row>& rows, ReadRow readRow) {
  rows.clear();
  base::FieldReader reader(content);
  std::int16_t count = 0;
  if (!reader.ReadInt16(count)) return reader.ErrorNumber();
  if (count < 1) return kErrSubscriptOutOfRange;
  rows.assign(static_cast<std::size_t>(count), Row{});
  for (Row& row : rows) {
    if (!readRow(reader, row)) return reader.ErrorNumber();
  }
  return 0;
}

bool ReadProductRow(base::FieldReader& reader, FireProductRow& row) {
  if (!reader.ReadText(row.seriesName)) return false;
  std::int16_t minutes = 0;
  if (!reader.ReadInt16(minutes)) return false;
  row.resistanceMinutes = minutes;
  for (float* target : {&row.d, &row.c, &row.b, &row.a}) {
    float read = 0.0F;
    if (!reader.ReadSingle(read)) return false;
    *target = read;
  }
  return true;
}

// A size name and its numbers.
template <typename Row>
bool ReadSizeRow(base::FieldReader& reader, Row& row) {
  return reader.ReadText(row.sizeName) && ReadSingles(reader, row.numbers);
}

template <typename Row>
SeriesFileRows<Row> ParseSeriesFile(const std::string& content) {
  SeriesFileRows<Row> file;
  file.number = ReadCountedRecords(content, file.rows, ReadSizeRow<Row>);
  return file;
}

// Loads one per-series file, parsed once by the store while the file is unchanged;
// reports "<description> - file: <path>" under `title` at every load that fails.
template <typename Row>
void LoadSeriesFile(std::shared_ptr<const SeriesFileRows<Row>>& file, TableStore& store,
                    const std::filesystem::path& path, platform::Ui& ui, const char* title) {
  std::string description;
  int number = 0;
  file = store.Parsed(path, &ParseSeriesFile<Row>, description, number);
  if (file != nullptr) {
    number = file->number;
    if (number == 0) return;
    description = ErrorDescriptionOf(number);
  }
  ui.Message(description + " - file: " + path.string(), title, platform::Icon::Error,
             platform::Buttons::Ok);
}

// The quantities at `number` and the next one of `numbers`, when both are positive.
template <std::size_t N>
std::optional<SizeFireQuantity> QuantityAt(const std::array<float, N>& numbers, int number) {
  if (number < 1 || number + 1 > static_cast<int>(N)) return std::nullopt;
  const SizeFireQuantity q{numbers[static_cast<std::size_t>(number - 1)],
                           numbers[static_cast<std::size_t>(number)]};
  if (!(q.material > 0.0F) || !(q.labour > 0.0F)) return std::nullopt;
  return q;
}

template <typename Row>
const Row* RowAt(const std::vector<Row>& rows, int index) {
  if (index < 1 || index > static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(index - 1)];
}

}  // namespace

const std::vector<FireProductRow>& FireProductTables::Table(FireProduct product,
                                                            FireMember member) const {
  return tables[TableIndex(product, member)];
}

const FireProductRow* FireProductTables::Find(FireProduct product, FireMember member,
                                              std::string_view series, int minutes) const {
  for (const FireProductRow& row : Table(product, member)) {
    if (row.seriesName == series && row.resistanceMinutes == minutes) return &row;
  }
  return nullptr;
}

std::string FireProductFileName(FireProduct product, FireMember member) {
  const bool beam = member == FireMember::Beam;
  switch (product) {
    case FireProduct::Paint:
      return beam ? "fire-Paint-beam.txt" : "fire-Paint-Column.txt";
    case FireProduct::Panel:
      return beam ? "fire-Panel-beam.txt" : "fire-Panel-Column.txt";
    case FireProduct::Spray:
      break;
  }
  return beam ? "fire-spray-beam.txt" : "fire-spray-Column.txt";
}

void ReadFireProtDatabase(FireProductTables& tables, TableStore& store,
                          const std::filesystem::path& dbNewFolder, platform::Ui& ui) {
  for (auto& table : tables.tables) table.clear();
  for (const FireProduct product : {FireProduct::Paint, FireProduct::Panel, FireProduct::Spray}) {
    for (const FireMember member : {FireMember::Beam, FireMember::Column}) {
      std::string description;
      int number = 0;
      const std::string* content =
          store.Content(dbNewFolder / FireProductFileName(product, member), description, number);
      if (content != nullptr) {
        number = ReadCountedRecords(*content, tables.tables[TableIndex(product, member)],
                                    &ReadProductRow);
        if (number == 0) continue;
        description = ErrorDescriptionOf(number);
      }
      ui.Message(description, kProductTitle, platform::Icon::Error, platform::Buttons::Ok);
      return;
    }
  }
}

int SizeQuantityNumber(FireProduct product, FireMember member, int minutes) {
  int slot = 0;
  switch (product) {
    case FireProduct::Paint:
      if (minutes != 30 && minutes != 60) return 0;
      slot = minutes == 30 ? 0 : 1;
      break;
    case FireProduct::Spray:
    case FireProduct::Panel:
      if (minutes == 30) {
        slot = 2;
      } else if (minutes == 60) {
        slot = 3;
      } else if (minutes == 120) {
        slot = 4;
      } else {
        return 0;
      }
      if (product == FireProduct::Panel) slot += 3;
      break;
  }
  return (member == FireMember::Beam ? 2 : 4) + 2 * slot;
}

float SectionFireRow::Number(int n) const {
  if (n < 1 || n > static_cast<int>(numbers.size())) return 0.0F;
  return numbers[static_cast<std::size_t>(n - 1)];
}

std::optional<float> SectionFireRow::BoardThickness(int minutes, int sides) const {
  int first = 0;
  if (sides == 3) {
    first = 20;
  } else if (sides == 4) {
    first = 23;
  } else {
    return std::nullopt;
  }
  switch (minutes) {
    case 30:
      return Number(first);
    case 60:
      return Number(first + 1);
    case 120:
      return Number(first + 2);
    default:
      break;
  }
  return std::nullopt;
}

std::optional<SizeFireQuantity> SectionFireRow::ColumnQuantity(FireProduct product,
                                                               int minutes) const {
  return QuantityAt(numbers, SizeQuantityNumber(product, FireMember::Column, minutes));
}

std::optional<SizeFireQuantity> SeriesFireRow::BeamQuantity(FireProduct product,
                                                            int minutes) const {
  return QuantityAt(numbers, SizeQuantityNumber(product, FireMember::Beam, minutes));
}

const SectionFireRow* SectionFireTable::At(int index) const {
  return RowAt(Rows(), index);
}

const SeriesFireRow* SeriesFireTable::At(int index) const {
  return RowAt(Rows(), index);
}

std::filesystem::path SectionFireFilePath(const std::filesystem::path& dbFolder,
                                          std::string_view series) {
  return dbFolder / ("profile-" + std::string(series) + "-fp.txt");
}

std::filesystem::path SeriesFireFilePath(const std::filesystem::path& dbFolder,
                                         std::string_view series) {
  return dbFolder / ("fire-" + std::string(series) + ".txt");
}

void Read_Db_beam_fire_new(SectionFireTable& table, TableStore& store,
                           const std::filesystem::path& path, platform::Ui& ui) {
  table.source = path;
  LoadSeriesFile(table.file, store, path, ui, kSectionFireTitle);
}

void Read_Db_beam_fire(SeriesFireTable& table, TableStore& store, const std::filesystem::path& path,
                       platform::Ui& ui) {
  table.source = path;
  LoadSeriesFile(table.file, store, path, ui, kSeriesFireTitle);
}

}  // namespace qel::tables
