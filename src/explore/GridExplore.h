// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search of a footprint's column grid. The project's outline (its first and last grid
// line in X and in Y) stays; the number of equal bays in each direction varies so that
// every bay lies within a range. Each grid has a column on every intersection and every
// bay as one module with automatic schemes, as "Columns on whole grid" and "Create all
// modules" lay out a new grid; the floor and building input and the active design cases
// are the project's. Every grid is run as the Run command runs the project, and the grids
// are ranked by their best case.
//
// The project's own grid, when its bays are equal, is run as the project lies (its own
// modules and schemes), so its variant gives what the Run command gives.
//
// The grids are run on worker threads, each with its own application state, tables and
// results; the run is pure, so every grid gives the same figures whichever worker ran it
// and the ranking is the same with one worker or many.

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "layout/Layout.h"
#include "prices/CarbonFactors.h"
#include "prices/PriceList.h"
#include "project/ProjectState.h"
#include "reports/CaseCarbon.h"
#include "reports/Charts.h"

namespace qel::explore {

/// A bay may be as short and as long as a grid editor's spacing may be, m.
inline constexpr double kShortestBay = 2.4;
inline constexpr double kLongestBay = 40.0;
/// At most as many bays as the grid editor's lines allow in one direction.
inline constexpr int kMostBays = layout::kEditorMaxGridLines - 1;

/// The range every bay of one direction must lie in, m (both ends included).
struct BayRange {
  double min = 5.0;
  double max = 12.0;
};

/// "MIN..MAX" in metres ("5..12", "6.5..9"); nothing when the text is not of that form.
std::optional<BayRange> ParseBayRange(const std::string& text);

/// Empty when `range` is acceptable; otherwise the sentence that refuses it, naming the
/// value and its range ("X bay minimum 1.5 m is outside 2.4 to 40 m", "Y bay range
/// 12..5 m: the minimum is above the maximum"). `direction` is 'X' or 'Y'. The words
/// around the figures are in the language of `state`; without a state, in English.
std::string BayRangeProblem(app::AppState& state, char direction, const BayRange& range);
std::string BayRangeProblem(char direction, const BayRange& range);

/// The numbers of equal bays n (1..kMostBays) of an outline `length` m long whose bay
/// length / n lies within the range (within a micrometre, so that exact multiples count),
/// ascending. None when the outline is shorter than the shortest bay allowed.
std::vector<int> BayCounts(double length, const BayRange& range);

/// The number of equal bays of `lines` (their coordinates within half a millimetre of
/// equal spacing); 0 when the bays are not equal or there are fewer than two lines.
int EqualBays(const std::vector<layout::GridLine>& lines);

/// The layout of `xBays` x `yBays` equal bays over the outline of `project`: the first and
/// last coordinate texts as the project has them, the others at equal spacing (as the grid
/// editor writes a coordinate), labels A, B, ... and 1, 2, ..., a column on every
/// intersection, every bay a module with automatic schemes. Nothing when the grid cannot
/// be built (storage or plan range).
std::optional<layout::Layout> GridVariant(const layout::Layout& project, int xBays, int yBays);

/// What a run gave for one case or concrete alternative, per m2 of total usable area.
struct CaseFigures {
  std::string code;  ///< "-2-ICP3-X"; "C1" or "C2" for the concrete alternative
  double totalPerM2 = 0;
  double steelKgPerM2 = std::numeric_limits<double>::quiet_NaN();   ///< NaN for concrete
  double carbonKgPerM2 = std::numeric_limits<double>::quiet_NaN();  ///< NaN without factors
  double storeyHeight = 0;

  /// Equal codes and figures, a figure that is not given (NaN) equal to another not given.
  bool operator==(const CaseFigures& other) const;
};

/// One grid and what its run gave.
struct Variant {
  int xBays = 0, yBays = 0;
  double xBay = 0, yBay = 0;  ///< m
  bool current = false;       ///< the project's own grid
  int solvedCases = 0;
  std::optional<CaseFigures> best;      ///< the first case of the ranking; none unsolved
  std::optional<CaseFigures> concrete;  ///< the better concrete alternative priced
  std::string problem;                  ///< why the grid was not run (the Run checks)

  bool operator==(const Variant&) const = default;
};

struct ExploreSetup {
  BayRange x, y;
  reports::RankBy rankBy = reports::RankBy::Cost;
  const prices::CarbonFactors* carbon = nullptr;
  /// Worker threads; 0 for one per processor.
  int jobs = 0;
  /// Called after each grid is run, with the grids done and the grids in all, from the
  /// worker that ran it (one call at a time).
  std::function<void(int done, int total)> progress;
};

struct Exploration {
  double xLength = 0, yLength = 0;  ///< the outline, m
  BayRange x, y;
  reports::RankBy rankBy = reports::RankBy::Cost;
  bool carbon = false;                     ///< carbon factors were at hand
  int currentXBays = 0, currentYBays = 0;  ///< the project's equal bays; 0 when unequal
  /// Every grid: the solved ones best first (by the best case's total per m2, or carbon
  /// per m2; equal figures by the other, then fewer bays first), then the others by bays.
  std::vector<Variant> variants;
  /// The first message a run showed (a table that could not be read), empty without.
  std::string message;
};

/// Why `project` cannot be explored: not a floor task of several modules, fewer than two
/// grid lines in a direction, a refused range, no number of bays in a range, or input
/// records and design choices the Run command refuses (project/InputProblems.h). Empty
/// when it can. In the language of `state`.
std::string ExploreProblem(app::AppState& state, const project::ProjectState& project,
                           const ExploreSetup& setup);

/// Runs every grid of the ranges (ExploreProblem must be empty) with the project's inputs
/// and active cases on `prices` and the tables of `paths`.
Exploration ExploreGrids(const app::AppState& state, const app::AppPaths& paths,
                         const prices::PriceList& prices, const project::ProjectState& project,
                         const ExploreSetup& setup);

/// The figures of the run `results` of a project of `building`: its best case by `rankBy`
/// and the better priced concrete alternative, as a variant of `xBays` x `yBays`.
Variant VariantOfRun(app::AppState& state, const building::BuildingInput& building,
                     const floor::RunResults& results, reports::RankBy rankBy,
                     const prices::CarbonFactors* carbon);

/// The exploration as JSON (docs/formats/explore-json.md).
std::string ExploreJson(const Exploration& exploration);

/// One row per grid in ranking order (docs/formats/explore-json.md, "CSV").
std::string ExploreCsv(const Exploration& exploration);

/// The page of the exploration: the ranges, the table of grids and the chart of price
/// against carbon (each grid a point, the best labelled, the current grid marked).
/// `state` gives the language.
std::string ExplorePage(app::AppState& state, const Exploration& exploration);

/// Price (x) against carbon (y) of each solved grid's best case: the first three of the
/// ranking and the project's own grid labelled with their rank and bays, the own grid
/// marked. An empty chart (no picture) without carbon figures.
reports::Chart ExploreChart(const Exploration& exploration, std::string_view xTitle,
                            std::string_view yTitle);

/// The grid's name in the tables and the chart: "4 x 3 (7.50 x 9.00 m)".
std::string VariantName(const Variant& variant);

}  // namespace qel::explore
