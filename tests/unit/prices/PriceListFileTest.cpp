// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/PriceListFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "unit/base/TempFolder.h"
#include "unit/prices/PriceFixtures.h"

namespace qel::prices {
namespace {

namespace fs = std::filesystem;
using base::Currency;
using test::DistinctList;
using test::ReadText;
using test::SimpleList;
using test::WriteText;

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "the file must end with CR LF";
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

/// The file named, what is wrong with it in plain words, and the old error number.
std::string ReadMessage(const fs::path& path, const std::string& error) {
  return "The price list " + path.string() + " cannot be read: " + error;
}

void ExpectSameItems(const PriceList& expected, const PriceList& got) {
  for (int line = kFirstItemLine; line <= kLastItemLine; ++line) {
    const auto at = static_cast<std::size_t>(line);
    if (IsSingleLine(line)) {
      EXPECT_EQ(got.single[at], expected.single[at]) << "line " << line;
    } else {
      EXPECT_EQ(got.money[at], expected.money[at]) << "line " << line;
    }
  }
}

class PriceListFileTest : public ::testing::Test {
 protected:
  /// `list` written to `name` in the temporary folder, its text split into its 89 lines.
  std::vector<std::string> Written(const PriceList& list, const std::string& name) {
    const fs::path path = temp.path() / name;
    EXPECT_TRUE(WriteFilePrices(list, path, ui));
    return SplitCrLf(ReadText(path));
  }

  test::TempFolder temp;
  platform::RecordingUi ui;
};

TEST_F(PriceListFileTest, WritesAndReadsBackEveryItemExactly) {
  const PriceList original = DistinctList();
  const fs::path path = temp.path() / "my list.prc";
  ASSERT_TRUE(WriteFilePrices(original, path, ui));

  PriceList back = SimpleList("before");
  ASSERT_TRUE(ReadFilePrices(back, path, ui));
  EXPECT_TRUE(ui.messages.empty());
  ExpectSameItems(original, back);
  EXPECT_EQ(back.UpdateHost, original.UpdateHost);
  EXPECT_EQ(back.ChangeDate, original.ChangeDate);
  EXPECT_EQ(back.ListName, "my list");  // the file's name, not the record's
  EXPECT_EQ(back.FilePath, path.string());
  EXPECT_EQ(back.HallBoltRate, Currency::FromRaw(150));
}

TEST_F(PriceListFileTest, WritesTheExactFileForm) {
  PriceList list;
  list.UpdateHost = "prices.example.org";
  list.ChangeDate = "05.03.2012";
  list.ListName = "ignored on writing";
  list.money[PriceSteelS235] = Currency::FromRaw(120000);         // 12
  list.money[PriceSteelS355] = Currency::FromRaw(15000);          // 1.5
  list.money[PriceSteelS460] = Currency::FromRaw(125);            // .0125
  list.money[PriceSteelAngles] = Currency::FromRaw(-5000);        // -.5
  list.money[TvrFabricationC0] = Currency::FromRaw(12345678901);  // 1234567.8901
  list.money[PriceFireSpray] = Currency::FromRaw(-1);             // -.0001
  list.single[60] = 0.5f;
  list.single[61] = 1.5e-5f;
  list.single[BoardSurfaceRate] = 12345678.0f;  // seven digits would read back as 12345680
  list.single[BoardWaste] = 0.1f;

  const std::vector<std::string> lines = Written(list, "prices-Test.prc");
  std::vector<std::string> expected(89, "0");
  expected[0] = "\"prices.example.org\"";
  expected[1] = "\"05.03.2012\"";
  expected[2] = "\"prices-Test\"";
  expected[3] = "12";
  expected[4] = "1.5";
  expected[5] = ".0125";
  expected[6] = "-.5";
  expected[7] = "1234567.8901";
  expected[88] = "-.0001";
  expected[59] = ".5";
  expected[60] = "1.5E-05";
  expected[79] = "12345678";
  expected[80] = ".1";
  EXPECT_EQ(lines, expected);
}

TEST_F(PriceListFileTest, CommaSeparatedValuesReadTheSame) {
  const std::vector<std::string> lines = Written(DistinctList(), "one-a-line.prc");
  ASSERT_EQ(lines.size(), 89u);
  std::string commas;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    commas += lines[i];
    commas += (i % 9 == 8 || i + 1 == lines.size()) ? "\r\n" : (i % 2 ? "," : ", ");
  }
  const fs::path commaPath = temp.path() / "commas.prc";
  WriteText(commaPath, commas);

  PriceList oneALine;
  PriceList commaSeparated;
  ASSERT_TRUE(ReadFilePrices(oneALine, temp.path() / "one-a-line.prc", ui));
  ASSERT_TRUE(ReadFilePrices(commaSeparated, commaPath, ui));
  ExpectSameItems(oneALine, commaSeparated);
  EXPECT_EQ(commaSeparated.ListName, "one-a-line");
  EXPECT_EQ(commaSeparated.ChangeDate, oneALine.ChangeDate);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PriceListFileTest, ReadsEveryNumberFormOfAMoneyLine) {
  struct Case {
    const char* text;
    std::int64_t raw;
  };
  const Case cases[] = {
      {".5", 5000},
      {"0.5", 5000},
      {"  0.5  ", 5000},
      {"\"0.5\"", 5000},
      {"-.5", -5000},
      {"1.23456", 12346},
      {"1.23445", 12344},
      {"1.23455", 12346},
      {"1E+2", 1000000},
      {"2.5D-1", 2500},
      {"", 0},
      {"#TRUE#", -10000},
      {"#FALSE#", 0},
      {"+3", 30000},
      {"000012.50", 125000},
      {"0.00005", 0},
  };
  std::vector<std::string> lines = Written(SimpleList("forms"), "forms.prc");
  const fs::path path = temp.path() / "forms.prc";
  for (const Case& c : cases) {
    lines[3] = c.text;
    WriteText(path, JoinCrLf(lines, lines.size()));
    PriceList list;
    EXPECT_TRUE(ReadFilePrices(list, path, ui)) << c.text;
    EXPECT_EQ(list.money[PriceSteelS235].raw(), c.raw) << c.text;
    EXPECT_EQ(list.money[PriceSteelS355], Currency::FromRaw(50000)) << "next line after " << c.text;
  }
  for (const char* half : {".5", "0.5", "5E-1"}) {
    lines[3] = "1";
    lines[79] = half;
    WriteText(path, JoinCrLf(lines, lines.size()));
    PriceList list;
    EXPECT_TRUE(ReadFilePrices(list, path, ui));
    EXPECT_EQ(list.single[BoardSurfaceRate], 0.5f) << half;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PriceListFileTest, AFailedReadChangesNothingAndReports) {
  struct Case {
    const char* what;
    std::size_t keptLines;  // lines of the good file kept
    const char* badLine;    // then this line, when given
    const char* error;
  };
  const Case cases[] = {
      {"truncated at 59 lines", 59, nullptr,
       "it ends too early: values are missing (error code: 62)."},
      {"header only", 2, nullptr, "it ends too early: values are missing (error code: 62)."},
      {"a word", 29, "abc", "a value in it is not a number (error code: 13)."},
      {"a quoted comma decimal", 29, "\"1,5\"", "a value in it is not a number (error code: 13)."},
      {"money beyond range", 29, "1E+20", "a value in it is far too large (error code: 6)."},
      {"single beyond range", 59, "1E+39", "a value in it is far too large (error code: 6)."},
  };
  const std::vector<std::string> good = Written(SimpleList("new", 1000), "new.prc");
  const fs::path path = temp.path() / "bad.prc";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = JoinCrLf(good, c.keptLines);
    if (c.badLine != nullptr) text += std::string(c.badLine) + "\r\n";
    WriteText(path, text);

    PriceList list = SimpleList("old");
    list.FilePath = "old.prc";
    list.HallBoltRate = Currency();
    ui = {};
    EXPECT_FALSE(ReadFilePrices(list, path, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "QEL prices.ReadFilePrices");
    EXPECT_EQ(ui.messages[0].text, ReadMessage(path, c.error));
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Error);
    // Not one value of the failed file reaches the list.
    EXPECT_EQ(list.FilePath, "old.prc");
    EXPECT_EQ(list.HallBoltRate, Currency());
    ExpectSameItems(SimpleList("old"), list);
    EXPECT_EQ(list.ListName, "old");
    EXPECT_EQ(list.ChangeDate, SimpleList("old").ChangeDate);
  }
}

TEST_F(PriceListFileTest, OnlyRegularFilesOfABoundedSizeAreRead) {
  const fs::path fifo = temp.path() / "fifo.prc";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = temp.path() / "huge.prc";
  WriteText(huge, std::string(kMaxPriceFileBytes + 1, '1'));
  struct Case {
    fs::path path;
    const char* error;
  };
  // A FIFO without a writer would block a plain open forever; /dev/zero never ends.
  const char* notPlain = "it is not a plain file (a device or a pipe) (error code: 54).";
  const Case cases[] = {{fifo, notPlain},
                        {"/dev/zero", notPlain},
                        {huge, "it is far too large for a file of its kind (error code: 7)."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PriceList list = SimpleList("old");
    ui = {};
    EXPECT_FALSE(ReadFilePrices(list, c.path, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ReadMessage(c.path, c.error));
    EXPECT_EQ(list.ListName, "old");
  }
}

TEST_F(PriceListFileTest, AMissingFileOrAFolderIsReported) {
  PriceList list = SimpleList("old");
  const fs::path missing = temp.path() / "missing.prc";
  EXPECT_FALSE(ReadFilePrices(list, missing, ui));
  EXPECT_FALSE(ReadFilePrices(list, temp.path(), ui));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, ReadMessage(missing, "the file does not exist (error code: 53)."));
  EXPECT_EQ(ui.messages[1].text,
            ReadMessage(temp.path(),
                        "it is a folder, or its folder cannot be reached (error code: 75)."));
  EXPECT_EQ(list.ListName, "old");
  EXPECT_TRUE(list.FilePath.empty());
}

TEST_F(PriceListFileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  const fs::path noFolder = temp.path() / "no such folder" / "list.prc";
  EXPECT_FALSE(WriteFilePrices(SimpleList("x"), noFolder, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "QEL prices.WriteFilePrices");
  EXPECT_EQ(ui.messages[0].text, "The price list cannot be saved as " + noFolder.string() +
                                     ": the folder does not exist.\nNothing was written: save "
                                     "the list in another folder or under another name.");
  EXPECT_FALSE(fs::exists(noFolder));

  // A folder standing where the list should go cannot be replaced; nothing is lost.
  const fs::path occupied = temp.path() / "occupied.prc";
  fs::create_directories(occupied / "inside");
  EXPECT_FALSE(WriteFilePrices(SimpleList("x"), occupied, ui));
  EXPECT_TRUE(fs::is_directory(occupied / "inside"));
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"occupied.prc"});
}

TEST(ListNameForPath, IsTheFileNameWithoutItsLastFourCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/u/QEL/db/my list.prc", "my list"},
      {"prices-France.prc", "prices-France"},
      {"/a.b/c.d/name.txt", "name"},
      {"C:\\QEL\\db\\old.prc", "old"},
      {"/x/my.list.prc", "my.list"},
      {"/x/.prc", ""},
      {"abc", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ListNameForPath(path), name) << path;
}

TEST(SingleFileText, UsesSevenDigitsUnlessMoreAreNeededToReadBack) {
  const std::pair<float, const char*> cases[] = {
      {0.1f, ".1"},
      {-0.25f, "-.25"},
      {1234567.0f, "1234567"},
      {1.5e-5f, "1.5E-05"},
      {2.5e20f, "2.5E+20"},
      {0.0f, "0"},
      {1.0f / 3.0f, ".33333334"},
      {12345678.0f, "12345678"},
      {16777216.0f, "16777216"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(SingleFileText(value), text) << text;
}

}  // namespace
}  // namespace qel::prices
