// SPDX-License-Identifier: GPL-3.0-or-later
// "Export IFC ..." of the detailed report window and "Save as spreadsheet ..." of the
// summary window after a run of the example office: the files left on disk when the user
// names a file, replaces one, cancels, or names one that cannot be written.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <filesystem>
#include <string>

#include "gui/QtUi.h"
#include "gui/app/MainForm.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/HTMLResultsForm.h"
#include "gui/reports/ReportExports.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "gui/reports/frmCaseWizard.h"

using qel::gui::HTMLResultsForm;
using qel::gui::MainForm;
using qel::gui::ResultsFormDetailes;
namespace fs = std::filesystem;

class ReportExportsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  QTemporaryDir out_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;
  QStringList asked_;  // the titles of the save dialogs asked

  template <typename Window>
  Window* Open() {
    Window* found = nullptr;
    for (Window* w : form_->findChildren<Window*>())
      if (w->isVisible()) found = w;
    return found;
  }

  HTMLResultsForm* PressReport() {
    form_->toolbarAction("Report")->trigger();
    return Open<HTMLResultsForm>();
  }

  ResultsFormDetailes* OpenDetailed(HTMLResultsForm* summary, int row) {
    QTimer::singleShot(0, this, [row] {
      auto* wizard = qobject_cast<qel::gui::frmCaseWizard*>(QApplication::activeModalWidget());
      if (wizard == nullptr) return;
      wizard->caseList()->setCurrentRow(row);
      wizard->button("cmdNext")->click();
      if (wizard->isVisible()) wizard->reject();
    });
    summary->menuAction("Technical &detailed report")->trigger();
    return Open<ResultsFormDetailes>();
  }

  /// The save dialog answers `name` (empty: Cancel).
  void Answer(const QString& name) {
    qel::gui::SetExportFileChooser([this, name](const QString& title, const QString&) {
      asked_ << title;
      return name;
    });
  }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  /// The files of the output folder.
  QStringList Files() const { return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden); }

 private slots:
  void initTestCase() {
    const fs::path install = fs::path(QEL_BUILD_DATA_DIR);
    form_ = std::make_unique<MainForm>(qel::app::AppPaths::ForInstallFolder(install),
                                       fs::path(profile_.path().toStdString()));
    form_->SetUi(ui_);
    form_->Load("\"" + QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel\"");
    form_->toolbarAction("Run")->trigger();
    QVERIFY(ui_.messages.empty());
  }

  void cleanupTestCase() {
    qel::gui::SetExportFileChooser({});
    form_.reset();
  }

  void init() {
    ui_ = {};
    asked_.clear();
    for (const QString& name : Files()) QFile::remove(out_.filePath(name));
  }

  void exportIfcWritesTheCaseOfTheWindow() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    ResultsFormDetailes* detailed = OpenDetailed(summary, 1);  // the second case
    QVERIFY(detailed != nullptr);
    QAction* action = detailed->menuAction("Export &IFC ...");
    QVERIFY(action != nullptr);

    // Cancel: nothing is written.
    Answer({});
    action->trigger();
    QCOMPARE(asked_, QStringList{"Export IFC"});
    QVERIFY(Files().isEmpty());
    QVERIFY(ui_.messages.empty());

    // A name: the model of this window's case; a second export replaces it whole.
    const QString path = out_.filePath("case.ifc");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(200000, 'x'));
    old.close();
    Answer(path);
    action->trigger();
    QVERIFY(ui_.messages.empty());
    const QByteArray model = Read(path);
    QVERIFY(model.startsWith("ISO-10303-21;\nHEADER;\n"));
    QVERIFY(model.endsWith("END-ISO-10303-21;\n"));
    QVERIFY(!model.contains('x' + QByteArray(100, 'x')));
    QVERIFY(model.contains("FILE_SCHEMA(('IFC4'));"));
    QVERIFY(model.contains(".ESTIMATE."));
    QVERIFY(model.contains("=IFCBEAM("));
    QCOMPARE(Files(), QStringList{"case.ifc"});

    // The case of the window: the schedule is the estimate of rank 2, the very file
    // qel-cli ifc writes for that rank.
    QVERIFY(model.contains(",$,$,'2',.ESTIMATE.,"));
    QTemporaryDir cliOut;
    const QString cliFile = cliOut.filePath("case.ifc");
    QProcess cli;
    cli.start(QString(QEL_BUILD_DATA_DIR) + "/qel-cli",
              {"ifc", QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel", "--case", "2", cliFile});
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(Read(cliFile) == model);

    // A folder that does not exist: the error names the file, nothing is left.
    const QString missing = out_.filePath("no-such-folder/case.ifc");
    Answer(missing);
    action->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(ui_.messages[0].text)
                .startsWith("The file cannot be written:\n" + missing));
    QCOMPARE(Files(), QStringList{"case.ifc"});
    detailed->close();
    summary->close();
  }

  void saveAsSpreadsheetWritesTheRun() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    QAction* action = summary->menuAction("Save as spreadsheet ...");
    QVERIFY(action != nullptr);

    Answer({});
    action->trigger();
    QCOMPARE(asked_, QStringList{"Save as spreadsheet"});
    QVERIFY(Files().isEmpty());

    const QString path = out_.filePath("run.xlsx");
    Answer(path);
    action->trigger();
    QVERIFY(ui_.messages.empty());
    const QByteArray book = Read(path);
    QVERIFY(book.startsWith("PK\x03\x04"));
    QVERIFY(book.contains("xl/worksheets/sheet1.xml"));
    QCOMPARE(Files(), QStringList{"run.xlsx"});
    // The library's scratch folder is made in the user's temporary folder and removed.
    const QDir scratch(QString::fromStdString(form_->paths().userTemp.string()));
    QVERIFY(scratch.exists());
    QCOMPARE(scratch.entryList({"qel-xlsx-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    // The same run gives the same bytes.
    action->trigger();
    QCOMPARE(Read(path), book);

    // A locale whose decimal separator is a comma (the window's numbers follow the
    // user's locale) writes the same bytes.
    QTemporaryDir locales;
    QProcess make;
    make.start("localedef", {"-i", "fr_FR", "-f", "UTF-8", locales.filePath("fr_FR.UTF-8")});
    if (make.waitForFinished(60000) && make.exitCode() == 0) {
      qputenv("LOCPATH", locales.path().toLocal8Bit());
      QVERIFY(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr);
      QCOMPARE(std::localeconv()->decimal_point, std::string(","));
      action->trigger();
      std::setlocale(LC_NUMERIC, "C");
      qunsetenv("LOCPATH");
      QVERIFY(Read(path) == book);
    } else {
      qWarning("no French locale could be made (localedef of the locales package)");
    }

    const QString missing = out_.filePath("no-such-folder/run.xlsx");
    Answer(missing);
    action->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(ui_.messages[0].text).startsWith("The file cannot be written:"));
    QCOMPARE(Files(), QStringList{"run.xlsx"});
    summary->close();
  }
};

QTEST_MAIN(ReportExportsTest)
#include "ReportExportsTest.moc"
