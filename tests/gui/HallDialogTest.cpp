// SPDX-License-Identifier: GPL-3.0-or-later
// The industrial hall calculator dialog offscreen: the type switch, the enabling of
// Calculate, the number of spacings, and Calculate writing the page it shows.

#include <QAction>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include <filesystem>
#include <fstream>
#include "MainFormFixture.h"
#include "app/AppPaths.h"
#include "app/AppState.h"
#include "gui/app/NewTask.h"

#include "gui/hallcalc/frmFrameCalc.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"

using qel::gui::frmFrameCalc;

class HallDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  qel::app::AppState state_;
  qel::app::AppPaths paths_ = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
  qel::prices::PriceList prices_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<frmFrameCalc> dlg_;
  std::vector<std::filesystem::path> shown_;
  std::function<int(const std::filesystem::path&)> rewrite_;

  frmFrameCalc& Open() {
    paths_.userTemp = temp_.path().toStdString();
    shown_.clear();
    dlg_ = std::make_unique<frmFrameCalc>(
        state_, paths_, prices_, ui_,
        [this](const std::filesystem::path& page,
               std::function<int(const std::filesystem::path&)> rewrite) {
          shown_.push_back(page);
          rewrite_ = std::move(rewrite);
        });
    dlg_->show();
    return *dlg_;
  }

  static void Type(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->editingFinished();
  }

 private slots:
  void FirstLoadIsAFlatHallWithTheTablesRead() {
    frmFrameCalc& d = Open();
    QVERIFY(ui_.messages.empty());
    QVERIFY(d.flatOption()->isChecked());
    QCOMPARE(d.windowTitle(), QString("Industrial halls calculator - flat roof"));
    QCOMPARE(d.spacingList()->count(), 3);
    QCOMPARE(d.spacingList()->currentText(), QString("5"));
    QVERIFY(d.spacingList()->isEnabled());
    QVERIFY(!d.snowList()->isVisible());
    QVERIFY(!d.windList()->isVisible());
    QCOMPARE(d.totalLengthField()->text(), QString("25"));
    QVERIFY(d.calculateButton()->isEnabled());
  }

  void PitchedTypeChangesListsLabelsAndPicture() {
    frmFrameCalc& d = Open();
    d.pitchedOption()->setChecked(true);
    QCOMPARE(d.windowTitle(), QString("Industrial halls calculator - pitched roof"));
    QCOMPARE(d.spacingList()->count(), 1);
    QCOMPARE(d.spacingList()->currentText(), QString("6"));
    QVERIFY(!d.spacingList()->isEnabled());
    QVERIFY(d.snowList()->isVisible());
    QVERIFY(d.windList()->isVisible());
    QVERIFY(!d.windList()->isEnabled());
    QCOMPARE(d.heightLabel()->text(), QString("Column height H (min. 4 max. 8) [m]"));
    QVERIFY(d.notesLabel()->text().endsWith("Roof slope = 5%."));
    QCOMPARE(d.totalLengthField()->text(), QString("30"));
    d.flatOption()->setChecked(true);
    QCOMPARE(d.spacingList()->count(), 3);
    QVERIFY(!d.snowList()->isVisible());
  }

  void CalculateFollowsTheLimits() {
    frmFrameCalc& d = Open();
    struct Case {
      bool pitched;
      const char *height, *span, *price;
      bool enabled;
    };
    const Case cases[] = {
        {false, "10", "24", "20", true},  {false, "10", "24.01", "20", false},
        {true, "4", "30", "20", true},    {true, "8.5", "30", "20", false},
        {false, "5", "12", "1000", true}, {false, "5", "12", "1000.5", false},
        {false, "5", "12", "", true},
    };
    for (const Case& c : cases) {
      (c.pitched ? d.pitchedOption() : d.flatOption())->setChecked(true);
      d.heightField()->setText(c.height);
      d.spanField()->setText(c.span);
      d.priceField(4)->setText(c.price);
      QVERIFY2(d.calculateButton()->isEnabled() == c.enabled,
               qPrintable(QString("%1 %2 %3").arg(c.height, c.span, c.price)));
    }
  }

  // A disabled Calculate says why: the field that blocks it is red with the reason in
  // its tooltip, Calculate lists every reason, and a corrected field is plain again.
  void ADisabledCalculateSaysWhy() {
    frmFrameCalc& d = Open();
    const auto red = [](const QLineEdit* field) {
      return field->styleSheet().contains("255, 0, 0");
    };
    d.heightField()->setText("12");
    d.priceField(0)->setText("2000");
    QVERIFY(!d.calculateButton()->isEnabled());
    QVERIFY(red(d.heightField()));
    QCOMPARE(d.heightField()->toolTip(), QString("Column height H = 12 m is outside 5 to 10 m."));
    QVERIFY(red(d.priceField(0)));
    QVERIFY(!red(d.spanField()));
    QVERIFY(d.spanField()->toolTip().isEmpty());
    QCOMPARE(d.calculateButton()->toolTip(),
             QString("Column height H = 12 m is outside 5 to 10 m.\n"
                     "Roofing = 2000 EUR/m2 is outside 0 to 1000 EUR/m2."));
    Type(d.spacingsField(), "0");
    QVERIFY(red(d.spacingsField()));
    QCOMPARE(d.spacingsField()->toolTip(), QString("Number of spacings = 0 is outside 1 to 1000."));

    d.heightField()->setText("6");
    d.priceField(0)->setText("20");
    Type(d.spacingsField(), "4");
    QVERIFY(d.calculateButton()->isEnabled());
    for (QLineEdit* field : {d.heightField(), d.priceField(0), d.spacingsField()}) {
      QVERIFY(!red(field));
      QVERIFY(field->toolTip().isEmpty());
    }
    QVERIFY(d.calculateButton()->toolTip().isEmpty());
  }

  void SpacingsRoundAndZeroEmptiesTheBox() {
    frmFrameCalc& d = Open();
    d.spacingList()->setCurrentIndex(1);  // 7 m
    Type(d.spacingsField(), "2.5");
    QCOMPARE(d.spacingsField()->text(), QString("2"));
    QCOMPARE(d.totalLengthField()->text(), QString("14"));
    Type(d.spacingsField(), "0");
    QCOMPARE(d.spacingsField()->text(), QString());
    QCOMPARE(d.totalLengthField()->text(), QString());
    QVERIFY(!d.calculateButton()->isEnabled());
  }

  void CalculateWritesThePageAndShowsIt() {
    frmFrameCalc& d = Open();
    d.fireList()->setCurrentIndex(2);
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    QCOMPARE(static_cast<int>(shown_.size()), 1);
    QCOMPARE(shown_[0], d.PagePath());
    QCOMPARE(d.result().rafterSection, std::string("IPE330"));
    QFile page(QString::fromStdString(d.PagePath().string()));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(text.contains("Rafter profile: IPE330<br>"));
    QVERIFY(text.contains(" - Columns: Paint - R60"));
    // Every price row reads as its label, "<" and ">" included.
    QTextDocument shown;
    shown.setHtml(QString::fromLatin1(text));
    for (const char* label :
         {"Corrosion protection <100 kg/m - primer: ", "Corrosion protection <100 kg/m - finish: ",
          "Corrosion protection >100 kg/m - primer: "}) {
      QVERIFY2(shown.toPlainText().contains(label), label);
    }
    // Save as writes the same page elsewhere.
    const std::filesystem::path copy = temp_.filePath("copy.html").toStdString();
    QCOMPARE(rewrite_(copy), 0);
    QFile saved(QString::fromStdString(copy.string()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Rafter profile: IPE330<br>"));
  }

  // A frame table that cannot be read refuses the hall with its message; no page of
  // zeros is written or shown.
  void ARefusedHallShowsItsMessageAndNoPage() {
    QTemporaryDir install;
    namespace fs = std::filesystem;
    const fs::path root = install.path().toStdString();
    fs::copy(QEL_DATA_DIR, root, fs::copy_options::recursive);
    {
      std::ofstream table(root / "db-new" / "fc-fr.txt", std::ios::trunc);
      table << "5.0,5,10,\"HE140A\",\"IPE300\"\n5.0,5,11,\"HE140A\"\n";
    }
    const qel::app::AppPaths installed = paths_;
    paths_ = qel::app::AppPaths::ForInstallFolder(root);
    frmFrameCalc& d = Open();
    ui_.messages.clear();
    fs::remove(d.PagePath());  // left by an earlier calculation
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    QVERIFY(!d.result().refusal.empty());
    QVERIFY(shown_.empty());
    QVERIFY(!fs::exists(d.PagePath()));
    QVERIFY(!ui_.messages.empty());
    paths_ = installed;
  }

  // From the main window: New Task > Industrial halls opens the calculator with the
  // toolbar and File menu of a calculator; Calculate shows the page in the detailed report
  // window; Quit gives the open task's toolbar back, and reopening keeps the inputs.
  void OpenedFromTheNewTaskDialog() {
    QTemporaryDir profile;
    qel::platform::RecordingUi ui;
    auto form = qel::test::StartMainForm(profile, ui);
    const auto choose = [&form] {
      form->toolbarAction("NewTask")->trigger();
      form->findChild<qel::gui::NewTask*>()->entry(4)->click();
    };
    choose();
    auto* hall = form->findChild<frmFrameCalc*>();
    QVERIFY(hall != nullptr);
    QVERIFY(hall->isVisible());
    QVERIFY(!form->menuAction("Open ...")->isVisible());
    hall->spanField()->setText("18");
    QTest::mouseClick(hall->calculateButton(), Qt::LeftButton);
    auto* report = form->findChild<qel::gui::ResultsFormDetailes*>();
    QVERIFY(report != nullptr);
    QCOMPARE(report->windowTitle(), QString("QEL - Industrial halls calculator results"));
    QVERIFY(report->pageHtml().contains("Frame span (L) = 18.00 m"));
    // A hall has no beams to export: the window does not offer the command.
    QVERIFY(report->menuAction("&Beam Export") == nullptr);
    for (const QAction* action : report->menuBar()->actions()) {
      QVERIFY2(!action->text().contains("Beam"), qPrintable(action->text()));
    }
    QCOMPARE(hall->PagePath().filename().string(), std::string("fcalcresult.html"));
    QVERIFY(std::filesystem::exists(hall->PagePath()));
    report->close();
    hall->reject();
    QVERIFY(!hall->isVisible());
    QVERIFY(form->menuAction("Open ...")->isVisible());
    choose();
    QCOMPARE(form->findChild<frmFrameCalc*>(), hall);
    QCOMPARE(hall->spanField()->text(), QString("18"));
    hall->reject();
    QVERIFY(ui.messages.empty());
  }

  void InputsSurviveQuitAndReopen() {
    frmFrameCalc& d = Open();
    d.spanField()->setText("18");
    d.pitchedOption()->setChecked(true);
    d.hide();
    d.show();
    QCOMPARE(d.spanField()->text(), QString("18"));
    QVERIFY(d.pitchedOption()->isChecked());
  }
};

QTEST_MAIN(HallDialogTest)
#include "HallDialogTest.moc"
