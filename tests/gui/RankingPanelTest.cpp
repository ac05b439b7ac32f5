// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking panel of the main window: shown by default and remembered when closed; it
// follows the edits of the project without Run, drops a ranking a newer edit overtook,
// says why a project cannot run, draws a chosen case on the plan and opens its detailed
// report.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <functional>

#include "MainFormFixture.h"
#include "app/Locale.h"
#include "gui/app/MainForm.h"
#include "gui/app/RankingPanel.h"
#include "gui/layout/GridDlg.h"
#include "gui/layout/LayoutController.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "layout/PlanDrawing.h"
#include "project/ProjectFile.h"
#include "reports/ReportFunctions.h"
#include "reports/RunJson.h"
#include "run/RunFloorDesign.h"

using qel::gui::MainForm;
using qel::gui::RankingPanel;
using qel::platform::Answer;

namespace {

/// `results` of a Run without the sensitivity of its best cases, which the panel leaves to
/// the report.
qel::floor::RunResults WithoutSensitivity(qel::floor::RunResults results) {
  results.sensitivity = {};
  return results;
}

}  // namespace

class RankingPanelTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  RankingPanel* Panel() const { return form_->rankingPanel(); }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = Panel()->table()->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
  /// Waits until the panel shows a ranking of the project as it is now.
  bool Settled() const {
    return QTest::qWaitFor([this] { return Panel()->current(); }, 20000);
  }
  void OpenOffice() {
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                               qel::project::FileVersion::Current));
    QVERIFY(Settled());
  }
  /// Opens the dialog `D` with toolbar command `key`; `act` runs on it once it shows.
  template <typename D>
  void WithDialog(const char* key, const std::function<void(D*)>& act) {
    bool seen = false;
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
      auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      seen = true;
      act(dlg);
      if (dlg->isVisible()) dlg->reject();
    });
    look.start(0);
    form_->toolbarAction(key)->trigger();
    QVERIFY(seen);
  }
  static QImage Painted(const qel::layout::DisplayList& list) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    qel::gui::PaintDisplayList(painter, list, image.size());
    return image;
  }

 private slots:
  void init() {
    QVERIFY(profile_.isValid());
    form_ = qel::test::StartMainForm(profile_, ui_);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  // Opened, the office is ranked without Run as the Run command ranks it; the Report
  // command stays as it was (nothing was run).
  void theOpenedProjectIsRankedWithoutRun() {
    QVERIFY(Panel()->isVisible());
    OpenOffice();
    QCOMPARE(Panel()->shown().status, qel::ranking::Ranking::Status::Ranked);
    QCOMPARE(Panel()->table()->rowCount(), 6);  // four cases, then C1 and C2
    QCOMPARE(Cell(0, 1), QString("-2-ICP3-X"));
    QVERIFY2(Cell(0, 2).startsWith("Beam type: "), qPrintable(Cell(0, 2)));
    QCOMPARE(Cell(0, 3), QString("3.83"));
    QCOMPARE(Cell(0, 4), QString("27.37"));
    QCOMPARE(Cell(0, 5), QString("1195.29"));
    QCOMPARE(Cell(0, 6), QString());  // nothing to compare with yet
    QCOMPARE(Cell(0, 7), QString("109.18"));
    QCOMPARE(Cell(5, 1), QString("C2"));
    QCOMPARE(Cell(5, 5), QString("1171.49"));
    QCOMPARE(Panel()->statusLabel()->text(), QString("Best case: -2-ICP3-X"));
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QCOMPARE(form_->project().results.resultCount, 0);

    // The same figures as the Run command's results.
    form_->toolbarAction("Run")->trigger();
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    qel::app::AppState& state = form_->state();
    const qel::reports::ReportBasis basis{form_->project().buildingInput, false,
                                          form_->project().results.floorArea};
    QCOMPARE(qel::reports::RunJson(state, basis, *Panel()->shown().results),
             qel::reports::RunJson(state, basis, WithoutSensitivity(form_->project().results)));
  }

  // An edit of the grid is ranked again at once, off the window's thread: the edit
  // returns while the ranking goes on, and the panel changes without Run.
  void aGridEditChangesThePanelWithoutRun() {
    OpenOffice();
    const int shown = Panel()->shownCount();
    ui_.QueueAnswer(Answer::Yes);  // "Clicking YES will delete all data ..."
    WithDialog<qel::gui::GridDlg>("Grid", [](qel::gui::GridDlg* dlg) {
      QTreeWidget* list = dlg->list();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->topLevelItem(4)).center());
      QLineEdit* coordinate = dlg->field(qel::layout::GridField::Coordinate);
      coordinate->selectAll();
      QTest::keyClicks(coordinate, "33");
      dlg->button("cmdChange")->click();
      dlg->button("cmdOK")->click();
    });
    QCOMPARE(form_->project().layout.xGrids[4].coordinate, std::string("33"));
    ui_.messages.clear();
    QVERIFY(Panel()->running());  // the window did not wait for it
    QVERIFY(Settled());
    QCOMPARE(Panel()->shownCount(), shown + 1);
    // The new grid has neither columns nor modules: the Run command's geometry message.
    qel::app::AppState& state = form_->state();
    const std::string problem = qel::floor::RunGeometryProblem(state, form_->project().layout);
    QVERIFY(!problem.empty());
    QCOMPARE(Panel()->statusLabel()->text().toStdString(), problem);
    QCOMPARE(Panel()->table()->rowCount(), 0);

    // Columns on the whole grid and a module in every bay: the wider last bay is ranked,
    // each case with its change since the office as it was opened.
    form_->toolbarAction("CWholeGrid")->trigger();
    form_->layoutController()->popupAction("Create all modules")->trigger();
    QVERIFY(Settled());
    QCOMPARE(Panel()->shown().status, qel::ranking::Ranking::Status::Ranked);
    QVERIFY(Cell(0, 5) != QString("1195.29"));
    QCOMPARE(form_->project().results.resultCount, 0);

    // The three steps undone, the grid is the office's again: ranked as it was opened,
    // still without Run.
    QCOMPARE(form_->undoStack()->count(), 3);
    while (form_->undoAction()->isEnabled()) form_->undoAction()->trigger();
    QVERIFY(Settled());
    QCOMPARE(Panel()->shown().status, qel::ranking::Ranking::Status::Ranked);
    QCOMPARE(Cell(0, 1), QString("-2-ICP3-X"));
    QCOMPARE(Cell(0, 5), QString("1195.29"));
    QCOMPARE(form_->project().results.resultCount, 0);
  }

  // Two edits before the window gets back to its events: the first ranking is
  // cancelled and dropped, the panel shows the second state, with the change of each
  // case since the office as opened.
  void aNewerEditOvertakesAnOlderRanking() {
    OpenOffice();
    const double before = Panel()->shown().cases.front().price;
    const int dropped = Panel()->droppedCount();
    form_->project().floorInput.variableLoad += 1.0F;
    form_->ProjectChanged();
    form_->project().floorInput.variableLoad += 1.0F;
    form_->ProjectChanged();
    QVERIFY(Settled());
    QCOMPARE(Panel()->droppedCount(), dropped + 1);
    const qel::ranking::Ranking& shown = Panel()->shown();
    // What a first run of the edited project gives.
    qel::app::AppState& state = form_->state();
    const qel::reports::ReportBasis basis{form_->project().buildingInput, false,
                                          shown.results->floorArea};
    form_->toolbarAction("Run")->trigger();
    QCOMPARE(qel::reports::RunJson(state, basis, *shown.results),
             qel::reports::RunJson(state, basis, WithoutSensitivity(form_->project().results)));
    const double after = shown.cases.front().price;
    QVERIFY(after != before);
    const QString change = Cell(0, 6);
    QVERIFY2(change.endsWith(" EUR/m2") && (change.startsWith('+') || change.startsWith('-')),
             qPrintable(change));
  }

  // A chosen case is drawn on the plan as the detailed report draws it; "Detailed
  // report ..." opens its report and makes the ranking the project's results.
  void aChosenCaseIsDrawnAndReported() {
    OpenOffice();
    QVERIFY(!Panel()->reportButton()->isEnabled());
    Panel()->table()->selectRow(1);
    const qel::ranking::RankedCase& chosen = Panel()->shown().cases[1];
    QCOMPARE(Panel()->chosenPlace(), 2);
    QVERIFY(chosen.caseNumber > 40);  // -2-ICP3-Y
    const QImage drawn = Painted(form_->planView()->display());
    QVERIFY(drawn == Painted(qel::layout::BuildCaseDisplay(form_->project().layout,
                                                           chosen.caseNumber, chosen.slabKind)));
    QVERIFY(Panel()->reportButton()->isEnabled());
    QTest::mouseClick(Panel()->reportButton(), Qt::LeftButton);
    auto* report = form_->findChild<qel::gui::ResultsFormDetailes*>();
    QVERIFY(report != nullptr);
    QVERIFY(report->isVisible());
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    QCOMPARE(form_->project().results.Entry(qel::floor::kDetailedSlot).CaseNumberOf(),
             chosen.caseNumber);
    // The ranking made the project's results with the sensitivity Run gives them.
    QVERIFY(form_->project().results.sensitivity.computed);
    QVERIFY(ui_.messages.empty());
  }

  // A single module's case comes once per scheme: the one chosen is drawn and reported
  // with its own scheme, and the project keeps the scheme it had.
  void aSingleModuleCaseKeepsItsScheme() {
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/single-module.qel",
                                               qel::project::FileVersion::Current));
    QVERIFY(Settled());
    QCOMPARE(Cell(1, 1), QString("1--INP3-X"));
    QCOMPARE(Cell(2, 1), QString("1--ICP3-X"));  // the same cases as rows 4 and 1
    const std::string scheme = form_->project().layout.at(1).schemeX;
    Panel()->table()->selectRow(2);
    qel::layout::Layout drawn = form_->project().layout;
    drawn.at(1).schemeX = "1---";
    const qel::ranking::RankedCase& chosen = Panel()->shown().cases[2];
    QVERIFY(Painted(form_->planView()->display()) ==
            Painted(qel::layout::BuildCaseDisplay(drawn, chosen.caseNumber, chosen.slabKind)));
    QCOMPARE(form_->project().layout.at(1).schemeX, scheme);
    QTest::mouseClick(Panel()->reportButton(), Qt::LeftButton);
    QVERIFY(form_->findChild<qel::gui::ResultsFormDetailes*>() != nullptr);
    qel::app::AppState& state = form_->state();
    QCOMPARE(qel::reports::CaseCodeText(state,
                                        form_->project().results.Entry(qel::floor::kDetailedSlot)),
             std::string("1--ICP3-X"));
    QVERIFY(ui_.messages.empty());
  }

  // Closed, the panel ranks nothing and stays closed in the next session; the Options
  // menu shows it again, and it ranks the project as it is then.
  void aClosedPanelIsRemembered() {
    Panel()->close();
    QVERIFY(!Panel()->isVisible());
    form_->close();
    form_ = qel::test::StartMainForm(profile_, ui_);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(!Panel()->isVisible());
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                               qel::project::FileVersion::Current));
    QVERIFY(!Panel()->running());
    QCOMPARE(Panel()->shownCount(), 0);
    QAction* toggle = Panel()->toggleViewAction();
    QVERIFY(form_->menu("&Options")->actions().contains(toggle));
    toggle->trigger();
    QVERIFY(Panel()->isVisible());
    QVERIFY(Settled());
    QCOMPARE(Cell(0, 1), QString("-2-ICP3-X"));
    form_->close();
    form_ = qel::test::StartMainForm(profile_, ui_);
    QVERIFY(Panel()->isVisible());
  }
};

QTEST_MAIN(RankingPanelTest)
#include "RankingPanelTest.moc"
