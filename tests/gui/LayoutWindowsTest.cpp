// SPDX-License-Identifier: GPL-3.0-or-later
// The layout through the windows: grid editor (its keys, its refusals), "Column - All",
// the module popup, strip marking on the plan and a scheme for the marked strip.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/layout/GridDlg.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"
#include "gui/layout/frmCreateSMTask.h"
#include "gui/project/ProjectCommands.h"
#include "project/ProjectFile.h"
#include "shell/NewProject.h"

using qel::gui::MainForm;
using qel::layout::GridField;

class LayoutWindowsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  QPoint BayCentre(int ix, int iy) { return qel::test::BayCentre(*form_, ix, iy); }

  /// Opens the grid editor with the toolbar's "Geometry"; `act` runs on it once it shows.
  void WithGridEditor(const std::function<void(qel::gui::GridDlg*)>& act) {
    bool seen = false;
    QTimer look;  // ends with the command, so it never acts on a later dialog
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
      auto* dlg = qobject_cast<qel::gui::GridDlg*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      seen = true;
      act(dlg);
      if (dlg->isVisible()) dlg->reject();
    });
    look.start(0);
    form_->toolbarAction("Grid")->trigger();
    QVERIFY(seen);
  }

  /// Types into the widget that has the keyboard focus.
  static void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  static void ClickRow(qel::gui::GridDlg* dlg, int row) {
    QTreeWidget* list = dlg->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
  }

  static void AddLines(qel::gui::GridDlg* dlg, const char* spacing, const char* count) {
    dlg->field(GridField::Spacing)->setText(spacing);
    dlg->field(GridField::AdditionalCount)->setText(count);
    dlg->button("cmdAdd")->click();
  }

 private slots:
  void init() {
    form_ = qel::test::StartMainForm(profile_, ui_);
    form_->resize(1100, 720);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() { form_.reset(); }

  void gridColumnsModulesStripAndScheme() {
    qel::app::ChooseTask(form_->state(), 2);
    form_->ShowHideToolBar(2);

    QTimer::singleShot(0, this, [] {
      auto* dlg = qobject_cast<qel::gui::GridDlg*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      AddLines(dlg, "6", "3");  // X: A 0, B 6, C 12, D 18
      dlg->tabs()->setCurrentIndex(1);
      AddLines(dlg, "5", "2");  // Y: 1 0, 2 5, 3 10
      dlg->button("cmdOK")->click();
      if (dlg->isVisible()) dlg->reject();
    });
    form_->toolbarAction("Grid")->trigger();

    qel::layout::Layout& l = form_->project().layout;
    QCOMPARE(l.nX(), 4);
    QCOMPARE(l.nY(), 3);
    QCOMPARE(l.intersectionCount(), 12);
    QCOMPARE(l.xGrids[3].coordinate, std::string(" 18"));
    QCOMPARE(form_->state().bytNewState, std::uint8_t{1});

    form_->toolbarAction("CWholeGrid")->trigger();
    for (int i = 1; i <= 12; ++i) QCOMPARE(l.at(i).column, std::string("1"));

    // The popup opens where the right button is released, over a module position.
    QWidget* plan = form_->planView();
    QTest::mousePress(plan, Qt::RightButton, {}, BayCentre(2, 1));
    QTest::mouseRelease(plan, Qt::RightButton, {}, BayCentre(2, 1));
    form_->layoutController()->popupMenu()->hide();
    form_->layoutController()->popupAction("Create all modules")->trigger();
    QCOMPARE(int(l.moduleCount), 6);
    QVERIFY(form_->state().modulesDefined);

    // Shift-click marks the X strip of the bay: every bay between Y lines 2 and 3.
    QTest::mouseClick(plan, Qt::LeftButton, Qt::ShiftModifier, BayCentre(1, 2));
    QVERIFY(l.stripsMarked);
    form_->layoutController()
        ->popupAction("Select scheme .../X direction .../2nd scheme")
        ->trigger();

    for (int ix = 1; ix <= 3; ++ix) {
      const int lower = (ix - 1) * 3 + 1;  // module between Y lines 1 and 2
      const int upper = lower + 1;         // module between Y lines 2 and 3
      QCOMPARE(l.at(lower).schemeX.substr(0, 1), std::string("0"));
      QCOMPARE(l.at(upper).schemeX.substr(0, 1), std::string("2"));
      QCOMPARE(l.at(upper).schemeY.substr(0, 1), std::string("0"));
    }
    QVERIFY(ui_.messages.empty());
  }

  // Tab and Shift+Tab move between the number fields, Enter adds (or changes), Delete
  // deletes a character, a sign is refused, and Esc cancels the dialog.
  void gridEditorKeysWorkInTheNumberFields() {
    qel::app::ChooseTask(form_->state(), 2);
    form_->ShowHideToolBar(2);
    QStringList seen;
    bool closedByEsc = false;
    WithGridEditor([&](qel::gui::GridDlg* dlg) {
      QLineEdit* coordinate = dlg->field(GridField::Coordinate);
      QLineEdit* spacing = dlg->field(GridField::Spacing);
      QLineEdit* count = dlg->field(GridField::AdditionalCount);
      QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dlg));
      coordinate->setFocus();
      coordinate->selectAll();
      Type("7.5");
      Press(Qt::Key_Tab);
      Type("-4");
      seen << coordinate->text() << spacing->text();
      Press(Qt::Key_Tab);
      Type("2");
      Press(Qt::Key_Tab, Qt::ShiftModifier);
      seen << (QApplication::focusWidget() == spacing ? "back on the spacing" : "elsewhere");
      Press(Qt::Key_Home);
      Press(Qt::Key_Delete);
      Type("6");
      seen << spacing->text() << count->text();
      Press(Qt::Key_Return);
      for (int row = 0; row < dlg->list()->topLevelItemCount(); ++row) {
        seen << dlg->list()->topLevelItem(row)->text(1);
      }
      Press(Qt::Key_Escape);
      closedByEsc = !dlg->isVisible();
    });
    QCOMPARE(seen,
             QStringList({"7.5", "4", "back on the spacing", "6", "2", "7.5", "13.5", "19.5"}));
    QVERIFY(closedByEsc);
    QCOMPARE(form_->project().layout.nX(), 0);  // Esc is Cancel: nothing accepted
    QVERIFY(ui_.messages.empty());
  }

  // In the list, Delete deletes the selected line as the button does; Ctrl+Tab goes to the
  // other tab and back; the coordinates are right-aligned.
  void gridEditorListKeys() {
    qel::app::ChooseTask(form_->state(), 2);
    form_->ShowHideToolBar(2);
    int before = 0;
    int after = 0;
    QList<int> tabs;
    bool rightAligned = false;
    WithGridEditor([&](qel::gui::GridDlg* dlg) {
      QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dlg));
      AddLines(dlg, "6", "3");
      QTreeWidget* list = dlg->list();
      before = list->topLevelItemCount();
      rightAligned = list->topLevelItem(2)->textAlignment(1) & Qt::AlignRight;
      ClickRow(dlg, 2);
      list->setFocus();
      QTRY_VERIFY(list->hasFocus());
      Press(Qt::Key_Delete);
      after = list->topLevelItemCount();
      Press(Qt::Key_Tab, Qt::ControlModifier);
      tabs << dlg->tabs()->currentIndex();
      Press(Qt::Key_Tab, Qt::ControlModifier);
      tabs << dlg->tabs()->currentIndex();
    });
    QCOMPARE(before, 4);
    QCOMPARE(after, 3);
    QCOMPARE(tabs, QList<int>({1, 0}));
    QVERIFY(rightAligned);
  }

  // A grid the plan cannot be drawn from is refused with the values and their range;
  // the dialog stays open to mend it, and the layout of the project stays as it was.
  void gridEditorRefusesCoordinatesOutsideTheirRange() {
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                               qel::project::FileVersion::Current));
    const std::string before = qel::project::ProjectContent(form_->project(), form_->state());
    bool stayedOpen = false;
    WithGridEditor([&](qel::gui::GridDlg* dlg) {
      dlg->tabs()->setCurrentIndex(1);
      QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dlg));
      ClickRow(dlg, 3);  // line 4 at 27
      QLineEdit* coordinate = dlg->field(GridField::Coordinate);
      coordinate->setFocus();
      coordinate->selectAll();
      Type("40000");
      Press(Qt::Key_Return);  // no spacing or count: Change
      dlg->tabs()->setCurrentIndex(0);
      dlg->button("cmdOK")->click();
      stayedOpen = dlg->isVisible() && dlg->tabs()->currentIndex() == 1;
    });
    QVERIFY(stayedOpen);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text,
             std::string("Grid Coordinate Y 4 = 40000 m is outside 0 to 10000 m."));
    // The grid, its columns and its twelve modules, as they were.
    QCOMPARE(qel::project::ProjectContent(form_->project(), form_->state()), before);
    QCOMPARE(int(form_->project().layout.moduleCount), 12);
    QVERIFY(!form_->isWindowModified());
  }

  /// A 5 x 4 layout with two missing columns, explicit and automatic schemes, both
  /// orientations and a marked strip. With QEL_SCREENSHOT_DIR set the window is saved
  /// as a picture for a look by eye.
  void mixedLayoutOnThePlan() {
    qel::app::ChooseTask(form_->state(), 2);
    form_->ShowHideToolBar(2);
    QTimer::singleShot(0, this, [] {
      auto* dlg = qobject_cast<qel::gui::GridDlg*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      AddLines(dlg, "6", "4");
      dlg->tabs()->setCurrentIndex(1);
      AddLines(dlg, "5", "3");
      dlg->button("cmdOK")->click();
      if (dlg->isVisible()) dlg->reject();
    });
    form_->toolbarAction("Grid")->trigger();
    qel::layout::Layout& l = form_->project().layout;
    QCOMPARE(l.intersectionCount(), 20);
    form_->toolbarAction("CWholeGrid")->trigger();

    // Remove the columns at D2 and B4 with the delete tool.
    QWidget* plan = form_->planView();
    form_->toolbarAction("DeleteCol")->trigger();
    for (int i : {(4 - 1) * 4 + 2, (2 - 1) * 4 + 4}) {
      const QPointF c = form_->planView()->ToPixel(
          {qel::layout::TextValue(l.at(i).drawX), qel::layout::TextValue(l.at(i).drawY)});
      QTest::mousePress(plan, Qt::LeftButton, {}, (c - QPointF(8, 8)).toPoint());
      QTest::mouseMove(plan, (c + QPointF(8, 8)).toPoint());
      QTest::mouseRelease(plan, Qt::LeftButton, {}, (c + QPointF(8, 8)).toPoint());
    }
    form_->toolbarAction("DeleteCol")->trigger();
    QCOMPARE(l.at(14).column, std::string("0"));

    auto* layout = form_->layoutController();
    layout->popupAction("Create all modules")->trigger();
    QCOMPARE(int(l.moduleCount), 6);  // 12 bays less the six the two columns carried

    // Scheme 3 along X on the first row, scheme 1 along Y on the first column.
    QTest::mouseClick(plan, Qt::LeftButton, {}, BayCentre(1, 1));
    layout->popupAction("Select scheme .../X direction .../3rd scheme")->trigger();
    layout->popupAction("Select scheme .../Y direction .../1st scheme")->trigger();
    QTest::mouseClick(plan, Qt::LeftButton, Qt::ShiftModifier, BayCentre(1, 3));
    QVERIFY(l.stripsMarked);

    const qel::layout::DisplayList& shown = form_->planView()->display();
    int magenta = 0;
    int hatches = 0;
    for (const qel::layout::DrawItem& item : shown.items) {
      if (const auto* r = std::get_if<qel::layout::DrawRect>(&item)) {
        magenta += r->outline == qel::layout::kMagenta ? 1 : 0;
        hatches += r->hatch != qel::layout::Hatch::None ? 1 : 0;
      }
    }
    QVERIFY(magenta > 0);
    QVERIFY(hatches > 0);
    layout->ShowLegend(true);
    if (const QByteArray dir = qgetenv("QEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
      QTest::qWait(200);
      form_->grab().save(QString::fromLocal8Bit(dir) + "/layout-5x4.png");
      layout->legend()->grab().save(QString::fromLocal8Bit(dir) + "/legend.png");
    }
  }

  void singleModuleDialogBuildsOneModule() {
    bool refusedStaysOpen = false;
    bool redClearedByTyping = false;
    bool saysWhy = false;
    QTimer::singleShot(0, this, [&] {
      auto* dlg = qobject_cast<qel::gui::frmCreateSMTask*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      QLineEdit* x = dlg->spanField(qel::layout::SpanField::SpanX);
      x->selectAll();
      QTest::keyClicks(x, "41");
      QTest::keyClick(dlg, Qt::Key_Escape);  // Esc confirms, and 41 m is refused
      refusedStaysOpen = dlg->isVisible() && x->styleSheet().contains("255, 0, 0");
      // The red field says why, in its tooltip and, with the focus, in the status bar.
      const QString why = "Single module span X = 41 m is outside 2.4 to 40 m.";
      x->setFocus();
      if (const QByteArray dir = qgetenv("QEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        dlg->grab().save(QString::fromLocal8Bit(dir) + "/single-module-refused.png");
      }
      saysWhy = QTest::qWaitFor([x] { return x->hasFocus(); }) && x->toolTip() == why &&
                form_->statusPanel(9)->text() == why;
      x->selectAll();
      QTest::keyClicks(x, "12");
      redClearedByTyping = x->styleSheet().isEmpty() && x->toolTip().isEmpty() &&
                           form_->statusPanel(9)->text() != why;
      QTest::keyClick(dlg, Qt::Key_Escape);
      if (dlg->isVisible()) dlg->reject();
    });
    qel::app::ChooseTask(form_->state(), 1);
    form_->ShowHideToolBar(1);
    form_->toolbarAction("Grid")->trigger();
    QVERIFY(refusedStaysOpen);
    QVERIFY(saysWhy);
    QVERIFY(redClearedByTyping);
    const qel::layout::Layout& l = form_->project().layout;
    QCOMPARE(l.intersectionCount(), 4);
    QCOMPARE(int(l.moduleCount), 1);
    QCOMPARE(l.xGrids[1].coordinate, std::string("12"));
    QCOMPARE(form_->project().floorInput.singleModuleSpanX, 12.0f);
    QVERIFY(!form_->project().floorInput.beamsAlongY);
  }

  // The legend is a tool window the desktop need not activate: it shows its texts in the
  // language chosen as soon as it shows, and in English again after English.
  void legendInTheLanguageChosen_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << 1
                             << QStringList{"Legend", "X direction", "Y direction",
                                            "X & Y direction"};
    QTest::newRow("French") << 2
                            << QStringList{"L\u00e9gende", "Direction X", "Direction Y",
                                           "Directions X & Y"};
    QTest::newRow("Polish") << 4
                            << QStringList{"Legenda", "Kierunek X", "Kierunek Y", "Kierunki X & Y"};
  }
  void legendInTheLanguageChosen() {
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    form_->state().languageIndex = static_cast<std::int16_t>(language);
    form_->LoadDictionaryAndTranslate();
    qel::gui::LayoutController* layout = form_->layoutController();
    layout->ShowLegend(true);
    QVERIFY(layout->legendVisible());
    const qel::gui::frmLegend* legend = layout->legend();
    QStringList shown{legend->windowTitle()};
    for (int n = 1; n <= 3; ++n) {
      const auto* caption = legend->findChild<QLabel*>(QString("nTTcaption%1").arg(n));
      shown << caption->text();
      // Wider captions widen the window: none is cut short.
      QVERIFY(caption->width() >= caption->sizeHint().width());
    }
    QCOMPARE(shown, texts);
    // A tool window of the main window, not above every window: the dialogs and report
    // windows opened over the plan are not covered by it.
    QVERIFY(!legend->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
};

QTEST_MAIN(LayoutWindowsTest)
#include "LayoutWindowsTest.moc"
