// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/PrintedPage.h"

#include <QAbstractTextDocumentLayout>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <memory>

namespace qel::gui {

namespace {

/// A copy of `page` laid out for `printer` as wide as its sheet; `fit` says how wide it
/// needs to be.
std::unique_ptr<QTextDocument> LaidOut(const QTextDocument& page, QPagedPaintDevice& printer,
                                       PageFit& fit) {
  std::unique_ptr<QTextDocument> document(page.clone());
  // Words and figures stay whole: a narrow column is not broken inside a number, so a
  // table too wide for the sheet shows as such (and is then scaled down to it).
  QTextOption option = document->defaultTextOption();
  option.setWrapMode(QTextOption::WordWrap);
  document->setDefaultTextOption(option);
  const QRectF sheet = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
  document->documentLayout()->setPaintDevice(&printer);
  document->setPageSize(QSizeF());
  document->setTextWidth(sheet.width());
  fit.sheet = sheet.width();
  fit.needed = std::max(
      {sheet.width(), document->idealWidth(), document->documentLayout()->documentSize().width()});
  return document;
}

}  // namespace

QPageLayout ReportPdfLayout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(12, 12, 12, 12),
                     QPageLayout::Millimeter);
}

PageFit FitOnSheet(const QTextDocument& page, QPagedPaintDevice& printer) {
  PageFit fit;
  LaidOut(page, printer, fit);
  return fit;
}

QPageLayout::Orientation ChooseFittingOrientation(const QTextDocument& page,
                                                  QPagedPaintDevice& printer) {
  printer.setPageOrientation(QPageLayout::Portrait);
  if (!FitOnSheet(page, printer).Fits()) printer.setPageOrientation(QPageLayout::Landscape);
  return printer.pageLayout().orientation();
}

bool PrintReportPage(const QTextDocument& page, QPagedPaintDevice& printer) {
  PageFit fit;
  std::unique_ptr<QTextDocument> document = LaidOut(page, printer, fit);
  const QRectF sheet = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
  if (sheet.isEmpty()) return false;
  const qreal scale = sheet.width() / fit.needed;
  document->setTextWidth(fit.needed);
  const qreal pageHeight = sheet.height() / scale;
  document->setPageSize(QSizeF(fit.needed, pageHeight));

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int pages = document->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer.newPage();
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, -i * pageHeight);
    const QRectF shown(0, i * pageHeight, fit.needed, pageHeight);
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    context.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  return painter.end();
}

}  // namespace qel::gui
