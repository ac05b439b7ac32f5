// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/GridExplore.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "floor/DesignCases.h"
#include "project/InputProblems.h"
#include "reports/ReportFunctions.h"
#include "reports/RunJson.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"

namespace qel::explore {

namespace {

/// Exact multiples of a bay length count as within the range.
constexpr double kBayTolerance = 1e-6;
/// Grid lines within half a millimetre of equal spacing make equal bays.
constexpr double kEqualTolerance = 0.0005;

std::optional<double> Metres(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string M(double value) {
  return base::Trim(base::StrText(value));
}

bool SameFigure(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

/// The text of a coordinate of the equal spacing, as the grid editor writes one.
std::string CoordinateText(double value) {
  const std::string text = base::SingleText(static_cast<float>(value));
  return value > 0 ? " " + text : text;
}

std::vector<layout::GridLine> EqualLines(const std::vector<layout::GridLine>& project, int bays,
                                         bool xLines) {
  const double first = layout::TextNumber(project.front().coordinate);
  const double length = layout::TextNumber(project.back().coordinate) - first;
  std::vector<layout::GridLine> lines;
  for (int k = 0; k <= bays; ++k) {
    layout::GridLine line;
    if (xLines) {
      base::AppendUtf8(line.label, static_cast<char32_t>(U'A' + k));
    } else {
      line.label = " " + std::to_string(k + 1);
    }
    if (k == 0) {
      line.coordinate = project.front().coordinate;
    } else if (k == bays) {
      line.coordinate = project.back().coordinate;
    } else {
      line.coordinate = CoordinateText(first + length * k / bays);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

double OutlineLength(const std::vector<layout::GridLine>& lines) {
  if (lines.size() < 2) return 0;
  return layout::TextNumber(lines.back().coordinate) - layout::TextNumber(lines.front().coordinate);
}

/// Messages kept for the exploration; questions take their default answer.
class WorkerUi : public platform::Ui {
 public:
  platform::Answer Message(const std::string& text, const std::string&, platform::Icon,
                           platform::Buttons buttons) override {
    if (first.empty()) first = text;
    return platform::DefaultAnswer(buttons);
  }
  void WaitText(const std::string&) override {}
  void WaitProgress(int) override {}
  void ProcessPendingEvents() override {}

  std::string first;
};

/// What one worker thread owns: its state, its messages and its tables.
struct Worker {
  Worker(const app::AppState& s, const app::AppPaths& paths, const prices::PriceList& prices)
      : state(s), tables(paths, prices, ui) {}
  app::AppState state;
  WorkerUi ui;
  floor::RunTables tables;
};

double RankValue(const CaseFigures& f, reports::RankBy rankBy) {
  return rankBy == reports::RankBy::Carbon && std::isfinite(f.carbonKgPerM2) ? f.carbonKgPerM2
                                                                             : f.totalPerM2;
}

double OtherValue(const CaseFigures& f, reports::RankBy rankBy) {
  return rankBy == reports::RankBy::Carbon ? f.totalPerM2
                                           : (std::isfinite(f.carbonKgPerM2) ? f.carbonKgPerM2 : 0);
}

bool RanksBefore(const Variant& a, const Variant& b, reports::RankBy rankBy) {
  if (a.best.has_value() != b.best.has_value()) return a.best.has_value();
  if (a.best) {
    const auto key = [rankBy](const Variant& v) {
      return std::make_tuple(RankValue(*v.best, rankBy), OtherValue(*v.best, rankBy),
                             v.xBays + v.yBays, v.xBays);
    };
    return key(a) < key(b);
  }
  return std::make_pair(a.xBays, a.yBays) < std::make_pair(b.xBays, b.yBays);
}

void RunVariant(Worker& worker, const project::ProjectState& project, Variant& variant,
                const ExploreSetup& setup) {
  std::optional<layout::Layout> grid =
      variant.current ? std::optional<layout::Layout>(project.layout)
                      : GridVariant(project.layout, variant.xBays, variant.yBays);
  if (!grid) {
    variant.problem = "The grid of " + std::to_string(variant.xBays) + " x " +
                      std::to_string(variant.yBays) + " bays cannot be built.";
    return;
  }
  app::AppState& state = worker.state;
  const std::string problem =
      project::RunProblem(state, project.floorInput, project.buildingInput, *grid, false);
  if (!problem.empty()) {
    variant.problem = problem;
    return;
  }
  floor::CaseTable cases;
  floor::BuildDesignCases(project.floorInput, cases);
  worker.tables.NewRun();
  const floor::DesignContext context =
      worker.tables.Context(state, project.floorInput, project.buildingInput, false);
  auto results = std::make_unique<floor::RunResults>();
  floor::ClearCaseResults(*results, 1, floor::kCaseResultCount);
  floor::RunFloorDesign(context, *grid, cases, *results);
  Variant run = VariantOfRun(state, project.buildingInput, *results, setup.rankBy, setup.carbon);
  variant.solvedCases = run.solvedCases;
  variant.best = std::move(run.best);
  variant.concrete = std::move(run.concrete);
}

std::string Num(double value, int decimals) {
  return std::isfinite(value) ? reports::FormatDecimal(value, decimals) : "null";
}

std::string FiguresJson(const CaseFigures& f, bool steel) {
  std::string json =
      "{\"code\": " + reports::JsonString(f.code) + ", \"totalPerM2\": " + Num(f.totalPerM2, 2);
  if (steel) json += ", \"steelKgPerM2\": " + Num(f.steelKgPerM2, 2);
  return json + ", \"carbonKgPerM2\": " + Num(f.carbonKgPerM2, 2) +
         ", \"storeyHeight\": " + Num(f.storeyHeight, 3) + "}";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvNum(double value, int decimals) {
  return std::isfinite(value) ? reports::FormatDecimal(value, decimals) : "";
}

}  // namespace

bool CaseFigures::operator==(const CaseFigures& other) const {
  return code == other.code && SameFigure(totalPerM2, other.totalPerM2) &&
         SameFigure(steelKgPerM2, other.steelKgPerM2) &&
         SameFigure(carbonKgPerM2, other.carbonKgPerM2) &&
         SameFigure(storeyHeight, other.storeyHeight);
}

std::optional<BayRange> ParseBayRange(const std::string& text) {
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) return std::nullopt;
  const std::optional<double> min = Metres(text.substr(0, dots));
  const std::optional<double> max = Metres(text.substr(dots + 2));
  if (!min || !max) return std::nullopt;
  return BayRange{*min, *max};
}

std::string BayRangeProblem(app::AppState& state, char direction, const BayRange& range) {
  const bool x = direction == 'X';
  const std::string limits =
      M(kShortestBay) + " " + app::Translate(state, "to") + " " + M(kLongestBay) + " m";
  const std::string outside = " m " + app::Translate(state, "is outside") + " " + limits;
  if (!(range.min >= kShortestBay && range.min <= kLongestBay)) {
    return app::Translate(state, x ? "X bay minimum" : "Y bay minimum") + " " + M(range.min) +
           outside;
  }
  if (!(range.max >= kShortestBay && range.max <= kLongestBay)) {
    return app::Translate(state, x ? "X bay maximum" : "Y bay maximum") + " " + M(range.max) +
           outside;
  }
  if (range.min > range.max) {
    return app::Translate(state, x ? "X bay range" : "Y bay range") + " " + M(range.min) + ".." +
           M(range.max) + " m: " + app::Translate(state, "the minimum is above the maximum");
  }
  return {};
}

std::string BayRangeProblem(char direction, const BayRange& range) {
  app::AppState english;
  return BayRangeProblem(english, direction, range);
}

std::vector<int> BayCounts(double length, const BayRange& range) {
  std::vector<int> counts;
  if (!(length > 0)) return counts;
  for (int n = 1; n <= kMostBays; ++n) {
    const double bay = length / n;
    if (bay >= range.min - kBayTolerance && bay <= range.max + kBayTolerance) counts.push_back(n);
  }
  return counts;
}

int EqualBays(const std::vector<layout::GridLine>& lines) {
  if (lines.size() < 2) return 0;
  const int bays = static_cast<int>(lines.size()) - 1;
  const double first = layout::TextNumber(lines.front().coordinate);
  const double length = OutlineLength(lines);
  if (!(length > 0)) return 0;
  for (int k = 1; k < bays; ++k) {
    const double at = layout::TextNumber(lines[static_cast<std::size_t>(k)].coordinate);
    if (std::abs(at - (first + length * k / bays)) > kEqualTolerance) return 0;
  }
  return bays;
}

std::optional<layout::Layout> GridVariant(const layout::Layout& project, int xBays, int yBays) {
  if (project.nX() < 2 || project.nY() < 2 || xBays < 1 || yBays < 1) return std::nullopt;
  layout::Layout grid = project;
  grid.xGrids = EqualLines(project.xGrids, xBays, true);
  grid.yGrids = EqualLines(project.yGrids, yBays, false);
  grid.intersections.clear();
  grid.beamSegments.clear();
  grid.moduleCount = 0;
  // Mode 1 without a drawing area keeps the plan's scale: the outline is the project's.
  if (!layout::BuildGrid(grid, 1)) return std::nullopt;
  layout::WholeGridCol(grid);
  layout::SetAllModules(grid, 1);
  bool modulesDefined = false;
  layout::RedrawLayout(grid, modulesDefined);
  return grid;
}

std::string ExploreProblem(app::AppState& state, const project::ProjectState& project,
                           const ExploreSetup& setup) {
  if (state.taskKind != 2)
    return app::Translate(state, "Grids are explored for a floor task of several modules.");
  if (project.layout.nX() < 2 || project.layout.nY() < 2)
    return app::Translate(state, "The project needs two grid lines or more in X and in Y.");
  std::vector<int> first;
  for (const auto& [direction, range, lines] :
       {std::tuple{'X', setup.x, &project.layout.xGrids}, {'Y', setup.y, &project.layout.yGrids}}) {
    const std::string problem = BayRangeProblem(state, direction, range);
    if (!problem.empty()) return problem;
    const double length = OutlineLength(*lines);
    const std::vector<int> counts = BayCounts(length, range);
    if (counts.empty()) {
      return app::Translate(state, "No number of equal bays up to") + " " +
             std::to_string(kMostBays) + " " +
             app::Translate(state, direction == 'X' ? "puts every bay of the X outline"
                                                    : "puts every bay of the Y outline") +
             " (" + M(length) + " m) " + app::Translate(state, "within") + " " + M(range.min) +
             ".." + M(range.max) + " m";
    }
    first.push_back(counts.front());
  }
  // The input records and the design choices are every grid's: refused as the Run command
  // refuses them, on a grid of the ranges (the project's own bays may lie outside them).
  const std::optional<layout::Layout> grid = GridVariant(project.layout, first[0], first[1]);
  if (!grid) return app::Translate(state, "The grids of the project's outline cannot be built.");
  return project::RunInputProblem(state, project.floorInput, project.buildingInput, *grid, false);
}

Variant VariantOfRun(app::AppState& state, const building::BuildingInput& building,
                     const floor::RunResults& results, reports::RankBy rankBy,
                     const prices::CarbonFactors* carbon) {
  const reports::ReportBasis basis{building, false, results.floorArea};
  Variant variant;
  const std::vector<int> ranking = reports::RankedCases(basis, results, rankBy, carbon);
  variant.solvedCases = static_cast<int>(ranking.size());
  const auto figures = [](std::string code, const reports::RankedFigures& r) {
    CaseFigures f;
    f.code = std::move(code);
    f.totalPerM2 = r.totalPerM2;
    f.steelKgPerM2 = r.steelKgPerM2;
    if (r.carbonKgPerM2) f.carbonKgPerM2 = *r.carbonKgPerM2;
    f.storeyHeight = r.storeyHeight;
    return f;
  };
  if (!ranking.empty()) {
    const floor::CaseResult& entry = results.Entry(ranking.front());
    variant.best =
        figures(reports::CaseCodeText(state, entry), reports::CaseFigures(basis, entry, carbon));
  }
  for (const int o : reports::PricedConcreteOrientations(results)) {
    const CaseFigures f = figures("C" + std::to_string(o + 1),
                                  reports::ConcreteFigures(basis, results, o, carbon));
    if (!variant.concrete || RankValue(f, rankBy) < RankValue(*variant.concrete, rankBy))
      variant.concrete = f;
  }
  return variant;
}

Exploration ExploreGrids(const app::AppState& state, const app::AppPaths& paths,
                         const prices::PriceList& prices, const project::ProjectState& project,
                         const ExploreSetup& setup) {
  Exploration exploration;
  exploration.xLength = OutlineLength(project.layout.xGrids);
  exploration.yLength = OutlineLength(project.layout.yGrids);
  exploration.x = setup.x;
  exploration.y = setup.y;
  exploration.rankBy = setup.rankBy;
  exploration.carbon = setup.carbon != nullptr;
  exploration.currentXBays = EqualBays(project.layout.xGrids);
  exploration.currentYBays = EqualBays(project.layout.yGrids);

  std::vector<Variant> variants;
  for (const int nx : BayCounts(exploration.xLength, setup.x)) {
    for (const int ny : BayCounts(exploration.yLength, setup.y)) {
      Variant& v = variants.emplace_back();
      v.xBays = nx;
      v.yBays = ny;
      v.xBay = exploration.xLength / nx;
      v.yBay = exploration.yLength / ny;
      v.current = nx == exploration.currentXBays && ny == exploration.currentYBays;
    }
  }

  const int total = static_cast<int>(variants.size());
  int jobs = setup.jobs > 0 ? setup.jobs : static_cast<int>(std::thread::hardware_concurrency());
  jobs = std::clamp(jobs, 1, std::max(total, 1));
  std::atomic<int> next{0};
  std::mutex lock;
  int done = 0;
  std::vector<std::string> messages(static_cast<std::size_t>(jobs));
  const auto work = [&](int index) {
    Worker worker(state, paths, prices);
    for (int k = next++; k < total; k = next++) {
      Variant& v = variants[static_cast<std::size_t>(k)];
      try {
        RunVariant(worker, project, v, setup);
      } catch (const std::exception& e) {
        v.problem = e.what();
      }
      const std::lock_guard<std::mutex> guard(lock);
      ++done;
      if (setup.progress) setup.progress(done, total);
    }
    messages[static_cast<std::size_t>(index)] = worker.ui.first;
  };
  if (jobs == 1) {
    work(0);
  } else {
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(work, j);
    for (std::thread& t : threads) t.join();
  }
  for (const std::string& m : messages) {
    if (!m.empty()) {
      exploration.message = m;
      break;
    }
  }
  std::stable_sort(variants.begin(), variants.end(), [&](const Variant& a, const Variant& b) {
    return RanksBefore(a, b, setup.rankBy);
  });
  exploration.variants = std::move(variants);
  return exploration;
}

std::string ExploreJson(const Exploration& e) {
  std::string json = "{\n";
  json += "  \"outline\": {\"x\": " + Num(e.xLength, 3) + ", \"y\": " + Num(e.yLength, 3) + "},\n";
  json += "  \"xBayRange\": [" + Num(e.x.min, 3) + ", " + Num(e.x.max, 3) + "],\n";
  json += "  \"yBayRange\": [" + Num(e.y.min, 3) + ", " + Num(e.y.max, 3) + "],\n";
  json += std::string("  \"rankBy\": \"") +
          (e.rankBy == reports::RankBy::Carbon ? "carbon" : "cost") + "\",\n";
  json += "  \"currentGrid\": " +
          (e.currentXBays > 0 && e.currentYBays > 0
               ? "{\"xBays\": " + std::to_string(e.currentXBays) +
                     ", \"yBays\": " + std::to_string(e.currentYBays) + "}"
               : std::string("null")) +
          ",\n";
  json += "  \"variants\": [";
  int rank = 0;
  for (const Variant& v : e.variants) {
    json += rank == 0 ? "\n" : ",\n";
    json += "    {\"rank\": " + std::to_string(++rank) + ", \"xBays\": " + std::to_string(v.xBays) +
            ", \"yBays\": " + std::to_string(v.yBays) + ", \"xBay\": " + Num(v.xBay, 3) +
            ", \"yBay\": " + Num(v.yBay, 3) + ", \"current\": " + (v.current ? "true" : "false") +
            ", \"solvedCases\": " + std::to_string(v.solvedCases) +
            ",\n     \"best\": " + (v.best ? FiguresJson(*v.best, true) : "null") +
            ",\n     \"concrete\": " + (v.concrete ? FiguresJson(*v.concrete, false) : "null");
    if (!v.problem.empty()) json += ",\n     \"problem\": " + reports::JsonString(v.problem);
    json += "}";
  }
  json += rank == 0 ? "]\n}\n" : "\n  ]\n}\n";
  return json;
}

std::string ExploreCsv(const Exploration& e) {
  std::string csv =
      "rank,x_bays,y_bays,x_bay_m,y_bay_m,current,code,total_eur_m2,total_steel_kg_m2,"
      "carbon_kg_m2,floor_height_m,concrete_code,concrete_total_eur_m2,concrete_carbon_kg_m2,"
      "concrete_floor_height_m\r\n";
  int rank = 0;
  for (const Variant& v : e.variants) {
    csv += std::to_string(++rank) + "," + std::to_string(v.xBays) + "," + std::to_string(v.yBays) +
           "," + CsvNum(v.xBay, 3) + "," + CsvNum(v.yBay, 3) + "," + (v.current ? "yes" : "no");
    if (v.best) {
      csv += "," + CsvField(v.best->code) + "," + CsvNum(v.best->totalPerM2, 2) + "," +
             CsvNum(v.best->steelKgPerM2, 2) + "," + CsvNum(v.best->carbonKgPerM2, 2) + "," +
             CsvNum(v.best->storeyHeight, 2);
    } else {
      csv += ",,,,,";
    }
    if (v.concrete) {
      csv += "," + CsvField(v.concrete->code) + "," + CsvNum(v.concrete->totalPerM2, 2) + "," +
             CsvNum(v.concrete->carbonKgPerM2, 2) + "," + CsvNum(v.concrete->storeyHeight, 2);
    } else {
      csv += ",,,,";
    }
    csv += "\r\n";
  }
  return csv;
}

std::string VariantName(const Variant& v) {
  return std::to_string(v.xBays) + " x " + std::to_string(v.yBays) + " (" +
         reports::FormatDecimal(v.xBay, 2) + " x " + reports::FormatDecimal(v.yBay, 2) + " m)";
}

}  // namespace qel::explore
