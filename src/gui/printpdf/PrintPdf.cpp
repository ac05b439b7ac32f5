// SPDX-License-Identifier: GPL-3.0-or-later
// qel-print-pdf PAGE.html OUT.pdf: a report page printed to PDF as the report windows
// save it as PDF (the page's own layout, drawn by Qt's text document, on an A4 sheet
// portrait when every column fits across it, landscape otherwise, scaled down when it is
// wider still). qel-cli starts it for `run --pdf`; it needs no display (offscreen
// platform).

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

#include "gui/reports/PrintedPage.h"

namespace {

/// The page's text in the code page its charset line names (the pages are written in
/// windows-1252 or windows-1250), or as Latin-1 when no decoder knows it.
QString PageText(const QByteArray& bytes) {
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a session (a batch job), the page's folder is the runtime folder: qel-cli
  // gives a private one.
  if (argc == 3 && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR",
            QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath().toLocal8Bit());
  QApplication application(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    std::fputs("usage: qel-print-pdf PAGE.html OUT.pdf\n", stderr);
    return 2;
  }
  QFile in(args[1]);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "qel-print-pdf: cannot read %s: %s\n", qPrintable(args[1]),
                 qPrintable(in.errorString()));
    return 2;
  }
  QTextDocument document;
  // Pictures named by a relative path lie beside the page.
  document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(args[1]).absolutePath() + "/"));
  document.setHtml(PageText(in.readAll()));

  bool printed = false;
  {
    QPdfWriter pdf(args[2]);
    pdf.setResolution(qel::gui::kPdfResolution);
    pdf.setPageLayout(qel::gui::ReportPdfLayout(QPageLayout::Portrait));
    pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    qel::gui::ChooseFittingOrientation(document, pdf);
    printed = qel::gui::PrintReportPage(document, pdf);
  }
  if (!printed) {
    std::fprintf(stderr, "qel-print-pdf: cannot write %s\n", qPrintable(args[2]));
    return 2;
  }
  return 0;
}
