// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detailed report creator: lists the solved cases in the summary's order; "Next >"
// analyses the chosen case again in detail, writes the detailed page with the plan of the
// case into the user's temporary folder and opens the detailed report window.

#include <QDialog>
#include <string>
#include <vector>

#include "reports/DetailedPage.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qel::gui {

class MainForm;

class frmCaseWizard : public QDialog {
  Q_OBJECT
 public:
  frmCaseWizard(MainForm& form, QWidget* parent = nullptr);

  QListWidget* caseList() const { return list_; }
  /// "cmdNext", "cmdBack", "cmdCancel".
  QPushButton* button(const char* name) const;
  /// Chooses row `position` (1-based) of the list and goes on as "Next >" does.
  void ChooseCase(int position);

 private:
  void Next();
  /// Analyses the case again and saves its plan; false when the analysis failed.
  bool CalculateSelectCase(const reports::SelectedCase& selected);
  void SetButtonsEnabled(bool on);

  MainForm& form_;
  std::vector<reports::CaseListRow> rows_;
  QListWidget* list_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace qel::gui
