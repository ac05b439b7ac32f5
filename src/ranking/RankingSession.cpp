// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/RankingSession.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "app/Locale.h"
#include "floor/DesignCases.h"
#include "prices/PriceCheck.h"
#include "project/InputProblems.h"
#include "project/ProjectFile.h"
#include "reports/CaseCarbon.h"
#include "reports/DetailedPage.h"
#include "reports/ReportFunctions.h"
#include "reports/RunJson.h"

namespace qel::ranking {

/// The session's messages are kept for the ranking, not shown; pending events are the
/// moments the run looks at its cancel flag, which mirrors the ranking's token.
class RankingSession::SessionUi : public platform::Ui {
 public:
  void Begin(const CancelToken* token, floor::RunResults* results,
             const std::function<void(int)>* observer) {
    token_ = token;
    results_ = results;
    observer_ = observer;
    cases_ = 0;
    messages_.clear();
  }
  void End() { Begin(nullptr, nullptr, nullptr); }
  std::vector<std::string> TakeMessages() { return std::exchange(messages_, {}); }

  platform::Answer Message(const std::string& text, const std::string& title, platform::Icon,
                           platform::Buttons buttons) override {
    messages_.push_back(title + ": " + text);
    return platform::DefaultAnswer(buttons);
  }
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
  void WaitStep(const std::string&) override {
    ++cases_;
    if (observer_ != nullptr && *observer_) (*observer_)(cases_);
  }
  void ProcessPendingEvents() override {
    if (token_ != nullptr && results_ != nullptr && token_->Cancelled()) {
      results_->cancelRequested = true;
    }
  }

 private:
  const CancelToken* token_ = nullptr;
  floor::RunResults* results_ = nullptr;
  const std::function<void(int)>* observer_ = nullptr;
  int cases_ = 0;
  std::vector<std::string> messages_;
};

std::string RankingKey(const project::ProjectState& project, const app::AppState& state,
                       const prices::PriceList& prices) {
  std::string key = project::ProjectContent(project, state);
  key += '\f';
  key += state.modulesDefined ? '1' : '0';
  for (const double factor : {state.partialFactors.gammaM0, state.partialFactors.gammaM1}) {
    key.append(reinterpret_cast<const char*>(&factor), sizeof factor);
  }
  key += std::to_string(state.languageIndex) + '\f' + prices.ListName + '\n' + prices.ChangeDate +
         '\n';
  for (const base::Currency& money : prices.money) key += std::to_string(money.raw()) + ';';
  for (const float single : prices.single) {
    key.append(reinterpret_cast<const char*>(&single), sizeof single);
  }
  return key;
}

std::string RunProblem(app::AppState& state, const layout::Layout& layout,
                       const floor::FloorInput& floorInput,
                       const building::BuildingInput& buildingInput,
                       const prices::PriceList& prices) {
  std::string problem =
      project::RunProblem(state, floorInput, buildingInput, layout, state.taskKind == 1);
  if (problem.empty()) problem = prices::RunPriceListProblem(state, prices);
  return problem;
}

Ranking RankResults(app::AppState& state, const building::BuildingInput& buildingInput,
                    const floor::RunResults& results, const prices::CarbonFactors* carbon) {
  Ranking ranking;
  const reports::ReportBasis basis{buildingInput, state.taskKind == 1, results.floorArea};
  ranking.analysed = results.resultCount;
  for (const int n : reports::RankedCases(basis, results, reports::RankBy::Cost, carbon)) {
    const floor::CaseResult& entry = results.Entry(n);
    RankedCase row;
    row.entry = n;
    row.caseNumber = entry.CaseNumberOf();
    row.slabKind = entry.designCase.slabKind;
    row.code = reports::CaseCodeText(state, entry);
    std::string words = reports::CaseDescription(state, entry);
    // The wizard's list puts " - " between the code and the words; here they stand alone.
    const std::size_t start = words.find_first_not_of(" -");
    row.words = start == std::string::npos ? words : words.substr(start);
    const reports::RankedFigures figures = reports::CaseFigures(basis, entry, carbon);
    row.storeyHeight = figures.storeyHeight;
    row.steel = figures.steelKgPerM2;
    row.price = figures.totalPerM2;
    row.carbon = figures.carbonKgPerM2;
    ranking.cases.push_back(std::move(row));
  }
  for (const int o : reports::PricedConcreteOrientations(results)) {
    const reports::RankedFigures figures = reports::ConcreteFigures(basis, results, o, carbon);
    RankedConcrete row;
    row.name = "C" + std::to_string(o + 1);
    row.storeyHeight = figures.storeyHeight;
    row.price = figures.totalPerM2;
    row.carbon = figures.carbonKgPerM2;
    ranking.concrete.push_back(std::move(row));
  }
  if (ranking.cases.empty()) {
    ranking.status = Ranking::Status::Unsolved;
    ranking.problem = app::Translate(state, "There is no correct solution.");
  } else {
    ranking.status = Ranking::Status::Ranked;
  }
  return ranking;
}

RankingChange CompareRankings(const Ranking& previous, const Ranking& current) {
  RankingChange change;
  for (const RankedCase& now : current.cases) {
    RankingChange::Delta delta;
    for (const RankedCase& before : previous.cases) {
      if (before.caseNumber != now.caseNumber) continue;
      delta.price = now.price - before.price;
      delta.steel = now.steel - before.steel;
      if (now.carbon && before.carbon) delta.carbon = *now.carbon - *before.carbon;
      break;
    }
    change.cases.push_back(delta);
  }
  for (const RankedConcrete& now : current.concrete) {
    std::optional<double> delta;
    for (const RankedConcrete& before : previous.concrete) {
      if (before.name == now.name) delta = now.price - before.price;
    }
    change.concrete.push_back(delta);
  }
  if (!previous.cases.empty()) change.previousBest = previous.cases.front().code;
  if (!current.cases.empty()) {
    change.newBest = previous.cases.empty() ||
                     previous.cases.front().caseNumber != current.cases.front().caseNumber;
  }
  return change;
}

std::string SignedChange(double change, int decimals) {
  // A change that rounds to zero is shown without a sign.
  const double scale = std::pow(10.0, decimals);
  if (std::round(std::fabs(change) * scale) == 0) change = 0;
  const std::string text = reports::FormatDecimal(std::fabs(change), decimals);
  if (change > 0) return "+" + text;
  if (change < 0) return "-" + text;
  return text;
}

RankingSession::RankingSession(const app::AppPaths& paths)
    : paths_(paths),
      ui_(std::make_unique<SessionUi>()),
      carbon_(reports::InstalledCarbonFactors(paths_)),
      results_(std::make_shared<floor::RunResults>()) {}

RankingSession::~RankingSession() = default;

floor::RunTables& RankingSession::tables() {
  // Made on first use, on the thread that ranks: reading the fire product tables is the
  // first work of the first ranking, not of the window's start.
  if (!tables_) tables_ = std::make_unique<floor::RunTables>(paths_, prices_, *ui_);
  return *tables_;
}

Ranking RankingSession::Rank(const RankingInput& input, const CancelToken& cancel) {
  if (cancel.Cancelled()) return {};
  app::AppState state = input.state;
  Ranking ranking;
  const std::string problem =
      RunProblem(state, input.layout, input.floorInput, input.buildingInput, input.prices);
  if (!problem.empty()) {
    ranking.status = Ranking::Status::CannotRun;
    ranking.problem = problem;
  } else {
    prices_ = input.prices;
    // A fresh results table, as a first run of the project has it: nothing of an earlier
    // run can leak into this one, and a cancelled run leaves the last results whole.
    auto results = std::make_unique<floor::RunResults>();
    floor::CaseTable cases;
    floor::BuildDesignCases(input.floorInput, cases);
    ui_->Begin(&cancel, results.get(), &observer_);
    floor::RunTables& owner = tables();
    owner.NewRun();
    try {
      const floor::DesignContext context =
          owner.Context(state, input.floorInput, input.buildingInput, state.taskKind == 1);
      floor::ClearCaseResults(*results, 1, floor::kCaseResultCount);
      floor::RunFloorDesign(context, input.layout, cases, *results);
    } catch (const std::exception& e) {
      ui_->End();
      ranking.status = Ranking::Status::CannotRun;
      ranking.problem = e.what();
      previous_ = std::exchange(last_, ranking);
      ++finished_;
      return ranking;
    }
    ui_->End();
    if (results->cancelRequested || cancel.Cancelled()) return {};
    const prices::CarbonFactors* carbon = carbon_ ? &*carbon_ : nullptr;
    ranking = RankResults(state, input.buildingInput, *results, carbon);
    ranking.messages = ui_->TakeMessages();
    results_ = std::move(results);
    ranking.results = results_;
  }
  previous_ = std::exchange(last_, ranking);
  ++finished_;
  return ranking;
}

}  // namespace qel::ranking
