// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "Beam calculator" driven through its controls: the enabling rules, imports
// through the module drawing, the column dialog, and Calculate with its report window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MainFormFixture.h"
#include "beamcalc/BeamCalcPage.h"
#include "beamcalc/BeamPricing.h"
#include "gui/beamcalc/BeamCalcDrawing.h"
#include "gui/beamcalc/frmBeamCalc.h"
#include "gui/beamcalc/frmBeamCalcColumns.h"
#include "gui/reports/ResultsFormDetailes.h"

using qel::gui::frmBeamCalc;
namespace fs = std::filesystem;

namespace {

const fs::path kExamples = fs::path(QEL_EXAMPLES_DIR) / "beamcalc";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class BeamCalcDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<qel::gui::MainForm> form_;
  frmBeamCalc* dialog_ = nullptr;
  std::map<int, fs::path> files_;  // the file the chooser answers for each position

  void ClickSymbol(int position) {
    QTest::mouseClick(dialog_->drawing(), Qt::LeftButton, {},
                      dialog_->drawing()->BeamRect(position).center());
  }
  void Import(int position, const fs::path& file) {
    files_[position] = file;
    ClickSymbol(position);
  }
  /// Clicks a column symbol; `act` runs on the column dialog while it is open.
  bool WithColumnDialog(const std::function<void(qel::gui::frmBeamCalcColumns*)>& act) {
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
      auto* columns =
          qobject_cast<qel::gui::frmBeamCalcColumns*>(QApplication::activeModalWidget());
      if (columns == nullptr) return;
      seen = true;
      act(columns);
    });
    QTest::mouseClick(dialog_->drawing(), Qt::LeftButton, {},
                      dialog_->drawing()->ColumnRect(0).center());
    return seen;
  }

 private slots:
  void init() {
    form_ = qel::test::StartMainForm(profile_, ui_);
    dialog_ = new frmBeamCalc(*form_);
    dialog_->SetFileChooser([this](int position) {
      const auto file = files_.find(position);
      return file == files_.end() ? QString() : QString::fromStdString(file->second.string());
    });
    dialog_->resize(900, 600);
    dialog_->show();
    files_.clear();
  }
  void cleanup() {
    form_->UnloadResultWindows();
    form_.reset();
  }

  // A disabled Calculate says why: the box that blocks it is red with the reason in its
  // tooltip and, with the focus, in the status bar; beams still to import are named on
  // the drawing; Calculate lists every reason.
  void aDisabledCalculateSaysWhy() {
    const auto red = [](const QLineEdit* box) { return box->styleSheet().contains("255, 0, 0"); };
    const QString noBeam =
        "No secondary beam imported: click a secondary beam symbol in the drawing.";
    QLineEdit* length = dialog_->lengthBox();
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    QVERIFY(red(length));
    QCOMPARE(length->toolTip(), QString("Length L1 is missing."));
    QCOMPARE(dialog_->drawing()->toolTip(), noBeam);
    QCOMPARE(dialog_->calculateButton()->toolTip(), noBeam + "\nLength L1 is missing.");
    QTest::keyClicks(length, "0");
    const QString zero = "Length L1 = 0 m must be more than 0 m.";
    QCOMPARE(length->toolTip(), zero);
    length->setFocus();
    QVERIFY(QTest::qWaitFor([length] { return length->hasFocus(); }));
    QCOMPARE(form_->statusPanel(9)->text(), zero);

    Import(1, kExamples / "secondary-ipe300.krt");
    QVERIFY(dialog_->drawing()->toolTip().isEmpty());
    QCOMPARE(dialog_->calculateButton()->toolTip(), zero);
    length->selectAll();
    QTest::keyClicks(length, "6");
    QVERIFY(dialog_->calculateButton()->isEnabled());
    QVERIFY(!red(length));
    QVERIFY(length->toolTip().isEmpty());
    QVERIFY(dialog_->calculateButton()->toolTip().isEmpty());
    QVERIFY(form_->statusPanel(9)->text() != zero);

    emit dialog_->userSlabList()->activated(1);
    QVERIFY(red(dialog_->thicknessBox()));
    QCOMPARE(dialog_->thicknessBox()->toolTip(), QString("Slab thickness is missing."));
    dialog_->includeColumns()->click();
    QCOMPARE(dialog_->drawing()->toolTip(),
             QString("The columns are not defined: click a column symbol in the drawing."));
  }

  void enablingRules() {
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    QVERIFY(dialog_->moduleOption()->isChecked());
    QVERIFY(dialog_->schemeOption(1)->isChecked());
    QVERIFY(!dialog_->userSlabList()->isEnabled());

    dialog_->schemeOption(2)->click();
    QVERIFY(!dialog_->lengthBox()->isEnabled());
    Import(5, kExamples / "secondary-ipe300.krt");
    for (const int p : {1, 3, 5}) {
      QCOMPARE(dialog_->beamLabel(p)->text(), QString("%1: IPE 300; 6 m; S235; Non-comp.").arg(p));
    }
    QVERIFY(dialog_->userSlabList()->isEnabled());
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    Import(7, kExamples / "primary-he400a.krt");
    QVERIFY(!dialog_->beamLabel(6)->isHidden());
    QVERIFY(dialog_->calculateButton()->isEnabled());

    // A slab that needs a thickness blocks until one is typed.
    emit dialog_->userSlabList()->activated(1);
    QVERIFY(!dialog_->thicknessBox()->isHidden());
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    QTest::keyClicks(dialog_->thicknessBox(), "12");
    QVERIFY(dialog_->calculateButton()->isEnabled());

    // Columns included but not yet defined block; the column dialog defines them.
    dialog_->includeColumns()->click();
    QCOMPARE(dialog_->commentLabel()->text(), QString("Connections included"));
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    QVERIFY(WithColumnDialog([](qel::gui::frmBeamCalcColumns* columns) {
      QVERIFY(!columns->okButton()->isEnabled());
      columns->reject();
    }));
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    QVERIFY(WithColumnDialog([](qel::gui::frmBeamCalcColumns* columns) {
      const auto found = columns->profileList()->findItems("HE 200 B", Qt::MatchExactly);
      QVERIFY(!found.isEmpty());
      columns->profileList()->setCurrentItem(found.front());
      QVERIFY(columns->okButton()->isEnabled());
      columns->okButton()->click();
    }));
    QCOMPARE(dialog_->findChild<QLabel*>("lblColumns")->text(), QString("HE 200 B"));
    QVERIFY(dialog_->calculateButton()->isEnabled());

    // A change of mode empties everything.
    dialog_->singleOption()->click();
    QVERIFY(!dialog_->schemeOption(1)->isEnabled());
    QVERIFY(dialog_->beamLabel(3)->isHidden());
    QVERIFY(!dialog_->includeColumns()->isChecked());
    QCOMPARE(dialog_->commentLabel()->text(),
             QString("Connections included - columns not included"));
    QVERIFY(!dialog_->calculateButton()->isEnabled());
    QVERIFY(ui_.messages.empty());
  }

  // The list makes its first section current when it takes the focus: that is no
  // choice, and neither OK nor Enter takes it.
  void columnsNeedAPickedSection() {
    Import(1, kExamples / "secondary-ipe300.krt");
    dialog_->includeColumns()->click();
    // What the dialog showed, read while it is open; it is always closed after.
    bool focused = false, currentRow = false, okAtFocus = true, stayedOpen = false;
    bool noChoice = false, okAfterPick = false;
    QString picked, second;
    QVERIFY(WithColumnDialog([&](qel::gui::frmBeamCalcColumns* columns) {
      QApplication::setActiveWindow(columns);
      columns->profileList()->setFocus();
      QTest::keyClick(columns->profileList(), Qt::Key_Tab);
      QTest::keyClick(columns, Qt::Key_Backtab);
      QCoreApplication::processEvents();
      focused = columns->profileList()->hasFocus();
      currentRow = columns->profileList()->currentRow() >= 0;
      okAtFocus = columns->okButton()->isEnabled();
      columns->okButton()->click();
      QTest::keyClick(columns->profileList(), Qt::Key_Return);
      stayedOpen = columns->isVisible();
      noChoice = columns->ChosenProfile() == nullptr;
      QTest::keyClick(columns->profileList(), Qt::Key_Down);  // picks the second section
      okAfterPick = columns->okButton()->isEnabled();
      if (columns->ChosenProfile() != nullptr) {
        picked = QString::fromStdString(columns->ChosenProfile()->name);
      }
      second = columns->profileList()->item(1)->text();
      columns->reject();
    }));
    QVERIFY(focused);
    QVERIFY(currentRow);
    QVERIFY(!okAtFocus);
    QVERIFY(stayedOpen);
    QVERIFY(noChoice);
    QVERIFY(okAfterPick);
    QCOMPARE(picked, second);
    QCOMPARE(dialog_->findChild<QLabel*>("lblColumns")->text(), QString());
    QVERIFY(!dialog_->calculateButton()->isEnabled());
  }

  void compositeBeamShowsItsSlabAndABrokenFileIsRefused() {
    dialog_->lengthBox()->setText("3");
    Import(1, kExamples / "composite-ipe300.krt");
    QVERIFY(dialog_->userSlabList()->isHidden());
    QVERIFY(!dialog_->fromFileSlabList()->isHidden());
    QVERIFY(!dialog_->fromFileSlabList()->isEnabled());
    QCOMPARE(dialog_->fromFileSlabList()->currentText(), QString("Steel deck"));
    QCOMPARE(dialog_->thicknessBox()->text(), QString("12"));
    QVERIFY(dialog_->calculateButton()->isEnabled());

    // A file cut short: a message naming it, both positions empty, Calculate disabled.
    QTemporaryDir dir;
    const fs::path broken = fs::path(dir.path().toStdString()) / "broken.krt";
    const std::string text = ReadText(kExamples / "secondary-ipe300.krt");
    std::ofstream(broken, std::ios::binary) << text.substr(0, text.size() / 2);
    Import(5, broken);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QVERIFY(ui_.messages[0].text.find(broken.string()) != std::string::npos);
    QVERIFY(dialog_->beamLabel(1)->isHidden());
    QVERIFY(dialog_->beamLabel(5)->isHidden());
    QVERIFY(!dialog_->calculateButton()->isEnabled());
  }

  void calculateShowsTheReport() {
    // The module of the example input, set up through the dialog.
    dialog_->schemeOption(2)->click();
    Import(1, kExamples / "secondary-ipe300.krt");
    Import(6, kExamples / "primary-he400a.krt");
    emit dialog_->userSlabList()->activated(2);
    QTest::keyClicks(dialog_->thicknessBox(), "14");
    dialog_->includeColumns()->click();
    QVERIFY(WithColumnDialog([](qel::gui::frmBeamCalcColumns* columns) {
      columns->profileList()->setCurrentItem(
          columns->profileList()->findItems("HE 200 B", Qt::MatchExactly).front());
      columns->floorHeightBox()->setText("3.5");
      columns->spliceList()->setCurrentIndex(1);
      columns->okButton()->click();
    }));
    QVERIFY(dialog_->calculateButton()->isEnabled());
    dialog_->calculateButton()->click();
    QVERIFY(ui_.messages.empty());

    qel::gui::ResultsFormDetailes* report = nullptr;
    for (auto* w : form_->findChildren<qel::gui::ResultsFormDetailes*>()) {
      if (w->isVisible()) report = w;
    }
    QVERIFY(report != nullptr);
    QCOMPARE(report->windowTitle(), QString("QEL - Beam calculator results"));
    QVERIFY(report->browser()->toPlainText().contains("BEAM CALCULATOR - SUMMARY REPORT"));
    // Every price row reads as its label, "<" and ">" included.
    for (const char* label :
         {"Corrosion protection <100 kg/m - primer: ", "Corrosion protection <100 kg/m - finish: ",
          "Corrosion protection >100 kg/m - finish: "}) {
      QVERIFY2(report->browser()->toPlainText().contains(label), label);
    }
    const fs::path page = qel::beamcalc::BeamCalcPagePath(form_->paths());
    QVERIFY(fs::exists(page));
    QVERIFY(fs::exists(page.parent_path() / "scheme-2.png"));
    // The same figures as qel-cli beamcalc on the same input.
    QCOMPARE(qel::beamcalc::BeamCalcJson(dialog_->calculator()),
             ReadText(fs::path(QEL_EXAMPLES_DIR) / ".." / "tests" / "e2e" / "expected" /
                      "beamcalc-module-scheme2.json"));
  }

  void openingFromNewTaskResets() {
    dialog_->schemeOption(3)->click();
    Import(1, kExamples / "secondary-ipe300.krt");
    Import(6, kExamples / "primary-he400a.krt");
    QVERIFY(dialog_->calculateButton()->isEnabled());
    dialog_->hide();
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
      auto* open = qobject_cast<frmBeamCalc*>(QApplication::activeModalWidget());
      if (open == nullptr) return;
      seen = open == dialog_;
      QVERIFY(!open->calculateButton()->isEnabled());
      QVERIFY(open->moduleOption()->isChecked());
      QVERIFY(open->schemeOption(3)->isChecked());  // the scheme option keeps its choice
      QVERIFY(open->beamLabel(1)->isHidden());
      QVERIFY(open->beamLabel(6)->isHidden());
      open->quitButton()->click();
    });
    qel::gui::ShowBeamCalculator(*form_);
    QVERIFY(seen);
    QVERIFY(!dialog_->isVisible());
  }
};

QTEST_MAIN(BeamCalcDialogTest)
#include "BeamCalcDialogTest.moc"
