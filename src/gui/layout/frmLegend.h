// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend of the plan colours: a small tool window kept above the main window.
// Double-clicking a colour box lets the user choose another colour.

#include <QDialog>
#include <functional>

#include "app/AppState.h"
#include "layout/PlanDrawing.h"

class QLabel;

namespace qel::gui {

class frmLegend : public QDialog {
  Q_OBJECT
 public:
  frmLegend(app::AppState& state, layout::LegendColours& colours, QWidget* parent);

  /// Picks a colour for box 0 (X), 1 (Y) or 2 (X and Y); replaced by tests.
  std::function<QColor(const QColor& current)> chooseColour;

  QLabel* colourBox(int n) const { return boxes_[n]; }
  void TranslateMe();
  void Repaint();

 signals:
  void coloursChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  layout::Rgb& Colour(int n);

  app::AppState& state_;
  layout::LegendColours& colours_;
  QLabel* heading_ = nullptr;
  QLabel* boxes_[3] = {};
  QLabel* captions_[3] = {};
  QLabel* hint_ = nullptr;
};

}  // namespace qel::gui
