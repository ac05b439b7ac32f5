// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/DefaultPriceList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "prices/PriceListFile.h"
#include "shell/Startup.h"
#include "unit/base/TempFolder.h"
#include "unit/prices/PriceFixtures.h"

namespace qel::prices {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

constexpr CalendarDate kMarch15{2012, 3, 15};
constexpr CalendarDate kMarch16{2012, 3, 16};

TEST(DefaultListBackupPath, IsMonthDayYearWhateverTheLocale) {
  EXPECT_EQ(DefaultListBackupPath("/db", kMarch15), fs::path("/db/prices.prc.03-15-2012"));
  EXPECT_EQ(DefaultListBackupPath("/db", {2009, 11, 5}), fs::path("/db/prices.prc.11-05-2009"));
}

class DefaultPriceListTest : public ::testing::Test {
 protected:
  fs::path db() const { return temp.path(); }

  test::TempFolder temp;
  platform::RecordingUi ui;
};

TEST_F(DefaultPriceListTest, EveryDefaultReplacedIsKept) {
  WriteText(db() / "prices.prc", "A");
  WriteText(db() / "b.prc", "B");
  WriteText(db() / "c.prc", "C");

  ASSERT_TRUE(SetDefaultPriceList(db() / "b.prc", db(), kMarch15, ui));
  EXPECT_EQ(ReadText(db() / "prices.prc"), "B");
  EXPECT_EQ(ReadText(db() / "prices.prc.03-15-2012"), "A");

  // Twice more the same day: the original stays under the plain dated name.
  ASSERT_TRUE(SetDefaultPriceList(db() / "c.prc", db(), kMarch15, ui));
  ASSERT_TRUE(SetDefaultPriceList(db() / "b.prc", db(), kMarch15, ui));
  EXPECT_EQ(ReadText(db() / "prices.prc"), "B");
  EXPECT_EQ(ReadText(db() / "prices.prc.03-15-2012"), "A");
  EXPECT_EQ(ReadText(db() / "prices.prc.03-15-2012-2"), "B");
  EXPECT_EQ(ReadText(db() / "prices.prc.03-15-2012-3"), "C");

  ASSERT_TRUE(SetDefaultPriceList(db() / "c.prc", db(), kMarch16, ui));
  EXPECT_EQ(ReadText(db() / "prices.prc.03-16-2012"), "B");
  EXPECT_EQ(ReadText(db() / "prices.prc"), "C");
  EXPECT_EQ(temp.Names(),
            (std::vector<std::string>{"b.prc", "c.prc", "prices.prc", "prices.prc.03-15-2012",
                                      "prices.prc.03-15-2012-2", "prices.prc.03-15-2012-3",
                                      "prices.prc.03-16-2012"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DefaultPriceListTest, WithoutADefaultThereIsNothingToKeep) {
  WriteText(db() / "b.prc", "B");
  ASSERT_TRUE(SetDefaultPriceList(db() / "b.prc", db(), kMarch15, ui));
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"b.prc", "prices.prc"}));
  EXPECT_EQ(ReadText(db() / "prices.prc"), "B");
}

TEST_F(DefaultPriceListTest, ALinkInTheDefaultsPlaceIsNeitherBackedUpNorWrittenThrough) {
  fs::create_directory(db() / "outside");
  WriteText(db() / "outside" / "theirs", "not a price list");
  fs::create_symlink(db() / "outside" / "theirs", db() / "prices.prc");
  WriteText(db() / "b.prc", "B");
  EXPECT_FALSE(SetDefaultPriceList(db() / "b.prc", db(), kMarch15, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("symbolic link"), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(ReadText(db() / "outside" / "theirs"), "not a price list");
  EXPECT_TRUE(fs::is_symlink(db() / "prices.prc"));
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"b.prc", "outside", "prices.prc"}));
}

TEST_F(DefaultPriceListTest, AMissingSourceChangesNothing) {
  WriteText(db() / "prices.prc", "A");
  const fs::path gone = db() / "gone.prc";
  EXPECT_FALSE(SetDefaultPriceList(gone, db(), kMarch15, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "QEL prices.SetDefaultPriceList");
  EXPECT_NE(ui.messages[0].text.find(" - file: " + gone.string()), std::string::npos);
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"prices.prc"});
  EXPECT_EQ(ReadText(db() / "prices.prc"), "A");
}

TEST_F(DefaultPriceListTest, TheDefaultListIsKnownHoweverItIsSpelled) {
  fs::create_directories(db() / "sub");
  fs::create_symlink(db(), temp.path() / "link");
  const std::pair<fs::path, bool> cases[] = {
      {db() / "prices.prc", true},
      {db() / "." / "prices.prc", true},
      {db() / "sub" / ".." / "prices.prc", true},
      {temp.path() / "link" / "prices.prc", true},
      {db() / "prices-Spain.prc", false},
      {db() / "sub" / "prices.prc", false},
      {db() / "prices.prc.03-15-2012", false},
  };
  for (const auto& [path, isDefault] : cases) {
    EXPECT_EQ(IsDefaultPriceList(path, db()), isDefault) << path;
  }
}

/// The user's db folder with a default list and the Spanish country list.
class PriceListSelectionTest : public DefaultPriceListTest {
 protected:
  PriceListSelectionTest() {
    for (std::size_t i = 0; i < state.countryPriceLists.size(); ++i) {
      state.countryPriceLists[i][0] = prices::CountryPriceListNames()[i];
    }
    EXPECT_TRUE(WriteFilePrices(test::SimpleList("x", 0), db() / "prices.prc", ui));
    EXPECT_TRUE(WriteFilePrices(test::SimpleList("x", 7), db() / "prices-Spain.prc", ui));
    EXPECT_TRUE(ReadFilePrices(list, db() / "prices.prc", ui));
  }

  int Spain() const { return 7; }

  app::AppState state;
  PriceList list;
};

TEST_F(PriceListSelectionTest, OkIsEnabledByAClickAndDisabledByActivation) {
  PriceListSelection selection(state, db(), list, ui);
  EXPECT_EQ(selection.Entries(), prices::CountryPriceListNames());
  EXPECT_TRUE(selection.setAsDefault);
  EXPECT_FALSE(selection.OkEnabled());
  EXPECT_FALSE(selection.Ok(kMarch15));

  selection.ClickEntry(Spain());
  EXPECT_TRUE(selection.OkEnabled());
  selection.Activated();
  EXPECT_FALSE(selection.OkEnabled());
  EXPECT_FALSE(selection.Ok(kMarch15));
  EXPECT_EQ(list.ListName, "prices");
}

TEST_F(PriceListSelectionTest, OkLoadsTheCountryListAndMakesItTheDefaultWhenAsked) {
  for (const bool asDefault : {false, true}) {
    SCOPED_TRACE(asDefault);
    const std::string defaultBefore = ReadText(db() / "prices.prc");
    PriceListSelection selection(state, db(), list, ui);
    selection.ClickEntry(Spain());
    selection.setAsDefault = asDefault;
    EXPECT_TRUE(selection.Ok(kMarch15));
    EXPECT_EQ(list.FilePath, (db() / "prices-Spain.prc").string());
    EXPECT_EQ(list.ListName, "prices-Spain");
    EXPECT_EQ(list.Price(PriceSteelS235), base::Currency::FromDouble(11));
    if (asDefault) {
      EXPECT_EQ(ReadText(db() / "prices.prc"), ReadText(db() / "prices-Spain.prc"));
      EXPECT_EQ(ReadText(db() / "prices.prc.03-15-2012"), defaultBefore);
    } else {
      EXPECT_EQ(ReadText(db() / "prices.prc"), defaultBefore);
      EXPECT_FALSE(fs::exists(db() / "prices.prc.03-15-2012"));
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PriceListSelectionTest, AListThatCannotBeUsedIsNeitherLoadedNorMadeTheDefault) {
  const std::string spain = ReadText(db() / "prices-Spain.prc");
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [&] { fs::remove(db() / "prices-Spain.prc"); }, "the file does not exist"},
      {"cut short", [&] { WriteText(db() / "prices-Spain.prc", spain.substr(0, 300)); },
       "it ends too early: values are missing"},
      {"a word among the prices",
       [&] {
         WriteText(db() / "prices-Spain.prc", spain.substr(0, 200) + "abc\r\n" + spain.substr(200));
       },
       "a value in it is not a number"},
      {"a negative price",
       [&] {
         PriceList bad = test::SimpleList("x", 7);
         bad.money[PriceConcrete] = base::Currency::FromDouble(-107);
         WriteFilePrices(bad, db() / "prices-Spain.prc", ui);
       },
       "line 54 = -107 EUR/m3 is outside 0 to 100000 EUR/m3"},
  };
  for (const Case& c : cases) {
    for (const bool asDefault : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (asDefault ? ", as default" : ""));
      WriteText(db() / "prices-Spain.prc", spain);
      c.spoil();
      const std::string defaultBefore = ReadText(db() / "prices.prc");
      const PriceList before = list;
      ui = {};
      PriceListSelection selection(state, db(), list, ui);
      selection.ClickEntry(Spain());
      selection.setAsDefault = asDefault;

      EXPECT_FALSE(selection.Ok(kMarch15));  // the window stays open

      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "QEL prices.ReadFilePrices");
      EXPECT_NE(ui.messages[0].text.find(c.reason), std::string::npos) << ui.messages[0].text;
      EXPECT_EQ(ReadText(db() / "prices.prc"), defaultBefore);
      EXPECT_FALSE(fs::exists(db() / "prices.prc.03-15-2012"));
      EXPECT_EQ(list.FilePath, before.FilePath);
      EXPECT_EQ(list.money, before.money);
    }
  }
}

}  // namespace
}  // namespace qel::prices
