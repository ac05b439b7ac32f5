#pragma once
// The detailed report window "QEL - Results: Technical Detailed Report": a report page
// with save as, print, copy to the clipboard, close and the beam export.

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MainForm& form_;
};

}  // namespace qel::gui
