// SPDX-License-Identifier: GPL-3.0-or-later
// The Design menu holds the toolbar's own commands (F5 runs, F6 reports), then the
// exploration of grids for a floor task of several modules, and follows the
// toolbar of each task; keyboard focus is drawn on the widget that has it.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/project/ProjectCommands.h"
#include "shell/MainCommands.h"
#include "shell/NewProject.h"

using qel::gui::MainForm;

class DesignMenuTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  QStringList VisibleEntries() const {
    QStringList entries;
    for (QAction* a : form_->menu("&Design")->actions()) {
      if (!a->isSeparator() && a->isVisible()) entries << a->objectName();
    }
    return entries;
  }

 private slots:
  void init() {
    form_ = qel::test::StartMainForm(temp_, ui_);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void cleanup() { form_.reset(); }

  void theMenuSharesTheToolbarsActions() {
    QList<QAction*> entries = form_->menu("&Design")->actions();
    // After the toolbar's actions the menu's own entry: the exploration of grids.
    QCOMPARE(entries.back(), form_->menuAction("&Explore grids ..."));
    entries.removeLast();
    QStringList keys;
    for (QAction* a : entries) {
      if (a->isSeparator()) continue;
      keys << a->data().toString();
      QCOMPARE(a, form_->toolbarAction(a->data().toString().toLatin1().constData()));
    }
    QCOMPARE(keys, QStringList({"Grid", "CAddFence", "CWholeGrid", "DeleteCol", "BParams",
                                "CParams", "Run", "Report"}));
    QCOMPARE(form_->toolbarAction("Run")->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(form_->toolbarAction("Report")->shortcut(), QKeySequence(Qt::Key_F6));
  }

  // The menu shows what the task's toolbar shows, and nothing at all without a task.
  void theMenuFollowsTheTask() {
    for (int mode : {0, 1, 2, 3}) {
      form_->ShowHideToolBar(mode);
      QStringList shown;
      for (const char* key : {"Grid", "CAddFence", "CWholeGrid", "DeleteCol", "BParams", "CParams",
                              "Run", "Report"}) {
        if (form_->toolbarAction(key)->isVisible())
          shown << form_->toolbarAction(key)->objectName();
      }
      if (mode == 2) shown << "mnuExploreGrids";  // a floor task of several modules
      QCOMPARE(VisibleEntries(), shown);
      QCOMPARE(form_->menu("&Design")->menuAction()->isVisible(), !shown.isEmpty());
    }
    form_->ShowHideToolBar(2);
    QVERIFY(form_->menu("&Design")->menuAction()->isVisible());
    form_->ShowHideToolBar(0);
    QVERIFY(!form_->menu("&Design")->menuAction()->isVisible());
  }

  // F5 is the toolbar's Run: on a project without a grid it says what is missing, as
  // the button does; F6 does nothing while there is no report.
  void functionKeysRunAndReport() {
    form_->projectCommands()->chooseOpenFile = [](const QString&, const QString&) {
      return QString();
    };
    qel::app::ChooseTask(form_->state(), 2);
    form_->ShowHideToolBar(2);
    form_->toolbarAction("Run")->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    const std::string problem = ui_.messages[0].text;
    QTest::keyClick(form_.get(), Qt::Key_F5);
    QCOMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(ui_.messages[1].text, problem);
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    const auto windows = QApplication::topLevelWidgets().size();
    QTest::keyClick(form_.get(), Qt::Key_F6);
    QCOMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
  }

  // A button with the keyboard focus looks different from the same button without it,
  // and from what the platform style alone would draw.
  void keyboardFocusIsVisible() {
    QDialog dialog(form_.get());
    auto* box = new QVBoxLayout(&dialog);
    auto* first = new QPushButton("One", &dialog);
    auto* second = new QPushButton("Two", &dialog);
    box->addWidget(first);
    box->addWidget(second);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    const QImage unfocused = first->grab().toImage();
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    const QImage focused = first->grab().toImage();
    QVERIFY(focused != unfocused);
    // The mark is the program's own, not only what the platform style draws.
    const QString sheet = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    const QImage plain = first->grab().toImage();
    qApp->setStyleSheet(sheet);
    QVERIFY(plain != focused);
  }
};

QTEST_MAIN(DesignMenuTest)
#include "DesignMenuTest.moc"
