// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Explore grids": the ranges of the bays, the grids of equal bays over the project's
// outline ranked by their best case (explore/GridExplore.h), the chart of price against
// carbon, "Use this grid" (one step of the undo history) and the page of the grids.

#include <QDialog>
#include <optional>
#include <string>

#include "explore/GridExplore.h"
#include "gui/reports/ReportWindow.h"
#include "prices/CarbonFactors.h"

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;
class QLabel;

namespace qel::gui {

class MainForm;

/// The page of the grids in a report window: save as, print, copy, close.
class ExploreReportWindow : public ReportWindow {
  Q_OBJECT
 public:
  ExploreReportWindow(MainForm& form, const explore::Exploration& exploration, QWidget* parent);

 private:
  explore::Exploration exploration_;
};

class ExploreDlg : public QDialog {
  Q_OBJECT
 public:
  explicit ExploreDlg(MainForm& form);

  /// "Explore": runs every grid of the ranges; a project that cannot be explored is said so.
  void Explore();
  /// "Use this grid": the grid of the chosen row replaces the project's grid, as one
  /// step the Edit menu can undo. Nothing for the project's own grid.
  void UseSelectedGrid();
  /// "Report": the page of the grids in a report window.
  void ShowReport();

  QDoubleSpinBox* rangeField(char direction, bool max) const;
  QComboBox* rankByList() const { return rankBy_; }
  QTableWidget* table() const { return table_; }
  /// The chart as a picture of the SVG `chartSvg` (empty without carbon figures).
  QLabel* chart() const { return chart_; }
  const std::string& chartSvg() const { return chartSvg_; }
  QPushButton* button(const char* name) const;
  const std::optional<explore::Exploration>& exploration() const { return exploration_; }
  ExploreReportWindow* reportWindow() const { return report_; }

 private:
  void ShowVariants();
  void UpdateButtons();

  MainForm& form_;
  std::optional<prices::CarbonFactors> carbon_;
  std::optional<explore::Exploration> exploration_;
  QDoubleSpinBox* ranges_[4] = {};  ///< X min, X max, Y min, Y max
  QComboBox* rankBy_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* chart_ = nullptr;
  std::string chartSvg_;
  QLabel* chartNote_ = nullptr;
  QPushButton* explore_ = nullptr;
  QPushButton* use_ = nullptr;
  QPushButton* reportButton_ = nullptr;
  ExploreReportWindow* report_ = nullptr;
};

}  // namespace qel::gui
