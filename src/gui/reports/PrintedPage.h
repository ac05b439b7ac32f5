// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report page on paper, as the report windows print it and save it as PDF and as
// qel-print-pdf prints it for qel-cli: every column and the whole plan on the sheet.

#include <QPageLayout>

class QPagedPaintDevice;
class QTextDocument;

namespace qel::gui {

/// The sheet of a report saved as PDF: A4 with margins of 12 mm.
QPageLayout ReportPdfLayout(QPageLayout::Orientation orientation);
/// The resolution a report is laid out in for a PDF (dots per inch).
inline constexpr int kPdfResolution = 300;

/// How wide `page` needs the sheet of `printer` to be, in the printer's pixels, against
/// how wide it is between the margins: laid out for the printer, the widest table or
/// picture, or the sheet's width when everything is narrower.
struct PageFit {
  qreal needed = 0;
  qreal sheet = 0;
  bool Fits() const { return sheet > 0 && needed <= sheet; }
};
PageFit FitOnSheet(const QTextDocument& page, QPagedPaintDevice& printer);

/// Sets on `printer` (its page size and margins kept) the orientation that puts every
/// column of `page` on the sheet unscaled where one can: portrait when the page fits
/// across a portrait sheet, otherwise landscape (where a page wider still is scaled down
/// to the sheet's width by PrintReportPage). Returns the orientation set.
QPageLayout::Orientation ChooseFittingOrientation(const QTextDocument& page,
                                                  QPagedPaintDevice& printer);

/// Draws `page` on `printer`, sheet after sheet: laid out as wide as the sheet or, when
/// its widest table or picture is wider, that wide and scaled down to the sheet's width,
/// so that no column and no part of the plan is beyond the paper's edge. False when the
/// printer cannot be started.
bool PrintReportPage(const QTextDocument& page, QPagedPaintDevice& printer);

}  // namespace qel::gui
