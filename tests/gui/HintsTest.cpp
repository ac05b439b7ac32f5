// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window tells a new user: tooltips and status tips that say what each
// command does and needs, the hint on the empty plan, and why a red field is red.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/project/ProjectCommands.h"
#include "shell/MainCommands.h"
#include "shell/NewProject.h"

using qel::gui::MainForm;

class HintsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

 private slots:
  void init() { form_ = qel::test::StartMainForm(temp_, ui_); }
  void cleanup() { form_.reset(); }

  // Each command's tip starts with its caption and goes on to say more than it.
  void tooltipsSayWhatACommandDoesAndNeeds() {
    for (const qel::app::ToolbarButton& b : qel::app::ToolbarButtons()) {
      if (b.IsSeparator()) continue;
      QAction* action = form_->toolbarAction(b.key);
      const QString caption = QString::fromLatin1(b.caption).trimmed();
      QVERIFY2(action->toolTip().startsWith(caption + ": "), b.key);
      QVERIFY2(action->toolTip().size() > caption.size() + 10, b.key);
      QCOMPARE(action->statusTip(), action->toolTip());
    }
    QCOMPARE(form_->toolbarAction("Run")->toolTip(),
             QString("Run: design every active case; needs modules and at least one case"));
  }

  // A status tip covers status panel 9 while it shows; the panel's own text comes back.
  void statusTipsShowInThePanelAndGoAway() {
    QLabel* panel = form_->statusPanel(9);
    panel->setText("last run");
    QStatusTipEvent tip(form_->toolbarAction("Run")->statusTip());
    QApplication::sendEvent(form_.get(), &tip);
    QCOMPARE(panel->text(), form_->toolbarAction("Run")->statusTip());
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(form_.get(), &none);
    QCOMPARE(panel->text(), QString("last run"));
  }

  void theEmptyPlanSaysWhereToStart() {
    QVERIFY(!form_->planHint()->isVisible());  // no task chosen yet
    qel::test::StartNewTask(*form_, 2);
    QVERIFY(form_->planHint()->isVisible());
    QCOMPARE(form_->planHint()->text(), QString("Start with Geometry: define the grid"));
    form_->projectCommands()->chooseOpenFile = [](const QString&, const QString&) {
      return QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel";
    };
    form_->menuAction("Open ...")->trigger();
    QVERIFY(!form_->planHint()->isVisible());
  }

  // A red field, list or check box: its tooltip says why; with the focus on it, so does the
  // status bar, until the focus leaves it or it is put right.
  void aRedFieldSaysWhy_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("field") << "field";
    QTest::newRow("list") << "list";
    QTest::newRow("check box") << "check box";
  }
  void aRedFieldSaysWhy() {
    QFETCH(QString, kind);
    QDialog dialog(form_.get());
    auto* box = new QVBoxLayout(&dialog);
    QWidget* field = nullptr;
    if (kind == "field") field = new QLineEdit(&dialog);
    if (kind == "list") field = new QComboBox(&dialog);
    if (kind == "check box") field = new QCheckBox("Composite", &dialog);
    field->setFocusPolicy(Qt::StrongFocus);
    auto* other = new QLineEdit(&dialog);
    box->addWidget(field);
    box->addWidget(other);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLabel* panel = form_->statusPanel(9);
    panel->setText("ready");
    const QString why = "Variable load = 90 kN/m2 is outside 0 to 50 kN/m2.";

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setToolTip(why);
    field->setStyleSheet("QLineEdit { background-color: rgb(255, 0, 0); }");
    QCOMPARE(panel->text(), why);
    other->setFocus();
    QTRY_COMPARE(panel->text(), QString("ready"));
    field->setFocus();
    QTRY_COMPARE(panel->text(), why);
    field->setStyleSheet(QString());
    QCOMPARE(panel->text(), QString("ready"));
  }
};

QTEST_MAIN(HintsTest)
#include "HintsTest.moc"
