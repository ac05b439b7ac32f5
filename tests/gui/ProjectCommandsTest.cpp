// The File menu: opening an example, Save asking for a name once per task, Save as,
// and the closing question that saves.

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "MainFormFixture.h"
#include "gui/app/MainForm.h"
#include "gui/layout/LayoutController.h"
#include "gui/project/ProjectCommands.h"

using qel::gui::MainForm;
using qel::platform::Answer;

class ProjectCommandsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;
  int saveDialogs_ = 0;

  QString ExamplePath(const char* name) const { return QString(QEL_EXAMPLES_DIR) + "/" + name; }

 private slots:
  void init() {
    saveDialogs_ = 0;
    form_ = qel::test::StartMainForm(temp_, ui_);
    auto* files = form_->projectCommands();
    files->chooseOpenFile = [this](const QString&, const QString& filter) {
      return filter.contains("(*.qel)") ? ExamplePath("office-4x3.qel") : QString();
    };
    files->chooseSaveFile = [this](const QString&) {
      ++saveDialogs_;
      return temp_.filePath("saved.qel");
    };
  }

  void cleanup() { form_.reset(); }

  void openShowsTheProjectTask() {
    form_->menuAction("Open ...")->trigger();
    QVERIFY(ui_.messages.empty());
    QCOMPARE(form_->windowTitle(), QString("QEL - office-4x3"));
    QCOMPARE(int(form_->state().taskKind), 2);
    QCOMPARE(form_->project().layout.intersectionCount(), 20);
    QVERIFY(form_->toolbarAction("CWholeGrid")->isVisible());
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QVERIFY(form_->layoutController()->legendVisible());
  }

  void saveAsksForANameOnlyOnce() {
    form_->menuAction("Open ...")->trigger();
    form_->menuAction("Save")->trigger();
    form_->menuAction("Save")->trigger();
    QCOMPARE(saveDialogs_, 1);
    QCOMPARE(form_->windowTitle(), QString("QEL - saved"));
    QFile saved(temp_.filePath("saved.qel"));
    QFile example(ExamplePath("office-4x3.qel"));
    QVERIFY(saved.open(QIODevice::ReadOnly) && example.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().left(40), example.readAll().left(40));
    form_->menuAction("Save as ...")->trigger();
    QCOMPARE(saveDialogs_, 2);
  }

  void closingWithALayoutOffersToSave() {
    form_->menuAction("Open ...")->trigger();
    ui_.QueueAnswer(Answer::Yes);
    ui_.QueueAnswer(Answer::Yes);
    QVERIFY(form_->close());
    QCOMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(ui_.messages[1].text, std::string("Save input data to file?"));
    QCOMPARE(saveDialogs_, 1);
    QVERIFY(QFile::exists(temp_.filePath("saved.qel")));
  }

  // A refused file (here of the right version, damaged) never becomes the save target
  // and leaves the open project as it was.
  void aRefusedFileLeavesTheProjectAndTheSaveTarget() {
    form_->menuAction("Open ...")->trigger();
    form_->menuAction("Save")->trigger();
    QCOMPARE(form_->windowTitle(), QString("QEL - saved"));
    const QString damaged = temp_.filePath("damaged.qel");
    const QByteArray damagedBytes = "1,8\r\n2\r\n\"#1\"\r\n\"five\"\r\n";
    {
      QFile file(damaged);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(damagedBytes);
    }
    form_->projectCommands()->chooseOpenFile = [damaged](const QString&, const QString&) {
      return damaged;
    };
    form_->menuAction("Open ...")->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(form_->windowTitle(), QString("QEL - saved"));
    QCOMPARE(form_->project().layout.intersectionCount(), 20);
    QCOMPARE(int(form_->state().taskKind), 2);

    form_->menuAction("Save")->trigger();
    QCOMPARE(saveDialogs_, 1);
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damagedBytes);
    QFile saved(temp_.filePath("saved.qel"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\"#3\""));
  }

  void aFailedOpenLeavesTheCaption() {
    form_->projectCommands()->OpenFile(temp_.filePath("none.qel"),
                                       qel::project::FileVersion::Current);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].title, std::string("Error! MainForm.OpenQELFile"));
    QCOMPARE(form_->windowTitle(), QString("QEL"));
  }
};

QTEST_MAIN(ProjectCommandsTest)
#include "ProjectCommandsTest.moc"
