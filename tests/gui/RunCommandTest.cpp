// SPDX-License-Identifier: GPL-3.0-or-later
// The Run command: the geometry and input checks, a run of an example office with the
// wait window, "Terminate" and the case where nothing is solved.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "MainFormFixture.h"
#include "gui/QtUi.h"
#include "gui/app/MainForm.h"
#include "gui/floor/WaitDlg.h"
#include "gui/layout/GridDlg.h"
#include "gui/project/ProjectCommands.h"
#include "reports/RunJson.h"
#include "run/RunFloorDesign.h"
#include "shell/NewProject.h"

using qel::gui::MainForm;
using qel::gui::WaitDlg;
using qel::layout::GridField;
using qel::platform::Icon;

class RunCommandTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  /// What the wait window showed while the run was going on.
  struct Seen {
    bool shown = false;
    QString caption, message, button;
    QString step, elapsed;  ///< when the first case began
    bool closeBox = true;
    bool busy = false, gridEnabled = true, fileMenuEnabled = true;
  };

  void OpenOffice() {
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                               qel::project::FileVersion::Current));
    QVERIFY(ui_.messages.empty());
  }

  /// Presses Run; at the run's first pending events the wait window is looked at, and
  /// again when it shows the first case, where, with `terminate`, its "Terminate" button
  /// is clicked.
  Seen PressRun(bool terminate) {
    Seen seen;
    QTimer look;  // ends with the command, so it never fires after a refused run
    connect(&look, &QTimer::timeout, this, [this, &seen, &look, terminate] {
      auto* wait = form_->findChild<WaitDlg*>();
      if (wait == nullptr || !wait->isVisible()) return;
      if (!seen.shown) {
        seen.shown = true;
        seen.caption = wait->windowTitle();
        seen.message = wait->messageLine()->text();
        seen.button = wait->terminateButton()->text();
        seen.closeBox = wait->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        seen.busy = form_->busy();
        seen.gridEnabled = form_->toolbarAction("Grid")->isEnabled();
        seen.fileMenuEnabled = form_->menu("&File")->menuAction()->isEnabled();
      }
      if (wait->stepLine()->text().isEmpty()) return;
      look.stop();
      seen.step = wait->stepLine()->text();
      seen.elapsed = wait->elapsedLine()->text();
      if (terminate) QTest::mouseClick(wait->terminateButton(), Qt::LeftButton);
    });
    look.start(0);
    form_->toolbarAction("Run")->trigger();
    return seen;
  }

  void CheckIdle() {
    QVERIFY(!form_->busy());
    QVERIFY(form_->toolbarAction("Grid")->isEnabled());
    QVERIFY(form_->menu("&File")->menuAction()->isEnabled());
    QVERIFY(form_->findChild<WaitDlg*>() == nullptr);
  }

 private slots:
  void init() {
    form_ = qel::test::StartMainForm(profile_, ui_);
    qel::test::StartNewTask(*form_, 2);
  }

  void cleanup() { form_.reset(); }

  void geometryChecksRefuseTheRun_data() {
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no grid") << false << "Please define beams correctly.";
    QTest::newRow("grid without modules") << true << "Please define beams orientation correctly.";
  }

  void geometryChecksRefuseTheRun() {
    QFETCH(bool, grid);
    QFETCH(QString, reason);
    if (grid) {
      QTimer::singleShot(0, this, [] {
        auto* dlg = qobject_cast<qel::gui::GridDlg*>(QApplication::activeModalWidget());
        if (dlg == nullptr) return;
        dlg->field(GridField::Spacing)->setText("6");
        dlg->field(GridField::AdditionalCount)->setText("3");
        dlg->button("cmdAdd")->click();
        dlg->tabs()->setCurrentIndex(1);
        dlg->field(GridField::Spacing)->setText("5");
        dlg->field(GridField::AdditionalCount)->setText("2");
        dlg->button("cmdAdd")->click();
        dlg->button("cmdOK")->click();
        if (dlg->isVisible()) dlg->reject();
      });
      form_->toolbarAction("Grid")->trigger();
      QCOMPARE(form_->project().layout.intersectionCount(), 12);
      QVERIFY(ui_.messages.empty());
    }

    // A refused run must not block the next one: the same message comes again.
    for (int press = 1; press <= 2; ++press) {
      const Seen seen = PressRun(false);
      QVERIFY(!seen.shown);
      QCOMPARE(ui_.messages.size(), std::size_t(press));
      const auto& shown = ui_.messages.back();
      QCOMPARE(QString::fromStdString(shown.text),
               "The geometry of the structure is not valid.\n" + reason);
      QCOMPARE(shown.icon, Icon::Error);
    }
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QCOMPARE(form_->project().results.resultCount, 0);
    CheckIdle();
  }

  // The project opens as it is, with a warning naming every value to mend; Run names
  // them again and starts nothing.
  void nonsenseInputOpensAndItsRunIsRefused() {
    QVERIFY(form_->projectCommands()->OpenFile(
        QString(QEL_FIXTURES_DIR) + "/projects/nonsense-input.qel",
        qel::project::FileVersion::Current));
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].icon, Icon::Warning);
    QVERIFY(ui_.messages[0].text.find("Number of floors = 30000 is outside 1 to 20.") !=
            std::string::npos);
    ui_.messages.clear();
    const Seen seen = PressRun(false);
    QVERIFY(!seen.shown);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].text,
             std::string("The input data are not valid.\n"
                         "Permanent load p = -10 kN/m2 is outside 0 to 20 kN/m2.\n"
                         "Variable load q = 1E+30 kN/m2 is outside 0 to 30 kN/m2.\n"
                         "Number of floors = 30000 is outside 1 to 20."));
    QCOMPARE(ui_.messages[0].icon, Icon::Error);
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QCOMPARE(form_->project().results.resultCount, 0);
    CheckIdle();
  }

  // A value no field can hold refuses the file with its field; a project without a grade
  // or a beam direction opens, and its run is refused naming what is missing.
  void unreadableValueAndMissingChoicesAreRefusedBeforeTheRun() {
    QVERIFY(!form_->projectCommands()->OpenFile(
        QString(QEL_FIXTURES_DIR) + "/projects/unreadable-load.qel",
        qel::project::FileVersion::Current));
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].icon, Icon::Error);
    QVERIFY2(ui_.messages[0].text.rfind(
                 "Variable load q = NaN kN/m2 is outside 0 to 30 kN/m2. - file: ", 0) == 0,
             ui_.messages[0].text.c_str());
    ui_.messages.clear();

    QVERIFY(form_->projectCommands()->OpenFile(
        QString(QEL_FIXTURES_DIR) + "/projects/nothing-chosen.qel",
        qel::project::FileVersion::Current));
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].icon, Icon::Warning);
    ui_.messages.clear();
    const Seen seen = PressRun(false);
    QVERIFY(!seen.shown);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].text,
             std::string("The input data are not valid.\n"
                         "Grid Coordinate X B = NaN m is outside 0 to 10000 m.\n"
                         "No steel grade is chosen.\n"
                         "No beam direction is chosen."));
    QCOMPARE(ui_.messages[0].icon, Icon::Error);
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QCOMPARE(form_->project().results.resultCount, 0);
    CheckIdle();
  }

  void runOfTheOfficeMakesReportAvailable() {
    OpenOffice();
    const Seen seen = PressRun(false);

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QString("Wait..."));
    QCOMPARE(seen.button, QString("Terminate"));
    QCOMPARE(seen.message, QString("Preparing to beam calculation..."));
    QVERIFY(!seen.closeBox);
    QVERIFY(seen.busy);
    QVERIFY(!seen.gridEnabled);
    QVERIFY(!seen.fileMenuEnabled);
    QCOMPARE(seen.step, QString("Case 1 of 4 (beams along X)"));
    QVERIFY2(seen.elapsed.startsWith("Elapsed time: 0:0"), qPrintable(seen.elapsed));

    QVERIFY(ui_.messages.empty());
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    const qel::floor::RunResults& results = form_->project().results;
    const int solved = qel::floor::SolvedCaseCount(results);
    const int count = results.resultCount;
    QVERIFY(solved > 0);
    QVERIFY(!results.cancelRequested);
    QCOMPARE(form_->statusPanel(9)->text(),
             QString("%1 of %2 cases solved").arg(solved).arg(count));
    CheckIdle();

    // A second run starts from empty results: the same entries, not appended ones.
    PressRun(false);
    QCOMPARE(results.resultCount, count);
    QCOMPARE(qel::floor::SolvedCaseCount(results), solved);
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
  }

  // The wait window shows its first text at once, then the latest text and progress at
  // most every kUpdateIntervalMs: a run reports every beam.
  void waitWindowShowsTheLatestTextWithoutUpdatingAtEveryBeam() {
    bool cancel = false;
    WaitDlg wait(form_->state(), cancel);
    qel::gui::QtUi ui;
    ui.SetWaitWindow(&wait);
    ui.WaitText("first");
    ui.ProcessPendingEvents();
    QCOMPARE(wait.messageLine()->text(), QString("first"));
    for (int beam = 1; beam <= 100; ++beam) {
      ui.WaitText("beam " + std::to_string(beam));
      ui.WaitProgress(beam);
    }
    QTest::qWait(qel::gui::QtUi::kUpdateIntervalMs + 20);
    ui.ProcessPendingEvents();
    QCOMPARE(wait.messageLine()->text(), QString("beam 100"));
    QCOMPARE(wait.progressBar()->value(), 100);
  }

  /// The JSON of the run in the window, as qel-cli writes it (with the installation's
  /// carbon factors).
  std::string WindowJson() {
    PressRun(false);
    const qel::project::ProjectState& project = form_->project();
    const qel::reports::ReportBasis basis{project.buildingInput, false, project.results.floorArea};
    const auto factors = qel::reports::InstalledCarbonFactors(form_->paths());
    return qel::reports::RunJson(form_->state(), basis, project.results,
                                 factors ? &*factors : nullptr);
  }

  // The results depend on the project alone: the window at any size and qel-cli write
  // the same bytes.
  void windowAtAnySizeAndCommandLineGiveTheSameJson() {
    form_->resize(1400, 860);
    QTest::qWait(10);
    OpenOffice();
    const std::string wide = WindowJson();
    form_->resize(640, 900);
    QTest::qWait(10);
    const std::string narrow = WindowJson();
    QVERIFY(wide == narrow);

    QTemporaryDir out;
    const QString file = out.filePath("office.json");
    QProcess cli;
    cli.start(QCoreApplication::applicationDirPath() + "/qel-cli",
              {"run", QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel", "--json", file});
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().toStdString() == wide);
  }

  void terminateStopsAMultiModuleRunAndSaysSo() {
    OpenOffice();
    const Seen seen = PressRun(true);
    QVERIFY(!seen.step.isEmpty());
    const qel::floor::RunResults& results = form_->project().results;
    QVERIFY(results.cancelRequested);
    // Pressed as the first case began: the run stopped there, and no box claims that
    // nothing could be solved.
    QCOMPARE(results.resultCount, 0);
    QVERIFY(!results.concreteSolved);
    QVERIFY(ui_.messages.empty());
    QCOMPARE(form_->statusPanel(9)->text(), QString("The run was terminated."));
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    CheckIdle();

    // The next run starts without the request.
    PressRun(false);
    QVERIFY(!results.cancelRequested);
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    QVERIFY(form_->statusPanel(9)->text().endsWith("cases solved"));
  }

  void aRunWithoutSolutionSaysSo() {
    OpenOffice();
    PressRun(false);
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    // The largest loads of their ranges on the office's 7.5 m bays: every case is
    // analysed and none holds, and the report of the previous run must not stay
    // available.
    form_->project().floorInput.permanentLoad = 20;
    form_->project().floorInput.variableLoad = 30;
    PressRun(false);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].text, std::string("There is no correct solution."));
    QCOMPARE(ui_.messages[0].icon, Icon::Error);
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QCOMPARE(qel::floor::SolvedCaseCount(form_->project().results), 0);
    CheckIdle();
  }

  void aRefusedRunLeavesNoReportOfThePreviousRun() {
    OpenOffice();
    PressRun(false);
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    // No beam direction chosen: nothing would be analysed, so nothing is run.
    form_->project().floorInput.beamsAlongX = false;
    form_->project().floorInput.beamsAlongY = false;
    const Seen seen = PressRun(false);
    QVERIFY(!seen.shown);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].text,
             std::string("The input data are not valid.\nNo beam direction is chosen."));
    QCOMPARE(ui_.messages[0].icon, Icon::Error);
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    CheckIdle();
  }
};

QTEST_MAIN(RunCommandTest)
#include "RunCommandTest.moc"
