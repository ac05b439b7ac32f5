// SPDX-License-Identifier: GPL-3.0-or-later
#include "hallcalc/HallCalc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "fire/FireCost.h"
#include "hallcalc/HallInput.h"
#include "hallcalc/HallPage.h"
#include "prices/PriceItems.h"
#include "prices/PriceList.h"

namespace qel::hallcalc {
namespace {

namespace fs = std::filesystem;
using base::Currency;

const fs::path kData = QEL_DATA_DIR;

prices::PriceList TestPrices() {
  prices::PriceList p;
  const std::pair<prices::PriceItem, double> items[] = {
      {prices::PriceSteelS235, 1.0},
      {prices::PriceTransport, 0.1},
      {prices::PriceManpower, 40},
      {prices::PriceTowerWaggon, 50},
      {prices::PriceCrane40, 800},
      {prices::PriceCorrosionLightPrimer, 3},
      {prices::PriceCorrosionLightFinish, 4},
      {prices::PriceCorrosionHeavyPrimer, 5},
      {prices::PriceCorrosionHeavyFinish, 6},
      {prices::PriceFirePaint, 10},
  };
  for (const auto& [item, value] : items) {
    p.money[static_cast<std::size_t>(item)] = Currency::FromDouble(value);
  }
  p.HallBoltRate = Currency::FromDouble(0.015);
  return p;
}

class HallCalcTest : public ::testing::Test {
 protected:
  HallCalcTest()
      : paths(app::AppPaths::ForInstallFolder(kData)),
        prices(TestPrices()),
        calculator(state, paths, prices, ui),
        tables(ReadHallTables(paths, ui)) {}

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList prices;
  platform::RecordingUi ui;
  HallCalculator calculator;
  HallTables tables;
};

HallInput Flat(float h, float s, float l, int n) {
  HallInput in;
  in.type = HallType::Flat;
  in.hallColumnHeight = h;
  in.frameSpacing = s;
  in.hallSpan = l;
  in.spacingCount = n;
  in.hallLength = s * static_cast<float>(n);
  return in;
}

HallInput Pitched(float h, float l, int n, float snow) {
  HallInput in = Flat(h, 6, l, n);
  in.type = HallType::Pitched;
  in.snowLoad = snow;
  return in;
}

// Flat hall H 5, S 5, L 12, 5 spacings (6 frames, 25 m): HE 140 A columns (24.7 kg/m,
// P 0.79439825 m2/m) and IPE 330 rafters (49.1 kg/m, P 1.254097 m2/m; the perimeters
// as single-precision values of the section table's dimensions).
//   rafters 49.1 × 12 × 6 = 3535.2 kg, +35 % 1237.32; columns 2 × 5 × 24.7 × 6 = 1482 kg,
//   +35 % 518.7; hall 6773.22 kg.
//   steel 1.05 × 4772.52 + 1.05 × 2000.7 = 5011.146 + 2100.735 = 7111.881
//   transport 477.252 + 200.07 = 677.322; bolts 6.77322 × 15 = 101.5983
//   corrosion 7 × 1.254097 × 12 = 105.3441 × 6 = 632.0652; 5 × 7 × 0.79439825 = 27.8039
//     × 12 = 333.6468; 965.712
//   erection E = 24 × 40 + 16 × 50 + 800 = 2560; both divisors 43.6 (45.04, 45.76
//     limited): 2560 × 6 × 3 / 43.6 = 1056.8807
//   connections a = 0.0111 × 49.1 + 0.4335 = 0.9785, b = 0.653 raised to 0.7:
//     6 × 3.357 × 40 = 805.68
//   engineering 338.661; roofing 20 × 300 = 6000; facade 20 × 74 × 5 = 7400; foundation,
//   finishing, services 50 × 300 = 15000 each.  Total 69457.735 (231.53 EUR/m2).
TEST_F(HallCalcTest, FlatHallPricedEndToEnd) {
  const HallResult r = calculator.CalculateHall(tables, Flat(5, 5, 12, 5));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(r.columnSection, "HE140A");
  EXPECT_EQ(r.rafterSection, "IPE330");
  EXPECT_FLOAT_EQ(r.hallMass, 6773.22F);
  EXPECT_FLOAT_EQ(r.secondaryMass, 1756.02F);
  EXPECT_EQ(r.steelCost.ToText(), "7111.881");
  EXPECT_EQ(r.hallTransportCost.ToText(), "677.322");
  EXPECT_EQ(r.boltsCost.ToText(), "101.5983");
  EXPECT_EQ(r.hallCorrosionCost.ToText(), "965.712");
  EXPECT_EQ(r.hallErectionCost.ToText(), "1056.8807");
  EXPECT_EQ(r.connectionsCost.ToText(), "805.68");
  EXPECT_EQ(r.engineeringCost.ToText(), "338.661");
  EXPECT_EQ(r.facadeCost.ToText(), "7400");
  EXPECT_EQ(r.hallFireCost.ToText(), "0");
  EXPECT_EQ(r.hallManpowerCost.ToText(), "0");
  EXPECT_EQ(r.hallTotalCost.ToText(), "69457.735");
}

// Pitched hall H 4, L 12, 4 spacings of 6 m (5 frames, 24 m), snow 0.5: IPE 270 rafters
// (P 1.0410478), IPE 300 columns (P 1.1600478), h1 1.2, h2 0.5, one rafter 216.9 kg, one
// haunch piece 30.7 kg, one column 168.8 kg.
//   per frame 433.8 + 337.6 + 61.4 = 832.8 kg; × 5 = 4164; +35 % 1457.4; hall 5621.4 kg
//   steel 5902.47; bolts 0.015 × 5621.4 = 84.321; transport 562.14
//   manpower: both pieces lie below the first table mass (250 kg): 34.8 and 24.8 h/t;
//     t = 34.8 × 0.2169 × 10 + 24.8 × 0.1688 × 10 = 75.4812 + 41.8624 h;
//     W = 40 × 117.3436 × 1.35 = 6336.5544; erection 15 % = 950.4832; manpower 5386.0712
//   corrosion 7 × 1.0410478 × 12 × 5 + 3.5 × 1.0410478 × 1.7 × 10 = 437.2401 + 61.9423
//     = 499.1824; 4 × 7 × 1.1600478 × 10 = 324.8134; 823.9958 in all
//   roofing 20 × 288 = 5760; facade 20 × 72 × 4 = 5760; 50 × 288 = 14400 three times;
//   engineering 281.07.  Total 68710.5512 (238.58 EUR/m2).
TEST_F(HallCalcTest, PitchedHallPricedEndToEnd) {
  const HallResult r = calculator.CalculateHall(tables, Pitched(4, 12, 4, 0.5F));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(r.rafterSection, "IPE270");
  EXPECT_EQ(r.columnSection, "IPE300");
  EXPECT_FLOAT_EQ(r.haunch1, 1.2F);
  EXPECT_FLOAT_EQ(r.haunch2, 0.5F);
  EXPECT_FLOAT_EQ(r.hallMass, 5621.4F);
  EXPECT_EQ(r.steelCost.ToText(), "5902.47");
  EXPECT_EQ(r.boltsCost.ToText(), "84.321");
  EXPECT_EQ(r.hallTransportCost.ToText(), "562.14");
  EXPECT_EQ(r.hallManpowerCost.ToText(), "5386.0712");
  EXPECT_EQ(r.hallErectionCost.ToText(), "950.4832");
  EXPECT_EQ(r.hallCorrosionCost.ToText(), "823.9958");
  EXPECT_EQ(r.connectionsCost.ToText(), "0");
  EXPECT_EQ(r.hallTotalCost.ToText(), "68710.5512");
}

TEST_F(HallCalcTest, SnowOfOneTakesTheSecondBlock) {
  const HallResult r = calculator.CalculateHall(tables, Pitched(4, 12, 4, 1.0F));
  EXPECT_EQ(r.rafterSection, "IPE240");
  EXPECT_EQ(r.columnSection, "IPE360");
  EXPECT_FLOAT_EQ(r.rafterMass, 2 * 184.4F);
}

// Paint protects rafters and columns: f_r × L × (n + 1) + f_c × 2 H (n + 1) on a flat
// roof, the haunches added to the rafters on a pitched one.
TEST_F(HallCalcTest, FireProtectionCoversRaftersAndColumns) {
  HallInput flat = Flat(5, 5, 12, 5);
  flat.fire = HallFire::PaintR60;
  const HallResult r = calculator.CalculateHall(tables, flat);
  floor::FloorInput floorInput;
  building::BuildingInput buildingInput;
  floor::RunTables runTables(paths, prices, ui);
  const floor::DesignContext context = runTables.Context(state, floorInput, buildingInput, false);
  const auto fr = floor::FireCostPerMetre(context, 0, floor::FireMemberKind::Beam, "I330", 1);
  const auto fc = floor::FireCostPerMetre(context, 0, floor::FireMemberKind::Column, "A140", 1);
  ASSERT_TRUE(fr && fc);
  ASSERT_GT(fr->ToDouble(), 0);
  ASSERT_GT(fc->ToDouble(), 0);
  EXPECT_EQ(r.hallFireCost,
            Currency::FromDouble(fr->ToDouble() * 12 * 6 + fc->ToDouble() * 2 * 5 * 6));
  const HallResult none = calculator.CalculateHall(tables, Flat(5, 5, 12, 5));
  EXPECT_EQ(r.hallTotalCost - none.hallTotalCost, r.hallFireCost);
}

TEST_F(HallCalcTest, ManpowerAtTheMiddleMassIsTheMiddleValue) {
  // The installed rafter table: 250 kg 34.8, 1000 kg 16.2, 4000 kg 11.55 h/t.
  EXPECT_DOUBLE_EQ(prices::Interpolate3(tables.rafterManpower, 1000), 16.2);
  EXPECT_DOUBLE_EQ(prices::Interpolate3(tables.rafterManpower, 625), (34.8 + 16.2) / 2);
  EXPECT_DOUBLE_EQ(prices::Interpolate3(tables.rafterManpower, 5000), 11.55);
}

TEST(HallRules, ErectionDivisorIsLimited) {
  EXPECT_DOUBLE_EQ(ErectionDivisor(40), 43.6);    // 45.42 limited
  EXPECT_DOUBLE_EQ(ErectionDivisor(1500), 18.8);  // 13.3 raised
  EXPECT_NEAR(ErectionDivisor(500), 35.3, 1e-12);
}

TEST(HallRules, SectionNames) {
  struct Case {
    const char* name;
    const char* series;
    const char* size;
    const char* code;
  };
  const Case cases[] = {{"IPE400", "IPE", "400", "I400"},
                        {"HE300A", "HEA", "300", "A300"},
                        {"HE1000M", "HEM", "1000", "M1000"},
                        {"UPN200", "", "", ""}};
  for (const Case& c : cases) {
    const SectionName s = ParseSectionName(c.name);
    EXPECT_EQ(s.series, c.series) << c.name;
    EXPECT_EQ(s.size, c.size) << c.name;
    EXPECT_EQ(s.code, c.code) << c.name;
  }
}

// --- Tables and lookups on small fixtures --------------------------------------------------

class HallTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("qel-hall-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  fs::path dir;
  platform::RecordingUi ui;
};

TEST_F(HallTablesTest, FirstQualifyingRowInFileOrderWins) {
  HallTables t;
  t.flat = ReadFrameTable(Write("fc-fr.txt",
                                "4,5,24,\"HE100A\",\"IPE100\"\r\n"
                                "10,8,24,\"HE300A\",\"IPE600\"\r\n"
                                "5,5,12,\"HE200A\",\"IPE300\"\r\n"),
                          5, ui);
  ASSERT_EQ(t.flat.size(), 3u);
  const FrameChoice c = LookUpFrame(t, Flat(5, 5, 12, 5));
  EXPECT_EQ(c.columnSection, "HE300A");  // the later, lighter row also qualifies
  EXPECT_EQ(c.rafterSection, "IPE600");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HallTablesTest, CorruptTablesSayWhichFileWithTheirBlank) {
  const fs::path flat = Write("fc-fr.txt", "5,5,12,\"HE200A\",\"IPE300\"\r\n6,5,12,\"HE220A\"\r\n");
  const fs::path pitched = dir / "fc-pr.txt";  // missing
  std::string flatProblem, pitchedProblem;
  EXPECT_EQ(ReadFrameTable(flat, 5, ui, &flatProblem).size(), 1u);  // the whole row before kept
  EXPECT_TRUE(ReadFrameTable(pitched, 20, ui, &pitchedProblem).empty());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "An error ocurred! The database file " + flat.string() +
                                     " is corrupted.\nline 2: 4 fields, not 5 (a row cut short "
                                     "or run together)");
  EXPECT_EQ(flatProblem, ui.messages[0].text);
  EXPECT_TRUE(ui.messages[1].text.starts_with("An error ocurred! The database file " +
                                              pitched.string() + " is corrupted.\n"));
  EXPECT_EQ(pitchedProblem, ui.messages[1].text);
  EXPECT_EQ(ui.messages[1].title, "QEL");
  EXPECT_EQ(ui.messages[1].icon, platform::Icon::Error);
}

// Each row on its own line: a row cut short in the middle of the table is refused at its
// line instead of taking the next row's first field (which shifted every later row and
// priced a member named "6" at 0 kg), and so are two rows on one line and a section field
// that names no section.
TEST_F(HallTablesTest, RowsCutShortRunTogetherOrUnnamedAreRefusedAtTheirLine) {
  const std::string good = "5,5,12,\"HE140A\",\"IPE360\"\r\n";
  const struct Case {
    std::string text;
    int fields;
    std::string reason;
    std::size_t kept;
  } cases[] = {
      {good + "5,5,13,\"HE140A\"\r\n" + good + good, 5,
       "line 2: 4 fields, not 5 (a row cut short or run together)", 1},
      {good + "5,5,13,\"HE140A\",\"IPE400\",6,5,10,\"HE140A\",\"IPE330\"\r\n", 5,
       "line 2: 10 fields, not 5 (a row cut short or run together)", 1},
      {good + "\r\n" + "5,5,13,\"HE140A\",\"UPN200\"\r\n", 5,
       "line 3: field 5 \"UPN200\" is no section name (IPE and the size, or HE, the size and A, "
       "B or M)",
       1},
      {"12,4,IPE270,HE1,1,1,1,1,1,0,0,IPE270,IPE300,1,1,1,1,1,0,0\r\n", 20,
       "line 1: field 4 \"HE1\" is no section name (IPE and the size, or HE, the size and A, B "
       "or M)",
       0},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    std::string problem;
    const fs::path path = Write("table.txt", c.text);
    EXPECT_EQ(ReadFrameTable(path, c.fields, ui, &problem).size(), c.kept) << c.reason;
    EXPECT_EQ(problem, CorruptTableText(path) + "\n" + c.reason);
    ASSERT_EQ(ui.messages.size(), 1u) << c.reason;
    EXPECT_EQ(ui.messages[0].text, problem);
  }
  // Blank lines (and a last line without its line end) are no rows.
  std::string problem;
  EXPECT_EQ(
      ReadFrameTable(Write("ok.txt", "\r\n" + good + "\r\n5,5,13,HE140A,IPE400"), 5, ui, &problem)
          .size(),
      2u);
  EXPECT_EQ(problem, "");
}

TEST_F(HallTablesTest, ManpowerTableErrorsAreShownAndEarlierPointsKept) {
  std::array<prices::TablePoint, 3> points{};
  const fs::path table = Write("mp.txt", "250,30\r\n1000,x\r\n");
  ReadPitchRoofMampowerDatabase(table, points, ui);
  EXPECT_DOUBLE_EQ(points[0].y, 30);
  EXPECT_DOUBLE_EQ(points[1].x, 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The file, what is wrong with it in plain words, and what the user can do.
  EXPECT_EQ(ui.messages[0].text, "The table " + table.string() +
                                     " cannot be read: a value in it is not a number.\n"
                                     "Install the program again to restore its tables.");
  EXPECT_EQ(ui.messages[0].title, "Error! frameCalc.ReadPitchRoofMampowerDatabase");
}

// No qualifying row: "Error", no costs, and the page still written with empty profiles.
TEST_F(HallCalcTest, NoQualifyingRowGivesErrorAndAnEmptyResult) {
  HallTables small;
  small.flat = {{"5", "5", "10", "HE140A", "IPE330"}};
  const HallResult r = calculator.CalculateHall(small, Flat(5, 5, 12, 5));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error");
  EXPECT_EQ(ui.messages[0].icon, platform::Icon::None);
  EXPECT_TRUE(r.columnSection.empty());
  EXPECT_EQ(r.hallTotalCost, Currency());
  const std::string page = HallPageText(state, paths, Flat(5, 5, 12, 5), r, prices, "15.12.2026");
  EXPECT_NE(page.find("Column profile: <br>"), std::string::npos);
  EXPECT_NE(page.find("Total weight* of hall: 0.00 kg<br>"), std::string::npos);
}

// A refused table refuses every hall of its roof, and a section of the chosen row that the
// section tables do not hold refuses the hall instead of pricing a member of 0 kg.
TEST_F(HallCalcTest, RefusedTablesAndUnknownSectionsPriceNothing) {
  HallTables broken = tables;
  broken.flatProblem = CorruptTableText(broken.flatPath) + "\nline 2: 4 fields, not 5";
  const HallResult refusedTable = calculator.CalculateHall(broken, Flat(5, 5, 12, 5));
  EXPECT_EQ(refusedTable.refusal, broken.flatProblem);
  EXPECT_EQ(refusedTable.hallMass, 0.0F);
  EXPECT_EQ(refusedTable.hallTotalCost, Currency());
  EXPECT_TRUE(calculator.CalculateHall(broken, Pitched(5, 12, 4, 0.5F)).refusal.empty());

  HallTables unknown = tables;
  unknown.flat = {{"5", "5", "10", "HE140A", "IPE330"}, {"5", "5", "12", "HE140A", "IPE999"}};
  ui.messages.clear();
  const HallResult r = calculator.CalculateHall(unknown, Flat(5, 5, 12, 5));
  EXPECT_EQ(r.refusal, CorruptTableText(unknown.flatPath) +
                           "\nrow 2: the section IPE999 is not in " +
                           (kData / "db" / "profile-IPE.txt").string());
  EXPECT_EQ(r.hallMass, 0.0F);
  EXPECT_EQ(r.hallTotalCost, Currency());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, r.refusal);
  EXPECT_EQ(ui.messages.back().icon, platform::Icon::Error);
}

}  // namespace
}  // namespace qel::hallcalc

namespace qel::hallcalc {
namespace {

// A member of exactly 100 kg/m is heavy: its corrosion uses the ">100 kg/m" prices; one of
// 99.9 kg/m the "<100 kg/m" ones. Sections of an installation made for the test, both with
// P = (2 (200 - 20) + 2 × 100 + 2 (100 - 10) + 4 × 10) / 1000 = 0.78 m2/m.
TEST_F(HallTablesTest, HundredKilogramsPerMetreIsHeavy) {
  fs::create_directories(dir / "db");
  Write("db/profile-IPE.txt", "1\r\n\"200\",99.9,200,100,10,10,0,0\r\n");
  Write("db/profile-HEA.txt", "1\r\n\"200\",100,200,100,10,10,0,0\r\n");
  app::AppState state;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(dir);
  const prices::PriceList prices = TestPrices();  // light 3 + 4, heavy 5 + 6 EUR/m2
  HallCalculator calculator(state, paths, prices, ui);
  HallTables tables;
  tables.flat = {{"5", "5", "10", "HE200A", "IPE200"}};
  const HallResult r = calculator.CalculateHall(tables, Flat(5, 5, 10, 1));
  EXPECT_EQ(r.columnSection, "HE200A");
  // Rafters: 7 × 0.78 × 10 = 54.6 × 2 frames; columns: 5 × 11 × 0.78 = 42.9 × 2 × 2.
  EXPECT_EQ(r.hallCorrosionCost.ToText(), "280.8");
}

}  // namespace
}  // namespace qel::hallcalc
