// SPDX-License-Identifier: GPL-3.0-or-later
// The detailed report creator: its rows are shown whole, and a double-click on a case
// opens that case's detailed report, as choosing it and "Next >" do.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "MainFormFixture.h"
#include "gui/reports/HTMLResultsForm.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "gui/reports/frmCaseWizard.h"
#include "reports/DetailedPage.h"

class CaseWizardTest : public QObject {
  Q_OBJECT

  QTemporaryDir profile_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<qel::gui::MainForm> form_;

  template <typename Window>
  Window* Visible() {
    Window* found = nullptr;
    for (Window* w : form_->findChildren<Window*>())
      if (w->isVisible()) found = w;
    return found;
  }

 private slots:
  void initTestCase() {
    form_ = qel::test::StartMainForm(profile_, ui_);
    form_->Load("\"" + QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel\"");
    form_->toolbarAction("Run")->trigger();
    QVERIFY(ui_.messages.empty());
  }
  void cleanupTestCase() {
    form_->UnloadResultWindows();
    form_.reset();
  }

  void doubleClickOpensTheCase() {
    form_->toolbarAction("Report")->trigger();
    auto* summary = Visible<qel::gui::HTMLResultsForm>();
    QVERIFY(summary != nullptr);
    const auto rows = qel::reports::CaseListRows(form_->state(), form_->project());
    QVERIFY(rows.size() >= 2);
    bool seen = false;
    bool fits = false;
    QString shown;
    QTimer::singleShot(0, this, [&] {
      auto* wizard = qobject_cast<qel::gui::frmCaseWizard*>(QApplication::activeModalWidget());
      if (wizard == nullptr) return;
      seen = true;
      QListWidget* list = wizard->caseList();
      shown = list->item(1)->text();
      // Wide enough for its rows, none cut off at the right, unless the screen is
      // narrower: then as wide as the screen allows.
      const int screenWidth = wizard->screen()->availableGeometry().width();
      fits = list->viewport()->width() >= list->sizeHintForColumn(0) ||
             wizard->frameGeometry().width() >= screenWidth - 32;
      const QRect second = list->visualItemRect(list->item(1));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
      if (wizard->isVisible()) wizard->reject();
    });
    summary->menuAction("Technical &detailed report")->trigger();
    QVERIFY(seen);
    QVERIFY(fits);
    QCOMPARE(shown, QString::fromStdString(rows[1].text));
    QVERIFY(shown.contains("EUR/m2"));
    auto* detailed = Visible<qel::gui::ResultsFormDetailes>();
    QVERIFY2(detailed != nullptr, "the double-click opened no detailed report");
    QVERIFY(ui_.messages.empty());
    // The second case's, analysed again: its number is in the detailed slot.
    QCOMPARE(form_->project().results.Entry(qel::floor::kDetailedSlot).CaseNumberOf(),
             rows[1].caseNumber);
  }
};

QTEST_MAIN(CaseWizardTest)
#include "CaseWizardTest.moc"
