// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/HTMLResultsForm.h"

#include <QAction>

#include "gui/ScreenFit.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/reports/PlanPicture.h"
#include "gui/reports/ReportExports.h"
#include "gui/reports/frmCaseWizard.h"
#include "reports/HtmlPage.h"
#include "reports/SummaryPage.h"

namespace qel::gui {

HTMLResultsForm::HTMLResultsForm(MainForm& form)
    : ReportWindow(form.state(), form.paths(), form.ui(),
                   "Error! HTMLResultsForm.moutputSaveAs_Click", true, &form),
      form_(form) {
  setObjectName("HTMLResultsForm");
  setWindowTitle("QEL - " + Tr(state_, "Prices Results"));
  connect(AddMenuEntry("Technical &detailed report"), &QAction::triggered, this,
          &HTMLResultsForm::OpenCaseWizard);
  connect(AddMenuEntry("Sav&e as ..."), &QAction::triggered, this, &ReportWindow::SaveAs);
  connect(AddMenuEntry("Save as spreadsheet ..."), &QAction::triggered, this,
          [this] { SaveRunSpreadsheet(this, state_, paths_, ui_, form_.project()); });
  connect(AddMenuEntry("Print ..."), &QAction::triggered, this, &ReportWindow::PrintPage);
  connect(AddMenuEntry("Copy to clipboard"), &QAction::triggered, this,
          &ReportWindow::CopyToClipboard);
  connect(AddMenuEntry("Close"), &QAction::triggered, this, &QWidget::close);
  // The plan as the window shows it, for the copies saved from it.
  SetPageWriter([this, plan = ReadPlanPicture(reports::ShownReportFile(
                           paths_, reports::kSummaryPlan))](const std::filesystem::path& path) {
    return reports::SaveSummery2HTMLFile(state_, paths_, form_.project(), path, ui_, plan);
  });
  resize(1000, 720);  // 15000 twips wide
  FitIntoScreen(*this);
  LoadPage(reports::ShownReportFile(paths_, reports::kSummaryPage));
}

void HTMLResultsForm::OpenCaseWizard() {
  frmCaseWizard wizard(form_, this);
  wizard.exec();
}

}  // namespace qel::gui
