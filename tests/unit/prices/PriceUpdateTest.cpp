// SPDX-License-Identifier: GPL-3.0-or-later
// The price-list update against a real web server on 127.0.0.1 serving newer, older,
// equal, missing and corrupt country lists; the date rules and the host check.

#include "prices/PriceUpdate.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "../base/TempFolder.h"
#include "../platform/LocalHttpServer.h"
#include "base/Fields.h"
#include "shell/Startup.h"

namespace qel::prices {
namespace {

namespace fs = std::filesystem;
namespace chr = std::chrono;

using A = Availability;

chr::year_month_day Date(int year, unsigned month, unsigned day) {
  return chr::year{year} / chr::month{month} / chr::day{day};
}

/// A price list: host, change date, name, then `items` numbers (86 make a whole list);
/// the first item is `steel`, so lists of the same date can be told apart. Every value
/// is plausible (the waste fraction on line 81 is .1).
std::string ListText(const std::string& changeDate, double steel, int items = 86) {
  base::FieldWriter out;
  out.Text("127.0.0.1").EndLine().Text(changeDate).EndLine().Text("prices-Country").EndLine();
  for (int i = 0; i < items; ++i) out.Number(i == 0 ? steel : i == 77 ? .1 : 1.25).EndLine();
  return out.str();
}

/// ListText with the value of file line `line` replaced by `value` (as written).
std::string WithLine(std::string text, int line, const std::string& value) {
  std::size_t start = 0;
  for (int k = 1; k < line; ++k) start = text.find("\r\n", start) + 2;
  const std::size_t end = text.find("\r\n", start);
  return text.replace(start, end - start, value);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct CountryCase {
  const char* installed;  ///< change date of the installed list
  const char* served;     ///< change date of the server's list; null: not on the server
  int servedItems;        ///< items in the server's list (fewer than 86: cut short)
  A expected;
};

// In the order of the country table: Belgium, France, Germany, Luxembourg, Nethelands,
// Poland, Portugal, Spain, UK.
const CountryCase kCountries[app::kCountryCount] = {
    {"15.03.2012", "02.04.2012", 86, A::Newer},  // read as text, 02.04 would come first
    {"15.03.2012", "15.03.2012", 86, A::Same},
    {"02.04.2012", "15.03.2012", 86, A::Older},
    {"15.03.2012", nullptr, 0, A::Unavailable},
    {"15.03.2012", "02.04.2012", 40, A::Unavailable},  // corrupt: cut after 40 items
    {"31.12.2012", "01.01.2013", 86, A::Newer},
    {"15.03.2012", "31.02.2013", 86, A::Unavailable},  // no such day
    {"15.03.2012", "16.03.2012", 86, A::Newer},
    {"02.04.2012", "02.04.2012", 86, A::Same},
};

enum Row { Belgium, France, Germany, Luxembourg, Nethelands, Poland, Portugal, Spain, UK };

constexpr CalendarDate kToday{2026, 5, 7};

class PriceUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths.userRoot = folder.path() / "QEL";
    paths.userTemp = paths.userRoot / "tmp";
    paths.userDb = paths.userRoot / "db";
    fs::create_directories(paths.userTemp);
    fs::create_directories(paths.userDb);
    fs::create_directories(site());
    for (int i = 0; i < app::kCountryCount; ++i) {
      const std::string& name = prices::CountryPriceListNames()[static_cast<std::size_t>(i)];
      state.countryPriceLists[static_cast<std::size_t>(i)][0] = name;
      const CountryCase& c = kCountries[i];
      WriteFile(installed(i), ListText(c.installed, 1.0));
      if (c.served != nullptr) WriteFile(served(i), ListText(c.served, 2.0, c.servedItems));
    }
    std::string error;
    server = test::LocalHttpServer::ServeFolder(site(), error);
    ASSERT_TRUE(server) << error;
  }

  void TearDown() override { server.reset(); }

  fs::path site() const { return folder.path() / "site"; }
  const std::string& name(int row) const {
    return state.countryPriceLists[static_cast<std::size_t>(row)][0];
  }
  fs::path installed(int row) const { return paths.userDb / name(row); }
  fs::path served(int row) const { return site() / name(row); }
  fs::path downloaded(int row) const { return paths.userTemp / name(row); }
  /// The server's list as the update installs it: written as the program writes lists,
  /// with its own name on line 3 and the update host of the list it replaced.
  std::string AsInstalled(int row, const std::string& host = "127.0.0.1") const {
    const std::string list = name(row).substr(0, name(row).size() - 4);
    return WithLine(WithLine(ReadFile(served(row)), 3, "\"" + list + "\""), 1, "\"" + host + "\"");
  }

  Listing List() { return CheckUpdatesAvilabilietes(state, paths, server->host(), http, ui); }

  void Tick(std::initializer_list<int> rows) {
    std::array<bool, app::kCountryCount> ticked{};
    for (int row : rows) ticked[static_cast<std::size_t>(row)] = true;
    SetTicks(state, ticked);
  }

  test::TempFolder folder;
  std::unique_ptr<test::LocalHttpServer> server;
  app::AppState state;
  app::AppPaths paths;
  platform::CurlHttpClient http;
  platform::RecordingUi ui;
};

TEST_F(PriceUpdateTest, ListingMarksNewerSameOlderAndUnavailableLists) {
  state.countryPriceLists[France][4] = "Y";
  std::vector<int> reported;
  const Listing listing = CheckUpdatesAvilabilietes(state, paths, server->host(), http, ui,
                                                    [&](int row, const ListingRow&) {
                                                      reported.push_back(row);
                                                      return true;
                                                    });

  EXPECT_TRUE(listing.complete);
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  for (int i = 0; i < app::kCountryCount; ++i) {
    SCOPED_TRACE(name(i));
    const ListingRow& row = listing.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.availability, kCountries[i].expected);
    EXPECT_EQ(row.reason.empty(), kCountries[i].expected != A::Unavailable) << row.reason;
  }
  const app::CountryPriceRow& belgium = state.countryPriceLists[Belgium];
  EXPECT_EQ(belgium[1], "Belgium");
  EXPECT_EQ(belgium[2], "03-15-2012");
  EXPECT_EQ(belgium[3], "04-02-2012");
  EXPECT_EQ(RowCaption(state, listing.rows[Belgium]),
            "Belgium; currently used: 03-15-2012 - available: 04-02-2012");
  // The reason is in the row itself, the full one in the tooltip.
  EXPECT_EQ(RowCaption(state, listing.rows[Luxembourg]),
            "Luxembourg prices data is unavailable! (not found on the server)");
  EXPECT_NE(listing.rows[Luxembourg].reason.find("404"), std::string::npos);
  EXPECT_EQ(ReadFile(downloaded(Spain)), ReadFile(served(Spain)));
  EXPECT_FALSE(fs::exists(downloaded(Luxembourg)));

  // The listing never ticks a row and keeps the user's ticks.
  EXPECT_EQ(state.countryPriceLists[France][4], "Y");
  EXPECT_EQ(state.countryPriceLists[Belgium][4], "");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_GE(ui.pendingEventCalls, app::kCountryCount);
}

TEST_F(PriceUpdateTest, UpdateReplacesOnlyTickedListsAndKeepsDatedBackups) {
  List();
  Tick({Belgium, Germany});  // a newer and an older list; Spain is newer but not ticked
  const std::string belgiumBefore = ReadFile(installed(Belgium));
  const std::string germanyBefore = ReadFile(installed(Germany));
  const std::string spainBefore = ReadFile(installed(Spain));

  const UpdateResult result = UpdateTickedLists(state, paths, ui, kToday);

  ASSERT_EQ(result.rows.size(), 2u);
  EXPECT_TRUE(result.AllReplaced());
  EXPECT_EQ(ReadFile(installed(Belgium)), AsInstalled(Belgium));
  EXPECT_EQ(ReadFile(installed(Germany)), AsInstalled(Germany));
  EXPECT_EQ(ReadFile(installed(Spain)), spainBefore);
  EXPECT_EQ(result.rows[0].backup, paths.userDb / "prices-Belgium.prc.05-07-2026");
  EXPECT_EQ(ReadFile(result.rows[0].backup), belgiumBefore);
  EXPECT_EQ(ReadFile(result.rows[1].backup), germanyBefore);

  std::vector<std::string> expected;
  for (int i = 0; i < app::kCountryCount; ++i) expected.push_back(name(i));
  expected.push_back("prices-Belgium.prc.05-07-2026");
  expected.push_back("prices-Germany.prc.05-07-2026");
  std::vector<std::string> present;
  for (const auto& entry : fs::directory_iterator(paths.userDb))
    present.push_back(entry.path().filename().string());
  std::sort(expected.begin(), expected.end());
  std::sort(present.begin(), present.end());
  EXPECT_EQ(present, expected);

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The price databases have been updated successfully");
  EXPECT_EQ(ui.messages[0].title, "QEL");
  EXPECT_EQ(ui.messages[0].icon, platform::Icon::None);

  // Listed again, the taken list is no longer newer.
  EXPECT_EQ(List().rows[Belgium].availability, A::Same);
}

TEST_F(PriceUpdateTest, BrokenDownloadsAreRefusedAndTheInstalledListsKept) {
  List();
  // Belgium was fine when listed but is cut short afterwards; Nethelands is corrupt on the
  // server and Luxembourg missing there; Spain is sound.
  WriteFile(downloaded(Belgium), ListText("02.04.2012", 2.0, 60));
  Tick({Belgium, Luxembourg, Nethelands, Spain});
  std::map<int, std::string> before;
  for (int row : {Belgium, Luxembourg, Nethelands}) before[row] = ReadFile(installed(row));

  const UpdateResult result = UpdateTickedLists(state, paths, ui, kToday);

  ASSERT_EQ(result.rows.size(), 4u);
  EXPECT_TRUE(result.AnyReplaced());
  EXPECT_FALSE(result.AllReplaced());
  for (const RowUpdate& update : result.rows) {
    SCOPED_TRACE(name(update.row));
    EXPECT_EQ(update.replaced, update.row == Spain);
    if (update.row == Spain) continue;
    EXPECT_FALSE(update.reason.empty());
    EXPECT_EQ(ReadFile(installed(update.row)), before[update.row]);
    EXPECT_FALSE(fs::exists(BackupPath(paths, name(update.row), kToday)));
  }
  EXPECT_EQ(ReadFile(installed(Spain)), AsInstalled(Spain));

  ASSERT_EQ(ui.messages.size(), 1u);
  const platform::RecordingUi::Shown& shown = ui.messages[0];
  EXPECT_EQ(shown.title, "QEL frmPriceUpdate.Update");
  EXPECT_EQ(shown.icon, platform::Icon::Error);
  for (const char* country : {"Belgium: ", "Luxembourg: ", "Netherlands: "})
    EXPECT_NE(shown.text.find(country), std::string::npos) << shown.text;
  EXPECT_EQ(shown.text.find("Spain"), std::string::npos);
  EXPECT_NE(shown.text.find("The other selected price lists have been updated."),
            std::string::npos);
}

TEST_F(PriceUpdateTest, SecondUpdateOnTheSameDayKeepsTheFirstBackupOfTheDay) {
  List();
  Tick({France});
  const std::string original = ReadFile(installed(France));
  const UpdateResult first = UpdateTickedLists(state, paths, ui, kToday);
  EXPECT_EQ(first.rows[0].backup, BackupPath(paths, name(France), kToday));

  WriteFile(served(France), ListText("20.03.2012", 3.0));
  EXPECT_EQ(List().rows[France].availability, A::Newer);
  const UpdateResult second = UpdateTickedLists(state, paths, ui, kToday);

  EXPECT_TRUE(second.AllReplaced());
  EXPECT_TRUE(second.rows[0].backup.empty());  // none written: the day's backup stays
  EXPECT_EQ(ReadFile(installed(France)), AsInstalled(France));
  EXPECT_EQ(ReadFile(BackupPath(paths, name(France), kToday)), original);
  int backups = 0;
  for (const auto& entry : fs::directory_iterator(paths.userDb))
    backups += entry.path().filename().string().starts_with("prices-France.prc.") ? 1 : 0;
  EXPECT_EQ(backups, 1);

  // The next day starts a backup of its own.
  const CalendarDate nextDay{2026, 5, 8};
  WriteFile(served(France), ListText("21.03.2012", 4.0));
  const std::string third = ReadFile(installed(France));
  List();
  UpdateTickedLists(state, paths, ui, nextDay);
  EXPECT_EQ(ReadFile(BackupPath(paths, name(France), nextDay)), third);
}

TEST_F(PriceUpdateTest, ImplausibleServerListsAreNeverInstalled) {
  const std::string sound = ListText("02.04.2012", 2.0);
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
    Unavailability why;
    const char* served = "";  ///< the date of a list dated ahead, as the row writes it
  };
  const Unavailability damaged = Unavailability::Damaged;
  const Unavailability future = Unavailability::Future;
  const Case cases[] = {
      {"absurd steel", WithLine(sound, 4, "922337203685477"), "line 4 = 922337203685477 EUR/kg",
       damaged},
      {"negative steel", WithLine(sound, 5, "-5000"), "line 5 = -5000 EUR/kg is outside 0 to 100",
       damaged},
      {"waste above 100 %", WithLine(sound, 81, "1.5"), "line 81 = 1.5 is outside 0 to 1", damaged},
      {"lines after the last item", sound + "1.25\r\n<html>junk</html>\r\n",
       "text after its last value", damaged},
      {"a value after the last item on its line", WithLine(sound, 89, "1.25,7"),
       "text after its last value", damaged},
      {"date far ahead", ListText("31.12.9999", 2.0), "31.12.9999 lies in the future", future,
       "12-31-9999"},
      {"the day after tomorrow", ListText("09.05.2026", 2.0), "09.05.2026 lies in the future",
       future, "05-09-2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(served(France), c.text);
    const Listing listing =
        CheckUpdatesAvilabilietes(state, paths, server->host(), http, ui, {}, kToday);
    EXPECT_TRUE(listing.complete);
    EXPECT_EQ(listing.rows[France].availability, A::Unavailable);
    EXPECT_NE(listing.rows[France].reason.find(c.reason), std::string::npos)
        << listing.rows[France].reason;
    EXPECT_EQ(listing.rows[France].why, c.why);
    EXPECT_EQ(listing.rows[Belgium].availability, A::Newer);
    // A list dated ahead is not "unavailable": the row shows both dates and why it
    // cannot be taken; a damaged one says so.
    EXPECT_EQ(RowCaption(state, listing.rows[France]),
              c.why == future
                  ? "France; currently used: 03-15-2012 - on the server: " + std::string(c.served) +
                        " (dated in the future, it cannot be taken)"
                  : "France prices data is unavailable! (refused as damaged)");

    // Ticked anyway (the file left in the temporary folder), it is refused again.
    const std::string before = ReadFile(installed(France));
    Tick({France});
    const UpdateResult result = UpdateTickedLists(state, paths, ui, kToday);
    EXPECT_FALSE(result.AnyReplaced());
    EXPECT_EQ(ReadFile(installed(France)), before);
  }
  // A list changed tomorrow (a server a time zone ahead) is taken.
  WriteFile(served(France), ListText("08.05.2026", 2.0));
  EXPECT_EQ(CheckUpdatesAvilabilietes(state, paths, server->host(), http, ui, {}, kToday)
                .rows[France]
                .availability,
            A::Newer);
}

TEST_F(PriceUpdateTest, LinksAndOpenFoldersInTheUserFolderAreNeverWrittenThrough) {
  const fs::path outside = folder.path() / "outside";
  fs::create_directory(outside);
  const std::string spain = ReadFile(installed(Spain));
  WriteFile(outside / "victim", "not a price list");
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* reason;
  };
  const Case cases[] = {
      {"a link at the list",
       [&] {
         fs::remove(installed(Spain));
         fs::create_symlink(outside / "victim", installed(Spain));
       },
       "symbolic link"},
      {"a link at the backup leading nowhere",
       [&] { fs::create_symlink(outside / "created", BackupPath(paths, name(Spain), kToday)); },
       "symbolic link"},
      {"a folder every user may write",
       [&] { fs::permissions(paths.userDb, fs::perms::all, fs::perm_options::replace); },
       "can be written by other users"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui = {};
    fs::permissions(paths.userDb, fs::perms::owner_all, fs::perm_options::replace);
    fs::remove(installed(Spain));
    fs::remove(BackupPath(paths, name(Spain), kToday));
    WriteFile(installed(Spain), spain);
    c.plant();
    List();
    Tick({Spain});
    const UpdateResult result = UpdateTickedLists(state, paths, ui, kToday);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_FALSE(result.rows[0].replaced);
    EXPECT_NE(result.rows[0].reason.find(c.reason), std::string::npos) << result.rows[0].reason;
    EXPECT_EQ(ReadFile(outside / "victim"), "not a price list");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "created")));
    if (!fs::is_symlink(installed(Spain))) {
      EXPECT_EQ(ReadFile(installed(Spain)), spain);
    }
  }
  fs::permissions(paths.userDb, fs::perms::owner_all, fs::perm_options::replace);
}

TEST_F(PriceUpdateTest, AServersListNeverChoosesTheHostOfLaterUpdates) {
  WriteFile(served(Belgium), WithLine(ListText("02.04.2012", 2.0), 1, "\"elsewhere.example\""));
  WriteFile(installed(Belgium), WithLine(ListText("15.03.2012", 1.0), 1, "\"kept.example\""));
  List();
  Tick({Belgium});
  ASSERT_TRUE(UpdateTickedLists(state, paths, ui, kToday).AllReplaced());
  EXPECT_EQ(ReadFile(installed(Belgium)), AsInstalled(Belgium, "kept.example"));
}

TEST_F(PriceUpdateTest, NoServerIsNamedUnreachableAndALateDownloadNeverStarts) {
  const std::string closed = [] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);  // nobody listens on it from now on
    return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }();
  const Listing listing = CheckUpdatesAvilabilietes(state, paths, closed, http, ui);
  EXPECT_TRUE(listing.complete);
  for (const ListingRow& row : listing.rows) {
    EXPECT_EQ(row.availability, A::Unavailable);
    EXPECT_EQ(row.why, Unavailability::Unreachable) << row.reason;
    EXPECT_STREQ(UnavailabilityText(row.why), "server unreachable");
  }
  // The listing's deadline is cleared after it: the same client reaches a server.
  EXPECT_EQ(List().rows[Belgium].availability, A::Newer);

  // Past the deadline a download fails at once, before any connection.
  http.SetDeadline(chr::steady_clock::now() - chr::seconds(1));
  const platform::DownloadResult late =
      http.Download("http://" + server->host() + "/" + name(Belgium), downloaded(Belgium));
  http.SetDeadline(std::nullopt);
  EXPECT_FALSE(late.ok);
  EXPECT_EQ(late.reason, "the download timed out");
  // A missing list is told apart from a server that cannot be reached.
  const ListingRow luxembourg = List().rows[Luxembourg];
  EXPECT_EQ(luxembourg.why, Unavailability::NotFound) << luxembourg.reason;
}

TEST_F(PriceUpdateTest, AFailedBackupLeavesTheInstalledListInPlace) {
  List();
  fs::create_directories(BackupPath(paths, name(Spain), kToday) / "blocked");
  Tick({Spain});
  const std::string before = ReadFile(installed(Spain));

  const UpdateResult result = UpdateTickedLists(state, paths, ui, kToday);

  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_FALSE(result.rows[0].replaced);
  EXPECT_EQ(ReadFile(installed(Spain)), before);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("Spain: The backup cannot be written:"), std::string::npos)
      << ui.messages[0].text;
}

TEST_F(PriceUpdateTest, ABrokenInstalledListConcernsOnlyItsOwnRowAndTheUpdateRepairsIt) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    int error;
    bool repairable;  ///< a folder in its place cannot be backed up, so it stays
  };
  const Case cases[] = {
      {"missing", [](const fs::path& p) { fs::remove(p); }, 53, true},
      {"a folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       75, false},
      {"header only", [](const fs::path& p) { WriteFile(p, "\"127.0.0.1\"\r\n"); }, 62, true},
      {"not a date", [](const fs::path& p) { WriteFile(p, ListText("1x.03.2012", 1.0)); }, 13,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui = {};
    fs::remove_all(installed(France));
    fs::remove_all(BackupPath(paths, name(France), kToday));
    WriteFile(installed(France), ListText("15.03.2012", 1.0));
    c.spoil(installed(France));
    const std::string spoilt =
        fs::is_regular_file(installed(France)) ? ReadFile(installed(France)) : "";

    const Listing listing = List();

    EXPECT_TRUE(listing.complete);
    EXPECT_TRUE(ui.messages.empty());  // no talk of a connection that worked
    const ListingRow& france = listing.rows[France];
    EXPECT_EQ(france.availability, A::Newer);
    EXPECT_NE(france.reason.find("(error code: " + std::to_string(c.error) + ")"),
              std::string::npos)
        << france.reason;
    EXPECT_EQ(RowCaption(state, france),
              "France; currently used: cannot be read - available: 03-15-2012");
    for (int i = 0; i < app::kCountryCount; ++i) {
      if (i == France) continue;
      EXPECT_EQ(listing.rows[static_cast<std::size_t>(i)].availability, kCountries[i].expected);
    }

    Tick({France});
    const UpdateResult result = UpdateTickedLists(state, paths, ui, kToday);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].replaced, c.repairable);
    if (c.repairable) {
      // The host of the list replaced, or the one listed from when there was none.
      EXPECT_EQ(ReadFile(installed(France)),
                AsInstalled(France, spoilt.empty() ? server->host() : "127.0.0.1"));
      // What stood there is kept as the day's backup, when there was a file.
      if (!spoilt.empty()) {
        EXPECT_EQ(ReadFile(BackupPath(paths, name(France), kToday)), spoilt);
      }
    } else {
      EXPECT_TRUE(fs::is_directory(installed(France)));
    }
  }
}

/// Counts the downloads asked for; every one fails.
class CountingClient : public platform::HttpClient {
 public:
  platform::DownloadResult Download(const std::string& url, const fs::path&) override {
    urls.push_back(url);
    return {false, 0, "no network"};
  }
  std::vector<std::string> urls;
};

TEST_F(PriceUpdateTest, AnUnusableHostMakesEveryRowUnavailableWithoutAConnection) {
  for (const char* host : {"", "example.com/prices", "user@example.com", "http://example.com",
                           "example.com:99999", " example.com"}) {
    SCOPED_TRACE(host);
    WriteFile(downloaded(Belgium), "stale download");
    CountingClient client;
    const Listing listing = CheckUpdatesAvilabilietes(state, paths, host, client, ui);
    EXPECT_TRUE(client.urls.empty());
    EXPECT_TRUE(listing.complete);
    for (const ListingRow& row : listing.rows) EXPECT_EQ(row.availability, A::Unavailable);
    EXPECT_FALSE(fs::exists(downloaded(Belgium)));
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST(PriceUpdateDates, CompareDatesGoesByYearThenMonthThenDay) {
  struct Case {
    chr::year_month_day first;
    chr::year_month_day second;
    int expected;
  };
  const Case cases[] = {
      {Date(2012, 3, 15), Date(2012, 3, 15), 0},
      {Date(2012, 4, 2), Date(2012, 3, 15), 1},  // later month, earlier day
      {Date(2012, 3, 15), Date(2012, 4, 2), 2},
      {Date(2013, 1, 1), Date(2012, 12, 31), 1},  // later year, earlier month and day
      {Date(2012, 12, 31), Date(2013, 1, 1), 2},
      {Date(2012, 3, 16), Date(2012, 3, 15), 1},
      {Date(2012, 3, 14), Date(2012, 3, 15), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MonthDayYear(c.first) + " vs " + MonthDayYear(c.second));
    EXPECT_EQ(compareDates(c.first, c.second), c.expected);
  }
}

TEST(PriceUpdateDates, ChangeDatesAreReadByPosition) {
  struct Case {
    const char* text;
    std::optional<chr::year_month_day> expected;
  };
  const Case cases[] = {
      {"05.03.2012", Date(2012, 3, 5)},
      {"05/03/2012", Date(2012, 3, 5)},  // only the positions count
      {"29.02.2012", Date(2012, 2, 29)},
      {"29.02.2013", std::nullopt},
      {"05.13.2012", std::nullopt},
      {"5.3.2012", std::nullopt},
      {"05.03.12", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseChangeDate(c.text), c.expected);
  }
  EXPECT_EQ(MonthDayYear(Date(2012, 3, 5)), "03-05-2012");
  EXPECT_EQ(BackupPath(app::AppPaths{}, "prices-UK.prc", CalendarDate{2012, 3, 15}).string(),
            "prices-UK.prc.03-15-2012");
}

TEST(PriceUpdateHost, OnlyAHostNameOrAddressWithAnOptionalPortIsUsed) {
  struct Case {
    const char* host;
    bool valid;
  };
  const Case cases[] = {
      {"prices.example.com", true},
      {"127.0.0.1:8080", true},
      {"update-server_2", true},
      {"[::1]", true},
      {"[::1]:8000", true},
      {"", false},
      {"http://prices.example.com", false},
      {"prices.example.com/lists", false},
      {"user@prices.example.com", false},
      {"prices example.com", false},
      {"prices.example.com\n", false},
      {"prices.example.com:0", false},
      {"prices.example.com:65536", false},
      {"prices.example.com:", false},
      {"prices.example.com:80:80", false},
      {"::1", false},
      {"[::1", false},
      {"[host]", false},
      {".example.com", false},
      {"example..com", false},
      {"example.com?x=1", false},
      {"example.com#x", false},
      {"ex%41mple.com", false},
      {"ex\\ample.com", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(IsValidUpdateHost(c.host), c.valid);
  }
  EXPECT_EQ(UpdateUrl("127.0.0.1:8080", "prices-France.prc"),
            "http://127.0.0.1:8080/prices-France.prc");
  EXPECT_EQ(UpdateUrl("127.0.0.1:8080", "../prices.prc"), std::nullopt);
  EXPECT_EQ(UpdateUrl("127.0.0.1:8080", "prices.prc"), std::nullopt);
  EXPECT_EQ(UpdateUrl("a/b", "prices-France.prc"), std::nullopt);
}

TEST(PriceUpdateTicks, EveryClickSetsAllRowsAndEnablesUpdateWhileOneIsTicked) {
  app::AppState state;
  std::array<bool, app::kCountryCount> ticked{};
  ticked[2] = true;
  EXPECT_TRUE(SetTicks(state, ticked));
  for (std::size_t i = 0; i < ticked.size(); ++i)
    EXPECT_EQ(state.countryPriceLists[i][4], i == 2 ? "Y" : "N");
  ticked[2] = false;
  EXPECT_FALSE(SetTicks(state, ticked));
  EXPECT_EQ(state.countryPriceLists[2][4], "N");
}

TEST(PriceUpdateNames, TheCountryIsTheFileNameBetweenPrefixAndExtension) {
  EXPECT_EQ(CountryName("prices-France.prc"), "France");
  EXPECT_EQ(CountryName("prices-UK.prc"), "UK");
  EXPECT_EQ(CountryName("x.prc"), "");
}

}  // namespace
}  // namespace qel::prices
