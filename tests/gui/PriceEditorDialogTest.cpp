// SPDX-License-Identifier: GPL-3.0-or-later
// The price windows offscreen: the editor driven through a value window, an in-place
// edit, Save, Save as, Open and Cancel; the selection window loading a country list; both
// opened from the main window's menu while the other is open.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../unit/prices/PriceFixtures.h"
#include "MainFormFixture.h"
#include "app/Locale.h"
#include "gui/prices/frmEnterValue.h"
#include "gui/prices/frmPriceEdit.h"
#include "gui/prices/frmSelectPriceDatabase.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/HTMLResultsForm.h"
#include "prices/PriceEditor.h"
#include "prices/PriceListFile.h"
#include "shell/Startup.h"

namespace fs = std::filesystem;
using qel::base::Currency;
using qel::gui::frmEnterValue;
using qel::gui::frmPriceEdit;
using qel::gui::frmSelectPriceDatabase;
using qel::platform::Answer;
using qel::prices::PriceList;

class PriceEditorDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  qel::app::AppState state_;
  qel::app::AppPaths paths_;
  qel::platform::RecordingUi ui_;
  PriceList list_;

  fs::path Db() const { return paths_.userDb; }
  fs::path Mine() const { return Db() / "mine.prc"; }

  PriceList OnFile(const fs::path& path) {
    PriceList read;
    qel::platform::RecordingUi quiet;
    if (!qel::prices::ReadFilePrices(read, path, quiet)) qWarning("cannot read the list back");
    return read;
  }

  static void ClickCell(QTableWidget* table, int row, int column) {
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  }

  frmPriceEdit* OpenEditor() {
    auto* editor = new frmPriceEdit(state_, paths_, list_, ui_);
    editor->show();
    if (!QTest::qWaitForWindowActive(editor)) qWarning("the editor did not become active");
    return editor;
  }

  /// Clicks a row and types `text` into the value window, ended by Enter. The window, if it
  /// is still open (its text was refused), is returned.
  static QPointer<frmEnterValue> TypeValue(frmPriceEdit* editor, int row, const char* text) {
    ClickCell(editor->itemList(), row, 0);
    QPointer<frmEnterValue> value = editor->findChild<frmEnterValue*>();
    if (!value) return value;
    value->valueBox()->selectAll();
    QTest::keyClicks(value->valueBox(), text);
    QTest::keyClick(value->valueBox(), Qt::Key_Return);
    return value && value->isVisible() ? value : nullptr;
  }

  static void Press(frmPriceEdit* editor, const char* button) {
    QPointer<frmPriceEdit> open = editor;
    QTest::mouseClick(editor->button(button), Qt::LeftButton);
    QTRY_VERIFY(open.isNull());
  }

  /// A file's bytes without its line 2, the date of the last change.
  static std::string WithoutChangeDate(const std::string& bytes) {
    const std::size_t second = bytes.find('\n') + 1;
    return bytes.substr(0, second) + bytes.substr(bytes.find('\n', second) + 1);
  }

 private slots:
  void init() {
    state_ = {};
    for (std::size_t i = 0; i < state_.countryPriceLists.size(); ++i) {
      state_.countryPriceLists[i][0] = qel::prices::CountryPriceListNames()[i];
    }
    paths_ = {};
    paths_.userDb = fs::path(profile_.path().toStdString()) / "QEL" / "db";
    fs::remove_all(paths_.userDb);
    fs::create_directories(paths_.userDb);
    ui_ = {};
    PriceList mine = qel::test::SimpleList("mine");
    mine.money[qel::prices::PriceSteelS235] = Currency::FromDouble(0.85);
    QVERIFY(qel::prices::WriteFilePrices(mine, Mine(), ui_));
    list_ = {};
    QVERIFY(qel::prices::ReadFilePrices(list_, Mine(), ui_));
  }

  void cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<frmPriceEdit*>(window) != nullptr) delete window;
    }
    QVERIFY(ui_.messages.empty());
  }

  void valueWindowChangesARowAndSaveWritesIt() {
    QPointer<frmPriceEdit> editor = OpenEditor();
    QSignalSpy refreshed(editor.data(), &frmPriceEdit::updateStatusBar);
    QTableWidget* rows = editor->itemList();
    QCOMPARE(editor->windowTitle(), QString("Price Editor"));
    QCOMPARE(editor->nameBox()->text(), QString("mine"));
    QVERIFY(editor->nameBox()->isReadOnly());
    QCOMPARE(rows->rowCount(), 36);
    QCOMPARE(rows->item(0, 0)->text(), QString("0.8500"));
    QCOMPARE(rows->item(0, 1)->text(), QString("Steel quality S235 [eur/kg]"));
    QVERIFY(editor->button("cmdSave")->isEnabled());

    // One click, one value window; Esc leaves the row as it was.
    ClickCell(rows, 2, 1);
    QCOMPARE(editor->findChildren<frmEnterValue*>().size(), qsizetype(1));
    QPointer<frmEnterValue> value = editor->findChild<frmEnterValue*>();
    QCOMPARE(value->windowTitle(), rows->item(2, 1)->text());
    QCOMPARE(value->valueBox()->text(), rows->item(2, 0)->text());
    QVERIFY(value->isModal());
    QTest::keyClick(value->valueBox(), Qt::Key_Escape);
    QTRY_VERIFY(value.isNull());
    QCOMPARE(rows->item(2, 0)->text(), QString("6.0000"));

    // Enter in the value window is OK: the typed text becomes the row's text as it is.
    ClickCell(rows, 0, 0);
    value = editor->findChild<frmEnterValue*>();
    QVERIFY(value);
    value->valueBox()->selectAll();
    QTest::keyClicks(value->valueBox(), "12,5");
    QTest::keyClick(value->valueBox(), Qt::Key_Return);
    QTRY_VERIFY(value.isNull());
    QCOMPARE(rows->item(0, 0)->text(), QString("12,5"));
    QCOMPARE(list_.money[qel::prices::PriceSteelS235], Currency::FromDouble(0.85));

    QTest::mouseClick(editor->button("cmdSave"), Qt::LeftButton);
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(refreshed.size(), qsizetype(1));
    const PriceList saved = OnFile(Mine());
    QCOMPARE(saved.money[qel::prices::PriceSteelS235], Currency::FromDouble(12.5));
    QCOMPARE(saved.ChangeDate,
             qel::prices::ChangeDateText(qel::prices::Today(), qel::prices::LocaleDateSeparator()));
  }

  void inPlaceEditIsAppliedForTheSessionOnly() {
    QPointer<frmPriceEdit> editor = OpenEditor();
    QTableWidget* rows = editor->itemList();
    rows->setFocus();
    rows->setCurrentCell(3, 0);
    QTest::keyClick(rows, Qt::Key_F2);
    auto* field = rows->viewport()->findChild<QLineEdit*>();
    QVERIFY(field != nullptr);
    field->selectAll();
    QTest::keyClicks(field, "3,75");
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(rows->item(3, 0)->text(), QString("3,75"));  // the edit is committed queued
    QVERIFY(editor->findChild<frmEnterValue*>() == nullptr);

    QTest::mouseClick(editor->button("cmdApply"), Qt::LeftButton);
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(list_.money[qel::prices::PriceSteelAngles], Currency::FromDouble(3.75));
    QCOMPARE(OnFile(Mine()).money[qel::prices::PriceSteelAngles], Currency::FromDouble(7));
  }

  void saveAsOpenAndCancel() {
    PriceList france = qel::test::SimpleList("France", 5);
    QVERIFY(qel::prices::WriteFilePrices(france, Db() / "France.prc", ui_));
    const fs::path other = fs::path(profile_.path().toStdString()) / "other.dir";
    fs::create_directories(other);

    // Open ...: a name that is not ".prc" is refused and the dialog comes again.
    QPointer<frmPriceEdit> editor = OpenEditor();
    QStringList answers = {"/tmp/list.txt", QString::fromStdString((Db() / "France.prc").string())};
    editor->SetFileChooser([&](bool forSaving) {
      return !forSaving && !answers.isEmpty() ? answers.takeFirst() : QString();
    });
    QTest::mouseClick(editor->button("cmdOpen"), Qt::LeftButton);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, std::string("Select Price file (*.prc)"));
    ui_.messages.clear();
    QVERIFY(answers.isEmpty());
    QCOMPARE(editor->nameBox()->text(), QString("France"));
    QCOMPARE(editor->itemList()->item(0, 0)->text(), QString("9.0000"));
    QVERIFY(!editor->button("cmdSave")->isEnabled());

    // Esc is Cancel: the list the editor started with comes back from its file.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(list_.FilePath, Mine().string());
    QCOMPARE(list_.money[qel::prices::PriceSteelS235], Currency::FromDouble(0.85));

    // Save as ... without "Set as default".
    editor = OpenEditor();
    editor->SetFileChooser([&](bool forSaving) {
      return forSaving ? QString::fromStdString((other / "my.list.txt").string()) : QString();
    });
    editor->setAsDefaultBox()->setChecked(false);
    QTest::mouseClick(editor->button("cmdSaveAs"), Qt::LeftButton);
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(list_.FilePath, (other / "my.prc").string());
    QCOMPARE(list_.ListName, std::string("mine"));
    QCOMPARE(OnFile(other / "my.prc").ListName, std::string("my"));
    QVERIFY(!fs::exists(Db() / "prices.prc"));
  }

  void textsThatAreNotNumbersAreRefused() {
    QPointer<frmPriceEdit> editor = OpenEditor();
    QTableWidget* rows = editor->itemList();

    // The value window stays open on a refused text, and takes a corrected one.
    QPointer<frmEnterValue> value = TypeValue(editor, 0, "abc");
    QVERIFY(value);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text,
             std::string("\"abc\" is not a price. Please enter a number, for example 12.5"));
    QCOMPARE(ui_.messages[0].title, std::string("Steel quality S235 [eur/kg]"));
    QCOMPARE(value->valueBox()->selectedText(), QString("abc"));
    QCOMPARE(rows->item(0, 0)->text(), QString("0.8500"));
    QTest::keyClicks(value->valueBox(), "2,5");
    QTest::keyClick(value->valueBox(), Qt::Key_Return);
    QTRY_VERIFY(value.isNull());
    QCOMPARE(rows->item(0, 0)->text(), QString("2,5"));

    // An in-place edit that is refused puts the row's text back.
    rows->setFocus();
    rows->setCurrentCell(3, 0);
    QTest::keyClick(rows, Qt::Key_F2);
    auto* field = rows->viewport()->findChild<QLineEdit*>();
    QVERIFY(field != nullptr);
    field->selectAll();
    QTest::keyClicks(field, "7.5x");
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(ui_.messages[1].text,
             std::string("\"7.5x\" is not a price. Please enter a number, for example 12.5"));
    QTRY_COMPARE(rows->item(3, 0)->text(), QString("7.0000"));
    ui_.messages.clear();

    Press(editor, "cmdSave");
    const PriceList saved = OnFile(Mine());
    QCOMPARE(saved.money[qel::prices::PriceSteelS235], Currency::FromDouble(2.5));
    QCOMPARE(saved.money[qel::prices::PriceSteelAngles], Currency::FromDouble(7));
  }

  // Every installed list goes through the editor unchanged, and Save asks before it
  // writes over one of them.
  void installedListsPassUnchanged_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("prices.prc") << "prices.prc";
    for (const std::string& file : qel::prices::CountryPriceListNames()) {
      QTest::newRow(file.c_str()) << QString::fromStdString(file);
    }
  }

  void installedListsPassUnchanged() {
    QFETCH(QString, file);
    const fs::path path = Db() / file.toStdString();
    fs::copy_file(fs::path(QEL_DATA_DIR) / "db" / file.toStdString(), path);
    const std::string installed = qel::test::ReadText(path);
    QVERIFY(qel::prices::ReadFilePrices(list_, path, ui_));
    const PriceList onFile = list_;

    Press(OpenEditor(), "cmdApply");
    QVERIFY(list_.money == onFile.money);

    ui_.QueueAnswer(Answer::Cancel);
    Press(OpenEditor(), "cmdSave");
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].title, std::string("Save price database"));
    QCOMPARE(qel::test::ReadText(path), installed);

    ui_.QueueAnswer(Answer::Ok);
    Press(OpenEditor(), "cmdSave");
    QCOMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(WithoutChangeDate(qel::test::ReadText(path)), WithoutChangeDate(installed));
    ui_.messages.clear();
  }

  void saveAsOntoTheDefaultListKeepsTheDefaultItReplaces() {
    const fs::path defaultList = Db() / "prices.prc";
    QVERIFY(qel::prices::WriteFilePrices(qel::test::SimpleList("prices", 100), defaultList, ui_));
    const std::string previous = qel::test::ReadText(defaultList);
    QVERIFY(qel::prices::ReadFilePrices(list_, defaultList, ui_));
    const fs::path backup = qel::prices::DefaultListBackupPath(Db(), qel::prices::Today());
    QString chosen;

    // The file dialog cancelled: nothing is written.
    QPointer<frmPriceEdit> editor = OpenEditor();
    editor->SetFileChooser([&](bool) { return chosen; });
    QVERIFY(!TypeValue(editor, 0, "5"));
    QVERIFY(editor->setAsDefaultBox()->isChecked());
    Press(editor, "cmdSaveAs");
    QCOMPARE(qel::test::ReadText(defaultList), previous);
    QVERIFY(!fs::exists(backup));

    chosen = QString::fromStdString(defaultList.string());
    editor = OpenEditor();
    editor->SetFileChooser([&](bool) { return chosen; });
    QVERIFY(!TypeValue(editor, 0, "5"));
    Press(editor, "cmdSaveAs");
    QCOMPARE(qel::test::ReadText(backup), previous);
    QCOMPARE(OnFile(defaultList).money[qel::prices::PriceSteelS235], Currency::FromDouble(5));
    QCOMPARE(list_.ListName, std::string("prices"));

    // Once more the same day: the list of 5 gets a backup of its own, the original stays.
    const std::string intermediate = qel::test::ReadText(defaultList);
    editor = OpenEditor();
    editor->SetFileChooser([&](bool) { return chosen; });
    QVERIFY(!TypeValue(editor, 0, "7"));
    Press(editor, "cmdSaveAs");
    QCOMPARE(OnFile(defaultList).money[qel::prices::PriceSteelS235], Currency::FromDouble(7));
    QCOMPARE(qel::test::ReadText(backup), previous);
    fs::path second = backup;
    second += "-2";
    QCOMPARE(qel::test::ReadText(second), intermediate);
  }

  // The editor's menu command again while the editor is open brings that editor back.
  void oneEditorAtATime() {
    QTemporaryDir profile;
    qel::platform::RecordingUi ui;
    const std::unique_ptr<qel::gui::MainForm> form = qel::test::StartMainForm(profile, ui);
    QAction* editPrices = form->menuAction("&Edit prices ...");
    QVERIFY(editPrices != nullptr);
    editPrices->trigger();
    QPointer<frmPriceEdit> editor = form->findChild<frmPriceEdit*>();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QVERIFY(!TypeValue(editor, 0, "1,25"));
    form->priceList().ChangeDate = "01.01.2000";

    editPrices->trigger();
    QTRY_COMPARE(form->findChildren<frmPriceEdit*>().size(), qsizetype(1));
    QCOMPARE(form->findChild<frmPriceEdit*>(), editor.data());
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->itemList()->item(0, 0)->text(), QString("1,25"));
    QCOMPARE(form->priceList().ChangeDate, std::string("01.01.2000"));  // nothing opened
    QVERIFY(ui.messages.empty());
  }

  // A list loaded through "Load predefined" while the editor is open: the editor's Save
  // writes the list the editor was opened on, and leaves the loaded list's file alone.
  void aListLoadedWhileTheEditorIsOpenIsNotWrittenOver() {
    QTemporaryDir profile;
    qel::platform::RecordingUi ui;
    const std::unique_ptr<qel::gui::MainForm> form = qel::test::StartMainForm(profile, ui);
    const fs::path db = form->paths().userDb;
    const std::string spainBefore = qel::test::ReadText(db / "prices-Spain.prc");

    form->menuAction("&Edit prices ...")->trigger();
    QPointer<frmPriceEdit> editor = form->findChild<frmPriceEdit*>();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QCOMPARE(editor->nameBox()->text(), QString("prices"));
    QVERIFY(!TypeValue(editor, 0, "1,25"));

    form->menuAction("&Load predefined price list ...")->trigger();
    QPointer<frmSelectPriceDatabase> select = form->findChild<frmSelectPriceDatabase*>();
    QVERIFY(select);
    QVERIFY(QTest::qWaitForWindowActive(select));
    QListWidget* entries = select->priceDatabaseList();
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                      entries->visualItemRect(entries->item(7)).center());
    select->setAsDefaultBox()->setChecked(false);
    QTest::mouseClick(select->okButton(), Qt::LeftButton);
    QTRY_VERIFY(select.isNull());
    QCOMPARE(form->priceList().ListName, std::string("prices-Spain"));

    Press(editor, "cmdSave");
    QCOMPARE(qel::test::ReadText(db / "prices-Spain.prc"), spainBefore);
    QCOMPARE(ui.messages.size(), std::size_t{1});
    QCOMPARE(ui.messages[0].title, std::string("Save price database"));
    PriceList expected = OnFile(fs::path(QEL_DATA_DIR) / "db" / "prices.prc");
    expected.money[qel::prices::PriceSteelS235] = Currency::FromDouble(1.25);
    QVERIFY(OnFile(db / "prices.prc").money == expected.money);
    QCOMPARE(form->priceList().ListName, std::string("prices"));
    QCOMPARE(form->statusPanel(6)->text(), QString("prices"));
  }

  // Results belong to the prices they were figured with: a price window that changed
  // the list in use withdraws "Report" and closes the report windows; one that changed
  // nothing leaves them.
  void aChangedPriceListWithdrawsTheReport() {
    QTemporaryDir profile;
    qel::platform::RecordingUi ui;
    const std::unique_ptr<qel::gui::MainForm> form = qel::test::StartMainForm(profile, ui);
    QVERIFY(form->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                              qel::project::FileVersion::Current));
    QAction* report = form->toolbarAction("Report");
    const auto runAndReport = [&]() -> QPointer<qel::gui::HTMLResultsForm> {
      form->toolbarAction("Run")->trigger();
      if (!report->isEnabled()) return nullptr;
      report->trigger();
      return form->findChild<qel::gui::HTMLResultsForm*>();
    };
    QPointer<qel::gui::HTMLResultsForm> summary = runAndReport();
    QVERIFY(summary && summary->isVisible());

    // The editor cancelled: the same prices, the same results.
    form->menuAction("&Edit prices ...")->trigger();
    QPointer<frmPriceEdit> editor = form->findChild<frmPriceEdit*>();
    QVERIFY(editor && QTest::qWaitForWindowActive(editor));
    Press(editor, "cmdCancel");
    QVERIFY(report->isEnabled());
    QVERIFY(summary && summary->isVisible());

    // A price edited and applied.
    form->menuAction("&Edit prices ...")->trigger();
    editor = form->findChild<frmPriceEdit*>();
    QVERIFY(editor && QTest::qWaitForWindowActive(editor));
    QVERIFY(!TypeValue(editor, 0, "2"));
    Press(editor, "cmdApply");
    QCOMPARE(form->priceList().money[qel::prices::PriceSteelS235], Currency::FromDouble(2));
    QVERIFY(!report->isEnabled());
    QTRY_VERIFY(summary.isNull() || !summary->isVisible());

    // Another list loaded.
    summary = runAndReport();
    QVERIFY(summary && summary->isVisible());
    form->menuAction("&Load predefined price list ...")->trigger();
    QPointer<frmSelectPriceDatabase> select = form->findChild<frmSelectPriceDatabase*>();
    QVERIFY(select && QTest::qWaitForWindowActive(select));
    QListWidget* entries = select->priceDatabaseList();
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                      entries->visualItemRect(entries->item(7)).center());
    select->setAsDefaultBox()->setChecked(false);
    QTest::mouseClick(select->okButton(), Qt::LeftButton);
    QTRY_VERIFY(select.isNull());
    QCOMPARE(form->priceList().ListName, std::string("prices-Spain"));
    QVERIFY(!report->isEnabled());
    QTRY_VERIFY(summary.isNull() || !summary->isVisible());
    QVERIFY(ui.messages.empty());
  }

  // A damaged list opened in French: the message names the file, says in French what is
  // wrong with it and what the user can do; the list in use and the editor's rows stay.
  void aDamagedListIsRefusedInTheLanguageChosen() {
    const auto installed = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
    QCOMPARE(qel::app::ReadLocaleDb(state_.dictionary, qel::app::DictionaryPath(installed, 2),
                                    qel::app::LanguageCodePage(2), ui_),
             0);
    state_.languageIndex = 2;
    std::stringstream text;
    text << std::ifstream(Mine(), std::ios::binary).rdbuf();
    std::string bytes = text.str();
    std::size_t line = 0;
    for (int n = 1; n < 29; ++n) line = bytes.find('\n', line) + 1;
    bytes.replace(line, bytes.find('\r', line) - line, "abc");
    const fs::path bad = Db() / "bad.prc";
    std::ofstream(bad, std::ios::binary) << bytes;

    QPointer<frmPriceEdit> editor = OpenEditor();
    const QString before = editor->itemList()->item(0, 0)->text();
    editor->SetFileChooser([&](bool forSaving) {
      return forSaving ? QString() : QString::fromStdString(bad.string());
    });
    QTest::mouseClick(editor->button("cmdOpen"), Qt::LeftButton);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui_.messages[0].text),
             QString("Le bordereau de prix %1 ne peut pas \u00eatre lu : une de ses valeurs "
                     "n'est pas un nombre (code d'erreur : 13).\nLe bordereau en usage reste tel "
                     "quel. Chargez un autre bordereau (Prix - Charger un bordereau "
                     "pr\u00e9d\u00e9fini ...) ou remplacez ce fichier par une copie intacte.")
                 .arg(QString::fromStdString(bad.string())));
    ui_.messages.clear();
    QCOMPARE(editor->nameBox()->text(), QString("mine"));
    QCOMPARE(editor->itemList()->item(0, 0)->text(), before);
    QCOMPARE(list_.FilePath, Mine().string());
    editor->close();
    QTRY_VERIFY(editor.isNull());
  }

  // An implausible price in French: the line, its figures and its range are put in French
  // words, as every other part of the message.
  void anImplausibleListIsRefusedInTheLanguageChosen() {
    const auto installed = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
    QCOMPARE(qel::app::ReadLocaleDb(state_.dictionary, qel::app::DictionaryPath(installed, 2),
                                    qel::app::LanguageCodePage(2), ui_),
             0);
    state_.languageIndex = 2;
    std::stringstream text;
    text << std::ifstream(Mine(), std::ios::binary).rdbuf();
    std::string bytes = text.str();
    std::size_t line = 0;
    for (int n = 1; n < 89; ++n) line = bytes.find('\n', line) + 1;
    bytes.replace(line, bytes.find('\r', line) - line, "-1.5");
    const fs::path bad = Db() / "implausible.prc";
    std::ofstream(bad, std::ios::binary) << bytes;

    QPointer<frmPriceEdit> editor = OpenEditor();
    editor->SetFileChooser([&](bool forSaving) {
      return forSaving ? QString() : QString::fromStdString(bad.string());
    });
    QTest::mouseClick(editor->button("cmdOpen"), Qt::LeftButton);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui_.messages[0].text),
             QString("Le bordereau de prix %1 contient des prix invraisemblables :\n"
                     "ligne 89 = -1.5 EUR/kg est hors de 0 \u00e0 100 EUR/kg\n"
                     "Le bordereau en usage reste tel quel. Chargez un autre bordereau (Prix - "
                     "Charger un bordereau pr\u00e9d\u00e9fini ...) ou remplacez ce fichier par "
                     "une copie intacte.")
                 .arg(QString::fromStdString(bad.string())));
    ui_.messages.clear();
    QCOMPARE(list_.FilePath, Mine().string());
    editor->close();
    QTRY_VERIFY(editor.isNull());
  }

  void frameCloseAppliesNothing() {
    QPointer<frmPriceEdit> editor = OpenEditor();
    QSignalSpy refreshed(editor.data(), &frmPriceEdit::updateStatusBar);
    ClickCell(editor->itemList(), 0, 0);
    QPointer<frmEnterValue> value = editor->findChild<frmEnterValue*>();
    QVERIFY(value);
    value->valueBox()->setText("99");
    QTest::mouseClick(value->okButton(), Qt::LeftButton);
    QTRY_VERIFY(value.isNull());
    editor->close();
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(refreshed.size(), qsizetype(0));
    QCOMPARE(list_.money[qel::prices::PriceSteelS235], Currency::FromDouble(0.85));
  }

  void selectionWindowLoadsACountryList() {
    QVERIFY(qel::prices::WriteFilePrices(qel::test::SimpleList("x"), Db() / "prices.prc", ui_));
    QVERIFY(qel::prices::WriteFilePrices(qel::test::SimpleList("x", 7), Db() / "prices-Spain.prc",
                                         ui_));
    const std::string spain = qel::test::ReadText(Db() / "prices-Spain.prc");

    QPointer<frmSelectPriceDatabase> window =
        new frmSelectPriceDatabase(state_, paths_, list_, ui_);
    QSignalSpy refreshed(window.data(), &frmSelectPriceDatabase::updateStatusBar);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->windowTitle(), QString("Select price list"));
    QCOMPARE(window->priceDatabaseList()->count(), 9);
    QVERIFY(window->setAsDefaultBox()->isChecked());
    QVERIFY(!window->okButton()->isEnabled());

    QListWidget* entries = window->priceDatabaseList();
    QCOMPARE(entries->item(7)->text(), QString("prices-Spain.prc"));
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                      entries->visualItemRect(entries->item(7)).center());
    QVERIFY(window->okButton()->isEnabled());
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(refreshed.size(), qsizetype(1));
    QCOMPARE(list_.FilePath, (Db() / "prices-Spain.prc").string());
    QCOMPARE(list_.ListName, std::string("prices-Spain"));
    QCOMPARE(qel::test::ReadText(Db() / "prices.prc"), spain);
  }
};

QTEST_MAIN(PriceEditorDialogTest)
#include "PriceEditorDialogTest.moc"
