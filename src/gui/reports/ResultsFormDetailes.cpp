#include "gui/reports/ResultsFormDetailes.h"

#include <QAction>
#include <memory>

#include "app/MainCommands.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/layout/LayoutController.h"

namespace qel::gui {

ResultsFormDetailes::ResultsFormDetailes(MainForm& form, const char* englishTitle,
                                         const std::filesystem::path& page, PageWriter writer)
    : ReportWindow(form.state(), form.paths(), form.ui(),
                   "Error! ResultsFormDetailes.mSaveAs_Click", false, &form),
      form_(form) {
  setObjectName("ResultsFormDetailes");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("QEL - " + Tr(state_, QString::fromLatin1(englishTitle)));
  connect(AddMenuEntry("Sav&e as ..."), &QAction::triggered, this, &ReportWindow::SaveAs);
  connect(AddMenuEntry("&Print ..."), &QAction::triggered, this, &ReportWindow::PrintPage);
  connect(AddMenuEntry("Copy to clipboard"), &QAction::triggered, this,
          &ReportWindow::CopyToClipboard);
  connect(AddMenuEntry("Close"), &QAction::triggered, this, &QWidget::close);
  connect(AddMenuEntry("&Beam Export"), &QAction::triggered, this, [this] {
    ui_.Message(app::NotAvailableText(state_, "Beam Export"), app::kAppTitle,
                platform::Icon::Information);
  });
  SetPageWriter(std::move(writer));
  resize(1000, 720);

  // The wizard set the single module's scheme for the chosen case; the plan goes back
  // to the automatic scheme.
  layout::Layout& layout = form_.project().layout;
  if (state_.taskKind == 1 && layout.intersectionCount() > 0) layout.at(1).schemeX = "0000";
  LoadPage(page);
}

namespace {

/// What the detailed page of one case is made from, as it was when the case was analysed.
/// A later analysis of another case, a new run or an edited price list leave it alone.
struct AnalysedCase {
  app::AppState state;
  project::ProjectState project;
  prices::PriceList prices;
  reports::SelectedCase selected;
};

}  // namespace

ResultsFormDetailes* ResultsFormDetailes::ForSelectedCase(MainForm& form,
                                                          const reports::SelectedCase& selected) {
  auto analysed = std::make_shared<AnalysedCase>(
      AnalysedCase{form.state(), form.project(), form.priceList(), selected});
  return new ResultsFormDetailes(form, "Results: Technical Detailed Report",
                                 reports::ShownReportFile(form.paths(), reports::kDetailedPage),
                                 [&form, analysed](const std::filesystem::path& path) {
                                   return reports::SaveDetail2HTMLFile(
                                       analysed->state, form.paths(), analysed->project,
                                       analysed->prices, analysed->selected, path, form.ui());
                                 });
}

void ResultsFormDetailes::closeEvent(QCloseEvent* event) {
  ReportWindow::closeEvent(event);
  form_.layoutController()->Refresh();
}

}  // namespace qel::gui
