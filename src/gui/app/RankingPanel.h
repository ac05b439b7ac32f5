// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Ranking" panel of the main window: the best cases of the project as it is now and
// the concrete alternative, each with its change since the state shown before. Every
// state of the project handed to it is ranked on a thread of its own by the panel's
// ranking session; a newer state cancels a ranking still going on, and a ranking that
// ends for a state no longer the newest is dropped. The window never waits for it.

#include <QDockWidget>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "ranking/RankingSession.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QThread;

namespace qel::gui {

class RankingPanel : public QDockWidget {
  Q_OBJECT
 public:
  /// How many of the best cases the table lists.
  static constexpr int kShownCases = 10;

  RankingPanel(app::AppState& state, const app::AppPaths& paths, QWidget* parent = nullptr);
  /// Cancels a ranking going on and waits for its thread.
  ~RankingPanel() override;

  /// The project as it is now, told apart from other states by `key`
  /// (ranking::RankingKey): ranked again unless it is the state last asked for.
  void Request(const std::string& key, ranking::RankingInput input);
  /// Another project: the next ranking has no previous one to compare with.
  void ForgetPrevious();
  /// The panel's texts in the language of the state.
  void Retranslate();

  /// The ranking shown, and whether it is that of the state last asked for.
  const ranking::Ranking& shown() const { return shown_; }
  bool current() const { return shownKey_ == requestedKey_ && !running_; }
  /// The place in the ranking (1-based, shown().cases[place - 1]) of the case chosen in
  /// the table; 0 when none.
  int chosenPlace() const;
  bool running() const { return running_; }
  /// The key of the state last asked for.
  const std::string& requestedKey() const { return requestedKey_; }
  /// How many rankings were shown, and dropped as outdated or cancelled.
  int shownCount() const { return shownCount_; }
  int droppedCount() const { return droppedCount_; }

  QTableWidget* table() const { return table_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* reportButton() const { return report_; }

 signals:
  /// A case was chosen in the table: the one at `place` (1-based) of shown().cases.
  void caseChosen(int place);
  /// "Detailed report ..." for the case at `place` of shown().cases.
  void reportRequested(int place);
  /// A ranking of the newest state is shown.
  void rankingShown();

 private:
  struct Job;
  void StartPending();
  void Finished();
  void Show(const ranking::Ranking& ranking);
  void ShowStatus();
  void SelectionChanged();

  app::AppState& state_;
  std::unique_ptr<ranking::RankingSession> session_;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* report_ = nullptr;

  std::string requestedKey_;  ///< the newest state asked for
  std::optional<std::pair<std::string, ranking::RankingInput>> pending_;
  std::shared_ptr<Job> job_;  ///< the ranking going on
  QPointer<QThread> thread_;
  bool running_ = false;

  ranking::Ranking shown_;
  ranking::RankingChange change_;
  std::string shownKey_;
  std::optional<ranking::Ranking> previous_;  ///< the ranking shown before, to compare with
  int shownCount_ = 0;
  int droppedCount_ = 0;
};

}  // namespace qel::gui
