// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "hallcalc/HallCalc.h"
#include "hallcalc/HallInput.h"
#include "hallcalc/HallPage.h"
#include "prices/PriceItems.h"

namespace qel::hallcalc {
namespace {

namespace fs = std::filesystem;

TEST(HallInputRules, CalculateIsEnabledWithinTheLimitsOfTheType) {
  struct Case {
    HallType type;
    const char *height, *span, *spacings, *price;
    bool enabled;
  };
  const Case cases[] = {
      {HallType::Flat, "10", "24", "5", "20", true},
      {HallType::Flat, "10", "24.01", "5", "20", false},
      {HallType::Flat, "5", "10", "5", "20", true},
      {HallType::Flat, "4.99", "12", "5", "20", false},
      {HallType::Pitched, "4", "30", "5", "20", true},
      {HallType::Pitched, "8.5", "30", "5", "20", false},
      {HallType::Pitched, "5", "11", "5", "20", false},
      {HallType::Flat, "5", "12", "5", "1000", true},
      {HallType::Flat, "5", "12", "5", "1000.01", false},
      {HallType::Flat, "5", "12", "5", "", true},  // an empty price counts as 0
      {HallType::Flat, "5", "12", "5", "-1", false},
      {HallType::Flat, "5", "12", "", "20", false},
      {HallType::Flat, "5", "12", "1000", "20", true},
      {HallType::Flat, "5", "12", "1001", "20", false},
      {HallType::Flat, "5 m", "12abc", "5", "20", true},  // leading numbers
  };
  for (const Case& c : cases) {
    HallTexts t;
    t.type = c.type;
    t.height = c.height;
    t.span = c.span;
    t.spacings = c.spacings;
    t.services = c.price;
    EXPECT_EQ(CalculateEnabled(t), c.enabled)
        << c.height << " " << c.span << " " << c.spacings << " " << c.price << "\n"
        << RefusalText(t);
  }
}

TEST(HallInputRules, SpacingsRoundHalvesToEvenAndZeroEmptiesTheBox) {
  EXPECT_EQ(RoundedSpacings("2.5"), 2);
  EXPECT_EQ(RoundedSpacings("3.5"), 4);
  EXPECT_EQ(RoundedSpacings("0"), 0);
  EXPECT_EQ(RoundedSpacings("-3"), 0);
  EXPECT_EQ(RoundedSpacings("abc"), 0);
  HallTexts t;
  t.spacing = "7";
  t.spacings = "2.5";
  EXPECT_EQ(TotalLengthText(t), "14");
  t.spacings = "0";
  EXPECT_EQ(TotalLengthText(t), "");
  const HallInput in = InputOf(t);
  EXPECT_EQ(in.spacingCount, 0);
  EXPECT_FLOAT_EQ(in.hallLength, 0);
}

TEST(HallInputRules, RefusalNamesEveryWrongValue) {
  HallTexts t;
  t.height = "12";
  t.roofing = "2000";
  EXPECT_EQ(RefusalText(t),
            "Column height H = 12 m is outside 5 to 10 m.\nRoofing = 2000 EUR/m2 is outside 0 to "
            "1000 EUR/m2.\n");
}

prices::PriceList PagePrices() {
  prices::PriceList p;
  p.money[static_cast<std::size_t>(prices::PriceSteelS235)] = base::Currency::FromDouble(0.85);
  p.money[static_cast<std::size_t>(prices::PriceCrane40)] = base::Currency::FromDouble(750);
  p.money[static_cast<std::size_t>(prices::PriceCorrosionHeavyFinish)] =
      base::Currency::FromDouble(7.5);
  return p;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

HallResult SomeResult() {
  HallResult r;
  r.columnSection = "HE140A";
  r.rafterSection = "IPE360";
  r.haunch1 = 1.2F;
  r.haunch2 = 0.5F;
  r.hallMass = 1350;
  r.secondaryMass = 350;
  r.steelCost = base::Currency::FromDouble(3000);
  r.hallTotalCost = base::Currency::FromDouble(30000);
  return r;
}

TEST(HallPage, FlatPageHasTenPricesConnectionsAndNoHaunches) {
  app::AppState state;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder("/opt/qel");
  HallInput in;  // flat, H 5, L 12, S 5, 5 spacings: 300 m2
  in.fire = HallFire::PaintR30;
  const std::string page = HallPageText(state, paths, in, SomeResult(), PagePrices(), "15.12.2026");
  EXPECT_EQ(page.find("Haunch"), std::string::npos);
  EXPECT_EQ(page.find("Loads"), std::string::npos);
  EXPECT_EQ(Count(page, " eur/"), 10u);
  EXPECT_NE(page.find("Crane  40 ton: </td><td>750.00 eur/day\r\n"), std::string::npos);
  EXPECT_NE(page.find("Steel quality S235: </td><td>0.8500 eur/kg\r\n"), std::string::npos);
  EXPECT_NE(page.find("Corrosion protection &gt;100 kg/m - finish: </td><td>8 eur/m2"),
            std::string::npos);
  EXPECT_NE(page.find("Corrosion protection &lt;100 kg/m - primer: </td><td>"), std::string::npos);
  EXPECT_NE(page.find("connections: </td>"), std::string::npos);
  EXPECT_EQ(page.find("manpower: </td>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Industrial halls calculator - \r\nFlat roof hall</h1>\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("Total hall area = 300.00 m<sup><small>2</small></sup><br><br>\r\n"),
            std::string::npos);
  // One frame: (1350 - 350) / 6; per m2 of 300 m2.
  EXPECT_NE(page.find("One frame weight: 166.67 kg<br>"), std::string::npos);
  EXPECT_NE(page.find("Frame weight per m<sup><small>2</small></sup>: 3.33 kg/m"),
            std::string::npos);
  EXPECT_NE(page.find("steel*: </td><td>10.00</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<b>total: </b></td><td><b>100.00</td></tr>"), std::string::npos);
  // The fire protection of both member kinds is listed.
  EXPECT_NE(page.find(" - Beams: Paint - R30<br>\r\n - Columns: Paint - R30\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("<img src=\"/opt/qel/res/frameCalcFlatRoofReport.gif\">"), std::string::npos);
  EXPECT_NE(page.find("includes secondary steel)"), std::string::npos);
  // The serviceability basis of the tables is stated; a flat rafter has no haunches.
  EXPECT_NE(page.find("<p>Deflection limits: roof span / 200 under the snow load alone, column "
                      "height / 150 under the wind load.</p>"),
            std::string::npos);
  EXPECT_EQ(page.find("haunches"), std::string::npos);
}

TEST(HallPage, PitchedPageHasEightPricesManpowerHaunchesAndLoads) {
  app::AppState state;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder("/opt/qel");
  HallInput in;
  in.type = HallType::Pitched;
  in.frameSpacing = 6;
  in.snowLoad = 1.0F;
  const std::string page = HallPageText(state, paths, in, SomeResult(), PagePrices(), "d");
  EXPECT_EQ(Count(page, " eur/"), 8u);
  EXPECT_EQ(page.find("Crane"), std::string::npos);
  EXPECT_EQ(page.find("Towerwaggons"), std::string::npos);
  EXPECT_NE(page.find("manpower: </td>"), std::string::npos);
  EXPECT_EQ(page.find("connections: </td>"), std::string::npos);
  EXPECT_NE(page.find("Haunch 1 (h1) = 1.20 m<br>\r\nHaunch 2 (h2) = 0.50 m<br>"),
            std::string::npos);
  EXPECT_NE(page.find("Snow load 1.00 kN/m<sup>2</sup>"), std::string::npos);
  EXPECT_NE(page.find(" - Beams: no protection<br>"), std::string::npos);
  EXPECT_NE(page.find("includes connections and secondary steel)"), std::string::npos);
  EXPECT_NE(page.find("under the wind load. The frame stiffness leaves the haunches out, on the "
                      "safe side.</p>"),
            std::string::npos);
}

// A hall of no spacings has no area: the per-m2 values are "-" and the page is whole.
TEST(HallPage, NoAreaWritesDashesAndTheWholePage) {
  app::AppState state;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder("/opt/qel");
  HallInput in;
  in.spacingCount = 0;
  in.hallLength = 0;
  const fs::path file = fs::temp_directory_path() / "qel-hall-noarea.html";
  platform::RecordingUi ui;
  ASSERT_EQ(Save2HTMLFile(state, paths, in, SomeResult(), PagePrices(), file, ui), 0);
  EXPECT_TRUE(ui.messages.empty());
  std::ifstream stream(file, std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  EXPECT_NE(page.find("Total weight* per m<sup><small>2</small></sup>: - kg/m"), std::string::npos);
  EXPECT_NE(page.find("<b>total: </b></td><td><b>-</td></tr>"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n"));
  fs::remove(file);
}

TEST(HallPage, WriteErrorIsShownWithTheWritersTitle) {
  app::AppState state;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder("/opt/qel");
  platform::RecordingUi ui;
  const fs::path file = fs::temp_directory_path() / "qel-no-such-folder" / "x" / "page.html";
  EXPECT_EQ(Save2HTMLFile(state, paths, HallInput{}, SomeResult(), PagePrices(), file, ui), -1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Error! frameCalc.Save2HTMLFile");
  EXPECT_FALSE(fs::exists(file));
}

TEST(HallPage, JsonHoldsSectionsMassesAndCosts) {
  HallInput in;
  const std::string json = HallJson(in, SomeResult());
  EXPECT_NE(json.find("\"type\": \"flat\",\n  \"area\": 300.00,\n  \"frames\": 6,"),
            std::string::npos);
  EXPECT_NE(json.find("\"rafterSection\": \"IPE360\""), std::string::npos);
  EXPECT_NE(json.find("\"hallMass\": 1350.00"), std::string::npos);
  EXPECT_NE(json.find("\"total\": 30000.0000\n  },\n  \"totalPerM2\": 100.00\n}\n"),
            std::string::npos);
}

}  // namespace
}  // namespace qel::hallcalc
