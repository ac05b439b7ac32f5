// SPDX-License-Identifier: GPL-3.0-or-later
// A project seen in a mirror or turned a quarter (X and Y swapped) is the same building:
// its ranking, its totals, steel and carbon per m2, its sensitivity and the best grid of
// its footprint are the same, with the cases' X and Y swapped for the transpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "explore/GridExplore.h"
#include "layout/Layout.h"
#include "reports/CaseCarbon.h"
#include "reports/ReportFunctions.h"
#include "reports/Sensitivity.h"
#include "unit/run/InstalledRun.h"

namespace qel::floor {
namespace {

enum class Turn { MirrorX, MirrorY, Transpose };

const char* Name(Turn turn) {
  return turn == Turn::MirrorX   ? "mirror in X"
         : turn == Turn::MirrorY ? "mirror in Y"
                                 : "transpose";
}

/// The quadrant (1 +x+y, 2 +x-y, 3 -x+y, 4 -x-y) that quadrant q becomes.
int TurnedQuadrant(Turn turn, int q) {
  static constexpr int kMirrorX[] = {3, 4, 1, 2};
  static constexpr int kMirrorY[] = {2, 1, 4, 3};
  static constexpr int kTranspose[] = {1, 3, 2, 4};
  const int* map = turn == Turn::MirrorX ? kMirrorX : turn == Turn::MirrorY ? kMirrorY : kTranspose;
  return map[q - 1];
}

/// A per-quadrant text ("N-Y-", "0123") with its quadrants moved.
std::string TurnedQuadrants(Turn turn, const std::string& text) {
  std::string out = text;
  for (int q = 1; q <= 4 && q <= static_cast<int>(text.size()); ++q) {
    out[static_cast<std::size_t>(TurnedQuadrant(turn, q) - 1)] =
        text[static_cast<std::size_t>(q - 1)];
  }
  return out;
}

/// The coordinates seen in a mirror: the last line first, at last - c.
std::vector<std::string> MirroredCoordinates(const std::vector<layout::GridLine>& lines) {
  const double last = layout::TextNumber(lines.back().coordinate);
  std::vector<std::string> out;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", last - layout::TextNumber(line->coordinate));
    out.emplace_back(text);
  }
  return out;
}

std::vector<std::string> Coordinates(const std::vector<layout::GridLine>& lines) {
  std::vector<std::string> out;
  for (const layout::GridLine& line : lines) out.push_back(line.coordinate);
  return out;
}

/// `source` mirrored or transposed: its grid lines, columns, modules, schemes and marks
/// moved to where the turn puts them, built for a plan of 1100 x 600 pixels. For the
/// transpose the beam directions of the floor input swap as well.
project::ProjectState Turned(const project::ProjectState& source, Turn turn) {
  const layout::Layout& from = source.layout;
  std::vector<std::string> xs = Coordinates(from.xGrids), ys = Coordinates(from.yGrids);
  if (turn == Turn::MirrorX) xs = MirroredCoordinates(from.xGrids);
  if (turn == Turn::MirrorY) ys = MirroredCoordinates(from.yGrids);
  if (turn == Turn::Transpose) std::swap(xs, ys);

  project::ProjectState out = source;
  out.results = RunResults();
  layout::Layout& to = out.layout;
  to = layout::Layout();
  for (std::size_t k = 0; k < xs.size(); ++k) {
    to.xGrids.push_back({std::string(1, static_cast<char>('A' + k % 26)), xs[k], ""});
  }
  for (std::size_t k = 0; k < ys.size(); ++k)
    to.yGrids.push_back({" " + std::to_string(k + 1), ys[k], ""});
  to.stripMode = from.stripMode;
  if (turn == Turn::Transpose && from.stripMode == layout::StripMode::AlongX) {
    to.stripMode = layout::StripMode::AlongY;
  } else if (turn == Turn::Transpose && from.stripMode == layout::StripMode::AlongY) {
    to.stripMode = layout::StripMode::AlongX;
  }
  to.stripsMarked = from.stripsMarked;
  EXPECT_TRUE(layout::BuildGrid(to, 1, 1100, 600));

  const int nX = from.nX(), nY = from.nY();
  for (int ix = 1; ix <= nX; ++ix) {
    for (int iy = 1; iy <= nY; ++iy) {
      int tx = ix, ty = iy;
      if (turn == Turn::MirrorX) tx = nX + 1 - ix;
      if (turn == Turn::MirrorY) ty = nY + 1 - iy;
      if (turn == Turn::Transpose) std::swap(tx, ty);
      const layout::Intersection& s = from.at((ix - 1) * nY + iy);
      layout::Intersection& t = to.at((tx - 1) * to.nY() + ty);
      t.column = s.column;
      t.active = s.active;
      t.fenceCode = s.fenceCode;
      t.moduleFlags = TurnedQuadrants(turn, s.moduleFlags);
      t.schemeX = TurnedQuadrants(turn, turn == Turn::Transpose ? s.schemeY : s.schemeX);
      t.schemeY = TurnedQuadrants(turn, turn == Turn::Transpose ? s.schemeX : s.schemeY);
      t.stripMarks = TurnedQuadrants(turn, s.stripMarks);
    }
  }
  bool modulesDefined = false;
  layout::RedrawLayout(to, modulesDefined);
  if (turn == Turn::Transpose) {
    std::swap(out.floorInput.beamsAlongX, out.floorInput.beamsAlongY);
  }
  return out;
}

/// A case code with its orientation letter swapped ("-2-ICP3-X" -> "-2-ICP3-Y").
std::string Swapped(std::string code) {
  if (!code.empty() && (code.back() == 'X' || code.back() == 'Y')) {
    code.back() = code.back() == 'X' ? 'Y' : 'X';
  }
  return code;
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

struct TurnRun : InstalledRun {
  /// The ranking as lines of code, total, steel and carbon per m2, and the sensitivity
  /// of the cases examined with their break-even sentence.
  std::vector<std::string> Ranking(bool transposed) {
    const reports::ReportBasis basis = Basis();
    std::vector<std::string> lines;
    for (const int n :
         reports::RankedCases(basis, project.results, reports::RankBy::Cost, &*carbon)) {
      const CaseResult& e = project.results.Entry(n);
      const std::string code = reports::CaseCodeText(state, e);
      lines.push_back((transposed ? Swapped(code) : code) + " " +
                      Fixed(reports::CasePricePerM2(basis, e, "total").ToDouble()) + " " +
                      Fixed(reports::CaseWeightPerM2(basis, e, "total_w_bracing")) + " " +
                      Fixed(reports::CaseCarbon(basis, e, *carbon).PerM2(basis)));
    }
    return lines;
  }

  std::vector<std::string> Sensitivity(bool transposed) {
    reports::ComputeSensitivity({state, paths, priceList, project.layout, project.floorInput,
                                 project.buildingInput, SingleModule()},
                                project.results);
    // The steel cases in their order; the concrete alternatives by orientation, C1 (beams
    // along X) and C2 (along Y), which a transpose swaps.
    std::vector<std::string> lines, concrete;
    for (std::size_t k = 0; k < project.results.sensitivity.cases.size(); ++k) {
      const CaseSensitivity& c = project.results.sensitivity.cases[k];
      std::string line = reports::SensitivityCaseLabel(state, project.results, k);
      if (transposed) line = c.entry > 0 ? Swapped(line) : line == "C1" ? "C2" : "C1";
      line += " " + Fixed(c.base);
      for (const SensitivityBar& bar : c.bars) line += " " + Fixed(bar.low) + "/" + Fixed(bar.high);
      (c.entry > 0 ? lines : concrete).push_back(line);
    }
    std::sort(concrete.begin(), concrete.end());
    lines.insert(lines.end(), concrete.begin(), concrete.end());
    const int decisive = reports::DecisiveDriver(project.results.sensitivity);
    lines.push_back("decisive " + std::to_string(decisive));
    return lines;
  }

  std::optional<prices::CarbonFactors> carbon = reports::InstalledCarbonFactors(paths);
};

TEST(MirrorTransposeTest, TheRankingAndTheSensitivityOfAMirroredOrTransposedProjectAreTheSame) {
  struct Project {
    const char* example;
    bool fireProtected;  // beams and columns sprayed to R60, so the fire class moves
  };
  for (const auto [example, fireProtected] :
       {Project{"office-4x3.qel", false}, Project{"irregular.qel", false},
        Project{"irregular.qel", true}}) {
    TurnRun reference;
    reference.Open(example, 1100, 600);
    ASSERT_TRUE(reference.carbon.has_value());
    if (fireProtected) {
      FloorInput& input = reference.project.floorInput;
      input.beamsFireProtected = input.columnsFireProtected = true;
      input.beamFireClass = input.columnFireClass = 1;
      input.beamFireProduct = input.columnFireProduct = 1;
    }
    const project::ProjectState original = reference.project;
    reference.Run();
    const std::vector<std::string> ranking = reference.Ranking(false);
    ASSERT_GT(ranking.size(), 2u) << example;
    const std::vector<std::string> sensitivity = reference.Sensitivity(false);
    const std::vector<SensitivityBar>& bars =
        reference.project.results.sensitivity.cases.at(0).bars;
    const SensitivityBar& fire = bars.at(static_cast<std::size_t>(SensitivityDriver::FireClassUp));
    EXPECT_EQ(fire.applies, fireProtected) << example;

    for (const Turn turn : {Turn::MirrorX, Turn::MirrorY, Turn::Transpose}) {
      TurnRun turned;
      turned.state.taskKind = reference.state.taskKind;
      turned.project = Turned(original, turn);
      ASSERT_EQ(turned.project.layout.moduleCount, original.layout.moduleCount)
          << example << ", " << Name(turn);
      // The irregular plan is like itself in no mirror: the turn moves its modules.
      if (std::string(example) == "irregular.qel") {
        EXPECT_NE(layout::ModuleCorners(turned.project.layout),
                  layout::ModuleCorners(original.layout))
            << Name(turn);
      }
      turned.Run();
      const bool transposed = turn == Turn::Transpose;
      EXPECT_EQ(turned.Ranking(transposed), ranking) << example << ", " << Name(turn);
      EXPECT_EQ(turned.Sensitivity(transposed), sensitivity) << example << ", " << Name(turn);
    }
  }
}

TEST(MirrorTransposeTest, TheBestGridOfAMirroredOrTransposedFootprintIsTheSame) {
  TurnRun reference;
  reference.Open("office-4x3.qel", 1100, 600);
  const project::ProjectState original = reference.project;
  explore::ExploreSetup setup;
  setup.carbon = &*reference.carbon;
  const explore::Exploration expected =
      explore::ExploreGrids(reference.state, reference.paths, reference.priceList, original, setup);
  ASSERT_FALSE(expected.variants.empty());
  ASSERT_TRUE(expected.variants.front().best.has_value());

  for (const Turn turn : {Turn::MirrorX, Turn::MirrorY, Turn::Transpose}) {
    const project::ProjectState turned = Turned(original, turn);
    ASSERT_EQ(explore::ExploreProblem(reference.state, turned, setup), "") << Name(turn);
    const explore::Exploration got =
        explore::ExploreGrids(reference.state, reference.paths, reference.priceList, turned, setup);
    ASSERT_EQ(got.variants.size(), expected.variants.size()) << Name(turn);
    for (std::size_t k = 0; k < expected.variants.size(); ++k) {
      const explore::Variant& want = expected.variants[k];
      const explore::Variant& have = got.variants[k];
      const bool transposed = turn == Turn::Transpose;
      EXPECT_EQ(have.xBays, transposed ? want.yBays : want.xBays)
          << Name(turn) << ", rank " << k + 1;
      EXPECT_EQ(have.yBays, transposed ? want.xBays : want.yBays)
          << Name(turn) << ", rank " << k + 1;
      ASSERT_EQ(have.best.has_value(), want.best.has_value()) << Name(turn) << ", rank " << k + 1;
      if (!want.best) continue;
      explore::CaseFigures figures = *want.best;
      if (transposed) figures.code = Swapped(figures.code);
      EXPECT_EQ(*have.best, figures) << Name(turn) << ", rank " << k + 1;
    }
  }
}

}  // namespace
}  // namespace qel::floor
