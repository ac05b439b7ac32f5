// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/RankingPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "gui/TranslateMe.h"
#include "reports/ReportFunctions.h"

namespace qel::gui {

namespace {

enum Column { kRank, kCode, kWords, kStorey, kSteel, kPrice, kChange, kCarbon, kColumns };

QString Number(double value, int decimals) {
  return QString::fromStdString(reports::FormatDecimal(value, decimals));
}

}  // namespace

/// One ranking on its thread: what it ranks, how it is cancelled and what it gave. The
/// thread writes `ranking` only; the window reads it once the thread has finished.
struct RankingPanel::Job {
  std::string key;
  ranking::RankingInput input;
  ranking::CancelToken cancel;
  ranking::Ranking ranking;
};

RankingPanel::RankingPanel(app::AppState& state, const app::AppPaths& paths, QWidget* parent)
    : QDockWidget(parent),
      state_(state),
      session_(std::make_unique<ranking::RankingSession>(paths)) {
  setObjectName("RankingPanel");
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  auto* body = new QWidget(this);
  // Named "nTT": the main window's walk over its captions leaves the panel's texts alone;
  // Retranslate puts them into the language.
  status_ = new QLabel(body);
  status_->setObjectName("nTTrankingStatus");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  table_ = new QTableWidget(0, kColumns, body);
  table_->setObjectName("nTTrankingTable");
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->horizontalHeader()->setSectionResizeMode(kWords, QHeaderView::Stretch);
  report_ = new QPushButton(body);
  report_->setObjectName("nTTrankingReport");
  report_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(report_);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(status_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  setWidget(body);

  connect(table_, &QTableWidget::itemSelectionChanged, this, &RankingPanel::SelectionChanged);
  connect(report_, &QPushButton::clicked, this, [this] {
    if (const int place = chosenPlace(); place > 0) emit reportRequested(place);
  });
  Retranslate();
}

RankingPanel::~RankingPanel() {
  if (job_) job_->cancel.Cancel();
  if (thread_) {
    thread_->disconnect(this);
    thread_->wait();
    delete thread_.data();
  }
}

void RankingPanel::Request(const std::string& key, ranking::RankingInput input) {
  if (key == requestedKey_) return;
  requestedKey_ = key;
  pending_.emplace(key, std::move(input));
  if (running_) {
    job_->cancel.Cancel();  // it ends at its next case; Finished starts the newest state
    return;
  }
  StartPending();
}

void RankingPanel::ForgetPrevious() {
  previous_.reset();
}

void RankingPanel::StartPending() {
  if (!pending_) return;
  job_ = std::make_shared<Job>();
  job_->key = std::move(pending_->first);
  job_->input = std::move(pending_->second);
  pending_.reset();
  running_ = true;
  ShowStatus();
  ranking::RankingSession* session = session_.get();
  std::shared_ptr<Job> job = job_;
  QThread* thread = QThread::create([session, job] {
    // Nothing may leave the thread: a fault of the ranking is shown as its problem.
    try {
      job->ranking = session->Rank(job->input, job->cancel);
    } catch (const std::exception& e) {
      job->ranking = {};
      job->ranking.status = ranking::Ranking::Status::CannotRun;
      job->ranking.problem = e.what();
    }
  });
  thread->setObjectName("ranking");
  thread_ = thread;
  // Emitted on the ranking's thread, received on the window's.
  connect(thread, &QThread::finished, this, &RankingPanel::Finished, Qt::QueuedConnection);
  thread->start(QThread::LowPriority);
}

void RankingPanel::Finished() {
  if (thread_) {
    thread_->wait();
    thread_->deleteLater();
  }
  running_ = false;
  const std::shared_ptr<Job> job = std::move(job_);
  // A ranking of a state that is no longer the newest, or a cancelled one, is dropped.
  if (job && job->key == requestedKey_ &&
      job->ranking.status != ranking::Ranking::Status::Cancelled) {
    shownKey_ = job->key;
    Show(job->ranking);
  } else {
    ++droppedCount_;
  }
  if (pending_) {
    StartPending();
  } else {
    ShowStatus();
  }
  if (job && shownKey_ == job->key && !running_) emit rankingShown();
}

void RankingPanel::Show(const ranking::Ranking& ranking) {
  // The case chosen before, by its code (a single module's case comes once per scheme).
  const int before = chosenPlace();
  const std::string chosen =
      before > 0 ? shown_.cases[static_cast<std::size_t>(before - 1)].code : std::string();
  // Without a previous ranking every case is compared with none: no change to show.
  const bool compared =
      previous_.has_value() && previous_->status == ranking::Ranking::Status::Ranked;
  change_ = ranking::CompareRankings(previous_ ? *previous_ : ranking::Ranking{}, ranking);
  shown_ = ranking;
  previous_ = ranking;
  ++shownCount_;

  const QSignalBlocker blocker(table_);
  table_->clearContents();
  const int cases = std::min<int>(kShownCases, static_cast<int>(shown_.cases.size()));
  table_->setRowCount(cases + static_cast<int>(shown_.concrete.size()));
  const auto set = [this](int row, int column, const QString& text, bool right = true) {
    auto* item = new QTableWidgetItem(text);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(row, column, item);
  };
  const auto carbon = [](const std::optional<double>& value) {
    return value ? Number(*value, 2) : QString("-");
  };
  int select = -1;
  for (int row = 0; row < cases; ++row) {
    const ranking::RankedCase& c = shown_.cases[static_cast<std::size_t>(row)];
    set(row, kRank, QString::number(row + 1));
    set(row, kCode, QString::fromStdString(c.code), false);
    set(row, kWords, QString::fromStdString(c.words), false);
    set(row, kStorey, Number(c.storeyHeight, 2));
    set(row, kSteel, Number(c.steel, 2));
    set(row, kPrice, Number(c.price, 2));
    const std::optional<double>& delta = change_.cases[static_cast<std::size_t>(row)].price;
    set(row, kChange,
        delta ? QString::fromStdString(ranking::SignedChange(*delta, 2)) + " EUR/m2"
              : (compared ? Tr(state_, "not ranked before") : QString()));
    set(row, kCarbon, carbon(c.carbon));
    table_->item(row, kRank)->setData(Qt::UserRole, row + 1);
    if (!chosen.empty() && c.code == chosen) select = row;
  }
  for (std::size_t k = 0; k < shown_.concrete.size(); ++k) {
    const ranking::RankedConcrete& c = shown_.concrete[k];
    const int row = cases + static_cast<int>(k);
    set(row, kCode, QString::fromStdString(c.name), false);
    set(row, kWords,
        Tr(state_, "Concrete alternative") + " (" +
            Tr(state_, c.name == "C1" ? "beams along X" : "beams along Y") + ")",
        false);
    set(row, kStorey, Number(c.storeyHeight, 2));
    set(row, kPrice, Number(c.price, 2));
    const std::optional<double>& delta = change_.concrete[k];
    set(row, kChange,
        delta ? QString::fromStdString(ranking::SignedChange(*delta, 2)) + " EUR/m2" : QString());
    set(row, kCarbon, carbon(c.carbon));
    for (int column = 0; column < kColumns; ++column) {
      if (QTableWidgetItem* item = table_->item(row, column)) {
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
      }
    }
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(kWords, QHeaderView::Stretch);
  // The case chosen before stays chosen while it is ranked.
  if (select >= 0) table_->selectRow(select);
  report_->setEnabled(!running_ && select >= 0);
}

void RankingPanel::ShowStatus() {
  QString text;
  switch (shown_.status) {
    case ranking::Ranking::Status::Ranked: {
      text = Tr(state_, "Best case") + ": " + QString::fromStdString(shown_.cases.front().code);
      if (change_.newBest && !change_.previousBest.empty()) {
        text += " - " + Tr(state_, "became best, replacing") + " " +
                QString::fromStdString(change_.previousBest);
      }
      break;
    }
    case ranking::Ranking::Status::Unsolved:
    case ranking::Ranking::Status::CannotRun:
      text = QString::fromStdString(shown_.problem);
      break;
    case ranking::Ranking::Status::Cancelled:
      break;  // nothing shown yet
  }
  if (running_) {
    const QString ranking = Tr(state_, "Ranking ...");
    text = text.isEmpty() ? ranking : text + "  (" + ranking + ")";
  }
  status_->setText(text);
  // A report is of the project as it is now: not while a newer state is being ranked.
  report_->setEnabled(!running_ && chosenPlace() > 0);
}

void RankingPanel::SelectionChanged() {
  const int place = chosenPlace();
  report_->setEnabled(!running_ && place > 0);
  if (place > 0) emit caseChosen(place);
}

int RankingPanel::chosenPlace() const {
  for (QTableWidgetItem* item : table_->selectedItems()) {
    if (QTableWidgetItem* rank = table_->item(item->row(), kRank)) {
      const int place = rank->data(Qt::UserRole).toInt();
      if (place > 0 && place <= static_cast<int>(shown_.cases.size())) return place;
    }
  }
  return 0;
}

void RankingPanel::Retranslate() {
  setWindowTitle(Tr(state_, "Ranking"));
  table_->setHorizontalHeaderLabels({Tr(state_, "Rank"), Tr(state_, "Code"), Tr(state_, "Case"),
                                     Tr(state_, "Storey height") + "\nm",
                                     Tr(state_, "Steel") + "\nkg/m2",
                                     Tr(state_, "Price") + "\nEUR/m2", Tr(state_, "Difference"),
                                     Tr(state_, "Carbon") + "\nkgCO2e/m2"});
  report_->setText(Tr(state_, "Detailed report ..."));
  table_->setToolTip(Tr(state_, "Choose a case: it is drawn on the plan."));
  ShowStatus();
}

}  // namespace qel::gui
