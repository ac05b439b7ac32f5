// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/ResultsFormDetailes.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "gui/ScreenFit.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/export/frmExportBeam.h"
#include "gui/layout/LayoutController.h"
#include "gui/reports/PlanPicture.h"
#include "gui/reports/ReportExports.h"
#include "shell/MainCommands.h"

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
  SetPageWriter(std::move(writer));
  resize(1000, 720);
  FitIntoScreen(*this, QPoint(40, 40));  // beside the summary, not over it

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
  reports::PlanPicture plan;  ///< the plan of the case, drawn when it was analysed
};

}  // namespace

ResultsFormDetailes* ResultsFormDetailes::ForSelectedCase(MainForm& form,
                                                          const reports::SelectedCase& selected) {
  const std::filesystem::path plan = reports::ShownReportFile(form.paths(), reports::kDetailedPlan);
  auto analysed = std::make_shared<AnalysedCase>(AnalysedCase{
      form.state(), form.project(), form.priceList(), selected, ReadPlanPicture(plan)});
  auto* window = new ResultsFormDetailes(
      form, "Results: Technical Detailed Report",
      reports::ShownReportFile(form.paths(), reports::kDetailedPage),
      [&form, analysed](const std::filesystem::path& path) {
        return reports::SaveDetail2HTMLFile(analysed->state, form.paths(), analysed->project,
                                            analysed->prices, analysed->selected, path, form.ui(),
                                            analysed->plan);
      });
  // The beams of the case as it was analysed; the copy lives as long as the window.
  const bool singleModule = analysed->state.taskKind == 1;
  const beamexport::ExportSource source{
      &analysed->project.results.beams.beamResults, singleModule,
      reports::SingleModuleScheme(selected.caseCode, singleModule), nullptr};
  // "Export IFC ...": the case as it was analysed, as "Save as" writes its page.
  connect(window->AddMenuEntry("Export &IFC ..."), &QAction::triggered, window,
          [window, &form, analysed] {
            ExportCaseIfc(window, analysed->state, form.paths(), form.ui(), analysed->project,
                          analysed->selected);
          });
  // The plan of this case, whatever a later case draws under the plan's file name.
  window->SetBeamExport(source, [analysed]() -> QWidget* {
    auto* label = new QLabel;
    QPixmap picture;
    picture.loadFromData(QByteArray::fromStdString(analysed->plan.bytes), "PNG");
    label->setPixmap(picture);
    auto* area = new QScrollArea;
    area->setWidget(label);
    area->horizontalScrollBar()->setSingleStep(5);
    area->verticalScrollBar()->setSingleStep(5);
    area->horizontalScrollBar()->setPageStep(50);
    area->verticalScrollBar()->setPageStep(50);
    return area;
  });
  return window;
}

void ResultsFormDetailes::SetBeamExport(beamexport::ExportSource source, PictureMaker picture) {
  // Only a window with beams offers the command: the hall calculator's never has one.
  if (!exportSource_) {
    connect(AddMenuEntry("&Beam Export"), &QAction::triggered, this,
            &ResultsFormDetailes::BeamExport);
  }
  exportSource_ = source;
  exportPicture_ = std::move(picture);
}

void ResultsFormDetailes::BeamExport() {
  if (!exportSource_) return;
  frmExportBeam dialog(state_, ui_, *exportSource_, exportPicture_(), this);
  if (exportHook_) {
    exportHook_(dialog);
  } else {
    dialog.exec();
  }
}

void ResultsFormDetailes::closeEvent(QCloseEvent* event) {
  ReportWindow::closeEvent(event);
  form_.layoutController()->Refresh();
}

}  // namespace qel::gui
