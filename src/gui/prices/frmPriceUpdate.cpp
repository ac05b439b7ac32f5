// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/prices/frmPriceUpdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "gui/TranslateMe.h"
#include "prices/DefaultPriceList.h"

namespace qel::gui {

frmPriceUpdate::frmPriceUpdate(app::AppState& state, const app::AppPaths& paths,
                               prices::PriceList& prices, platform::HttpClient& http,
                               platform::Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), paths_(paths), prices_(prices), http_(http), ui_(ui) {
  setObjectName("frmPriceUpdate");
  setWindowTitle("Update prices");
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* picture = new QLabel(this);
  picture->setObjectName("Image1");
  picture->setPixmap(QIcon(":/icons/qel.svg").pixmap(64, 64));
  picture->setAlignment(Qt::AlignCenter);
  picture->setAutoFillBackground(true);
  picture->setBackgroundRole(QPalette::Base);
  picture->setMinimumHeight(80);

  auto* frame = new QGroupBox("Available price list file", this);
  frame->setObjectName("Frame1");
  auto* frameLayout = new QVBoxLayout(frame);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    auto* box = new QCheckBox("...", frame);
    box->setObjectName(QString("PriceFilesList%1").arg(i + 1));
    box->setEnabled(false);
    connect(box, &QCheckBox::clicked, this, &frmPriceUpdate::OnBoxClicked);
    frameLayout->addWidget(box);
    boxes_[i] = box;
  }

  auto* hint = new QLabel(
      "In order to update a price list, please select price list file(s) and click Update "
      "button.",
      this);
  hint->setObjectName("Label1");
  hint->setWordWrap(true);

  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cancel_button");
  update_ = new QPushButton("Update", this);
  update_->setObjectName("update_button");
  update_->setEnabled(false);
  update_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(update_, &QPushButton::clicked, this, &frmPriceUpdate::OnUpdateButton);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(update_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture);
  layout->addWidget(frame);
  layout->addWidget(hint);
  layout->addLayout(buttons);
  setMinimumWidth(520);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmPriceUpdate::OnFocusWindowChanged);
}

QCheckBox* frmPriceUpdate::priceFile(int index) const {
  return boxes_.at(static_cast<std::size_t>(index - 1));
}

frmPriceUpdate::~frmPriceUpdate() {
  cancelListing_ = true;
  if (listing_.joinable()) listing_.join();
  http_.SetCancelFlag(nullptr);
}

void frmPriceUpdate::Activate() {
  if (busy_) return;
  busy_ = true;
  mode_ = Mode::Update;
  TranslateMe(this, state_, TranslateOptions{});
  update_->setText(Tr(state_, "Update"));
  for (int i = 0; i < app::kCountryCount; ++i) ApplyLook(i);
  update_->setEnabled(false);
  ui_.ProcessPendingEvents();
  for (QCheckBox* box : boxes_) box->setEnabled(false);

  if (closePending_) {
    FinishListing(state_, prices::Listing{});
    return;
  }
  // The listing works on a copy of the state (the country table and the dictionary of
  // its captions); the window takes the table's columns back when it ends.
  auto listed = std::make_shared<app::AppState>(state_);
  cancelListing_ = false;
  http_.SetCancelFlag(&cancelListing_);
  listing_ = std::thread([this, listed, paths = paths_, host = prices_.UpdateHost] {
    platform::RecordingUi quiet;  // nothing to draw from this thread
    const prices::Listing listing = prices::CheckUpdatesAvilabilietes(
        *listed, paths, host, http_, quiet, [this](int row, const prices::ListingRow& shown) {
          QMetaObject::invokeMethod(
              this, [this, row, shown] { ShowRow(row, shown); }, Qt::QueuedConnection);
          return !cancelListing_.load();
        });
    QMetaObject::invokeMethod(
        this, [this, listed, listing] { FinishListing(*listed, listing); }, Qt::QueuedConnection);
  });
}

void frmPriceUpdate::FinishListing(const app::AppState& listed, const prices::Listing& listing) {
  if (listing_.joinable()) listing_.join();
  http_.SetCancelFlag(nullptr);
  for (std::size_t i = 0; i < state_.countryPriceLists.size(); ++i) {
    app::CountryPriceRow& row = state_.countryPriceLists[i];
    if (&listed != &state_) {
      for (std::size_t column = 1; column <= 3; ++column) {
        row[column] = listed.countryPriceLists[i][column];
      }
    }
    // A row found unavailable has nothing to take over: its tick goes.
    if (listing.rows[i].availability == prices::Availability::Unavailable && row[4] == "Y") {
      row[4] = "N";
    }
  }
  bool anyTicked = false;
  for (QCheckBox* box : boxes_) anyTicked = anyTicked || box->isChecked();
  update_->setEnabled(anyTicked);
  busy_ = false;
  emit listingFinished();
  FinishPendingClose();
}

void frmPriceUpdate::ShowRow(int row, const prices::ListingRow& listed) {
  QCheckBox* box = boxes_.at(static_cast<std::size_t>(row));
  const auto date = [](const std::chrono::year_month_day& day) {
    return UserDate(static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                    static_cast<unsigned>(day.day()))
        .toStdString();
  };
  box->setText(QString::fromStdString(prices::RowCaption(state_, listed, date)));
  box->setToolTip(QString::fromStdString(listed.reason));
  Look& look = looks_.at(static_cast<std::size_t>(row));
  switch (listed.availability) {
    case prices::Availability::Unavailable:
      box->setChecked(false);
      break;
    case prices::Availability::Newer:
      look = Look::Newer;
      box->setEnabled(true);
      break;
    case prices::Availability::Same:
      look = Look::Same;
      box->setEnabled(true);
      break;
    case prices::Availability::Older:
      box->setEnabled(true);
      break;
    case prices::Availability::NotListed:
      break;
  }
  ApplyLook(row);
}

void frmPriceUpdate::ApplyLook(int row) {
  const Look look = looks_.at(static_cast<std::size_t>(row));
  if (look == Look::Unset) return;
  QCheckBox* box = boxes_.at(static_cast<std::size_t>(row));
  QFont font = box->font();
  font.setBold(look == Look::Newer);
  box->setFont(font);
  QPalette colours = palette();
  if (look == Look::Newer) {
    colours.setColor(QPalette::WindowText, Qt::red);
    colours.setColor(QPalette::ButtonText, Qt::red);
  }
  box->setPalette(colours);
}

void frmPriceUpdate::OnBoxClicked() {
  update_->setEnabled(false);
  std::array<bool, app::kCountryCount> ticked{};
  for (std::size_t i = 0; i < boxes_.size(); ++i) ticked[i] = boxes_[i]->isChecked();
  update_->setEnabled(prices::SetTicks(state_, ticked));
}

void frmPriceUpdate::OnUpdateButton() {
  if (busy_) return;
  if (mode_ == Mode::Ok) {
    hide();
    emit openPriceListSelection();
    close();
    return;
  }
  busy_ = true;
  const prices::UpdateResult result =
      prices::UpdateTickedLists(state_, paths_, ui_, prices::Today());
  if (result.AnyReplaced()) {
    mode_ = Mode::Ok;
    update_->setText(Tr(state_, "Ok"));
    for (QCheckBox* box : boxes_) box->setEnabled(false);
  }
  busy_ = false;
  FinishPendingClose();
}

void frmPriceUpdate::FinishPendingClose() {
  if (!closePending_) return;
  closePending_ = false;
  close();
}

void frmPriceUpdate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (QWidget* owner = parentWidget()) {
    const QRect area = owner->window()->frameGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QTimer::singleShot(0, this, &frmPriceUpdate::Activate);
}

void frmPriceUpdate::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && listAgainOnActivation_ &&
      !busy_) {
    listAgainOnActivation_ = false;
    QTimer::singleShot(0, this, &frmPriceUpdate::Activate);
  }
  QDialog::changeEvent(event);
}

void frmPriceUpdate::OnFocusWindowChanged(QWindow* now) {
  // Only another window of the program counts: not the desktop or another application
  // (no window), not a message box or other modal window.
  if (now == nullptr || now == windowHandle() || now->modality() != Qt::NonModal) return;
  listAgainOnActivation_ = true;
}

void frmPriceUpdate::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // The running listing or update still uses the window; it closes when they end,
    // and a listing is told to stop at once.
    closePending_ = true;
    cancelListing_ = true;
    hide();
    event->ignore();
    return;
  }
  // QDialog's own handling would go through reject(), which only hides.
  event->accept();
}

void frmPriceUpdate::reject() {
  close();
}

}  // namespace qel::gui
