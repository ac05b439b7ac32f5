// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/PriceCheck.h"

#include <gtest/gtest.h>

#include <limits>

#include "prices/PriceListFile.h"
#include "unit/base/TempFolder.h"
#include "unit/prices/PriceFixtures.h"

namespace qel::prices {
namespace {

namespace fs = std::filesystem;

TEST(PriceCheck, EveryPricedItemHasARangeAndTheReservedLinesNone) {
  for (int line = kFirstItemLine; line <= kLastItemLine; ++line) {
    const bool reserved = line == 17 || (line >= 30 && line <= 40) || (line >= 60 && line <= 79);
    EXPECT_EQ(RangeOfLine(line).has_value(), !reserved) << "line " << line;
  }
  struct Case {
    int line;
    double value;
    const char* problem;
  };
  const Case cases[] = {
      {PriceSteelS235, 0, ""},
      {PriceSteelS235, 100, ""},
      {PriceSteelS235, 100.0001, "line 4 = 100.0001 EUR/kg is outside 0 to 100 EUR/kg"},
      {PriceSteelS355, -5000, "line 5 = -5000 EUR/kg is outside 0 to 100 EUR/kg"},
      {OverheadPercent, 101, "line 45 = 101 % is outside 0 to 100 %"},
      {BoardWaste, 1.5, "line 81 = 1.5 is outside 0 to 1"},
      {PriceConcrete, -1, "line 54 = -1 EUR/m3 is outside 0 to 100000 EUR/m3"},
      {PriceCrane100, 2580, ""},
      {17, -1e12, ""},  // reserved: carried through
      {61, std::numeric_limits<double>::quiet_NaN(), "line 61 is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ItemProblem(c.line, c.value), c.problem);
  }
}

TEST(PriceCheck, EveryInstalledListIsPlausible) {
  const fs::path db = fs::path(QEL_DATA_DIR) / "db";
  for (const auto& entry : fs::directory_iterator(db)) {
    if (entry.path().extension() != ".prc") continue;
    SCOPED_TRACE(entry.path());
    std::string reason;
    EXPECT_TRUE(CheckedPriceList(entry.path(), reason)) << reason;
  }
}

TEST(PriceCheck, AChangeDateMayBeTomorrowButNoLater) {
  const CalendarDate today{2026, 12, 31};
  EXPECT_EQ(ChangeDateProblem("31.12.2026", today), "");
  EXPECT_EQ(ChangeDateProblem("01.01.2027", today), "");  // across the year's end
  EXPECT_EQ(ChangeDateProblem("05.03.2012", today), "");
  EXPECT_EQ(ChangeDateProblem("02.01.2027", today),
            "the change date 02.01.2027 lies in the future");
  EXPECT_EQ(ChangeDateProblem("31.12.9999", today),
            "the change date 31.12.9999 lies in the future");
  EXPECT_EQ(ChangeDateProblem("31.02.2012", today), "the change date \"31.02.2012\" is not a date");
}

TEST(PriceCheck, LoadPriceListTakesOnlyAWholePlausibleList) {
  test::TempFolder temp;
  PriceList good = test::SimpleList("good");
  PriceList bad = test::SimpleList("bad");
  bad.money[PriceFireSpray] = base::Currency::FromDouble(-1.5);
  platform::RecordingUi ui;
  const std::string goodText = PriceFileText(good, "good");
  test::WriteText(temp.path() / "good.prc", goodText);
  test::WriteText(temp.path() / "bad.prc", PriceFileText(bad, "bad"));

  PriceList list;
  EXPECT_FALSE(IsUsablePriceList(list));
  ASSERT_TRUE(LoadPriceList(list, temp.path() / "good.prc", ui));
  EXPECT_TRUE(IsUsablePriceList(list));
  const PriceList before = list;

  EXPECT_FALSE(LoadPriceList(list, temp.path() / "bad.prc", ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "QEL prices.ReadFilePrices");
  EXPECT_EQ(ui.messages[0].text,
            "The price list " + (temp.path() / "bad.prc").string() +
                " holds implausible prices:\nline 89 = -1.5 EUR/kg is outside 0 to 100 EUR/kg\n"
                "The price list in use stays as it was. Load another list (Prices - Load "
                "predefined price list ...), or replace this file with a good copy.");
  EXPECT_EQ(list.FilePath, before.FilePath);
  EXPECT_EQ(list.money, before.money);
}

}  // namespace
}  // namespace qel::prices
