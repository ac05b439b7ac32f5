// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/SolutionTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "unit/base/TempFolder.h"

namespace qel::tables {
namespace {

namespace fs = std::filesystem;

// A hand-made install folder: db/ holds IPE and HEA section files, db-new/ a few
// solution and slab tables of a few rows and spans each. Capacities and companion cells
// differ from cell to cell so that a read at the wrong position shows.
const fs::path kInstall = fs::path(QEL_FIXTURES_DIR) / "tables" / "solutions";

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Steel 1.00 / 1.20 / 1.40 EUR/kg for S235 / S355 / S460 and 40 EUR per man-hour: a
// light member costs mass x (1.05 x steel + 0.03), a heavy one mass x (1.05 x steel +
// 0.02) per metre.
prices::PriceList TestPrices() {
  prices::PriceList list;
  list.money[prices::PriceSteelS235] = base::Currency::FromDouble(1.0);
  list.money[prices::PriceSteelS355] = base::Currency::FromDouble(1.2);
  list.money[prices::PriceSteelS460] = base::Currency::FromDouble(1.4);
  list.money[prices::PriceManpower] = base::Currency::FromDouble(40.0);
  return list;
}

SolutionTableKey Key(std::string grade, std::string series, bool composite, std::string type,
                     std::string slab, std::string concrete, std::string check) {
  return SolutionTableKey{std::move(grade), std::move(series),   composite,       std::move(type),
                          std::move(slab),  std::move(concrete), std::move(check)};
}

SolutionTableKey RolledComposite(const std::string& check) {
  return Key("355", "I", true, "I", "S12", "C30", check);
}

SolutionTableKey RolledClassic() {
  return Key("355", "I", false, "I", "Sxx", "Cxx", "2");
}

class SolutionTablesTest : public ::testing::Test {
 protected:
  SolutionTablesTest()
      : paths(app::AppPaths::ForInstallFolder(kInstall)),
        prices(TestPrices()),
        tables(paths, store, sections, prices, ui) {}

  /// The record of a lookup that must not fail (and must show nothing).
  SolutionRecord Found(const TableResult<SolutionRecord>& result) {
    EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.Error().description);
    EXPECT_TRUE(ui.messages.empty());
    return result.Ok() ? result.Value() : SolutionRecord{};
  }

  app::AppPaths paths;
  TableStore store;
  SectionTable sections;
  prices::PriceList prices;
  platform::RecordingUi ui;
  SolutionTables tables;
};

// ---------------------------------------------------------------------------------------
// Grid files

TEST(SolutionGridTest, LeadingNumberOfAPiece) {
  struct Row {
    const char* piece;
    double number;
  };
  const std::vector<Row> rows = {{"3.5", 3.5},      {" 12kg", 12.0},     {"-.5", -0.5}, {"+7", 7.0},
                                 {"1E3", 1000.0},   {"2D-1", 0.2},       {"4.", 4.0},   {"1e", 1.0},
                                 {"400x15", 400.0}, {"15.4/21.2", 15.4}, {"x", 0.0},    {"", 0.0},
                                 {".", 0.0},        {"-", 0.0},          {"S355", 0.0}};
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(LeadingNumber(row.piece), row.number) << '"' << row.piece << '"';
  }
}

TEST(SolutionGridTest, LeadingNumbersAreTheNearestDoubles) {
  // Short decimals are read by a quotient of whole numbers, long ones and exponents by the
  // library: each is the double nearest the decimal text, as strtod reads it.
  for (const char* text :
       {"0.1", "0.3", "123.456", "-2.675", "1.005", "99999.99999", "0.000000000000001",
        "123456789012345", "1234567890123456", "0.12345678901234567", "7.0000000000000001", "5.",
        ".5", "-0", "4.35e2", "1e-5", "12345678901234567890"}) {
    const double expected = std::strtod(text, nullptr);
    EXPECT_EQ(LeadingNumber(text), expected) << text;
  }
}

TEST(SolutionGridTest, BlankPiecesDoNotCountAndCellOneOneHoldsTheSize) {
  // First line x;2.0;3.0;;4.0; then a row with a blank-padded piece, an empty piece and an
  // extra piece, then a plain row and an empty last line (CR LF line ends).
  TableStore store;
  platform::RecordingUi ui;
  const TableResult<SolutionGrid> grid =
      ReadDataBase(store, kInstall / "grid" / "blank-pieces.txt", ui);
  ASSERT_TRUE(grid.Ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(grid->Columns(), 4);
  EXPECT_EQ(grid->Rows(), 3);
  EXPECT_EQ(grid->Text(1, 1), "3-4");
  EXPECT_EQ(grid->Text(2, 1), "2.0");
  EXPECT_EQ(grid->Text(3, 1), "3.0");
  EXPECT_EQ(grid->Text(4, 1), "4.0");
  EXPECT_EQ(grid->Text(1, 2), "I200");
  EXPECT_EQ(grid->Text(3, 2), " 4 ");  // a piece keeps its blanks
  EXPECT_DOUBLE_EQ(grid->Number(3, 2), 4.0);
  EXPECT_EQ(grid->Text(4, 2), "3");  // the empty piece is skipped, the extra "9" ignored
  EXPECT_EQ(grid->Text(4, 3), "5");
  EXPECT_FALSE(grid->Contains(5, 2));
  EXPECT_FALSE(grid->Contains(1, 4));
  EXPECT_EQ(grid->Text(5, 2), "");
}

TEST(SolutionGridTest, LinesEndAtCommasAndRowsNeedAllColumns) {
  struct Row {
    const char* content;
    int errorNumber;  // 0 when the grid reads
    int rows;
    const char* cell12;  // text of cell (1, 2)
  };
  const std::vector<Row> rows = {
      {"x;1;2\nA;3;4\n", 0, 2, "A"},
      {"x;1;2,A;3;4", 0, 2, "A"},                 // a comma ends a line
      {"x;1;2\r\nA;3;4\r\n\r\n\r\n", 0, 2, "A"},  // empty last lines are not rows
      {"x;1;2\nA;3\n", kErrSubscriptOutOfRange, 0, ""},
      {"x;1;2\nA;3,5;4\n", kErrSubscriptOutOfRange, 0, ""},  // the comma cuts the row
      {"x;1;2\n\nA;3;4\n", kErrSubscriptOutOfRange, 0, ""},  // an empty line inside
      {"", kErrInputPastEnd, 0, ""},
  };
  for (const Row& row : rows) {
    const TableResult<SolutionGrid> grid = ParseSolutionGrid(row.content);
    if (row.errorNumber != 0) {
      ASSERT_FALSE(grid.Ok()) << row.content;
      EXPECT_EQ(grid.Error().number, row.errorNumber) << row.content;
      continue;
    }
    ASSERT_TRUE(grid.Ok()) << row.content;
    EXPECT_EQ(grid->Rows(), row.rows) << row.content;
    EXPECT_EQ(grid->Columns(), 3) << row.content;
    EXPECT_EQ(grid->Text(1, 1), std::to_string(row.rows) + "-3") << row.content;
    EXPECT_EQ(grid->Text(1, 2), row.cell12) << row.content;
  }
}

TEST(SolutionGridTest, FailedReadsShowTheFileUnderTheReaderTitle) {
  test::TempFolder folder;
  const fs::path shortRow = folder.path() / "short.txt";
  WriteFile(shortRow, "x;1;2\nA;3;4\nB;5\n");
  const fs::path missing = folder.path() / "missing.txt";

  struct Row {
    fs::path path;
    int number;
    std::string description;
  };
  for (const Row& row : {Row{shortRow, kErrSubscriptOutOfRange, "Subscript out of range"},
                         Row{missing, kErrFileNotFound, "File not found"}}) {
    TableStore store;
    platform::RecordingUi ui;
    const TableResult<SolutionGrid> grid = ReadDataBase(store, row.path, ui);
    ASSERT_FALSE(grid.Ok());
    EXPECT_EQ(grid.Error().number, row.number);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, row.description + " - file: " + row.path.string());
    EXPECT_EQ(ui.messages[0].title, "Error! Kernel_sys.ReadDataBase");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Error);
  }
}

// ---------------------------------------------------------------------------------------
// Names

TEST(SolutionNamesTest, MainTableAndStemByBeamType) {
  struct Row {
    SolutionTableKey key;
    const char* name;
    const char* stem;
  };
  const std::vector<Row> rows = {
      {Key("355", "I", true, "I", "S12", "C30", "1"), "355-I-S12-C30-composite-profile-1.txt",
       "355-I-S12-C30-composite-"},
      {Key("235", "A", false, "I", "Sxx", "Cxx", "3"), "235-A-Sxx-Cxx-classic-profile-3.txt",
       "235-A-Sxx-Cxx-classic-"},
      {Key("355", "I", false, "P2", "Sxx", "Cxx", "2"), "355-I-Sxx-Cxx-classic-point2-2.txt",
       "355-I-Sxx-Cxx-classic-"},
      {Key("355", "B", false, "P3", "Sxx", "Cxx", "3"), "355-B-Sxx-Cxx-classic-point3-3.txt",
       "355-B-Sxx-Cxx-classic-"},
      {Key("460", "I_A", true, "ZUV", "S14", "C30", "1"), "460-I_A-S14-C30-composite-profile.txt",
       "460-I_A-S14-C30-composite-"},
      {Key("355", "A", false, "TVR", "S20", "Cxx", "2"), "355-TVR-A-S20-profile.txt",
       "355-TVR-A-S20-"},
      {Key("460", "B", true, "TVS", "S26", "C30", "3"), "460-TVS-B-S26-profile.txt",
       "460-TVS-B-S26-"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SolutionTableName(row.key), row.name);
    EXPECT_EQ(SolutionStem(row.key), row.stem);
  }
  EXPECT_EQ(SlabTableName(3), "3-slab.txt");
}

TEST(SolutionNamesTest, SlabCodesFromTheSlabThickness) {
  struct Row {
    const char* type;
    float t0;
    float t1;
    const char* code;
  };
  // Thicknesses as the slab lookup gives them (Singles): a 14 cm or 20 cm slab keeps its
  // own tables although the Single lies just above the decimal value.
  const std::vector<Row> rows = {
      {"I", 0.0F, 0.0F, "Sxx"},    {"I", 0.12F, 0.0F, "S12"},   {"I", 0.0F, 0.14F, "S14"},
      {"I", 0.14F, 0.16F, "S20"},  {"I", 0.20F, 0.0F, "S20"},   {"I", 0.25F, 0.0F, "S25"},
      {"I", 0.30F, 0.0F, "S25"},   {"ZUV", 0.12F, 0.0F, "S12"}, {"ZUV", 0.14F, 0.0F, "S14"},
      {"ZUV", 0.20F, 0.0F, "S14"}, {"I  ", 0.16F, 0.0F, "S20"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SeriesSlabCode(row.type, row.t0, row.t1), row.code) << row.type << row.t0 << row.t1;
  }
  EXPECT_EQ(SlimFloorSlabCode(0.26F), "S26");
  EXPECT_EQ(SlimFloorSlabCode(0.21F), "S21");
  EXPECT_EQ(SlimFloorSlabCode(0.265F), "S26.5");
}

// ---------------------------------------------------------------------------------------
// LookUpSolution: the grid rules

TEST_F(SolutionTablesTest, SpanAndLoadAreRoundedToOneDecimalAndAnEqualLoadQualifies) {
  // Check 1 table: spans 3.0, 3.1, 4.0, 6.0; I220 carries 14 at 3.0 and 13 at 3.1.
  struct Row {
    double span;
    double load;
    const char* section;
    float capacity;
    std::int16_t studs1;  // studs1 cells are 10 x column + row
  };
  const std::vector<Row> rows = {
      {3.04, 13.5, "I220", 14.0f, 23},  // 3.04 looks up 3.0
      {3.06, 13.5, "I240", 18.5f, 34},  // 3.06 looks up 3.1, where I220 has only 13
      {3.05, 13.5, "I220", 14.0f, 23},  // a half goes to the even neighbour: 3.0
      {3.0, 14.0, "I220", 14.0f, 23},   // equal load
      {3.0, 14.04, "I220", 14.0f, 23},  // 14.04 looks up 14.0
      {3.0, 14.06, "I240", 20.0f, 24},  // 14.06 looks up 14.1
      {0.5, 9.0, "I200", 10.0f, 22},    // the first span long enough, lightest section
      {5.0, 8.0, "I270", 8.0f, 55},
  };
  for (const Row& row : rows) {
    const SolutionRecord record =
        Found(tables.LookUpSolution(row.span, row.load, RolledComposite("1")));
    EXPECT_EQ(record.sectionCode, row.section) << row.span << " " << row.load;
    EXPECT_FLOAT_EQ(record.tableCapacity, row.capacity) << row.span << " " << row.load;
    EXPECT_FLOAT_EQ(record.requestedLoad, static_cast<float>(row.load));
    EXPECT_EQ(record.studs1, row.studs1) << row.span << " " << row.load;
  }
}

TEST_F(SolutionTablesTest, NextColumnIsTriedWhenNoSectionOfTheFirstLongEnoughSpanQualifies) {
  // Check 2 table: the 4.0 m column holds only zeros, the 6.0 m column 2, 3, 4.4, 7.
  struct Row {
    double load;
    const char* section;
    float capacity;
    std::int16_t studs1, studs2;
    float studs3;
  };
  const std::vector<Row> rows = {{4.0, "I240", 4.4f, 54, 3, 105.4f},
                                 {7.0, "I270", 7.0f, 55, 3, 105.5f}};
  for (const Row& row : rows) {
    const SolutionRecord record = Found(tables.LookUpSolution(3.5, row.load, RolledComposite("2")));
    EXPECT_EQ(record.sectionCode, row.section);
    EXPECT_FLOAT_EQ(record.tableCapacity, row.capacity);
    // Companions are read at the column where the hit was, not the first long-enough one.
    EXPECT_EQ(record.studs1, row.studs1);
    EXPECT_EQ(record.studs2, row.studs2);
    EXPECT_FLOAT_EQ(record.studs3, row.studs3);
    EXPECT_EQ(record.tableName, "355-I-S12-C30-composite-profile-2");
  }
}

TEST_F(SolutionTablesTest, NoHitGivesTheStartedRecord) {
  struct Row {
    double span;
    double load;
  };
  // Longer than every span; no section strong enough in the last column.
  for (const Row& row : {Row{6.1, 1.0}, Row{6.0, 8.1}, Row{2.0, 1000.0}}) {
    const SolutionRecord record =
        Found(tables.LookUpSolution(row.span, row.load, RolledComposite("1")));
    EXPECT_EQ(record.sectionCode, "none");
    EXPECT_EQ(record.massText, "-1");
    EXPECT_FALSE(record.Found());
    EXPECT_EQ(record.tableName, "");
    EXPECT_FLOAT_EQ(record.tableCapacity, 0.0f);
    EXPECT_EQ(record.costPerMetre, base::Currency());
  }
}

// ---------------------------------------------------------------------------------------
// LookUpSolution: the beam types

TEST_F(SolutionTablesTest, RolledCompositeBeamFromSectionRowStudTablesAndCost) {
  const SolutionRecord record = Found(tables.LookUpSolution(3.06, 13.5, RolledComposite("1")));
  EXPECT_EQ(record.sectionCode, "I240");
  EXPECT_EQ(record.tableName, "355-I-S12-C30-composite-profile-1");
  EXPECT_FLOAT_EQ(record.requestedLoad, 13.5f);
  EXPECT_FLOAT_EQ(record.tableCapacity, 18.5f);
  EXPECT_EQ(record.massText, "30.7");
  EXPECT_EQ(record.heightText, "240");
  EXPECT_EQ(record.gradeText, "355");
  EXPECT_FLOAT_EQ(record.partHeight[0], 240.0f);
  EXPECT_FLOAT_EQ(record.partWidth[0], 120.0f);
  EXPECT_FLOAT_EQ(record.partWebThickness[0], 6.2f);
  EXPECT_FLOAT_EQ(record.partFlangeThickness[0], 9.8f);
  EXPECT_FLOAT_EQ(record.partRootRadius[0], 15.0f);
  EXPECT_FLOAT_EQ(record.partHeight[1], 0.0f);  // part 2 is for cellular beams only
  // IPE 240 outline: 2 x 190.4 + 240 + 2 x 83.8 + 39.2 + 30 pi = 921.85 mm.
  EXPECT_NEAR(record.perimeter, 0.92185f, 1e-5f);
  EXPECT_NEAR(record.perimeterPerMass, 0.92185f / 30.7f, 1e-7f);
  // 30.7 kg/m x (1.05 x 1.20 + 0.75 h/t x 40 / 1000).
  EXPECT_EQ(record.costPerMetre, base::Currency::FromDouble(39.603));
  EXPECT_EQ(record.studs1, 34);
  EXPECT_EQ(record.studs2, 2);
  EXPECT_FLOAT_EQ(record.studs3, 103.4f);
  EXPECT_FALSE(record.propped);
  EXPECT_FALSE(record.precamber);
  EXPECT_EQ(record.plateText, "");
  EXPECT_EQ(record.openingCount, 0);
}

TEST_F(SolutionTablesTest, OnlyCheckFourIsPropped) {
  struct Row {
    const char* check;
    bool propped;
  };
  for (const Row& row : {Row{"1", false}, Row{"2", false}, Row{"4", true}}) {
    const SolutionRecord record =
        Found(tables.LookUpSolution(3.0, 2.0, RolledComposite(row.check)));
    EXPECT_EQ(record.sectionCode, "I200") << row.check;
    EXPECT_EQ(record.propped, row.propped) << row.check;
  }
}

TEST_F(SolutionTablesTest, NonCompositeRolledBeamCountsTheSpanInWholeMetres) {
  struct Row {
    double span;
    double load;
    const char* section;
    std::int16_t studs1;
  };
  const std::vector<Row> rows = {{2.5, 7.0, "I200", 2},  // half to even
                                 {3.5, 7.0, "I220", 4},
                                 {4.5, 5.0, "I220", 4},  // half to even
                                 {3.2, 10.0, "I240", 3}};
  for (const Row& row : rows) {
    const SolutionRecord record = Found(tables.LookUpSolution(row.span, row.load, RolledClassic()));
    EXPECT_EQ(record.sectionCode, row.section) << row.span;
    EXPECT_EQ(record.studs1, row.studs1) << row.span;
    EXPECT_EQ(record.studs2, 0);
    EXPECT_FLOAT_EQ(record.studs3, 0.0f);
    EXPECT_FALSE(record.propped);
    EXPECT_EQ(record.gradeText, "355");
  }
}

TEST_F(SolutionTablesTest, PointLoadTablesOfPrimaryBeams) {
  struct Row {
    SolutionTableKey key;
    double span;
    double load;
    const char* section;
    const char* table;
    const char* mass;
    const char* height;
    double cost;          // mass x 1.29
    std::int16_t studs1;  // span in whole metres
  };
  const std::vector<Row> rows = {
      {Key("355", "I", false, "P2", "Sxx", "Cxx", "2"), 6.0, 30.0, "I270",
       "355-I-Sxx-Cxx-classic-point2-2", "36.1", "270", 46.569, 6},
      {Key("355", "I", false, "P3", "Sxx", "Cxx", "3"), 4.0, 45.0, "I300",
       "355-I-Sxx-Cxx-classic-point3-3", "42.2", "300", 54.438, 4},
  };
  for (const Row& row : rows) {
    const SolutionRecord record = Found(tables.LookUpSolution(row.span, row.load, row.key));
    EXPECT_EQ(record.sectionCode, row.section);
    EXPECT_EQ(record.tableName, row.table);
    EXPECT_EQ(record.massText, row.mass);
    EXPECT_EQ(record.heightText, row.height);
    EXPECT_EQ(record.costPerMetre, base::Currency::FromDouble(row.cost));
    EXPECT_EQ(record.studs1, row.studs1);
    EXPECT_GT(record.perimeterPerMass, 0.0f);
  }
}

TEST_F(SolutionTablesTest, CellularBeamFromItsCompanionTables) {
  // Span 7.5 looks in the 8.0 m column; I200/I200 carries 9, I240/I240 15.
  const SolutionRecord record =
      Found(tables.LookUpSolution(7.5, 14.0, Key("355", "I_I", false, "ZUV", "Sxx", "Cxx", "2")));
  EXPECT_EQ(record.sectionCode, "I240/I240");
  EXPECT_EQ(record.tableName, "355-I_I-Sxx-Cxx-classic-profile");
  EXPECT_EQ(record.heightText, "355");
  EXPECT_EQ(record.massText, "30.2");
  EXPECT_EQ(record.gradeText, "355/355");
  EXPECT_FLOAT_EQ(record.openingDiameter, 190.5f);
  EXPECT_FLOAT_EQ(record.webPostWidth, 65.5f);
  EXPECT_EQ(record.openingCount, 16);
  for (std::size_t part : {0u, 1u}) {
    EXPECT_FLOAT_EQ(record.partHeight[part], 240.0f);
    EXPECT_FLOAT_EQ(record.partFlangeThickness[part], 9.8f);
  }
  // Half of each parent's outline: two halves of IPE 240.
  EXPECT_NEAR(record.perimeter, 0.92185f, 1e-5f);
  EXPECT_NEAR(record.perimeterPerMass, 0.92185f / 30.2f, 1e-7f);
  EXPECT_EQ(record.costPerMetre, base::Currency::FromDouble(38.958));  // 30.2 x 1.29
  EXPECT_EQ(record.studs1, 0);                                         // non-composite: no studs
  EXPECT_EQ(record.studs2, 0);
  EXPECT_FLOAT_EQ(record.studs3, 0.0f);
}

TEST_F(SolutionTablesTest, HybridCellularBeamTakesGradesAndMassesOfBothTees) {
  // Grade 460 composite: the mass table's row label holds the tee grades ("S460/S355"
  // in the second row), its cell the two tee masses.
  const SolutionRecord record =
      Found(tables.LookUpSolution(9.0, 15.0, Key("460", "I_A", true, "ZUV", "S14", "C30", "1")));
  EXPECT_EQ(record.sectionCode, "I270/A220");
  EXPECT_EQ(record.gradeText, "460/355");
  EXPECT_EQ(record.massText, "18.2/25.4");
  EXPECT_EQ(record.heightText, "375");
  // 18.2 kg/m of S460 x (1.47 + 0.03) + 25.4 kg/m of S355 x (1.26 + 0.03).
  EXPECT_EQ(record.costPerMetre, base::Currency::FromDouble(27.3 + 32.766));
  // The first part is the IPE 270 tee, the second the HEA 220 tee.
  EXPECT_FLOAT_EQ(record.partHeight[0], 270.0f);
  EXPECT_FLOAT_EQ(record.partWidth[0], 135.0f);
  EXPECT_FLOAT_EQ(record.partHeight[1], 210.0f);
  EXPECT_FLOAT_EQ(record.partWidth[1], 220.0f);
  EXPECT_FLOAT_EQ(record.partRootRadius[1], 18.0f);
  // IPE 270: 2 x 219.6 + 270 + 2 x 98.4 + 40.8 + 30 pi = 1041.05 mm;
  // HEA 220: 2 x 152 + 440 + 2 x 177 + 44 + 36 pi = 1255.10 mm.
  EXPECT_NEAR(record.perimeter, 0.5f * 1.04105f + 0.5f * 1.25510f, 2e-5f);
  EXPECT_NEAR(record.perimeterPerMass, record.perimeter / 18.2f, 1e-7f);
  EXPECT_EQ(record.studs1, 56);
  EXPECT_EQ(record.studs2, 2);
  EXPECT_FLOAT_EQ(record.studs3, 178.5f);
  EXPECT_FLOAT_EQ(record.openingDiameter, 240.5f);
  EXPECT_FLOAT_EQ(record.webPostWidth, 85.5f);
  EXPECT_EQ(record.openingCount, 23);
  EXPECT_FALSE(record.propped);
}

TEST_F(SolutionTablesTest, SlimFloorHeightIsHalfTheSectionPlusThePlate) {
  struct Row {
    SolutionTableKey key;
    double span;
    double load;
    const char* section;
    const char* table;
    const char* plate;
    const char* mass;
    const char* height;
    float sectionHeight;
    float perimeter;
    double cost;
  };
  const std::vector<Row> rows = {
      // HEA 220 (210 mm) on a 420 x 15 plate: 105 + 15; light: 74.1 x 1.29.
      {Key("355", "A", false, "TVR", "S20", "Cxx", "2"), 5.5, 25.0, "A220", "355-TVR-A-S20-profile",
       "420x15", "74.1", "120", 210.0f, 1.25510f, 95.589},
      // HEA 240 (230 mm) on a 520 x 17.5 plate: 115 + 17.5; heavy: 131.7 x 1.28.
      {Key("355", "A", false, "TVS", "S26", "Cxx", "3"), 7.5, 30.0, "A240", "355-TVS-A-S26-profile",
       "520x17.5", "131.7", "132.5", 230.0f, 1.36895f, 168.576},
  };
  for (const Row& row : rows) {
    const SolutionRecord record = Found(tables.LookUpSolution(row.span, row.load, row.key));
    EXPECT_EQ(record.sectionCode, row.section);
    EXPECT_EQ(record.tableName, row.table);
    EXPECT_EQ(record.plateText, row.plate);
    EXPECT_EQ(record.massText, row.mass);
    EXPECT_EQ(record.heightText, row.height);
    EXPECT_FLOAT_EQ(record.partHeight[0], row.sectionHeight);
    EXPECT_NEAR(record.perimeter, row.perimeter, 2e-5f);
    EXPECT_NEAR(record.perimeterPerMass, row.perimeter / std::stof(row.mass), 1e-7f);
    EXPECT_EQ(record.gradeText, "355");
    EXPECT_EQ(record.costPerMetre, base::Currency::FromDouble(row.cost));
    EXPECT_EQ(record.studs1, 0);
    EXPECT_EQ(record.studs2, 0);
    EXPECT_FLOAT_EQ(record.studs3, 0.0f);
  }
}

TEST_F(SolutionTablesTest, SectionMissingFromItsSectionFileFailsTheLookup) {
  // The non-composite table lists "i270": no series has a lower-case letter.
  const TableResult<SolutionRecord> result = tables.LookUpSolution(3.0, 16.0, RolledClassic());
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().number, kErrSubscriptOutOfRange);
}

TEST_F(SolutionTablesTest, RepeatedLookupsReadEachFileOnce) {
  ASSERT_TRUE(tables.LookUpSolution(3.0, 10.0, RolledComposite("1")).Ok());
  const auto reads = store.DiskReads();
  EXPECT_EQ(reads, 5u);  // main table, section file, three stud tables
  for (int i = 0; i < 3; ++i) {
    const SolutionRecord record = Found(tables.LookUpSolution(3.0, 10.0, RolledComposite("1")));
    EXPECT_EQ(record.sectionCode, "I200");
    EXPECT_EQ(record.studs1, 22);
  }
  EXPECT_EQ(store.DiskReads(), reads);
}

class SolutionTablesFailureTest : public ::testing::Test {
 protected:
  // An install folder with only the check 1 table of the fixtures, the IPE file and
  // whatever a test adds.
  SolutionTablesFailureTest()
      : paths(app::AppPaths::ForInstallFolder(folder.path())),
        tables(paths, store, sections, prices, ui) {
    fs::create_directories(paths.installDbNew);
    fs::create_directories(paths.installDb);
    fs::copy_file(kInstall / "db" / "profile-IPE.txt", paths.installDb / "profile-IPE.txt");
    fs::copy_file(kInstall / "db-new" / "355-I-S12-C30-composite-profile-1.txt",
                  paths.installDbNew / "355-I-S12-C30-composite-profile-1.txt");
  }

  test::TempFolder folder;
  app::AppPaths paths;
  TableStore store;
  SectionTable sections;
  prices::PriceList prices;
  platform::RecordingUi ui;
  SolutionTables tables;
};

TEST_F(SolutionTablesFailureTest, MissingMainTableIsReportedAndFailsTheLookup) {
  const TableResult<SolutionRecord> result = tables.LookUpSolution(3.0, 10.0, RolledComposite("3"));
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().number, kErrFileNotFound);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "File not found - file: " +
                (paths.installDbNew / "355-I-S12-C30-composite-profile-3.txt").string());
  EXPECT_EQ(ui.messages[0].title, "Error! Kernel_sys.ReadDataBase");

  const TableResult<double> capacity = tables.ProfileCapacity(3.0, "I200", RolledComposite("3"));
  ASSERT_FALSE(capacity.Ok());
  EXPECT_EQ(capacity.Error().number, kErrFileNotFound);
}

TEST_F(SolutionTablesFailureTest, MissingOrSmallerCompanionFailsTheLookup) {
  // No stud tables: the first one is reported.
  TableResult<SolutionRecord> result = tables.LookUpSolution(4.0, 13.0, RolledComposite("1"));
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().number, kErrFileNotFound);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "File not found - file: " +
                (paths.installDbNew / "355-I-S12-C30-composite-studs1.txt").string());

  // Stud tables of two spans only: the hit in the 4.0 m column (column 4) is outside.
  for (const char* name : {"studs1.txt", "studs2.txt", "studs3.txt"}) {
    WriteFile(paths.installDbNew / (std::string("355-I-S12-C30-composite-") + name),
              "x;3.0;3.1\nI200;1;1\nI220;1;1\nI240;1;1\nI270;1;1\n");
  }
  ui.messages.clear();
  result = tables.LookUpSolution(4.0, 13.0, RolledComposite("1"));
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().number, kErrSubscriptOutOfRange);
  EXPECT_TRUE(ui.messages.empty());
  // A hit inside them works.
  result = tables.LookUpSolution(3.0, 13.0, RolledComposite("1"));
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result->sectionCode, "I220");
}

// ---------------------------------------------------------------------------------------
// ProfileCapacity

TEST_F(SolutionTablesTest, ProfileCapacityOfANamedSection) {
  // Non-composite check 2 table: spans 3.0, 3.5, 4.5; the last row is written "i270".
  struct Row {
    const char* code;
    double span;
    double capacity;
  };
  const std::vector<Row> rows = {
      {"I220", 3.0, 11.0}, {"I220", 3.04, 11.0}, {"I220", 3.06, 8.5}, {"I220", 1.0, 11.0},
      {"I220", 4.5, 6.0},  {"I220", 4.6, 0.0},   {"I999", 3.0, 0.0},  {"I270", 3.0, 0.0},
      {"i270", 3.0, 21.0}, {"i220", 3.0, 0.0},   {"I200", 3.5, 6.0},
  };
  for (const Row& row : rows) {
    const TableResult<double> capacity =
        tables.ProfileCapacity(row.span, row.code, RolledClassic());
    ASSERT_TRUE(capacity.Ok());
    EXPECT_DOUBLE_EQ(*capacity, row.capacity) << row.code << " " << row.span;
  }
  EXPECT_TRUE(ui.messages.empty());
}

// ---------------------------------------------------------------------------------------
// LookUpSlab

TEST_F(SolutionTablesTest, SlabByFirstLongEnoughSpanThenFirstStrongEnoughThickness) {
  // Steel deck: 10, 12, 14, 16 cm weighing 2.1, 2.6, 3.1, 3.6 kN/m2; spans 2, 3, 4 m;
  // the 10 cm slab carries 0 at every span.
  struct Row {
    double span;
    double load;
    float thickness;  // 0: no slab
    double ownWeight;
  };
  const std::vector<Row> rows = {
      {2.0, 0.0, 0.12f, 2.6},                              // a load of 0 never matches a 0 cell
      {2.0, 8.0, 0.12f, 2.6},                              // equal load
      {1.5, 8.01, 0.14f, 3.1}, {2.0001, 8.0, 0.14f, 3.1},  // spans are not rounded: the 3 m row
      {3.0, 12.0, 0.16f, 3.6}, {3.5, 0.0, 0.14f, 3.1},
      {4.0, 7.5, 0.0f, 0.0},  // too heavy for every slab of the last row
      {4.5, 0.1, 0.0f, 0.0},  // longer than every row
  };
  app::AppState state;
  for (const Row& row : rows) {
    const TableResult<SlabChoice> choice = tables.LookUpSlab(state, row.span, row.load, 1);
    ASSERT_TRUE(choice.Ok());
    EXPECT_FLOAT_EQ(choice->thickness, row.thickness) << row.span << " " << row.load;
    EXPECT_DOUBLE_EQ(choice->ownWeight, row.ownWeight) << row.span << " " << row.load;
    if (row.thickness > 0.0f) {
      EXPECT_EQ(choice->slabType, 1);
      EXPECT_EQ(choice->slabTypeName, "steeldeck");
    } else {
      EXPECT_EQ(choice->slabType, 0);
      EXPECT_EQ(choice->slabTypeName, "");
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SolutionTablesTest, MissingSlabTableFailsTheSlabLookup) {
  app::AppState state;
  const TableResult<SlabChoice> choice = tables.LookUpSlab(state, 3.0, 5.0, 2);
  ASSERT_FALSE(choice.Ok());
  EXPECT_EQ(choice.Error().number, kErrFileNotFound);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "File not found - file: " + (paths.installDbNew / "2-slab.txt").string());
}

// ---------------------------------------------------------------------------------------
// Lookups remembered within a run

TEST(SolutionTablesRunTest, ARunAnswersARepeatedLookupAsItsFirstAndShowsEveryMessageAgain) {
  test::TempFolder folder;
  fs::copy(kInstall, folder.path(), fs::copy_options::recursive);
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(folder.path());
  const fs::path ipe = paths.installDb / "profile-IPE.txt";
  std::string whole;
  {
    std::ifstream in(ipe, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(whole.substr(0, 1), "5");
  // One record more announced than written: every row reads, and each load shows a message.
  const std::string announcingSix = "6" + whole.substr(1);

  TableStore store(TableChecks::kOncePerRun);
  SectionTable sections;
  const prices::PriceList prices = TestPrices();
  platform::RecordingUi ui;
  SolutionTables tables(paths, store, sections, prices, ui);
  const TableResult<SolutionRecord> first = tables.LookUpSolution(3.0, 2.0, RolledComposite("1"));
  ASSERT_TRUE(first.Ok());
  ASSERT_TRUE(first->Found());
  ASSERT_TRUE(ui.messages.empty());

  // Answered again while the sections loaded since are another series'; the lookup leaves
  // its own series loaded, as the first one did. A change of the files is not seen.
  Read_Db_beam_info(sections, store, paths.installDb / "profile-HEA.txt", ui);
  WriteFile(ipe, announcingSix);
  const TableResult<SolutionRecord> again = tables.LookUpSolution(3.0, 2.0, RolledComposite("1"));
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again->sectionCode, first->sectionCode);
  EXPECT_EQ(again->massText, first->massText);
  EXPECT_EQ(again->studs1, first->studs1);
  EXPECT_EQ(again->costPerMetre.raw(), first->costPerMetre.raw());
  ASSERT_EQ(sections.Count(), 5);  // IPE, not the three HEA rows
  EXPECT_NE(FindSection(sections, SizeOfCode(first->sectionCode)), 0);
  EXPECT_TRUE(ui.messages.empty());

  // The next run reads the changed section file: the same record, with its message at
  // every lookup, as a fresh read gives.
  store.NewRun();
  for (std::size_t shown = 1; shown <= 2; ++shown) {
    const TableResult<SolutionRecord> next = tables.LookUpSolution(3.0, 2.0, RolledComposite("1"));
    ASSERT_TRUE(next.Ok());
    EXPECT_EQ(next->sectionCode, first->sectionCode);
    ASSERT_EQ(ui.messages.size(), shown);
    EXPECT_EQ(ui.messages.back().text, "Input past end of file - file: " + ipe.string());
  }
}

}  // namespace
}  // namespace qel::tables
