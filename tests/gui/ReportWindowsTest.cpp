// SPDX-License-Identifier: GPL-3.0-or-later
// The report windows after a run of the example office, started as the desktop starts the
// program with a project file: Report with the summary window, copy and save as, the
// detailed report wizard and the detailed windows, the message boxes they raise and where
// they open. The installation is read-only: every page goes into the user's folder.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>

#include "MainFormFixture.h"
#include "beamcalc/BeamFiles.h"
#include "gui/QtUi.h"
#include "gui/app/MainForm.h"
#include "gui/export/frmExportBeam.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/HTMLResultsForm.h"
#include "gui/reports/PrintedPage.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "gui/reports/frmCaseWizard.h"
#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"
#include "shell/NewProject.h"

using qel::gui::HTMLResultsForm;
using qel::gui::MainForm;
using qel::gui::ReportWindow;
using qel::gui::ResultsFormDetailes;
namespace fs = std::filesystem;

class ReportWindowsTest : public QObject {
  Q_OBJECT

 private:
  using Tree = std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>>;

  QTemporaryDir profile_;
  QTemporaryDir install_;  // read-only
  QTemporaryDir out_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;
  Tree installed_;  // the install folder before the program started

  /// A page or picture of the report windows: in the user's temporary folder.
  fs::path Shown(const char* name) const { return form_->paths().userTemp / name; }

  static QString Text(const fs::path& path) { return QString::fromStdString(path.string()); }

  /// Every file and folder of the install folder, the linked tables included, with its
  /// size and time of change.
  Tree InstallTree() const {
    Tree tree;
    const fs::path root(install_.path().toStdString());
    for (const auto& entry :
         fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink)) {
      const bool file = entry.is_regular_file();
      tree[fs::relative(entry.path(), root)] = {file ? entry.file_size() : 0,
                                                entry.last_write_time()};
    }
    return tree;
  }

  /// The names in the install folder that were added, removed or changed.
  QStringList InstallChanges() const {
    const Tree now = InstallTree();
    QStringList changed;
    for (const auto& [name, stamp] : now) {
      auto was = installed_.find(name);
      if (was == installed_.end() || was->second != stamp) changed << Text(name);
    }
    for (const auto& [name, stamp] : installed_)
      if (now.count(name) == 0) changed << Text(name);
    return changed;
  }

  /// An install folder whose tables are those of the repository, made read-only (which
  /// binds only users other than root; the comparison of its contents binds everyone).
  void MakeInstallFolder() {
    const fs::path data(QEL_DATA_DIR);
    const fs::path root(install_.path().toStdString());
    for (const char* folder : {"db", "db-new", "catalogue"})
      fs::create_directory_symlink(data / folder, root / folder);
    fs::create_directory(root / "res");
    for (const auto& entry : fs::directory_iterator(data / "res"))
      fs::copy_file(entry.path(), root / "res" / entry.path().filename());
    for (const fs::path& folder : {root / "res", root})
      fs::permissions(folder, fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write &
                                  ~fs::perms::others_write);
    installed_ = InstallTree();
  }

  void RunExample(const char* file, int taskKind) {
    qel::test::StartNewTask(*form_, taskKind);
    QVERIFY(form_->projectCommands()->OpenFile(QString(QEL_EXAMPLES_DIR) + "/" + file,
                                               qel::project::FileVersion::Current));
    RunAndWaitForReport();
  }

  void RunAndWaitForReport() {
    form_->toolbarAction("Run")->trigger();
    QVERIFY(ui_.messages.empty());
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
  }

  /// Chooses list row `row` in the wizard opened from `summary` and goes on to the
  /// detailed window, which it returns.
  ResultsFormDetailes* OpenDetailed(HTMLResultsForm* summary, int row) {
    WithWizard(summary, [row](qel::gui::frmCaseWizard* wizard) {
      wizard->caseList()->setCurrentRow(row);
      wizard->button("cmdNext")->click();
    });
    return Open<ResultsFormDetailes>();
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
  static QByteArray Read(const fs::path& path) { return Read(Text(path)); }

  /// The installed picture (its file name) that the src of an <img> shows, by its path
  /// or carried in a data URL (one of the build's pictures); empty for any other.
  static QString InstalledPicture(const QString& source) {
    const QDir res(QString(QEL_BUILD_DATA_DIR) + "/res");
    if (!source.startsWith("data:"))
      return QFileInfo(source).isFile() ? QFileInfo(source).fileName() : QString();
    const QByteArray bytes = QByteArray::fromBase64(source.section(',', 1).toLatin1());
    for (const QString& name : res.entryList(QDir::Files))
      if (Read(res.filePath(name)) == bytes) return name;
    return {};
  }

  /// The plan pictures a saved page carries: its pictures that are no installed picture,
  /// each read from its data URL (a null picture for one that is not one).
  static QList<QImage> CarriedPlans(const QByteArray& page) {
    static const QRegularExpression img("<img src=\"([^\"]+)\"");
    QList<QImage> plans;
    for (auto m = img.globalMatch(QString::fromLatin1(page)); m.hasNext();) {
      const QString source = m.next().captured(1);
      if (!InstalledPicture(source).isEmpty()) continue;
      QImage plan;
      if (source.startsWith("data:image/png;base64,"))
        plan.loadFromData(QByteArray::fromBase64(source.section(',', 1).toLatin1()), "PNG");
      plans << plan.convertToFormat(QImage::Format_RGB32);
    }
    return plans;
  }

  /// The lines of a detailed page but its date and its plan picture (shown from the
  /// user's folder or carried), each installed picture named by its file, shown from its
  /// path or carried.
  static QList<QByteArray> CaseLines(const QByteArray& page) {
    static const QRegularExpression img("<img src=\"([^\"]+)\"");
    QList<QByteArray> lines;
    for (QByteArray line : page.split('\n')) {
      if (line.startsWith("Date: ") || line.contains("sch4prt.bmp")) continue;
      const QRegularExpressionMatch m = img.match(QString::fromLatin1(line));
      if (m.hasMatch()) {
        const QString installed = InstalledPicture(m.captured(1));
        if (installed.isEmpty() && m.captured(1).startsWith("data:")) continue;  // the plan
        line = "<img " + installed.toLatin1();
      }
      lines << line;
    }
    return lines;
  }

  /// Closes the next message box as soon as it shows and records the name of the window
  /// it belongs to ("none" without one).
  void AnswerNextBox(QString& owner) {
    QTimer::singleShot(0, this, [&owner] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        owner = box->parentWidget() != nullptr ? box->parentWidget()->objectName() : "none";
        box->done(QMessageBox::Ok);
      }
    });
  }

  /// The user brings `window` to the front.
  static bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
  }

 private slots:
  void initTestCase() {
    MakeInstallFolder();
    form_ = std::make_unique<MainForm>(
        qel::app::AppPaths::ForInstallFolder(install_.path().toStdString()),
        fs::path(profile_.path().toStdString()));
    form_->SetUi(ui_);
    // Started with a project file: no start screen, no language picked from its list.
    form_->Load("\"" + QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel\"");
    QCOMPARE(form_->state().taskKind, 2);
    RunAndWaitForReport();
  }

  void cleanupTestCase() {
    form_.reset();
    const fs::path root(install_.path().toStdString());
    for (const fs::path& folder : {root, root / "res"})
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  }

  void init() { ui_ = {}; }

  /// Where the words of a PDF lie against its pages: the words drawn past a page's right
  /// or bottom edge, and the text of all words.
  static void PdfWords(const fs::path& pdf, QStringList& outside, QString& text) {
    QProcess extract;
    extract.start("pdftotext", {"-bbox", Text(pdf), "-"});
    QVERIFY(extract.waitForFinished(60000) && extract.exitCode() == 0);
    const QString boxes = QString::fromUtf8(extract.readAllStandardOutput());
    static const QRegularExpression pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression wordRe(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    double width = 0, height = 0;
    for (const QString& line : boxes.split('\n')) {
      if (const auto p = pageRe.match(line); p.hasMatch()) {
        width = p.captured(1).toDouble();
        height = p.captured(2).toDouble();
      } else if (const auto w = wordRe.match(line); w.hasMatch()) {
        text += w.captured(5) + ' ';
        if (w.captured(1).toDouble() < 0 || w.captured(3).toDouble() > width ||
            w.captured(4).toDouble() > height) {
          outside << w.captured(5);
        }
      }
    }
    QVERIFY(width > 0);
  }

  /// The size of a PDF's first page, in points.
  static QSizeF PdfPageSize(const fs::path& pdf) {
    QProcess info;
    info.start("pdfinfo", {Text(pdf)});
    if (!info.waitForFinished(60000) || info.exitCode() != 0) return {};
    static const QRegularExpression size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
  }

  /// The printed widths of a PDF's pictures and of its pages, in inches.
  static QList<double> PdfPictureWidths(const fs::path& pdf) {
    QProcess list;
    list.start("pdfimages", {"-list", Text(pdf)});
    if (!list.waitForFinished(60000) || list.exitCode() != 0) return {};
    QList<double> widths;
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split('\n')) {
      const QStringList f = line.simplified().split(' ');
      if (f.size() < 14 || f[2] != "image") continue;
      widths << f[3].toDouble() / f[12].toDouble();  // pixels over pixels per inch
    }
    return widths;
  }

  // Print and Print to PDF: every column of the summary's results table and the whole
  // plan of the detailed page reach the paper, even on a portrait page.
  // On a screen smaller than the windows (the offscreen screen is 800 x 600) the main
  // window and both report windows open within the available area, the detailed one
  // beside the summary rather than over it.
  void windowsOpenWithinTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.width() < 1000 || area.height() < 720);
    QVERIFY2(area.contains(form_->geometry()), "main window");
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    QVERIFY2(area.contains(summary->geometry()), "summary");
    ResultsFormDetailes* detailed = OpenDetailed(summary, 0);
    QVERIFY(detailed != nullptr);
    QVERIFY2(area.contains(detailed->geometry()), "detailed report");
    QVERIFY(detailed->pos() != summary->pos());
    form_->UnloadResultWindows();
  }

  void printedPagesHoldEveryColumnAndThePlan() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    const fs::path out(out_.path().toStdString());
    const fs::path summaryPdf = out / "summary.pdf";
    {
      QPdfWriter pdf(Text(summaryPdf));
      pdf.setPageSize(QPageSize(QPageSize::A4));
      pdf.setPageOrientation(QPageLayout::Portrait);
      summary->PrintOn(pdf);
    }
    QStringList outside;
    QString text;
    PdfWords(summaryPdf, outside, text);
    QCOMPARE(outside, QStringList());
    // The last columns, "preliminaries" and "total", with the figures of the first case.
    const qel::project::ProjectState& project = form_->project();
    const qel::reports::ReportBasis basis{project.buildingInput, false, project.results.floorArea};
    const qel::floor::CaseResult& first =
        project.results.Entry(qel::reports::SortedCases(basis, project.results).front());
    const auto figure = [&](const char* key) {
      return qel::reports::FormatDecimal(qel::reports::CasePricePerM2(basis, first, key).ToDouble(),
                                         2);
    };
    const std::string figures = figure("preliminaries") + " " + figure("total");
    for (const std::string& header : {std::string("preliminaries total"), figures}) {
      QVERIFY2(text.contains(QString::fromStdString(header)), header.c_str());
    }

    ResultsFormDetailes* detailed = OpenDetailed(summary, 0);
    QVERIFY(detailed != nullptr);
    const fs::path detailedPdf = out / "detailed.pdf";
    {
      QPdfWriter pdf(Text(detailedPdf));
      pdf.setPageSize(QPageSize(QPageSize::A4));
      pdf.setPageOrientation(QPageLayout::Portrait);
      detailed->PrintOn(pdf);
    }
    outside.clear();
    text.clear();
    PdfWords(detailedPdf, outside, text);
    QCOMPARE(outside, QStringList());
    const QList<double> pictures = PdfPictureWidths(detailedPdf);
    QVERIFY(!pictures.isEmpty());
    const double paper = QPageSize(QPageSize::A4).size(QPageSize::Inch).width();
    for (double width : pictures) QVERIFY2(width <= paper, qPrintable(QString::number(width)));
    QVERIFY(ui_.messages.empty());
  }

  // The real save dialog: it opens in the project's folder, and a name typed without an
  // extension under the OpenDocument filter gives an OpenDocument file of that name.
  void saveAsWritesTheFormatOfTheChosenFilter() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    summary->SetFileChooser({});
    const fs::path out(out_.path().toStdString());
    QString startedIn;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      seen = true;
      startedIn = dialog->directory().absolutePath();
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      const int odt = types != nullptr ? types->findText("OpenDocument text (*.odt)") : -1;
      while (odt >= 0 && types->currentIndex() < odt) QTest::keyClick(types, Qt::Key_Down);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      name->setText(Text(out / "summary"));
      QTest::keyClick(name, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    summary->menuAction("Sav&e as ...")->trigger();
    QVERIFY(seen);
    QCOMPARE(startedIn, QDir(QEL_EXAMPLES_DIR).absolutePath());
    QVERIFY(!fs::exists(out / "summary.html"));
    QVERIFY(!fs::exists(out / "summary"));
    QVERIFY(Read(out / "summary.odt").startsWith("PK"));
    QVERIFY(Read(out / "summary.odt").contains("application/vnd.oasis.opendocument.text"));
    QVERIFY(ui_.messages.empty());
  }

  // Save as PDF: the page as printed, every column on the paper, the total of each case.
  void saveAsPdfWritesThePrintedPage() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    const fs::path out(out_.path().toStdString());
    const fs::path pdf = out / "summary.pdf";
    summary->SetFileChooser([&] { return Text(pdf); });
    summary->menuAction("Sav&e as ...")->trigger();
    QVERIFY(Read(pdf).startsWith("%PDF"));
    QStringList outside;
    QString text;
    PdfWords(pdf, outside, text);
    QCOMPARE(outside, QStringList());
    const qel::project::ProjectState& project = form_->project();
    const qel::reports::ReportBasis basis{project.buildingInput, false, project.results.floorArea};
    for (const int n : qel::reports::SortedCases(basis, project.results)) {
      const std::string total = qel::reports::FormatDecimal(
          qel::reports::CasePricePerM2(basis, project.results.Entry(n), "total").ToDouble(), 2);
      QVERIFY2(text.contains(QString::fromStdString(total)), total.c_str());
    }
    QVERIFY(ui_.messages.empty());
  }

  // The sheet of a PDF turns only when the columns need it: portrait while the page fits
  // across it, landscape for a table too wide for portrait, and landscape scaled down for
  // one wider still; every column is on the sheet in each.
  void pdfSheetTurnsOnlyWhenTheColumnsNeedIt_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("fits");  // the orientation the table fits unscaled in
    QTest::newRow("narrow") << 4 << "portrait";
    QTest::newRow("wider than portrait") << 14 << "landscape";
    QTest::newRow("wider than landscape") << 40 << "none";
  }

  void pdfSheetTurnsOnlyWhenTheColumnsNeedIt() {
    QFETCH(int, columns);
    QFETCH(QString, fits);
    QString html = "<html><body><p>Results</p><table border=1><tr>";
    for (int i = 1; i <= columns; ++i) html += QString("<td>column%1</td>").arg(i);
    html += "</tr></table></body></html>";
    QTextDocument page;
    page.setHtml(html);
    const fs::path pdf =
        fs::path(out_.path().toStdString()) / ("sheet-" + std::to_string(columns) + ".pdf");
    {
      QPdfWriter writer(Text(pdf));
      writer.setResolution(qel::gui::kPdfResolution);
      for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        writer.setPageLayout(qel::gui::ReportPdfLayout(orientation));
        const bool fitsHere = qel::gui::FitOnSheet(page, writer).Fits();
        // The rows mean what they say: the table fits landscape only from "landscape" on.
        QCOMPARE(fitsHere,
                 orientation == QPageLayout::Portrait ? fits == "portrait" : fits != "none");
      }
      const QPageLayout::Orientation chosen = qel::gui::ChooseFittingOrientation(page, writer);
      QCOMPARE(chosen, fits == "portrait" ? QPageLayout::Portrait : QPageLayout::Landscape);
      QVERIFY(qel::gui::PrintReportPage(page, writer));
    }
    const QSizeF size = PdfPageSize(pdf);
    QCOMPARE(size.width() < size.height(), fits == "portrait");
    QStringList outside;
    QString text;
    PdfWords(pdf, outside, text);
    QCOMPARE(outside, QStringList());
    for (int i = 1; i <= columns; ++i) QVERIFY(text.contains(QString("column%1 ").arg(i)));
  }

  void cleanup() {
    form_->UnloadResultWindows();
    const QStringList changed = InstallChanges();
    installed_ = InstallTree();  // each test answers for its own changes
    QCOMPARE(changed, QStringList());
  }

  void reportShowsTheSummaryWithThePlan() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    QCOMPARE(summary->windowTitle(), QString("QEL - Prices Results"));
    QVERIFY(summary->browser()->toPlainText().contains("PRICES RESULTS"));
    QVERIFY(ui_.messages.empty());

    const QByteArray page = Read(Shown("result.html"));
    QVERIFY(page.contains("PRICES RESULTS"));
    // The code page of the page is named, as after a language picked on the start screen.
    QVERIFY(page.contains(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\" />\r\n"));
    const QImage plan(Text(Shown("scheme.bmp")));
    QVERIFY(!plan.isNull());
    // The plan is drawn, not an empty picture: some pixel is not white.
    bool drawn = false;
    for (int y = 0; y < plan.height() && !drawn; y += 2)
      for (int x = 0; x < plan.width() && !drawn; ++x)
        drawn = plan.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(drawn);
    // The view finds the picture the page names.
    const QString src = Text(Shown("scheme.bmp"));
    QVERIFY(summary->pageHtml().contains(src));
    QVERIFY(!summary->browser()->loadResource(QTextDocument::ImageResource, QUrl(src)).isNull());
    // The charts under the results are pictures the view draws from the page itself.
    const QRegularExpression chart(
        "<img class=chart src=\"(data:image/svg\\+xml;base64,[^\"]+)\" width=(\\d+)");
    int charts = 0;
    for (auto it = chart.globalMatch(summary->pageHtml()); it.hasNext(); ++charts) {
      const QRegularExpressionMatch match = it.next();
      const QVariant data = summary->browser()->document()->resource(QTextDocument::ImageResource,
                                                                     QUrl(match.captured(1)));
      QImage picture = data.value<QImage>();
      if (picture.isNull()) picture.loadFromData(data.toByteArray());
      QVERIFY(!picture.isNull());
      QCOMPARE(picture.width(), match.captured(2).toInt());
    }
    // The price items and price against carbon, then one tornado chart for each of the
    // three best steel cases and the two concrete alternatives the run re-priced.
    QCOMPARE(charts, 7);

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
      // The copy carries the plan the window shows, not a name in the user's folder.
      QVERIFY(!written.contains("scheme.bmp"));
      const QImage shown = QImage(Text(Shown("scheme.bmp"))).convertToFormat(QImage::Format_RGB32);
      QCOMPARE(CarriedPlans(written), QList<QImage>({shown}));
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
    fs::remove(Shown("dresult.html"));
    fs::remove(Shown("sch4prt.bmp"));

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
    QVERIFY(Read(Shown("dresult.html")).contains("TECHNICAL DETAILED REPORT"));
    const QString plan = Text(Shown("sch4prt.bmp"));
    QVERIFY(!QImage(plan).isNull());
    QVERIFY(detailed->pageHtml().contains(plan));
    QVERIFY(form_->project().results.Entry(qel::floor::kDetailedSlot).floorTotalCost.raw() > 0);
    QVERIFY(!form_->busy());

    // Saved as HTML: the page again, carrying the plan of the case the window shows.
    const QString copy = out_.filePath("detail.htm");
    detailed->SetFileChooser([copy] { return copy; });
    detailed->menuAction("Sav&e as ...")->trigger();
    const QByteArray written = Read(copy);
    QVERIFY(written.contains("TECHNICAL DETAILED REPORT"));
    QVERIFY(!written.contains("sch4prt.bmp"));
    QCOMPARE(CarriedPlans(written),
             QList<QImage>({QImage(plan).convertToFormat(QImage::Format_RGB32)}));
    // The copy carries the installed pictures of the page, so they show wherever it is
    // opened, sent to another machine too.
    static const QRegularExpression img("<img src=\"([^\"]+)\"");
    int pictures = 0;
    for (auto m = img.globalMatch(QString::fromLatin1(written)); m.hasNext(); ++pictures) {
      const QString source = m.next().captured(1);
      QVERIFY2(source.startsWith("data:image/png;base64,"), qPrintable(source.left(80)));
    }
    pictures -= 1;  // the plan
    QVERIFY(pictures >= 3);
    // The OpenDocument copy carries the pictures of the window, the plan of the case too.
    const QString document = out_.filePath("detail.odt");
    detailed->SetFileChooser([document] { return document; });
    detailed->menuAction("Sav&e as ...")->trigger();
    static const QRegularExpression stored("Pictures/[A-Za-z]*[0-9]+");
    QSet<QString> stores;
    for (auto m = stored.globalMatch(QString::fromLatin1(Read(document))); m.hasNext();)
      stores << m.next().captured();
    QCOMPARE(stores.size(), pictures + 1);

    // Beam Export offers the beams of the case; the first one is written as a .krt file.
    const std::vector<qel::floor::BeamResult>& beams = form_->project().results.beams.beamResults;
    const auto offered = std::find_if(beams.begin(), beams.end(),
                                      [](const auto& b) { return b.totalCost.ToDouble() > 0; });
    QVERIFY(offered != beams.end());
    const QString key = QString("%1-beam_%2")
                            .arg(offered->beamKind)
                            .arg(static_cast<int>(offered - beams.begin()) + 1);
    const fs::path beamFile = fs::path(out_.path().toStdString()) / "beam.krt";
    bool exported = false;
    detailed->SetExportDialogHook([&](QDialog& shown) {
      auto& dialog = static_cast<qel::gui::frmExportBeam&>(shown);
      QVERIFY(!dialog.exportButton()->isEnabled());
      QVERIFY(dialog.SelectKey(key));
      QCOMPARE(dialog.tree()->currentItem()->text(0), QString::fromStdString(offered->label));
      QVERIFY(dialog.exportButton()->isEnabled());
      dialog.SetFileChooser(
          [&](const qel::beamexport::SaveDialogOptions&) { return Text(beamFile); });
      dialog.SetMessageShower([&](qel::gui::frmExportMessage& box) {
        exported = true;
        box.backButton()->click();
      });
      dialog.exportButton()->click();
    });
    detailed->menuAction("&Beam Export")->trigger();
    QVERIFY(exported);
    QCOMPARE(ui_.messages.size(), std::size_t(1));
    const qel::beamcalc::BeamRead read = qel::beamcalc::ReadBeamFile(
        beamFile, qel::beamcalc::BeamFileKind::Krt, offered->beamKind > 2);
    QVERIFY2(read.ok, read.reason.c_str());
    QCOMPARE(read.beam.size, offered->size[0]);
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

  void eachDetailedWindowSavesItsOwnCase() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    ResultsFormDetailes* first = OpenDetailed(summary, 0);
    QVERIFY(first != nullptr);
    const QByteArray firstPage = Read(Shown("dresult.html"));
    const QString plan = Text(Shown("sch4prt.bmp"));
    const QImage firstPlan = QImage(plan).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!firstPlan.isNull());

    // A second case from the same summary, while the first window stays open.
    ResultsFormDetailes* second = OpenDetailed(summary, 1);
    QVERIFY(second != nullptr && second != first);
    QVERIFY(first->isVisible());
    QVERIFY(CaseLines(Read(Shown("dresult.html"))) != CaseLines(firstPage));
    // Whatever is drawn next under the plan's name, the first window keeps its own plan.
    QImage blank(firstPlan.size(), QImage::Format_RGB32);
    blank.fill(Qt::black);
    QVERIFY(blank.save(plan, "BMP"));
    const QVariant kept =
        first->browser()->document()->resource(QTextDocument::ImageResource, QUrl(plan));
    QCOMPARE(kept.value<QImage>().convertToFormat(QImage::Format_RGB32), firstPlan);

    // Saved as HTML, the first window writes the page of its own case, with its plan.
    const QString copy = out_.filePath("first-case.htm");
    first->SetFileChooser([copy] { return copy; });
    first->menuAction("Sav&e as ...")->trigger();
    QVERIFY(ui_.messages.empty());
    QCOMPARE(CaseLines(Read(copy)), CaseLines(firstPage));
    QCOMPARE(CarriedPlans(Read(copy)), QList<QImage>({firstPlan}));
  }

  void messageBoxesBelongToTheWindowThatRaisedThem() {
    qel::gui::QtUi boxes(form_.get());
    form_->SetUi(boxes);
    struct Recorded {  // the recording comes back whatever happens below
      MainForm& form;
      qel::platform::Ui& ui;
      ~Recorded() { form.SetUi(ui); }
    } recorded{*form_, ui_};

    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    QVERIFY(Activate(summary));
    QString owner;
    WithWizard(summary, [&](qel::gui::frmCaseWizard* wizard) {
      AnswerNextBox(owner);
      wizard->button("cmdNext")->click();  // "Select one of the cases!"
    });
    QCOMPARE(owner, QString("frmCaseWizard"));

    QVERIFY(Activate(summary));
    owner.clear();
    form_->state().wordAvailable = false;
    const QString name = out_.filePath("boxes.doc");
    summary->SetFileChooser([name] { return name; });
    AnswerNextBox(owner);
    summary->menuAction("Sav&e as ...")->trigger();  // "... Microsoft Word is required."
    QCOMPARE(owner, QString("HTMLResultsForm"));
  }

  void reportWindowsOpenCentredWhollyOnTheScreen() {
    HTMLResultsForm* summary = PressReport();
    QVERIFY(summary != nullptr);
    ResultsFormDetailes* detailed = OpenDetailed(summary, 0);
    QVERIFY(detailed != nullptr);
    // The summary is centred; the detailed window opens beside it, not over it.
    for (QWidget* window : {static_cast<QWidget*>(summary), static_cast<QWidget*>(detailed)}) {
      const QRect area = window->screen()->availableGeometry();
      QVERIFY2(area.contains(window->frameGeometry()), qPrintable(window->objectName()));
    }
    const QRect area = summary->screen()->availableGeometry();
    const QRect frame = summary->frameGeometry();
    QVERIFY(qAbs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1);
    QVERIFY(qAbs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1);
    QVERIFY(detailed->geometry().topLeft() != summary->geometry().topLeft());
  }

  void reportWindowGeometry_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QPoint>>("taken");
    const QMargins none;
    const QMargins titled(4, 30, 4, 4);
    QTest::newRow("room to spare")
        << none << QRect(0, 0, 1920, 1080) << QRect(460, 180, 1000, 720) << QList<QPoint>{};
    QTest::newRow("room to spare, framed")
        << titled << QRect(0, 0, 1920, 1080) << QRect(460, 193, 1000, 720) << QList<QPoint>{};
    QTest::newRow("second screen, task bar on top")
        << none << QRect(1920, 40, 1280, 984) << QRect(2060, 172, 1000, 720) << QList<QPoint>{};
    QTest::newRow("small screen") << none << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600)
                                  << QList<QPoint>{};
    QTest::newRow("small screen, framed")
        << titled << QRect(0, 0, 800, 600) << QRect(4, 30, 792, 566) << QList<QPoint>{};
    QTest::newRow("narrow screen")
        << titled << QRect(0, 0, 900, 1080) << QRect(4, 193, 892, 720) << QList<QPoint>{};
    // Another window at the centre: one step down and right; two windows there, two steps.
    QTest::newRow("centre taken") << none << QRect(0, 0, 1920, 1080) << QRect(492, 212, 1000, 720)
                                  << QList<QPoint>{{460, 180}};
    QTest::newRow("centre and next taken")
        << none << QRect(0, 0, 1920, 1080) << QRect(524, 244, 1000, 720)
        << QList<QPoint>{{460, 180}, {492, 212}};
    QTest::newRow("other places do not count")
        << none << QRect(0, 0, 1920, 1080) << QRect(460, 180, 1000, 720)
        << QList<QPoint>{{0, 0}, {461, 180}};
    // A window filling the area moves two steps and becomes smaller, wholly on the screen.
    QTest::newRow("small screen, taken")
        << none << QRect(0, 0, 800, 600) << QRect(64, 64, 736, 536) << QList<QPoint>{{0, 0}};
  }

  void reportWindowGeometry() {
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, window);
    QFETCH(QList<QPoint>, taken);
    QCOMPARE(qel::gui::ReportWindowGeometry(QSize(1000, 720), frame, area, taken), window);
  }

  /// Last: it replaces the office with the single module.
  void singleModuleCaseIsAnalysedWithItsScheme() {
    form_->UnloadResultWindows();
    RunExample("single-module.qel", 1);
    const std::vector<qel::reports::CaseListRow> rows =
        qel::reports::CaseListRows(form_->state(), form_->project());
    // Two rows of different schemes: at least one is not the automatic scheme.
    const auto schemes = [&](std::size_t k) {
      return qel::reports::SelectCaseRow(form_->state(), rows, static_cast<int>(k) + 1)
          .caseCode.substr(0, 3);
    };
    std::vector<std::size_t> chosen{0};
    for (std::size_t k = 1; k < rows.size() && chosen.size() < 2; ++k) {
      if (schemes(k) != schemes(0)) chosen.push_back(k);
    }
    QCOMPARE(chosen.size(), std::size_t(2));
    for (std::size_t k : chosen) {
      HTMLResultsForm* summary = PressReport();
      QVERIFY(summary != nullptr);
      QVERIFY(OpenDetailed(summary, static_cast<int>(k)) != nullptr);
      QCOMPARE(form_->project().results.Entry(qel::floor::kDetailedSlot).schemesUsed, schemes(k));
      // The detailed window gives the plan its automatic scheme back.
      QCOMPARE(form_->project().layout.at(1).schemeX, std::string("0000"));
      form_->UnloadResultWindows();
    }
    QVERIFY(ui_.messages.empty());
  }
};

QTEST_MAIN(ReportWindowsTest)
#include "ReportWindowsTest.moc"
