// SPDX-License-Identifier: GPL-3.0-or-later
// The main window offscreen: what each task shows, what a calculation disables, the
// hidden development options, the closing questions and how long "Report" stays.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/app/NewTask.h"
#include "gui/app/frmDevel.h"
#include "gui/floor/Floor_BeamParamsDlg.h"
#include "gui/layout/GridDlg.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"
#include "gui/project/ProjectCommands.h"

using qel::gui::MainForm;
using qel::platform::Answer;

class MainFormTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  std::vector<int> VisibleButtons() const {
    std::vector<int> visible;
    for (int i = 1; i <= 20; ++i) {
      if (form_->toolbarAction(i)->isVisible()) visible.push_back(i);
    }
    return visible;
  }

  QPoint BayCentre(int ix, int iy) { return qel::test::BayCentre(*form_, ix, iy); }

  /// Presses a toolbar button that opens a modal dialog of type `Dialog`; `act` runs on
  /// the dialog once it shows.
  template <typename Dialog>
  void WithDialog(const char* button, const std::function<void(Dialog*)>& act) {
    bool seen = false;
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
      auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      seen = true;
      act(dlg);
      if (dlg->isVisible()) dlg->reject();
    });
    look.start(0);
    form_->toolbarAction(button)->trigger();
    QVERIFY(seen);
  }

  static std::vector<int> Range(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (auto [from, to] : ranges) {
      for (int i = from; i <= to; ++i) out.push_back(i);
    }
    return out;
  }

 private slots:
  void init() { form_ = qel::test::StartMainForm(profile_, ui_); }

  void cleanup() { form_.reset(); }

  void toolbarModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::vector<int>>("buttons");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("save");
    QTest::newRow("start") << 0 << Range({{1, 3}, {20, 20}}) << true << false;
    QTest::newRow("single module") << 1 << Range({{1, 4}, {9, 20}}) << true << true;
    QTest::newRow("multi-module") << 2 << Range({{1, 20}}) << true << true;
    QTest::newRow("calculators") << 3 << Range({{1, 3}, {20, 20}}) << false << false;
  }

  void toolbarModes() {
    QFETCH(int, mode);
    QFETCH(std::vector<int>, buttons);
    QFETCH(bool, open);
    QFETCH(bool, save);
    form_->ShowHideToolBar(mode);
    QCOMPARE(VisibleButtons(), buttons);
    QCOMPARE(form_->menuAction("Open ...")->isVisible(), open);
    QCOMPARE(form_->menuAction("Save")->isVisible(), save);
    QCOMPARE(form_->menuAction("Save as ...")->isVisible(), save);
    QVERIFY(form_->menuAction("Open ver. 1.5.x ...")->isVisible());
    QVERIFY(form_->menuAction("Exit")->isVisible());
  }

  void toolbarCaptionsAndIcons() {
    const char* captions[] = {"New",
                              "",
                              "",
                              "Geometry",
                              "",
                              "Column - Add",
                              "Column - All",
                              "Column - Del",
                              "",
                              "",
                              "Horizontal",
                              "Vertical",
                              "",
                              "",
                              "Run",
                              "",
                              "Report",
                              "",
                              "",
                              "        Exit      "};
    for (int i = 1; i <= 20; ++i) {
      QAction* a = form_->toolbarAction(i);
      QCOMPARE(a->isSeparator(), captions[i - 1][0] == '\0');
      if (!a->isSeparator()) {
        QCOMPARE(a->text(), QString(captions[i - 1]));
        QVERIFY2(!a->icon().pixmap(32, 32).isNull(), captions[i - 1]);
      }
    }
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
  }

  void busyStateDisablesEditingCommands() {
    form_->ShowHideToolBar(2);
    form_->IsCalculating(true);
    for (const char* key : {"NewTask", "Grid", "CAddFence", "CWholeGrid", "DeleteCol", "BParams",
                            "CParams", "Exit"}) {
      QVERIFY2(!form_->toolbarAction(key)->isEnabled(), key);
    }
    QVERIFY(form_->toolbarAction("Run")->isEnabled());
    for (const char* title : {"&File", "&Prices", "&Options", "&Help"}) {
      QVERIFY2(!form_->menu(title)->menuAction()->isEnabled(), title);
    }
    QVERIFY(form_->busy());
    form_->IsCalculating(false);
    QVERIFY(form_->toolbarAction("Exit")->isEnabled());
    QVERIFY(form_->menu("&File")->menuAction()->isEnabled());
  }

  void statusPanels() {
    QCOMPARE(form_->statusPanel(1)->text(), QString(" ver. 1.8.2"));
    QCOMPARE(form_->statusPanel(3)->text(), QString("Units: "));
    QCOMPARE(form_->statusPanel(4)->text(), QString("m, kN/m2"));
    QCOMPARE(form_->statusPanel(5)->text(), QString("Prices list file: "));
    QCOMPARE(form_->statusPanel(7)->text(), QString("Last update: "));
    QCOMPARE(form_->statusPanel(10)->text(), QString("Show legend"));  // the legend starts hidden
    // The list's change date ("dd.mm.yyyy" in the file) as the user's locale writes it,
    // here month first.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    form_->UpdateStatusBar();
    const QStringList parts = QString::fromStdString(form_->priceList().ChangeDate).split('.');
    QCOMPARE(parts.size(), 3);
    QCOMPARE(form_->statusPanel(8)->text(),
             QString("%1/%2/%3").arg(parts[1].toInt()).arg(parts[0].toInt()).arg(parts[2]));
    QLocale::setDefault(QLocale::c());
  }

  void develOptionsNeedShiftAndCtrlEachTime() {
    QLabel* panel1 = form_->statusPanel(1);
    auto openDialogs = [&] { return form_->findChildren<qel::gui::frmDevel*>().size(); };

    QTest::keyPress(form_.get(), Qt::Key_Control);
    QTest::mouseDClick(panel1, Qt::LeftButton);
    QCOMPARE(openDialogs(), 0);

    QTest::keyPress(form_.get(), Qt::Key_Shift);
    QTest::mouseDClick(panel1, Qt::LeftButton);
    QCOMPARE(openDialogs(), 1);

    QTest::mouseDClick(panel1, Qt::LeftButton);
    QCOMPARE(openDialogs(), 1);

    auto* dialog = form_->findChild<qel::gui::frmDevel*>();
    dialog->profileOption(2)->click();
    QVERIFY(!dialog->saveI18nButton()->isEnabled());
    dialog->localeCheck()->click();
    QVERIFY(dialog->saveI18nButton()->isEnabled());
    dialog->reject();
    QCOMPARE(form_->state().devOptions.profileSelectionProcedure, 2);
    QVERIFY(!form_->state().devOptions.localeDevMode);
  }

  void closingQuestions() {
    ui_.QueueAnswer(Answer::No);
    QVERIFY(!form_->close());
    QVERIFY(form_->isVisible());
    QCOMPARE(ui_.messages.back().text, std::string("Do you really want to quit?"));

    ui_.QueueAnswer(Answer::Yes);
    QVERIFY(form_->close());
    QCOMPARE(ui_.messages.back().text, std::string("Do you really want to quit?"));
    QCOMPARE(ui_.messages.size(), std::size_t{2});
  }

  void newTaskEntriesSetTheTaskAndToolbar() {
    struct Case {
      int entry;
      int taskKind;
      int toolKind;
      std::vector<int> buttons;
    };
    // Both calculators open over the task with the calculator's toolbar and leave the task
    // as it was: once the beam calculator is quit, the multi-module task is back with its
    // toolbar; the hall calculator, still open, shows the calculator's.
    const Case cases[] = {{2, 2, 0, Range({{1, 20}})},
                          {3, 2, 0, Range({{1, 20}})},
                          {4, 2, 0, Range({{1, 3}, {20, 20}})}};
    for (const Case& c : cases) {
      form_->ShowNewTask(false);
      auto* dialog = form_->findChild<qel::gui::NewTask*>();
      QVERIFY(dialog != nullptr);
      // The beam calculator opens modally: close it as soon as it shows.
      if (c.entry == 3) {
        QTimer::singleShot(0, this, [] {
          if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal->reject();
          }
        });
      }
      dialog->entry(c.entry)->click();
      QCOMPARE(int(form_->state().taskKind), c.taskKind);
      QCOMPARE(int(form_->state().toolKind), c.toolKind);
      QCOMPARE(VisibleButtons(), c.buttons);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  void cancellingNewTaskChangesNothing() {
    form_->ShowNewTask(false);
    form_->findChild<qel::gui::NewTask*>()->findChild<QPushButton*>("cmdCancel")->click();
    QCOMPARE(int(form_->state().taskKind), 0);
    QCOMPARE(VisibleButtons(), Range({{1, 3}, {20, 20}}));
    QVERIFY(ui_.messages.empty());
  }

  // Results belong to the project that was run: any change of grid, columns, modules,
  // schemes, orientation or input withdraws "Report" (and closes the result windows)
  // until the next run; what changes nothing keeps it.
  void reportIsWithdrawnWhenTheProjectChanges_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changes");
    QTest::newRow("grid line moved") << "grid line moved" << true;
    QTest::newRow("Column - All") << "Column - All" << true;
    QTest::newRow("module deleted") << "module deleted" << true;
    QTest::newRow("scheme chosen") << "scheme chosen" << true;
    QTest::newRow("orientation") << "orientation" << true;
    QTest::newRow("floor input") << "floor input" << true;
    QTest::newRow("floor dialog Ok unchanged") << "floor dialog Ok unchanged" << false;
    QTest::newRow("plan resized and clicked") << "plan resized and clicked" << false;
  }

  // The outcome of a run in the status bar is never cut short, in any language (the Dutch
  // "4 van 4 gevallen opgelost" is the longest).
  void runOutcomeFitsItsPanel_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 1;
    QTest::newRow("French") << 2;
    QTest::newRow("Dutch") << 3;
    QTest::newRow("Polish") << 4;
  }
  void runOutcomeFitsItsPanel() {
    QFETCH(int, language);
    form_->state().languageIndex = static_cast<std::int16_t>(language);
    form_->LoadDictionaryAndTranslate();
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                               qel::project::FileVersion::Current));
    form_->resize(1100, 720);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->toolbarAction("Run")->trigger();
    QVERIFY(ui_.messages.empty());
    QLabel* panel = form_->statusPanel(9);
    QVERIFY(!panel->text().isEmpty());
    QTRY_VERIFY2(panel->width() >= panel->sizeHint().width(), qPrintable(panel->text()));
  }

  void reportIsWithdrawnWhenTheProjectChanges() {
    QFETCH(QString, edit);
    QFETCH(bool, changes);
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel",
                                               qel::project::FileVersion::Current));
    form_->resize(1100, 720);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->toolbarAction("Run")->trigger();
    QVERIFY(ui_.messages.empty());
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    const QString outcome = form_->statusPanel(9)->text();
    QVERIFY(outcome.endsWith("cases solved"));
    QWidget results;  // stands for a report window of the run
    form_->RegisterResultWindow(&results);
    results.show();

    QWidget* plan = form_->planView();
    auto* layout = form_->layoutController();
    bool toolbar = true;  // toolbar commands close the result windows anyway
    if (edit == "grid line moved") {
      ui_.QueueAnswer(Answer::Yes);  // "Clicking YES will delete all data ..."
      WithDialog<qel::gui::GridDlg>("Grid", [](qel::gui::GridDlg* dlg) {
        QTreeWidget* list = dlg->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(1)).center());
        QLineEdit* coordinate = dlg->field(qel::layout::GridField::Coordinate);
        coordinate->selectAll();
        QTest::keyClicks(coordinate, "8");
        dlg->button("cmdChange")->click();
        dlg->button("cmdOK")->click();
      });
      QCOMPARE(form_->project().layout.xGrids[1].coordinate, std::string("8"));
      QCOMPARE(ui_.messages.size(), std::size_t{1});
      ui_.messages.clear();
    } else if (edit == "Column - All") {
      form_->toolbarAction("CWholeGrid")->trigger();
    } else if (edit == "module deleted" || edit == "orientation") {
      toolbar = false;
      QTest::mousePress(plan, Qt::RightButton, {}, BayCentre(2, 1));
      QTest::mouseRelease(plan, Qt::RightButton, {}, BayCentre(2, 1));
      layout->popupMenu()->hide();
      layout
          ->popupAction(edit == "orientation" ? "Beam orientation .../Y direction"
                                              : "Delete module")
          ->trigger();
    } else if (edit == "scheme chosen") {
      toolbar = false;
      QTest::mouseClick(plan, Qt::LeftButton, {}, BayCentre(1, 1));
      layout->popupAction("Select scheme .../X direction .../2nd scheme")->trigger();
    } else if (edit.startsWith("floor")) {
      const bool type = edit == "floor input";
      WithDialog<qel::gui::Floor_BeamParamsDlg>("BParams", [type](auto* dlg) {
        if (type) {
          dlg->permanentLoadField()->selectAll();
          QTest::keyClicks(dlg->permanentLoadField(), "4.25");
        }
        dlg->template findChild<QPushButton*>("cmdOK")->click();
      });
    } else if (edit == "plan resized and clicked") {
      toolbar = false;
      form_->resize(800, 560);
      QTest::qWait(20);
      QTest::mouseClick(plan, Qt::LeftButton, {}, QPoint(3, 3));
    }
    QVERIFY2(ui_.messages.empty(), ui_.messages.empty() ? "" : ui_.messages[0].text.c_str());
    QCOMPARE(form_->toolbarAction("Report")->isEnabled(), !changes);
    // The run's outcome goes with its results.
    QCOMPARE(form_->statusPanel(9)->text(), changes ? QString() : outcome);
    if (!toolbar) QCOMPARE(results.isVisible(), !changes);
    QCOMPARE(form_->isWindowModified(), changes);
  }

  void columnToolsAreExclusiveToggles() {
    form_->ShowHideToolBar(2);
    QAction* add = form_->toolbarAction("CAddFence");
    QAction* del = form_->toolbarAction("DeleteCol");
    add->trigger();
    QVERIFY(add->isChecked() && !del->isChecked());
    del->trigger();
    QVERIFY(!add->isChecked() && del->isChecked());
    del->trigger();
    QVERIFY(!add->isChecked() && !del->isChecked());
    add->trigger();
    form_->toolbarAction("CWholeGrid")->trigger();
    QVERIFY(!add->isChecked());
    QVERIFY(ui_.messages.empty());
  }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
