// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the main window: each kind of change to an opened project taken back
// with Ctrl+Z and made again with Ctrl+Y or Ctrl+Shift+Z, the mark of unsaved changes
// following the saved state, and what Save then writes.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/building/ColumnParamsDlg.h"
#include "gui/floor/Floor_BeamParamsDlg.h"
#include "gui/layout/GridDlg.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"
#include "gui/layout/frmCreateSMTask.h"
#include "gui/project/ProjectCommands.h"
#include "project/ProjectFile.h"
#include "shell/NewProject.h"

using qel::gui::MainForm;
using Action = std::function<void(MainForm&)>;
Q_DECLARE_METATYPE(Action)

namespace {

/// Runs `act` on the modal dialog of type D that `open` shows.
template <typename D>
void OnDialog(const std::function<void()>& open, const std::function<void(D*)>& act) {
  bool seen = false;
  QTimer look;
  look.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
    if (dlg == nullptr) return;
    seen = true;
    act(dlg);
    if (dlg->isVisible()) dlg->reject();
  });
  look.start(0);
  open();
  QVERIFY(seen);
}

QPoint IntersectionPixel(MainForm& form, int i) {
  const qel::layout::Layout& l = form.project().layout;
  return form.planView()
      ->ToPixel({qel::layout::TextValue(l.at(i).drawX), qel::layout::TextValue(l.at(i).drawY)})
      .toPoint();
}

}  // namespace

class UndoRedoTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;
  QString saveTo_;

  /// The project as undo sees it: the saved content and the strip marks.
  std::string State() const {
    return qel::project::TakeSnapshot(form_->project(), form_->state()).key;
  }
  std::string Content() const {
    return qel::project::ProjectContent(form_->project(), form_->state());
  }
  std::string FileText() const {
    return qel::project::ProjectFileText(form_->project(), form_->state());
  }
  QByteArray Saved() const {
    QFile file(saveTo_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  /// A key chord on the main window, active again after the dialog a change may have
  /// shown.
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), key, modifiers);
  }

 private slots:
  void init() {
    saveTo_ = temp_.filePath("saved.qel");
    QFile::remove(saveTo_);
    form_ = qel::test::StartMainForm(temp_, ui_);
    form_->resize(1100, 720);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* files = form_->projectCommands();
    files->chooseOpenFile = [](const QString&, const QString&) {
      return QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel";
    };
    files->chooseSaveFile = [this](const QString&) { return saveTo_; };
    form_->menuAction("Open ...")->trigger();
    QVERIFY(!form_->undoAction()->isEnabled());
    QVERIFY(!form_->redoAction()->isEnabled());
  }

  void cleanup() { form_.reset(); }

  void eachChangeIsUndoneAndRedone_data() {
    QTest::addColumn<Action>("change");
    QTest::addColumn<QString>("step");
    QTest::newRow("column tool") << Action([](MainForm& f) {
      f.toolbarAction("DeleteCol")->trigger();
      const QPoint c = IntersectionPixel(f, 6);
      QTest::mousePress(f.planView(), Qt::LeftButton, {}, c - QPoint(8, 8));
      QTest::mouseMove(f.planView(), c + QPoint(8, 8));
      QTest::mouseRelease(f.planView(), Qt::LeftButton, {}, c + QPoint(8, 8));
      f.toolbarAction("DeleteCol")->trigger();
    }) << "Delete columns";
    QTest::newRow("modules") << Action([](MainForm& f) {
      f.layoutController()->popupAction("Delete all modules")->trigger();
    }) << "Delete modules";
    QTest::newRow("orientation") << Action([](MainForm& f) {
      f.layoutController()->popupAction("Beam orientation .../Y direction")->trigger();
    }) << "Change beam orientation";
    QTest::newRow("scheme") << Action([](MainForm& f) {
      QTest::mouseClick(f.planView(), Qt::LeftButton, {}, qel::test::BayCentre(f, 1, 1));
      f.layoutController()->popupAction("Select scheme .../X direction .../3rd scheme")->trigger();
    }) << "Choose scheme";
    QTest::newRow("strip marks") << Action([](MainForm& f) {
      QTest::mouseClick(f.planView(), Qt::LeftButton, Qt::ShiftModifier,
                        qel::test::BayCentre(f, 1, 2));
    }) << "Mark strips";
    QTest::newRow("new grid") << Action([](MainForm& f) {
      OnDialog<qel::gui::GridDlg>(
          [&f] { f.toolbarAction("Grid")->trigger(); },
          [](qel::gui::GridDlg* dlg) {
            dlg->field(qel::layout::GridField::Spacing)->setText("4");
            dlg->field(qel::layout::GridField::AdditionalCount)->setText("1");
            dlg->button("cmdAdd")->click();
            dlg->button("cmdOK")->click();
          });
    }) << "Edit grid";
    QTest::newRow("floor input") << Action([](MainForm& f) {
      OnDialog<qel::gui::Floor_BeamParamsDlg>([&f] { f.toolbarAction("BParams")->trigger(); },
                                              [](qel::gui::Floor_BeamParamsDlg* dlg) {
                                                QLineEdit* load = dlg->variableLoadField();
                                                load->selectAll();
                                                QTest::keyClicks(load, "6.25");
                                                dlg->okButton()->click();
                                              });
    }) << "Edit floor input";
    QTest::newRow("building input") << Action([](MainForm& f) {
      OnDialog<qel::gui::ColumnParamsDlg>([&f] { f.toolbarAction("CParams")->trigger(); },
                                          [](qel::gui::ColumnParamsDlg* dlg) {
                                            dlg->floorsList()->setCurrentIndex(7);
                                            for (int page = 0; page < 3; ++page) {
                                              dlg->nextButton()->click();
                                            }
                                          });
    }) << "Edit building input";
  }

  void eachChangeIsUndoneAndRedone() {
    QFETCH(Action, change);
    QFETCH(QString, step);
    const std::string opened = State();
    const std::string openedContent = Content();
    ui_.QueueAnswer(qel::platform::Answer::Yes);  // a new grid asks before it wipes the plan
    change(*form_);
    const std::string changed = State();
    QVERIFY(changed != opened);
    // Strip marks show on the plan only: the file, and so the mark, stay as they were.
    const bool saved = Content() != openedContent;
    QCOMPARE(saved, step != "Mark strips");
    QCOMPARE(form_->isWindowModified(), saved);
    QCOMPARE(form_->undoStack()->count(), 1);
    QCOMPARE(form_->undoAction()->text(), "Undo: " + step);

    Keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(State(), opened);
    QVERIFY(!form_->isWindowModified());
    QCOMPARE(form_->redoAction()->text(), "Redo: " + step);
    Keys(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(State(), changed);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(State(), changed);
    QCOMPARE(form_->isWindowModified(), saved);

    // Saved, then undone past the save: changed again, and the next save writes the
    // project as it was opened.
    form_->menuAction("Save as ...")->trigger();
    QVERIFY(!form_->isWindowModified());
    QCOMPARE(Saved(), QByteArray::fromStdString(FileText()));
    Keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(State(), opened);
    QCOMPARE(form_->isWindowModified(), saved);
    form_->menuAction("Save")->trigger();
    QCOMPARE(Saved(), QByteArray::fromStdString(FileText()));
    QCOMPARE(Content(), openedContent);
    Keys(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form_->isWindowModified(), saved);
  }

  // Several actions are as many steps, taken back in turn; a new action drops the
  // steps that were undone, and opening a project starts the history again.
  void stepsFollowOneAnotherAndOpenForgetsThem() {
    const std::string opened = State();
    auto* layout = form_->layoutController();
    layout->popupAction("Delete all modules")->trigger();
    const std::string noModules = State();
    // A pick on the plan changes nothing: no step.
    QTest::mouseClick(form_->planView(), Qt::LeftButton, {}, qel::test::BayCentre(*form_, 2, 2));
    layout->popupAction("Beam orientation .../Y direction")->trigger();
    QCOMPARE(form_->undoStack()->count(), 2);

    Keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(State(), noModules);
    layout->popupAction("Create all modules")->trigger();
    QCOMPARE(form_->undoStack()->count(), 2);
    QVERIFY(!form_->redoAction()->isEnabled());
    QCOMPARE(form_->undoAction()->text(), QString("Undo: Create modules"));
    Keys(Qt::Key_Z, Qt::ControlModifier);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(State(), opened);
    QVERIFY(!form_->undoAction()->isEnabled());

    Keys(Qt::Key_Y, Qt::ControlModifier);
    ui_.QueueAnswer(qel::platform::Answer::No);  // the redone step is not kept
    form_->menuAction("Open ...")->trigger();
    QCOMPARE(State(), opened);
    QCOMPARE(form_->undoStack()->count(), 0);
    QVERIFY(!form_->redoAction()->isEnabled());
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, std::string("Save changes?"));
    QVERIFY(!QFile::exists(saveTo_));
  }

  // The single module's dialog is one step too: undone, the plan is empty again.
  void singleModuleGeometryIsUndone() {
    qel::app::ChooseTask(form_->state(), 1);
    form_->ShowHideToolBar(1);
    qel::project::ResetProject(form_->project());
    form_->ProjectReplaced();
    const std::string empty = State();
    OnDialog<qel::gui::frmCreateSMTask>(
        [this] { form_->toolbarAction("Grid")->trigger(); },
        [](qel::gui::frmCreateSMTask* dlg) {
          QLineEdit* x = dlg->spanField(qel::layout::SpanField::SpanX);
          x->selectAll();
          QTest::keyClicks(x, "12");
          QTest::keyClick(dlg, Qt::Key_Escape);  // Esc confirms the spans
        });
    QCOMPARE(form_->project().layout.intersectionCount(), 4);
    QCOMPARE(form_->undoAction()->text(), QString("Undo: Change module geometry"));
    Keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(State(), empty);
    QCOMPARE(form_->project().layout.intersectionCount(), 0);
    QVERIFY(form_->planHint()->isVisible());
    Keys(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form_->project().layout.intersectionCount(), 4);
    QCOMPARE(form_->project().floorInput.singleModuleSpanX, 12.0f);
    QVERIFY(!form_->planHint()->isVisible());
  }
};

QTEST_MAIN(UndoRedoTest)
#include "UndoRedoTest.moc"
