// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two report windows share: a browser view of one HTML report page, the place of
// the window on the screen, and the commands print, copy to the clipboard and save as
// (HTML again through the page's writer, an OpenDocument text, or a word-processor
// document made from it by the document converter).

#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/Ui.h"

class QPagedPaintDevice;
class QTextBrowser;

namespace qel::gui {

/// The text of a report page: UTF-8 when the bytes are valid UTF-8, otherwise the code
/// page named by the page's charset line, windows-1252 without one (Latin-1 when the
/// code page is unknown).
QString DecodeReportPage(const QByteArray& bytes);

/// Where a report window of `wanted` size opens on a screen whose free area is `area`, the
/// window system adding `frame` around it: as large as wanted but no larger than the area
/// allows, frame included, and centred in the area. Where another open window already lies
/// at that place (its top-left corner in `taken`), the window opens beside it instead:
/// shifted down and right by steps of kReportWindowStep (two steps at a time, and shrunk,
/// when it fills the area), so
/// that report windows never lie exactly over each other. The geometry of the window
/// without its frame.
inline constexpr int kReportWindowStep = 32;
QRect ReportWindowGeometry(QSize wanted, QMargins frame, QRect area,
                           const QList<QPoint>& taken = {});

class ReportWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// Asks for the name to save the page under; an empty text when the user cancels.
  using FileChooser = std::function<QString()>;
  /// Writes the page again to a path; returns 0 when written (errors are shown by it).
  using PageWriter = std::function<int(const std::filesystem::path&)>;

  /// `errorTitle` titles the save errors of this window; `nameInSaveErrors` when the
  /// chosen file name follows the error description in them.
  ReportWindow(app::AppState& state, const app::AppPaths& paths, platform::Ui& ui,
               std::string errorTitle, bool nameInSaveErrors, QWidget* parent = nullptr);

  /// Shows the page `file`.
  void LoadPage(const std::filesystem::path& file);
  /// Replaces the save dialog (tests answer it without a dialog).
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  QTextBrowser* browser() const { return browser_; }
  const QString& pageHtml() const { return html_; }
  /// A menu entry by its English caption.
  QAction* menuAction(const QString& englishCaption) const;

  /// "Copy to clipboard": the whole page, as HTML and as plain text.
  void CopyToClipboard();
  /// "Print ...": the print dialog (at first portrait when every column fits across it,
  /// otherwise landscape), then the page on the chosen printer or PDF file.
  void PrintPage();
  /// Prints the page on `printer` as PrintReportPage does; says so when it cannot.
  void PrintOn(QPagedPaintDevice& printer);
  /// "Save as ...": asks for a name and writes the page in the format its extension names.
  void SaveAs();

 signals:
  void closed();

 protected:
  /// Adds an entry to the window's menu bar, translated, remembered by its English caption.
  QAction* AddMenuEntry(const char* caption);
  void SetPageWriter(PageWriter writer) { writePage_ = std::move(writer); }
  void closeEvent(QCloseEvent* event) override;
  /// The first show centres the window on its screen, wholly on it.
  void showEvent(QShowEvent* event) override;

  app::AppState& state_;
  const app::AppPaths& paths_;
  platform::Ui& ui_;

 private:
  QString DefaultSaveDialog();
  bool WriteOpenDocument(const QString& path);
  /// The page as printed (every column on the page), into a PDF file at `path`: A4, in
  /// the orientation ChooseFittingOrientation picks.
  bool WritePdf(const QString& path);
  void WriteWordDocument(const QString& path);
  void SaveError(const QString& description, const QString& name);

  std::string errorTitle_;
  bool nameInSaveErrors_;
  QTextBrowser* browser_ = nullptr;
  QString html_;
  FileChooser chooseFile_;
  PageWriter writePage_;
  std::map<QString, QAction*> actions_;
  bool placed_ = false;
};

}  // namespace qel::gui
