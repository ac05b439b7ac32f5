// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "prices/PriceCheck.h"
#include "prices/PriceList.h"
#include "unit/base/TempFolder.h"

namespace qel::app {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

/// An installation with the working list and the nine country lists, and an empty profile.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    fs::create_directories(install() / "db");
    for (const fs::path& list : InstalledLists()) {
      fs::copy_file(fs::path(QEL_DATA_DIR) / "db" / list, install() / "db" / list);
    }
    fs::create_directories(profile());
  }

  fs::path install() const { return temp.path() / "install"; }
  fs::path profile() const { return temp.path() / "home"; }

  AppPaths Start(StartupReport* report = nullptr) {
    AppState state;
    AppPaths paths = AppPaths::ForInstallFolder(install());
    Initialise(state, paths, priceList, ui, profile(), report);
    lastState = state;
    return paths;
  }

  static std::vector<fs::path> InstalledLists() {
    std::vector<fs::path> lists = {"prices.prc"};
    for (const std::string& name : prices::CountryPriceListNames()) lists.emplace_back(name);
    return lists;
  }

  test::TempFolder temp;
  platform::RecordingUi ui;
  prices::PriceList priceList;
  AppState lastState;
};

TEST_F(StartupTest, FirstStartCreatesFoldersAndCopiesListsSecondReplacesNothing) {
  StartupReport first;
  const AppPaths paths = Start(&first);
  for (const fs::path& folder : {paths.userRoot, paths.userTemp, paths.userDb, paths.userDbNew}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all)
        << folder << ": other users must not read the user's folder";
  }
  EXPECT_EQ(paths.userRoot, profile() / "QEL");
  EXPECT_EQ(first.createdFolders.size(), 4u);
  EXPECT_EQ(first.copiedFiles.size(), 10u);
  EXPECT_EQ(ReadText(paths.userDb / "prices-UK.prc"), ReadText(install() / "db" / "prices-UK.prc"));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(priceList.ListName, "prices") << "the working list is read";

  WriteText(paths.userDb / "prices.prc", "edited by the user");
  WriteText(paths.userDb / "prices-Poland.prc", "edited too");
  fs::remove(paths.userDb / "prices-Spain.prc");

  StartupReport second;
  ui.QueueAnswer(platform::Answer::No);  // keep the unusable working list as it is
  Start(&second);
  EXPECT_TRUE(second.createdFolders.empty());
  ASSERT_EQ(second.copiedFiles.size(), 1u);
  EXPECT_EQ(second.copiedFiles[0].filename(), "prices-Spain.prc");
  EXPECT_EQ(ReadText(paths.userDb / "prices.prc"), "edited by the user");
  EXPECT_EQ(ReadText(paths.userDb / "prices-Poland.prc"), "edited too");
}

TEST_F(StartupTest, ReadOnlyWorkingListBecomesWritable) {
  const AppPaths paths = Start();
  fs::permissions(paths.userDb / "prices.prc",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Start();
  const fs::perms p = fs::status(paths.userDb / "prices.prc").permissions();
  EXPECT_NE(p & fs::perms::owner_write, fs::perms::none);
  EXPECT_NE(p & fs::perms::owner_read, fs::perms::none);
}

TEST_F(StartupTest, MissingInstalledListsOnlyLeaveTheWorkingListUnread) {
  fs::remove_all(install() / "db");
  StartupReport report;
  const AppPaths paths = Start(&report);
  EXPECT_TRUE(fs::is_directory(paths.userDb));
  EXPECT_TRUE(report.copiedFiles.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "QEL prices.ReadFilePrices");
  EXPECT_EQ(lastState.krtPath, lastState.defaultKrtPath) << "start-up went on";
}

TEST_F(StartupTest, FoldersThatCannotBeCreatedAreReportedAndStartupGoesOn) {
  // A profile that is a file stops the folder creation even for root.
  fs::remove_all(profile());
  WriteText(profile(), "not a folder");
  Start();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].title, "QEL Kernel_sys.CreateAppsDirs");
  EXPECT_NE(ui.messages[0].text.find("Please check your file/direcotry permission."),
            std::string::npos);
  EXPECT_EQ(lastState.krtPath, lastState.defaultKrtPath);
}

TEST_F(StartupTest, FoldersOthersMayWriteAreReportedAndNothingIsCopiedIntoThem) {
  Start();
  const fs::path db = profile() / "QEL" / "db";
  fs::remove(db / "prices-Spain.prc");
  fs::remove(db / "prices-UK.prc");
  // A link at a list's name, even one leading nowhere, is not a missing list.
  const fs::path outside = temp.path() / "outside.prc";
  fs::create_symlink(outside, db / "prices-UK.prc");
  fs::permissions(db, fs::perms::all, fs::perm_options::replace);  // 0777, also as root
  ui = {};
  StartupReport report;
  Start(&report);
  EXPECT_EQ(report.unsafeFolders, std::vector<fs::path>{db});
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].icon, platform::Icon::Warning);
  EXPECT_NE(ui.messages[0].text.find(db.string()), std::string::npos) << ui.messages[0].text;
  EXPECT_TRUE(report.copiedFiles.empty());
  EXPECT_FALSE(fs::exists(db / "prices-Spain.prc"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));

  // A link to a read-only file outside is not made writable through the link.
  const fs::path readOnly = temp.path() / "read-only.prc";
  WriteText(readOnly, "theirs");
  fs::permissions(readOnly, fs::perms::owner_read, fs::perm_options::replace);
  fs::create_symlink(readOnly, db / "prices-Spain.prc");
  Start();
  EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms::owner_read);
  fs::remove(db / "prices-Spain.prc");

  // Once only its owner may write it, the missing list is copied; the link stays alone.
  fs::permissions(db, fs::perms::owner_all, fs::perm_options::replace);
  ui = {};
  StartupReport fixed;
  Start(&fixed);
  EXPECT_TRUE(fixed.unsafeFolders.empty());
  EXPECT_EQ(fixed.copiedFiles, std::vector<fs::path>{db / "prices-Spain.prc"});
  EXPECT_TRUE(fs::is_symlink(db / "prices-UK.prc"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
}

TEST_F(StartupTest, FoldersAndCopiesAreTheUsersAloneUnderAnyUmask) {
  const mode_t previous = ::umask(0);
  StartupReport report;
  const AppPaths paths = Start(&report);
  ::umask(previous);
  for (const fs::path& folder : {paths.userRoot, paths.userTemp, paths.userDb, paths.userDbNew}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  ASSERT_FALSE(report.copiedFiles.empty());
  for (const fs::path& file : report.copiedFiles) {
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_write | fs::perms::others_write),
              fs::perms::none)
        << file;
  }
}

TEST_F(StartupTest, AnUnusableWorkingListIsReportedAndRunIsRefusedUntilAListIsChosen) {
  const AppPaths paths = Start();
  const fs::path working = paths.userDb / "prices.prc";
  const std::string good = ReadText(working);
  // Cut short: its first prices would read, the rest (concrete, fire) would be 0.
  const std::string damaged = good.substr(0, good.size() / 2);
  AppState state;

  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    SCOPED_TRACE(answer == platform::Answer::Yes ? "replaced" : "kept");
    WriteText(working, damaged);
    ui = {};
    priceList = {};
    ui.QueueAnswer(answer);
    Start();

    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_NE(ui.messages[0].text.find("it ends too early: values are missing"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("installed default price list"), std::string::npos);
    if (answer == platform::Answer::No) {
      EXPECT_EQ(ReadText(working), damaged);
      EXPECT_FALSE(prices::IsUsablePriceList(priceList));
      EXPECT_EQ(priceList.Price(prices::PriceSteelS235), base::Currency()) << "nothing half-read";
      EXPECT_EQ(prices::RunPriceListProblem(state, priceList),
                "No usable price list is loaded. Load a price list (Prices menu) before running.");
      EXPECT_NE(ui.messages.back().text.find("No run can be priced"), std::string::npos);
    } else {
      EXPECT_EQ(ReadText(working), ReadText(install() / "db" / "prices.prc"));
      EXPECT_EQ(ReadText(paths.userDb / "prices.prc.damaged"), damaged);
      EXPECT_TRUE(prices::IsUsablePriceList(priceList));
      EXPECT_EQ(prices::RunPriceListProblem(state, priceList), "");
      EXPECT_EQ(ui.messages.size(), 1u);
    }
  }
  // A second damaged list is kept beside the first, never over it.
  WriteText(working, "damaged again");
  ui = {};
  ui.QueueAnswer(platform::Answer::Yes);
  Start();
  EXPECT_EQ(ReadText(paths.userDb / "prices.prc.damaged"), damaged);
  EXPECT_EQ(ReadText(paths.userDb / "prices.prc.damaged-2"), "damaged again");
}

TEST_F(StartupTest, AWorkingListWithImplausiblePricesIsNotUsed) {
  const AppPaths paths = Start();
  const fs::path working = paths.userDb / "prices.prc";
  std::string text = ReadText(working);
  // Line 4, steel S235, becomes a price no market has.
  std::size_t start = 0;
  for (int k = 1; k < 4; ++k) start = text.find("\r\n", start) + 2;
  text.replace(start, text.find("\r\n", start) - start, "922337203685477");
  WriteText(working, text);
  ui = {};
  priceList = {};
  ui.QueueAnswer(platform::Answer::No);
  Start();
  ASSERT_GE(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("line 4 = 922337203685477 EUR/kg is outside 0 to 100"),
            std::string::npos)
      << ui.messages[0].text;
  EXPECT_FALSE(prices::IsUsablePriceList(priceList));
  EXPECT_EQ(ReadText(working), text);
}

TEST_F(StartupTest, TemporaryFilesOfInterruptedSavesAreRemovedAtTheNextStart) {
  const AppPaths paths = Start();
  // A process that has ended: a child that was reaped.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const fs::path stalePrices = paths.userDb / (".prices.prc.tmp-" + dead + "-0-77");
  const fs::path staleConfig = paths.userRoot / (".qel.rcf.tmp-" + dead + "-1-78");
  const fs::path userFile = paths.userDb / "my notes.txt";
  WriteText(stalePrices, "half a list");
  WriteText(staleConfig, "half a configuration");
  WriteText(userFile, "the user's");
  Start();
  EXPECT_FALSE(fs::exists(stalePrices));
  EXPECT_FALSE(fs::exists(staleConfig));
  EXPECT_EQ(ReadText(userFile), "the user's");
}

TEST_F(StartupTest, DesignBasisSettingOfTheProfileGivesTheColumnFactors) {
  fs::create_directories(profile() / "QEL");
  WriteText(profile() / "QEL" / "design-basis.txt", "gamma_M1 = 1.1\r\n");
  Start();
  EXPECT_DOUBLE_EQ(lastState.partialFactors.gammaM0, 1.0);
  EXPECT_DOUBLE_EQ(lastState.partialFactors.gammaM1, 1.1);
  EXPECT_TRUE(ui.messages.empty());
  // A wrong value is shown and the recommended factors stay.
  WriteText(profile() / "QEL" / "design-basis.txt", "gamma_M1 = 0.9\n");
  Start();
  EXPECT_EQ(lastState.partialFactors, kRecommendedFactors);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("design-basis.txt: line 1: gamma_M1 = 0.9"), std::string::npos)
      << ui.messages[0].text;
}

TEST_F(StartupTest, ConstantsAndDefaultLists) {
  const AppPaths paths = Start();
  const AppState& s = lastState;
  EXPECT_DOUBLE_EQ(s.pi, 3.141592653589793);
  EXPECT_EQ(s.partialFactors, kRecommendedFactors);
  EXPECT_FLOAT_EQ(s.SoilStress(0), 0.5f);
  EXPECT_FLOAT_EQ(s.SoilStress(2), 0.35f);
  EXPECT_FLOAT_EQ(s.SoilStress(3), 0.0f);
  EXPECT_EQ(s.devOptions.concreteFormula, 4);
  EXPECT_EQ(s.devOptions.profileSelectionProcedure, 3);
  EXPECT_EQ(s.countryPriceLists[4][0], "prices-Nethelands.prc");
  EXPECT_EQ(s.seriesLists[6], (SeriesList{"I_I", "A_A", "-", "B_B", "M_M", "JK_JK"}));
  EXPECT_EQ(s.seriesLists[7], (SeriesList{"I_A", "I_B", "A_B"}));
  EXPECT_EQ(paths.configFile, profile() / "QEL" / "qel.rcf");
  EXPECT_EQ(paths.gettingStartedPdf, install() / "Getting_Started-0.pdf");
  EXPECT_EQ(s.krtPath, s.defaultKrtPath);
}

}  // namespace
}  // namespace qel::app
