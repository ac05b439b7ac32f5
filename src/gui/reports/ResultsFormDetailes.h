// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detailed report window "QEL - Results: Technical Detailed Report": a report page
// with save as, print, copy to the clipboard, close and the beam export.

#include <functional>
#include <optional>

#include "export/BeamExport.h"
#include "gui/reports/ReportWindow.h"
#include "reports/DetailedPage.h"

namespace qel::gui {

class MainForm;

class ResultsFormDetailes : public ReportWindow {
  Q_OBJECT
 public:
  /// Shows `page` under the caption "QEL - " + the translated `englishTitle`; "Save as"
  /// writes HTML with `writer`. A single-module task gets its X scheme back to automatic.
  ResultsFormDetailes(MainForm& form, const char* englishTitle, const std::filesystem::path& page,
                      PageWriter writer);

  /// The window of the floor-system tasks: the detailed page of the case `selected`, just
  /// written. "Save as" writes the page of this case again, from the results, prices and
  /// settings it was analysed with, whatever was analysed after it.
  static ResultsFormDetailes* ForSelectedCase(MainForm& form,
                                              const reports::SelectedCase& selected);

  /// What "Beam Export" offers: the beams and a new picture of the modules. The menu
  /// entry is added here: a window without beams (the hall calculator's) has none.
  using PictureMaker = std::function<QWidget*()>;
  void SetBeamExport(beamexport::ExportSource source, PictureMaker picture);
  /// "Beam Export": the dialog "Export beam", modal over this window.
  void BeamExport();
  /// Called with the dialog before it is shown (tests drive it instead of a user).
  void SetExportDialogHook(std::function<void(QDialog&)> hook) { exportHook_ = std::move(hook); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MainForm& form_;
  std::optional<beamexport::ExportSource> exportSource_;
  PictureMaker exportPicture_;
  std::function<void(QDialog&)> exportHook_;
};

}  // namespace qel::gui
