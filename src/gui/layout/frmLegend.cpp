// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/frmLegend.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include "gui/TranslateMe.h"

namespace qel::gui {

frmLegend::frmLegend(app::AppState& state, layout::LegendColours& colours, QWidget* parent)
    : QDialog(parent, Qt::Tool), state_(state), colours_(colours) {
  setObjectName("frmLegend");
  chooseColour = [this](const QColor& current) { return QColorDialog::getColor(current, this); };

  auto* layout = new QGridLayout(this);
  heading_ = new QLabel(this);
  layout->addWidget(heading_, 0, 0, 1, 2);
  for (int n = 0; n < 3; ++n) {
    boxes_[n] = new QLabel(this);
    boxes_[n]->setObjectName(QString("nTTcolour%1").arg(n + 1));
    boxes_[n]->setFixedSize(36, 18);
    boxes_[n]->setFrameStyle(QFrame::Box | QFrame::Plain);
    boxes_[n]->setCursor(Qt::PointingHandCursor);
    boxes_[n]->installEventFilter(this);
    captions_[n] = new QLabel(this);
    captions_[n]->setTextFormat(Qt::PlainText);
    captions_[n]->setObjectName(QString("nTTcaption%1").arg(n + 1));
    layout->addWidget(boxes_[n], n + 1, 0);
    layout->addWidget(captions_[n], n + 1, 1);
  }
  hint_ = new QLabel(this);
  hint_->setWordWrap(true);
  layout->addWidget(hint_, 4, 0, 1, 2);
  TranslateMe();
  Repaint();
}

layout::Rgb& frmLegend::Colour(int n) {
  return n == 0 ? colours_.x : (n == 1 ? colours_.y : colours_.xy);
}

void frmLegend::Repaint() {
  for (int n = 0; n < 3; ++n) {
    const layout::Rgb c = Colour(n);
    boxes_[n]->setStyleSheet(QString("background: rgb(%1,%2,%3);").arg(c.r).arg(c.g).arg(c.b));
  }
}

void frmLegend::TranslateMe() {
  // Every text is set from its English key, so the window reads the same however often
  // it is translated, whether or not the desktop ever makes it the active window.
  const QFont font = LanguageFont(state_.uiFont, QDialog::font());
  setFont(font);
  setWindowTitle(Tr(state_, "Legend"));
  heading_->setText(Tr(state_, "Automatic scheme selection for:"));
  // The last key keeps the doubled ampersand of the menu entries; a plain label shows the
  // translation with a single one.
  const QString captions[] = {Tr(state_, "X direction"), Tr(state_, "Y direction"),
                              Tr(state_, "X && Y direction")};
  for (int n = 0; n < 3; ++n) {
    captions_[n]->setText(QString(captions[n]).replace("&&", "&"));
    boxes_[n]->setToolTip(Tr(state_, "Double-click to choose another colour"));
  }
  hint_->setText(Tr(state_, "Click right mouse button to define/edit modules."));
  adjustSize();
}

void frmLegend::showEvent(QShowEvent* event) {
  TranslateMe();
  QDialog::showEvent(event);
}

void frmLegend::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) TranslateMe();
  QDialog::changeEvent(event);
}

bool frmLegend::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int n = 0; n < 3; ++n) {
      if (watched != boxes_[n]) continue;
      layout::Rgb& c = Colour(n);
      const QColor chosen = chooseColour(QColor(c.r, c.g, c.b));
      if (!chosen.isValid()) return true;
      c = {static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
           static_cast<std::uint8_t>(chosen.blue())};
      Repaint();
      emit coloursChanged();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace qel::gui
