// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Update prices" offscreen: the listing on opening, the look of newer and
// equal lists, the check boxes driving "Update", the update and "Ok", listing again on
// activation, and "Cancel". Downloads come from a folder (the real downloads are
// tested against a local web server in the unit tests).

#include <QCheckBox>
#include <QDialog>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "base/Fields.h"
#include "gui/prices/frmPriceUpdate.h"
#include "shell/Startup.h"

namespace fs = std::filesystem;
using qel::gui::frmPriceUpdate;

namespace {

/// Serves the files of a folder: the last part of the URL names the file.
class FolderClient : public qel::platform::HttpClient {
 public:
  explicit FolderClient(fs::path folder) : folder_(std::move(folder)) {}

  qel::platform::DownloadResult Download(const std::string& url, const fs::path& target) override {
    ++calls;
    if (onCall) onCall();
    std::string content;
    std::string error;
    const fs::path source = folder_ / url.substr(url.rfind('/') + 1);
    if (!qel::base::ReadWholeFile(source, content, error)) return {false, 404, "HTTP 404"};
    if (!qel::base::WriteFileAtomically(target, content, error)) return {false, 200, error};
    return {true, 200, {}};
  }

  /// True once the window has asked for the downloads to stop.
  bool Stopped() const { return Cancelled(); }

  std::atomic<int> calls = 0;
  std::function<void()> onCall;  ///< runs at the start of each download (listing thread)

 private:
  fs::path folder_;
};

std::string ListText(const std::string& changeDate, double steel) {
  qel::base::FieldWriter out;
  out.Text("updates.example").EndLine().Text(changeDate).EndLine().Text("prices-C").EndLine();
  // Every value plausible: the waste fraction (line 81) is .1.
  for (int i = 0; i < 86; ++i) out.Number(i == 0 ? steel : i == 77 ? .1 : 1.25).EndLine();
  return out.str();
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

}  // namespace

class PriceUpdateDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  qel::app::AppState state_;
  qel::app::AppPaths paths_;
  qel::prices::PriceList prices_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<FolderClient> http_;
  QPointer<frmPriceUpdate> window_;
  std::unique_ptr<QSignalSpy> listed_;

  fs::path root() const { return fs::path(folder_.path().toStdString()); }
  fs::path installed(int row) const { return paths_.userDb / state_.countryPriceLists[row][0]; }
  fs::path served(int row) const { return root() / "site" / state_.countryPriceLists[row][0]; }

  static bool Red(const QCheckBox* box) {
    return box->palette().color(QPalette::WindowText) == QColor(Qt::red);
  }

 private slots:
  // Dates follow the user's locale, here one that writes the day first.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

  void init() {
    fs::remove_all(root() / "QEL");
    fs::remove_all(root() / "site");
    paths_.userTemp = root() / "QEL" / "tmp";
    paths_.userDb = root() / "QEL" / "db";
    fs::create_directories(paths_.userTemp);
    fs::create_directories(paths_.userDb);
    fs::create_directories(root() / "site");
    state_ = {};
    ui_ = {};
    prices_.UpdateHost = "updates.example";
    // Belgium newer, France the same, Germany older, Luxembourg not on the server, the
    // rest the same.
    const char* servedDates[] = {"02.04.2012", "15.03.2012", "01.03.2012",
                                 nullptr,      "15.03.2012", "15.03.2012",
                                 "15.03.2012", "15.03.2012", "15.03.2012"};
    for (int i = 0; i < qel::app::kCountryCount; ++i) {
      state_.countryPriceLists[i][0] = qel::prices::CountryPriceListNames()[i];
      WriteFile(installed(i), ListText("15.03.2012", 1.0));
      if (servedDates[i] != nullptr) WriteFile(served(i), ListText(servedDates[i], 2.0));
    }
    http_ = std::make_unique<FolderClient>(root() / "site");
    window_ = new frmPriceUpdate(state_, paths_, prices_, *http_, ui_);
    listed_ = std::make_unique<QSignalSpy>(window_.data(), &frmPriceUpdate::listingFinished);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
    QTRY_COMPARE(listed_->count(), 1);
  }

  void cleanup() {
    listed_.reset();
    delete window_.data();
  }

  void openingListsEveryCountry() {
    QCOMPARE(window_->windowTitle(), QString("Update prices"));
    QCOMPARE(http_->calls.load(), qel::app::kCountryCount);
    QCheckBox* belgium = window_->priceFile(1);
    QCOMPARE(belgium->text(),
             QString("Belgium; currently used: 15/03/2012 - available: 02/04/2012"));
    QVERIFY(belgium->isEnabled());
    QVERIFY(belgium->font().bold());
    QVERIFY(Red(belgium));
    QCheckBox* france = window_->priceFile(2);
    QVERIFY(france->isEnabled());
    QVERIFY(!france->font().bold());
    QVERIFY(!Red(france));
    QVERIFY(window_->priceFile(3)->isEnabled());
    QCheckBox* luxembourg = window_->priceFile(4);
    QCOMPARE(luxembourg->text(),
             QString("Luxembourg prices data is unavailable! (not found on the server)"));
    QVERIFY(!luxembourg->isEnabled());
    QVERIFY(luxembourg->toolTip().contains("404"));
    QCOMPARE(window_->updateButton()->text(), QString("Update"));
    QVERIFY(!window_->updateButton()->isEnabled());
    for (int i = 1; i <= qel::app::kCountryCount; ++i) QVERIFY(!window_->priceFile(i)->isChecked());
    QVERIFY(ui_.messages.empty());
  }

  // In French every row names its country in French, says in the row why a list cannot
  // be taken, and a list dated ahead shows its date rather than "unavailable".
  void rowsInTheLanguageChosen() {
    const auto paths = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
    QCOMPARE(qel::app::ReadLocaleDb(state_.dictionary, qel::app::DictionaryPath(paths, 2),
                                    qel::app::LanguageCodePage(2), ui_),
             0);
    state_.languageIndex = 2;
    WriteFile(served(4), ListText("31.12.2098", 2.0));
    window_->Activate();
    QTRY_COMPARE(listed_->count(), 2);
    QCOMPARE(window_->priceFile(4)->text(),
             QString("Luxembourg : les prix ne sont pas disponibles ! (introuvable sur le "
                     "serveur)"));
    QCOMPARE(window_->priceFile(5)->text(),
             QString("Pays-Bas; en usage: 15/03/2012 - sur le serveur: 31/12/2098 (dat\u00e9 "
                     "dans le futur, il ne peut pas \u00eatre repris)"));
    QVERIFY(!window_->priceFile(5)->isEnabled());
    QVERIFY(window_->priceFile(5)->toolTip().contains("lies in the future"));
    QCOMPARE(window_->priceFile(9)->text(),
             QString("Royaume-Uni; en usage: 15/03/2012 - disponible: 15/03/2012"));
  }

  void ticksEnableUpdateWhileOneIsTicked() {
    QTest::mouseClick(window_->priceFile(3), Qt::LeftButton);
    QVERIFY(window_->updateButton()->isEnabled());
    for (int i = 0; i < qel::app::kCountryCount; ++i)
      QCOMPARE(state_.countryPriceLists[i][4], std::string(i == 2 ? "Y" : "N"));
    QTest::mouseClick(window_->priceFile(3), Qt::LeftButton);
    QVERIFY(!window_->updateButton()->isEnabled());
    QCOMPARE(state_.countryPriceLists[2][4], std::string("N"));
  }

  void updateThenOkOpensTheSelection() {
    const std::string franceBefore = ReadFile(installed(1));
    QTest::mouseClick(window_->priceFile(1), Qt::LeftButton);
    QTest::mouseClick(window_->updateButton(), Qt::LeftButton);

    // The server's list as installed: the list's own name on line 3; the host (line 1)
    // is the replaced list's, the same here.
    std::string expected = ReadFile(served(0));
    const std::string list = state_.countryPriceLists[0][0];
    expected.replace(expected.find("\"prices-C\""), 10,
                     "\"" + list.substr(0, list.size() - 4) + "\"");
    QCOMPARE(ReadFile(installed(0)), expected);
    QCOMPARE(ReadFile(installed(1)), franceBefore);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text,
             std::string("The price databases have been updated successfully"));
    QCOMPARE(window_->updateButton()->text(), QString("Ok"));
    for (int i = 1; i <= qel::app::kCountryCount; ++i) QVERIFY(!window_->priceFile(i)->isEnabled());

    QSignalSpy selection(window_.data(), &frmPriceUpdate::openPriceListSelection);
    QTest::mouseClick(window_->updateButton(), Qt::LeftButton);
    QCOMPARE(selection.count(), 1);
    QTRY_VERIFY(window_.isNull());
  }

  void activationListsAgainAndResetsTheButton() {
    QTest::mouseClick(window_->priceFile(1), Qt::LeftButton);
    QTest::mouseClick(window_->updateButton(), Qt::LeftButton);
    QCOMPARE(window_->updateButton()->text(), QString("Ok"));

    window_->Activate();
    QTRY_COMPARE(listed_->count(), 2);

    QCOMPARE(http_->calls.load(), 2 * qel::app::kCountryCount);
    QCOMPARE(window_->updateButton()->text(), QString("Update"));
    QCheckBox* belgium = window_->priceFile(1);
    QVERIFY(belgium->isEnabled());
    QVERIFY(belgium->isChecked());  // a tick survives the listing
    QVERIFY(window_->updateButton()->isEnabled());
    QVERIFY(!belgium->font().bold());  // now the same date as the server's
    QVERIFY(!Red(belgium));
  }

  void onlyComingBackFromAnotherWindowListsAgain() {
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    auto activate = [this](QWidget* w) {
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
      QCoreApplication::processEvents();  // starts a listing the activation queued
      QTRY_VERIFY(!window_->busy());
    };
    activate(window_);
    const qsizetype before = listed_->count();

    activate(&other);
    activate(window_);
    QCOMPARE(listed_->count(), before + 1);

    // Back from a modal box, as from the window's own messages: no new listing.
    QDialog box;
    box.setModal(true);
    box.show();
    activate(&box);
    box.hide();
    activate(window_);
    QCOMPARE(listed_->count(), before + 1);
  }

  // The listing runs beside the window: Cancel is pressed while the third list is being
  // downloaded, and nothing after it is fetched.
  void cancelDuringTheListingStopsItThenCloses() {
    http_->calls = 0;
    QPointer<frmPriceUpdate> window = window_;
    http_->onCall = [window, this] {
      if (http_->calls != 3) return;
      QMetaObject::invokeMethod(
          window, [window] { window->cancelButton()->click(); }, Qt::BlockingQueuedConnection);
    };
    window_->Activate();
    QVERIFY(window_->busy());
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(http_->calls.load(), 3);
  }

  // A download that never ends is given up when the window is cancelled.
  void cancelStopsADownloadInProgress() {
    http_->calls = 0;
    http_->onCall = [this] {
      while (!http_->Stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    window_->Activate();
    QTRY_COMPARE(http_->calls.load(), 1);
    window_->cancelButton()->click();
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(http_->calls.load(), 1);
  }

  void cancelClosesAndChangesNothing() {
    const std::string belgiumBefore = ReadFile(installed(0));
    QTest::mouseClick(window_->priceFile(1), Qt::LeftButton);
    QTest::mouseClick(window_->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(ReadFile(installed(0)), belgiumBefore);
    QVERIFY(ui_.messages.empty());
  }
};

QTEST_MAIN(PriceUpdateDialogTest)
#include "PriceUpdateDialogTest.moc"
