// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reports/frmCaseWizard.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/Locale.h"
#include "floor/DesignCases.h"
#include "gui/ScreenFit.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/layout/PlanView.h"
#include "gui/reports/PlanPicture.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"

namespace qel::gui {

frmCaseWizard::frmCaseWizard(MainForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  app::AppState& state = form_.state();
  setObjectName("frmCaseWizard");
  setWindowTitle(Tr(state, "Results: Detailed report creator"));
  setFont(LanguageFont(state.uiFont, font()));

  auto* step = new QLabel(Tr(state, "Select case"), this);
  step->setObjectName("lblStep");
  QFont bold = step->font();
  bold.setBold(true);
  step->setFont(bold);
  auto* text = new QLabel(Tr(state, "Select one of the cases below."), this);
  text->setObjectName("lblText");
  auto* listTitle = new QLabel(Tr(state, "List of cases"), this);
  listTitle->setObjectName("lblList");

  list_ = new QListWidget(this);
  list_->setObjectName("lstCases");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  rows_ = reports::CaseListRows(state, form_.project());
  for (const reports::CaseListRow& row : rows_) list_->addItem(QString::fromStdString(row.text));

  back_ = new QPushButton(Tr(state, "< Back"), this);
  back_->setObjectName("cmdBack");
  back_->setEnabled(false);  // the wizard has one step
  next_ = new QPushButton(Tr(state, "Next >"), this);
  next_->setObjectName("cmdNext");
  next_->setDefault(true);
  cancel_ = new QPushButton(Tr(state, "Cancel"), this);
  cancel_->setObjectName("cmdCancel");
  connect(next_, &QPushButton::clicked, this, &frmCaseWizard::Next);
  // A double-click on a case opens it, as choosing it and "Next >" do.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    list_->setCurrentItem(item);
    if (next_->isEnabled()) Next();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addSpacing(12);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(step);
  layout->addWidget(text);
  layout->addSpacing(8);
  layout->addWidget(listTitle);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  // Wide enough for the longest row, within the screen.
  const int rowsWidth = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                        list_->verticalScrollBar()->sizeHint().width() +
                        layout->contentsMargins().left() + layout->contentsMargins().right();
  resize(std::max(760, rowsWidth), 420);
  FitIntoScreen(*this);
}

QPushButton* frmCaseWizard::button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

void frmCaseWizard::ChooseCase(int position) {
  list_->setCurrentRow(position - 1);
  Next();
}

void frmCaseWizard::SetButtonsEnabled(bool on) {
  next_->setEnabled(on);
  cancel_->setEnabled(on);
  back_->setEnabled(false);
}

void frmCaseWizard::Next() {
  app::AppState& state = form_.state();
  const QList<QListWidgetItem*> chosen = list_->selectedItems();
  if (chosen.isEmpty()) {
    form_.ui().Message(app::Translate(state, "Select one of the cases!"), app::kAppTitle,
                       platform::Icon::Error);
    return;
  }
  const reports::SelectedCase selected =
      reports::SelectCaseRow(state, rows_, list_->row(chosen.constFirst()) + 1);

  layout::Layout& layout = form_.project().layout;
  if (state.taskKind == 1 && layout.intersectionCount() > 0) {
    const std::string scheme = reports::SingleModuleSchemeMark(selected.caseCode);
    if (!scheme.empty()) layout.at(1).schemeX = scheme;
  }

  if (!CalculateSelectCase(selected)) return;
  const int written = reports::SaveDetail2HTMLFile(
      state, form_.paths(), form_.project(), form_.priceList(), selected,
      reports::ShownReportFile(form_.paths(), reports::kDetailedPage), form_.ui());
  // A page that was not written would show an earlier case: the wizard stays open.
  if (written != 0) return;

  hide();
  accept();
  ResultsFormDetailes* window = ResultsFormDetailes::ForSelectedCase(form_, selected);
  form_.RegisterResultWindow(window);
  window->show();
}

bool frmCaseWizard::CalculateSelectCase(const reports::SelectedCase& selected) {
  app::AppState& state = form_.state();
  project::ProjectState& project = form_.project();
  SetButtonsEnabled(false);
  form_.IsCalculating(true);
  std::string failure;
  try {
    floor::CaseTable cases;
    floor::BuildDesignCases(project.floorInput, cases);
    floor::RunTables tables(form_.paths(), form_.priceList(), form_.ui());
    const floor::DesignContext context =
        tables.Context(state, project.floorInput, project.buildingInput, state.taskKind == 1);
    floor::CalculateSelectCase(context, project.layout, cases, selected.caseNumber, project.results,
                               reports::SingleModuleScheme(selected.caseCode, state.taskKind == 1));

    // The plan of the case for the detailed page.
    const floor::CaseResult& entry = project.results.Entry(floor::kDetailedSlot);
    int slabKind = entry.designCase.slabKind;
    const int number = selected.caseNumber >= 40 ? selected.caseNumber - 40 : selected.caseNumber;
    if (slabKind == 0 && number >= 1 && number <= floor::CaseTable::kCaseCount)
      slabKind = cases[number].slabKind;
    const std::filesystem::path picture =
        reports::ShownReportFile(form_.paths(), reports::kDetailedPlan);
    const QString problem =
        SavePlanPicture(layout::BuildCaseDisplay(project.layout, selected.caseNumber, slabKind),
                        form_.planView()->size(), picture);
    if (!problem.isEmpty()) {
      form_.ui().Message(problem.toStdString() + " - file: " + picture.string(),
                         "Error! frmCaseWizard.CalculateSelectCase", platform::Icon::Error);
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  form_.IsCalculating(false);
  SetButtonsEnabled(true);
  if (!failure.empty()) {
    form_.ui().Message(failure, "Error! frmCaseWizard.CalculateSelectCase", platform::Icon::Error);
    return false;
  }
  return true;
}

}  // namespace qel::gui
