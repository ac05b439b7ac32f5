// SPDX-License-Identifier: GPL-3.0-or-later
// Design > Explore grids ...: the grids of the office footprint ranked in the table, the
// chart, a range that cannot be turned inside out, "Use this grid" as one step that Undo
// takes back, and the page of the grids.

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/explore/ExploreDlg.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/ReportWindow.h"
#include "project/ProjectSnapshot.h"

using qel::gui::ExploreDlg;
using qel::gui::MainForm;

class ExploreDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir temp_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  std::string State() const {
    return qel::project::TakeSnapshot(form_->project(), form_->state()).key;
  }

  /// The row of the grid of `xBays` x `yBays` in the dialog's ranking, -1 when none.
  static int RowOf(const ExploreDlg& dlg, int xBays, int yBays) {
    const auto& variants = dlg.exploration()->variants;
    for (std::size_t k = 0; k < variants.size(); ++k) {
      if (variants[k].xBays == xBays && variants[k].yBays == yBays) return static_cast<int>(k);
    }
    return -1;
  }

 private slots:
  void init() {
    form_ = qel::test::StartMainForm(temp_, ui_);
    form_->resize(1100, 720);
    form_->projectCommands()->chooseOpenFile = [](const QString&, const QString&) {
      return QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel";
    };
    form_->menuAction("Open ...")->trigger();
    QCOMPARE(form_->project().layout.nX(), 5);
  }
  void cleanup() { form_.reset(); }

  void theMenuEntryBelongsToFloorTasksOfSeveralModules() {
    QVERIFY(form_->menuAction("&Explore grids ...")->isVisible());
    form_->ShowHideToolBar(1);
    QVERIFY(!form_->menuAction("&Explore grids ...")->isVisible());
  }

  void theGridsAreRankedAndOneReplacesTheGridAsOneUndoStep() {
    ExploreDlg dlg(*form_);
    dlg.show();
    QVERIFY(!dlg.button("cmdUse")->isEnabled());
    QVERIFY(!dlg.button("cmdReport")->isEnabled());
    dlg.button("cmdExplore")->click();
    QVERIFY(dlg.exploration().has_value());
    QCOMPARE(dlg.table()->rowCount(), 12);  // 3..6 bays of 30 m by 3..5 bays of 27 m
    QVERIFY(!dlg.chart()->pixmap().isNull());
    QVERIFY(dlg.chartSvg().find("4 x 3") != std::string::npos);  // the own grid labelled

    const int own = RowOf(dlg, 4, 3);
    QVERIFY(own >= 0);
    QVERIFY(dlg.table()->item(own, 1)->text().endsWith(" *"));
    dlg.table()->selectRow(own);
    QVERIFY(!dlg.button("cmdUse")->isEnabled());  // already the project's grid

    const std::string opened = State();
    const qel::layout::Layout before = form_->project().layout;
    const int other = RowOf(dlg, 6, 4);
    dlg.table()->selectRow(other);
    QVERIFY(dlg.button("cmdUse")->isEnabled());
    dlg.button("cmdUse")->click();
    const qel::layout::Layout& l = form_->project().layout;
    QCOMPARE(l.nX(), 7);
    QCOMPARE(l.nY(), 5);
    QCOMPARE(static_cast<int>(l.moduleCount), 24);
    QCOMPARE(l.xGrids.back().coordinate, before.xGrids.back().coordinate);
    QCOMPARE(form_->undoStack()->count(), 1);
    QCOMPARE(form_->undoAction()->text(), QString("Undo: Edit grid"));
    QVERIFY(form_->isWindowModified());
    // The dialog now marks the grid it gave the project.
    QVERIFY(dlg.table()->item(RowOf(dlg, 6, 4), 1)->text().endsWith(" *"));
    QVERIFY(!dlg.table()->item(RowOf(dlg, 4, 3), 1)->text().endsWith(" *"));
    const std::string changed = State();

    form_->undoAction()->trigger();
    QCOMPARE(State(), opened);
    QCOMPARE(form_->project().layout.nX(), 5);
    QCOMPARE(form_->project().layout.moduleCount, before.moduleCount);
    QVERIFY(!form_->isWindowModified());
    form_->redoAction()->trigger();
    QCOMPARE(State(), changed);
  }

  void aRangeCannotBeTurnedInsideOutNorLeaveItsLimits() {
    ExploreDlg dlg(*form_);
    QDoubleSpinBox* min = dlg.rangeField('X', false);
    QDoubleSpinBox* max = dlg.rangeField('X', true);
    QCOMPARE(min->value(), 5.0);
    QCOMPARE(max->value(), 12.0);
    max->setValue(4);
    QCOMPARE(max->value(), 5.0);
    min->setValue(13);
    QCOMPARE(min->value(), 5.0);
    min->setValue(1);
    QCOMPARE(min->value(), 2.4);
    max->setValue(50);
    QCOMPARE(max->value(), 40.0);
    // A range with no whole number of bays over the 30 m outline is said so.
    min->setValue(7);
    max->setValue(7.4);
    dlg.button("cmdExplore")->click();
    QVERIFY(!dlg.exploration().has_value());
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QVERIFY(ui_.messages[0].text.find("30 m") != std::string::npos);
  }

  // In French the refusal is French throughout: its heading and its fixed reason.
  void aRefusalIsInTheLanguageChosen() {
    form_->state().languageIndex = 2;
    form_->LoadDictionaryAndTranslate();
    form_->state().taskKind = 1;  // a single module: nothing to explore
    ExploreDlg dlg(*form_);
    dlg.button("cmdExplore")->click();
    QVERIFY(!dlg.exploration().has_value());
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui_.messages[0].text),
             QString("Les trames ne peuvent pas \u00eatre explor\u00e9es :\nLes trames "
                     "s'explorent pour une t\u00e2che de plancher \u00e0 plusieurs modules."));
    ui_.messages.clear();
    // A reason that names figures: French words around them.
    form_->state().taskKind = 2;
    dlg.rangeField('X', false)->setValue(7);
    dlg.rangeField('X', true)->setValue(7.4);
    dlg.button("cmdExplore")->click();
    QVERIFY(!dlg.exploration().has_value());
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui_.messages[0].text),
             QString("Les trames ne peuvent pas \u00eatre explor\u00e9es :\nAucun nombre de "
                     "trav\u00e9es \u00e9gales jusqu'\u00e0 23 ne met toutes les trav\u00e9es "
                     "du contour en X (30 m) dans l'intervalle 7..7.4 m"));
    ui_.messages.clear();
  }

  void thePageOfTheGridsOpensInAReportWindow() {
    ExploreDlg dlg(*form_);
    dlg.button("cmdExplore")->click();
    QVERIFY(dlg.button("cmdReport")->isEnabled());
    dlg.button("cmdReport")->click();
    QVERIFY(dlg.reportWindow() != nullptr);
    const QString page = dlg.reportWindow()->pageHtml();
    QVERIFY(page.contains("4 x 3 (7.50 x 9.00 m) *"));
    QVERIFY(page.contains("data:image/svg+xml;base64,"));
    dlg.reportWindow()->close();
  }
};

QTEST_MAIN(ExploreDialogTest)
#include "ExploreDialogTest.moc"
