// The report windows after a run of the example office: Report with the summary window,
// copy and save as, the detailed report wizard and the detailed window.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>

#include "app/NewProject.h"
#include "floor/RunFloorDesign.h"
#include "gui/app/MainForm.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/HTMLResultsForm.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "gui/reports/frmCaseWizard.h"

using qel::gui::HTMLResultsForm;
using qel::gui::MainForm;
using qel::gui::ReportWindow;
using qel::gui::ResultsFormDetailes;
namespace fs = std::filesystem;

class ReportWindowsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir profile_;
  QTemporaryDir install_;  // the pages are written into its "res"
  QTemporaryDir out_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;

  fs::path Res(const char* name) const {
    return fs::path(install_.path().toStdString()) / "res" / name;
  }

  /// An install folder whose tables are those of the repository.
  void MakeInstallFolder() {
    const fs::path data(QEL_DATA_DIR);
    const fs::path root(install_.path().toStdString());
    for (const char* folder : {"db", "db-new", "catalogue"})
      fs::create_directory_symlink(data / folder, root / folder);
    fs::create_directory(root / "res");
    for (const auto& entry : fs::directory_iterator(data / "res"))
      fs::copy_file(entry.path(), root / "res" / entry.path().filename());
  }

  void RunExample(const char* file, int taskKind) {
    qel::app::ChooseTask(form_->state(), taskKind);
    form_->ShowHideToolBar(taskKind);
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/" + file,
                                               qel::project::FileVersion::Current));
    form_->toolbarAction("Run")->trigger();
    QVERIFY(ui_.messages.empty());
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
  }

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

  /// Opens the wizard from the summary window; `act` runs while it is shown.
  void WithWizard(HTMLResultsForm* summary,
                  const std::function<void(qel::gui::frmCaseWizard*)>& act) {
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
      auto* wizard = qobject_cast<qel::gui::frmCaseWizard*>(QApplication::activeModalWidget());
      if (wizard == nullptr) return;
      seen = true;
      act(wizard);
      if (wizard->isVisible()) wizard->reject();
    });
    summary->menuAction("Technical &detailed report")->trigger();
    QVERIFY(seen);
  }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    MakeInstallFolder();
    form_ = std::make_unique<MainForm>(
        qel::app::AppPaths::ForInstallFolder(install_.path().toStdString()),
        fs::path(profile_.path().toStdString()));
    form_->SetUi(ui_);
    form_->PrepareWindow();
    form_->InitialiseApp();
    form_->show();
    RunExample("office-4x3.qel", 2);
  }

  void cleanupTestCase() { form_.reset(); }

  void init() { ui_ = {}; }

  void cleanup() { form_->UnloadResultWindows(); }

  void reportShowsTheSummaryWithThePlan() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    QCOMPARE(summary->windowTitle(), QString("QEL - Prices Results"));
    QVERIFY(summary->browser()->toPlainText().contains("PRICES RESULTS"));
    QVERIFY(ui_.messages.empty());

    QVERIFY(fs::exists(Res("result.html")));
    const QImage plan(QString::fromStdString(Res("scheme.bmp").string()));
    QVERIFY(!plan.isNull());
    // The plan is drawn, not an empty picture: some pixel is not white.
    bool drawn = false;
    for (int y = 0; y < plan.height() && !drawn; y += 2)
      for (int x = 0; x < plan.width() && !drawn; ++x)
        drawn = plan.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(drawn);
    // The view finds the picture the page names.
    const QString src = QString::fromStdString(Res("scheme.bmp").string());
    QVERIFY(summary->pageHtml().contains(src));
    QVERIFY(!summary->browser()->loadResource(QTextDocument::ImageResource, QUrl(src)).isNull());

    // The next toolbar command closes the window (a tool toggle changes nothing else).
    QPointer<HTMLResultsForm> guard(summary);
    form_->toolbarAction("CAddFence")->trigger();
    QVERIFY(guard.isNull() || !guard->isVisible());
    form_->toolbarAction("CAddFence")->trigger();
  }

  void copyPutsHtmlAndTextOnTheClipboard() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    QGuiApplication::clipboard()->setText("earlier");
    summary->menuAction("Copy to clipboard")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasHtml() && data->hasText());
    QVERIFY(data->html().contains("<h1>") || data->html().contains("<H1>"));
    QVERIFY(data->html().contains("PRICES RESULTS"));
    QVERIFY(data->text().contains("PRICES RESULTS"));
    QVERIFY(!data->text().contains("<td", Qt::CaseInsensitive));
  }

  void saveAsWritesTheFormatOfTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");  // what the written file begins with; empty: none
    QTest::addColumn<QString>("message");
    QTest::newRow("htm upper case") << "copy.HTM" << QByteArray("<") << "";
    QTest::newRow("html") << "copy.html" << QByteArray("<") << "";
    QTest::newRow("odt") << "copy.odt" << QByteArray("PK") << "";
    QTest::newRow("doc without word processor")
        << "copy.doc" << QByteArray()
        << "Report in selected format is not available! Microsoft Word is required.";
    QTest::newRow("other extension") << "copy.txt" << QByteArray() << "";
  }

  void saveAsWritesTheFormatOfTheName() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QFETCH(QString, message);
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    form_->state().wordAvailable = false;
    const QString path =
        out_.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + "-" + name);
    summary->SetFileChooser([path] { return path; });
    summary->menuAction("Sav&e as ...")->trigger();

    const QByteArray written = Read(path);
    if (start.isEmpty()) {
      QVERIFY(!QFile::exists(path));
    } else {
      QVERIFY(written.startsWith(start));
    }
    if (start == "<") {
      QVERIFY(written.contains("PRICES RESULTS"));
      QVERIFY(!written.contains("scheme.bmp"));  // the plan belongs to the installed page only
    }
    if (message.isEmpty()) {
      QVERIFY(ui_.messages.empty());
    } else {
      QCOMPARE(ui_.messages.size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(ui_.messages[0].text), message);
      QCOMPARE(ui_.messages[0].title, std::string("QEL"));
    }
  }

  void wizardNeedsACaseThenOpensTheDetailedReport() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    const int solved = qel::floor::SolvedCaseCount(form_->project().results);
    fs::remove(Res("dresult.html"));
    fs::remove(Res("sch4prt.bmp"));

    int rows = 0;
    bool backEnabled = true, stayed = false;
    WithWizard(summary, [&](qel::gui::frmCaseWizard* wizard) {
      rows = wizard->caseList()->count();
      backEnabled = wizard->button("cmdBack")->isEnabled();
      wizard->button("cmdNext")->click();
      stayed = wizard->isVisible();
      wizard->caseList()->setCurrentRow(0);
      wizard->button("cmdNext")->click();
    });
    QCOMPARE(rows, solved);
    QVERIFY(!backEnabled);
    QVERIFY(stayed);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    QCOMPARE(ui_.messages[0].text, std::string("Select one of the cases!"));
    QCOMPARE(ui_.messages[0].title, std::string("QEL"));

    auto* detailed = Open<ResultsFormDetailes>();
    QVERIFY(detailed != nullptr);
    QCOMPARE(detailed->windowTitle(), QString("QEL - Results: Technical Detailed Report"));
    QVERIFY(detailed->browser()->toPlainText().contains("TECHNICAL DETAILED REPORT"));
    QVERIFY(fs::exists(Res("dresult.html")));
    QVERIFY(!QImage(QString::fromStdString(Res("sch4prt.bmp").string())).isNull());
    QVERIFY(form_->project().results.Entry(qel::floor::kDetailedSlot).floorTotalCost.raw() > 0);
    QVERIFY(!form_->busy());

    // Saved as HTML: the page again, without the plan picture of the installed page.
    const QString copy = out_.filePath("detail.htm");
    detailed->SetFileChooser([copy] { return copy; });
    detailed->menuAction("Sav&e as ...")->trigger();
    const QByteArray written = Read(copy);
    QVERIFY(written.contains("TECHNICAL DETAILED REPORT"));
    QVERIFY(!written.contains("sch4prt.bmp"));

    detailed->menuAction("&Beam Export")->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t(2));
    QCOMPARE(ui_.messages[1].text,
             std::string("\"Beam Export\" is not available yet in this version of QEL."));
  }

  void wordDocumentsComeFromTheConverter_data() {
    QTest::addColumn<int>("exitCode");
    QTest::newRow("converted") << 0;
    QTest::newRow("converter fails") << 1;
  }

  void wordDocumentsComeFromTheConverter() {
    QFETCH(int, exitCode);
    // A stand-in converter on PATH: it records its arguments and writes OUTDIR/<name>.doc
    // from the start of the document it was given.
    QTemporaryDir bin;
    const QString args = bin.filePath("args.txt");
    QFile script(bin.filePath("soffice"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        QString(
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > '%1'\n"
            "prev=; for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; "
            "prev=$a; last=$a; done\n"
            "[ %2 = 0 ] || exit %2\n"
            "mkdir -p \"$out\"; head -c 2 \"$last\" > \"$out/$(basename \"$last\" .odt).doc\"\n")
            .arg(args)
            .arg(exitCode)
            .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    struct PathFirst {  // the stand-in comes first on PATH until the test ends
      QByteArray saved = qgetenv("PATH");
      explicit PathFirst(const QString& dir) { qputenv("PATH", dir.toUtf8() + ":" + saved); }
      ~PathFirst() { qputenv("PATH", saved); }
    } pathFirst(bin.path());
    HTMLResultsForm* summary = PressReport();  // finds the converter as it opens
    QVERIFY(summary != nullptr);
    QVERIFY(form_->state().wordAvailable);
    const QString target = out_.filePath(QString("report-%1.doc").arg(exitCode));
    summary->SetFileChooser([target] { return target; });
    summary->menuAction("Sav&e as ...")->trigger();

    const QStringList given = QString::fromUtf8(Read(args)).split('\n', Qt::SkipEmptyParts);
    QVERIFY(given.contains("--headless"));
    QCOMPARE(given.mid(given.indexOf("--convert-to"), 2), QStringList({"--convert-to", "doc"}));
    QVERIFY(given.last().endsWith("/report-" + QString::number(exitCode) + ".odt"));
    if (exitCode == 0) {
      QCOMPARE(Read(target), QByteArray("PK"));  // the OpenDocument text, converted
      QVERIFY(ui_.messages.empty());
    } else {
      QVERIFY(!QFile::exists(target));
      QCOMPARE(ui_.messages.size(), std::size_t(1));
      QCOMPARE(ui_.messages[0].text,
               std::string("Report saving in selected format is not available! Microsoft Word is "
                           "required."));
      QCOMPARE(ui_.messages[0].title, std::string("Error!"));
    }
  }

  void pagesAreReadInTheirCodePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("<p>51.54 \xE2\x82\xAC</p>")
                           << QString("<p>51.54 \u20AC</p>");
    QTest::newRow("western without charset")
        << QByteArray("<p>51.54 \x80</p>") << QString("<p>51.54 \u20AC</p>");
    QTest::newRow("central european")
        << QByteArray(
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\" />"
               "<p>\xB9\x9C</p>")
        << QString(
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\" />"
               "<p>\u0105\u015B</p>");
  }

  void pagesAreReadInTheirCodePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(qel::gui::DecodeReportPage(bytes), text);
  }

  void caseCodeAndSchemeOfARow() {
    using qel::gui::CaseCodeOfRow;
    const std::string marker = "Case code: ";
    QCOMPARE(CaseCodeOfRow("No 1 (Case code: -2-ICP3-X)  - Beam type: I", marker),
             std::string("-2-ICP3-X"));
    QCOMPARE(CaseCodeOfRow("No 1 (Case code: -2-ICP3-X)", "Code du cas: "), std::string());
  }

  /// Last: it replaces the office with the single module.
  void singleModuleCaseIsAnalysedWithItsScheme() {
    form_->UnloadResultWindows();
    RunExample("single-module.qel", 1);
    const std::vector<qel::reports::CaseListRow> rows =
        qel::reports::CaseListRows(form_->state(), form_->project());
    // Two rows of different schemes: at least one is not the automatic scheme.
    std::vector<std::size_t> chosen{0};
    for (std::size_t k = 1; k < rows.size() && chosen.size() < 2; ++k) {
      if (qel::gui::CaseCodeOfRow(rows[k].text, "Case code: ").substr(0, 3) !=
          qel::gui::CaseCodeOfRow(rows[0].text, "Case code: ").substr(0, 3))
        chosen.push_back(k);
    }
    QCOMPARE(chosen.size(), std::size_t(2));
    for (std::size_t k : chosen) {
      HTMLResultsForm* summary = PressReport();
      QVERIFY(summary != nullptr);
      WithWizard(summary, [k](qel::gui::frmCaseWizard* wizard) {
        wizard->caseList()->setCurrentRow(static_cast<int>(k));
        wizard->button("cmdNext")->click();
      });
      QVERIFY(Open<ResultsFormDetailes>() != nullptr);
      const std::string field = qel::gui::CaseCodeOfRow(rows[k].text, "Case code: ").substr(0, 3);
      QCOMPARE(form_->project().results.Entry(qel::floor::kDetailedSlot).schemesUsed, field);
      // The detailed window gives the plan its automatic scheme back.
      QCOMPARE(form_->project().layout.at(1).schemeX, std::string("0000"));
      form_->UnloadResultWindows();
    }
    QVERIFY(ui_.messages.empty());
  }
};

QTEST_MAIN(ReportWindowsTest)
#include "ReportWindowsTest.moc"
