// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ranking kept up to date while the project is edited: the session keeps the tables a
// run reads (floor::RunTables: the files parsed once, the memos of section choices and
// beam designs with their storage, their entries forgotten at each new run), the carbon
// factors and the results and ranking of its last finished run, and ranks a
// changed project again on them. A newer state of the project cancels an older ranking
// through its token, which the run looks at between its cases (and beams).
//
// One session serves one ranking at a time; the window runs it on a thread of its own
// and hands it copies of the project, the state and the price list.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "inputs/BuildingInput.h"
#include "inputs/FloorInput.h"
#include "layout/Layout.h"
#include "platform/Ui.h"
#include "prices/CarbonFactors.h"
#include "prices/PriceList.h"
#include "project/ProjectState.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"

namespace qel::ranking {

/// Shared between the one who asks for a ranking and the ranking itself: once cancelled,
/// the run stops at its next case (or beam) and the ranking gives nothing.
class CancelToken {
 public:
  CancelToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  void Cancel() const { flag_->store(true); }
  bool Cancelled() const { return flag_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

/// A state of the project to rank: everything a run reads, copied.
struct RankingInput {
  app::AppState state;
  layout::Layout layout;
  floor::FloorInput floorInput;
  building::BuildingInput buildingInput;
  prices::PriceList prices;
};

/// What tells two states of the project apart for the ranking: the project's content,
/// whether the modules are defined, the partial factors of the column check, the language
/// and every item of the price list.
std::string RankingKey(const project::ProjectState& project, const app::AppState& state,
                       const prices::PriceList& prices);

/// One solved case of the ranking, with the figures per m2 of total usable area.
struct RankedCase {
  int entry = 0;                 ///< 1..99 in the run's results
  int caseNumber = 0;            ///< design-case number, + 40 for beams along Y
  int slabKind = 0;              ///< of the case's slabs, for its plan
  std::string code;              ///< "-2-INS2-X"
  std::string words;             ///< "Beam type: ..., steel grade: S355, composite. Slab type: ..."
  double storeyHeight = 0;       ///< m
  double steel = 0;              ///< kg/m2, with bracing
  double price = 0;              ///< EUR/m2, the total
  std::optional<double> carbon;  ///< kgCO2e/m2; none without carbon factors
};

/// The concrete alternative of one orientation.
struct RankedConcrete {
  std::string name;  ///< "C1" (beams along X) or "C2"
  double storeyHeight = 0;
  double price = 0;
  std::optional<double> carbon;
};

struct Ranking {
  enum class Status {
    Ranked,     ///< at least one case solved
    Unsolved,   ///< the run solved no case
    CannotRun,  ///< the project fails a check of the Run command: `problem` says which
    Cancelled,  ///< a newer state cancelled it; nothing else is set
  };
  Status status = Status::Cancelled;
  std::string problem;  ///< the Run command's message (CannotRun), or why nothing is solved
  std::vector<RankedCase> cases;  ///< by ascending price per m2
  std::vector<RankedConcrete> concrete;
  int analysed = 0;  ///< the analyses of the run (result entries used)
  /// Messages the run would have shown in boxes ("title: text").
  std::vector<std::string> messages;
  /// The run's results (Ranked and Unsolved): they stay as they are while the session
  /// goes on ranking, for the plan and the detailed report of a case.
  std::shared_ptr<const floor::RunResults> results;
};

/// The change of a ranking since the one before it.
struct RankingChange {
  /// For each case of the new ranking, by position: its price, steel and carbon less the
  /// same case's in the previous ranking; none when the case was not ranked there.
  struct Delta {
    std::optional<double> price, steel, carbon;
  };
  std::vector<Delta> cases;
  std::vector<std::optional<double>> concrete;  ///< price change of each concrete row, by name
  /// The best case differs from the previous best (or there was none ranked before).
  bool newBest = false;
  std::string previousBest;  ///< the code of the previous best case; empty when none
};

RankingChange CompareRankings(const Ranking& previous, const Ranking& current);

/// "+3.20", "-0.05", "0.00": a change with its sign and `decimals` decimals.
std::string SignedChange(double change, int decimals);

class RankingSession {
 public:
  /// The tables are those of `paths` (read once, on first use); the carbon factors are the
  /// installation's (none when it has none).
  explicit RankingSession(const app::AppPaths& paths);
  RankingSession(const RankingSession&) = delete;
  RankingSession& operator=(const RankingSession&) = delete;
  ~RankingSession();

  /// Checks `input` as the Run command does, runs every active case on the tables kept
  /// and ranks the solved cases. A ranking cancelled by `cancel` leaves the last results
  /// and ranking as they were.
  Ranking Rank(const RankingInput& input, const CancelToken& cancel);

  /// The results of the last ranking that finished (empty before the first one).
  const floor::RunResults& results() const { return *results_; }
  std::shared_ptr<const floor::RunResults> sharedResults() const { return results_; }
  /// The ranking before the last finished one, and the last one.
  const Ranking& previous() const { return previous_; }
  const Ranking& last() const { return last_; }
  /// How many rankings finished (cancelled ones are not counted).
  int finished() const { return finished_; }

  /// Called at the start of every case of a run (the case's number in the run, 1-based);
  /// for watching a long run.
  void SetCaseObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }
  /// The tables the runs read, with what they keep between runs.
  floor::RunTables& tables();
  const std::optional<prices::CarbonFactors>& carbonFactors() const { return carbon_; }
  /// Other carbon factors (none: no carbon) for the rankings from now on.
  void SetCarbonFactors(std::optional<prices::CarbonFactors> factors) {
    carbon_ = std::move(factors);
  }

 private:
  class SessionUi;

  app::AppPaths paths_;
  prices::PriceList prices_;  ///< the list the tables price with: that of the last input
  std::unique_ptr<SessionUi> ui_;
  std::unique_ptr<floor::RunTables> tables_;
  std::optional<prices::CarbonFactors> carbon_;
  std::shared_ptr<const floor::RunResults> results_;
  Ranking previous_, last_;
  int finished_ = 0;
  std::function<void(int)> observer_;
};

/// The ranking of `results`, the run of `state`'s project with `buildingInput`.
Ranking RankResults(app::AppState& state, const building::BuildingInput& buildingInput,
                    const floor::RunResults& results, const prices::CarbonFactors* carbon);

/// The Run command's checks in its order (geometry, capacity, input ranges and design
/// choices, price list); the first message, or empty when the project can run.
std::string RunProblem(app::AppState& state, const layout::Layout& layout,
                       const floor::FloorInput& floorInput,
                       const building::BuildingInput& buildingInput,
                       const prices::PriceList& prices);

}  // namespace qel::ranking
