// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/ReportWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "app/FileUtils.h"
#include "app/Locale.h"
#include "gui/TranslateMe.h"
#include "gui/reports/PrintedPage.h"
#include "platform/WordProcessor.h"

namespace qel::gui {

namespace {

/// How long the document converter may take for one report.
constexpr int kConverterTimeoutMs = 180000;

enum class SaveFormat { None, Html, OpenDocument, Word, Pdf };

/// The format a typed name asks for: names ending in "htm" or ".html", ".odt", "doc" or
/// ".pdf" (any case); every other name is not saved.
SaveFormat FormatOfName(const QString& name) {
  const QString lower = name.toLower();
  if (lower.endsWith("htm") || lower.endsWith(".html")) return SaveFormat::Html;
  if (lower.endsWith(".odt")) return SaveFormat::OpenDocument;
  if (lower.endsWith("doc")) return SaveFormat::Word;
  if (lower.endsWith(".pdf")) return SaveFormat::Pdf;
  return SaveFormat::None;
}

QString FromPath(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

/// Restores the normal mouse pointer when a long step ends, whichever way it ends.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

QString DecodeReportPage(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  // A page without a charset line is in the Western code page (the euro sign is 0x80).
  QByteArray codePage = "windows-1252";
  static const QRegularExpression charset(R"(charset=["']?([A-Za-z0-9_.:-]+))",
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = charset.match(QString::fromLatin1(bytes.left(4096)));
  if (m.hasMatch()) codePage = m.captured(1).toLatin1();
  QStringDecoder named(codePage.constData());
  if (named.isValid()) {
    text = named.decode(bytes);
    if (!named.hasError()) return text;
  }
  return QString::fromLatin1(bytes);
}

namespace {

QRect CentredGeometry(QSize wanted, QMargins frame, QRect area) {
  const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(1, 1));
  const QSize outer = wanted.boundedTo(room).grownBy(frame);
  const QRect framed(area.left() + (area.width() - outer.width()) / 2,
                     area.top() + (area.height() - outer.height()) / 2, outer.width(),
                     outer.height());
  return framed.marginsRemoved(frame);
}

}  // namespace

QRect ReportWindowGeometry(QSize wanted, QMargins frame, QRect area, const QList<QPoint>& taken) {
  // Step k centres the window in the area less 2 k steps on its top and left: k steps
  // down and right of the centre, or 2 k steps and smaller when it fills the area.
  constexpr int kSteps = 8;
  QRect placed = CentredGeometry(wanted, frame, area);
  for (int k = 1; k < kSteps && taken.contains(placed.topLeft()); ++k) {
    const int shift = 2 * k * kReportWindowStep;
    if (shift >= area.width() || shift >= area.height()) break;
    placed = CentredGeometry(wanted, frame, area.adjusted(shift, shift, 0, 0));
  }
  return placed;
}

ReportWindow::ReportWindow(app::AppState& state, const app::AppPaths& paths, platform::Ui& ui,
                           std::string errorTitle, bool nameInSaveErrors, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      state_(state),
      paths_(paths),
      ui_(ui),
      errorTitle_(std::move(errorTitle)),
      nameInSaveErrors_(nameInSaveErrors) {
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("WebBrowser1");
  browser_->setOpenLinks(false);
  setCentralWidget(browser_);
  // The check for a word processor is made again each time a report window opens.
  state_.wordAvailable = platform::FindWordProcessor().has_value();
  setFont(LanguageFont(state_.uiFont, font()));
}

QAction* ReportWindow::AddMenuEntry(const char* caption) {
  QAction* action = menuBar()->addAction(Tr(state_, QString::fromLatin1(caption)));
  action->setObjectName(QString::fromLatin1(caption).remove('&').remove(" ...").remove(' '));
  actions_[QString::fromLatin1(caption)] = action;
  return action;
}

QAction* ReportWindow::menuAction(const QString& englishCaption) const {
  auto it = actions_.find(englishCaption);
  return it == actions_.end() ? nullptr : it->second;
}

void ReportWindow::LoadPage(const std::filesystem::path& file) {
  QFile page(FromPath(file));
  if (!page.open(QIODevice::ReadOnly)) {
    html_.clear();
    browser_->clear();
    ui_.Message(page.errorString().toStdString() + " - file: " + file.string(), errorTitle_,
                platform::Icon::Error);
    return;
  }
  html_ = DecodeReportPage(page.readAll());
  // The pages name their pictures by absolute paths or beside themselves.
  const QString folder = QFileInfo(page.fileName()).absolutePath();
  browser_->setSearchPaths({folder, FromPath(paths_.installRes)});
  browser_->document()->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
  browser_->setHtml(html_);
}

void ReportWindow::CopyToClipboard() {
  auto* mime = new QMimeData;
  mime->setHtml(html_);
  mime->setText(browser_->toPlainText());
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setMimeData(mime);
}

void ReportWindow::PrintPage() {
  QPrinter printer(QPrinter::HighResolution);
  // Portrait when every column fits across it, landscape otherwise, unless the user
  // chooses otherwise.
  ChooseFittingOrientation(*browser_->document(), printer);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintOn(printer);
}

void ReportWindow::PrintOn(QPagedPaintDevice& printer) {
  if (!PrintReportPage(*browser_->document(), printer))
    ui_.Message("The printer cannot be started", errorTitle_, platform::Icon::Error);
}

QString ReportWindow::DefaultSaveDialog() {
  QStringList filters;
  if (state_.wordAvailable) filters << Tr(state_, "MS Word report file") + " (*.doc)";
  filters << Tr(state_, "HTML (text only) report file") + " (*.htm *.html)"
          << Tr(state_, "OpenDocument text") + " (*.odt)"
          << Tr(state_, "PDF document, as printed") + " (*.pdf)"
          << Tr(state_, "All files") + " (*.*)";
  QFileDialog dialog(this, Tr(state_, "Save as"), DialogFolder(state_), filters.join(";;"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension takes that of the format chosen in the filter list.
  const auto suffixOf = [](const QString& filter) {
    static const QRegularExpression first(R"(\(\*\.(\w+))");
    const QRegularExpressionMatch m = first.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
  };
  const auto follow = [&dialog, suffixOf](const QString& filter) {
    const QString suffix = suffixOf(filter);
    dialog.setDefaultSuffix(suffix.isEmpty() ? QStringLiteral("html") : suffix);
  };
  follow(dialog.selectedNameFilter());
  connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void ReportWindow::SaveAs() {
  const QString name = chooseFile_ ? chooseFile_() : DefaultSaveDialog();
  if (name.isEmpty()) return;
  app::RememberDialogFolder(state_, name.toStdString());
  switch (FormatOfName(name)) {
    case SaveFormat::Html:
      if (writePage_) writePage_(std::filesystem::path(name.toStdString()));
      break;
    case SaveFormat::OpenDocument:
      WriteOpenDocument(name);
      break;
    case SaveFormat::Pdf:
      WritePdf(name);
      break;
    case SaveFormat::Word:
      if (!state_.wordAvailable) {
        ui_.Message(
            app::Translate(
                state_, "Report in selected format is not available! Microsoft Word is required."),
            app::kAppTitle, platform::Icon::Information);
        return;
      }
      WriteWordDocument(name);
      break;
    case SaveFormat::None:
      break;
  }
}

void ReportWindow::SaveError(const QString& description, const QString& name) {
  std::string text = description.toStdString();
  if (nameInSaveErrors_) text += " - file: " + name.toStdString();
  ui_.Message(text, errorTitle_, platform::Icon::Error);
}

bool ReportWindow::WriteOpenDocument(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    SaveError(file.errorString(), path);
    return false;
  }
  QTextDocumentWriter writer(&file, "odf");
  if (!writer.write(browser_->document())) {
    const QString description = file.errorString();
    file.close();
    file.remove();  // a cut-short archive is no document
    SaveError(description.isEmpty() ? QStringLiteral("Write error") : description, path);
    return false;
  }
  return true;
}

bool ReportWindow::WritePdf(const QString& path) {
  // Written whole or not at all: the old file stays until the new one is complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    SaveError(file.errorString(), path);
    return false;
  }
  {
    QPdfWriter pdf(&file);
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(ReportPdfLayout(QPageLayout::Portrait));
    pdf.setTitle(browser_->documentTitle());
    ChooseFittingOrientation(*browser_->document(), pdf);
    PrintOn(pdf);
  }
  if (!file.commit()) {
    SaveError(file.errorString().isEmpty() ? QStringLiteral("Write error") : file.errorString(),
              path);
    return false;
  }
  return true;
}

void ReportWindow::WriteWordDocument(const QString& path) {
  const WaitCursor hourglass;
  auto failed = [this] {
    ui_.Message(
        app::Translate(state_,
                       "Report saving in selected format is not available! Microsoft Word is "
                       "required."),
        app::Translate(state_, "Error!"), platform::Icon::Error);
  };
  const auto converter = platform::FindWordProcessor();
  QTemporaryDir work;
  if (!converter || !work.isValid()) {
    failed();
    return;
  }
  // The converter names its output after its input: the intermediate document carries
  // the chosen base name, in a folder of its own.
  const QFileInfo target(path);
  const QString odt = work.filePath(target.completeBaseName() + ".odt");
  if (!WriteOpenDocument(odt)) return;

  QProcess process;
  process.setProgram(QString::fromStdString(converter->string()));
  // A profile of its own keeps the conversion apart from a word processor already open.
  process.setArguments(
      {"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
       "--headless", "--convert-to", "doc", "--outdir", work.filePath("out"), odt});
  process.start();
  const bool finished = process.waitForStarted() && process.waitForFinished(kConverterTimeoutMs);
  if (!finished) process.kill();
  const QString produced = work.filePath("out/" + target.completeBaseName() + ".doc");
  if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
      !QFile::exists(produced)) {
    failed();
    return;
  }
  if (QFile::exists(path) && !QFile::remove(path)) {
    SaveError(QStringLiteral("Permission denied"), path);
    return;
  }
  if (!QFile::copy(produced, path)) SaveError(QStringLiteral("Write error"), path);
}

void ReportWindow::showEvent(QShowEvent* event) {
  if (!placed_ && !event->spontaneous()) {
    placed_ = true;
    const QScreen* on = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    if (on != nullptr) {
      const QMargins frame =
          windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
      // The places of the other open windows: this one opens beside them.
      QList<QPoint> taken;
      for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != this && other->isVisible()) taken << other->geometry().topLeft();
      }
      setGeometry(ReportWindowGeometry(size(), frame, on->availableGeometry(), taken));
    }
  }
  QMainWindow::showEvent(event);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  emit closed();
  QMainWindow::closeEvent(event);
}

}  // namespace qel::gui
