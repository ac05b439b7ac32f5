// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/SelfChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/run/InstalledRun.h"

namespace qel::reports {
namespace {

TEST(SelfChecksTest, AccuracyBandIsClassFourAtItsNarrowEnd) {
  const AccuracyBand band = AccuracyOf(1000);
  EXPECT_DOUBLE_EQ(band.low, 850);
  EXPECT_DOUBLE_EQ(band.high, 1200);
  EXPECT_EQ(AccuracyJson(1000),
            "{\"class\": \"AACE 18R-97 Class 4\", \"lowPercent\": -15.0, \"highPercent\": 20.0, "
            "\"low\": 850.00, \"high\": 1200.00}");
}

TEST(SelfChecksTest, SteelRangeFollowsTheRowsOfTheTableForStoreysAndSpan) {
  struct Case {
    int storeys;
    bool longSpan, withBracing;
    bool covered;
    double low, high;
  };
  const Case cases[] = {
      {2, false, true, false, 0, 0},   {3, false, true, true, 35, 40},
      {4, false, false, true, 33, 40},  // beams 25-30 + columns 8-10
      {5, false, true, true, 35, 50},   // between the 3-4 and the 6-8 storey rows
      {6, false, true, true, 40, 50},  {6, true, true, true, 40, 60},
      {8, false, false, true, 37, 45}, {9, false, true, true, 50, 60},
      {10, true, false, true, 47, 55}, {11, true, true, false, 0, 0},
      {4, true, true, true, 35, 40},  // long spans below 6 storeys: no row of their own
  };
  for (const Case& c : cases) {
    const PublishedRange r = SteelRange(c.storeys, c.longSpan, c.withBracing);
    const std::string what = std::to_string(c.storeys) + (c.longSpan ? " long" : "") +
                             (c.withBracing ? " with bracing" : "");
    EXPECT_EQ(r.covered, c.covered) << what;
    if (!c.covered) continue;
    EXPECT_EQ(r.low, c.low) << what;
    EXPECT_EQ(r.high, c.high) << what;
  }
}

/// The single-module example (6 storeys): its cases lie inside and outside the ranges.
struct SingleModuleRun : floor::InstalledRun {
  SingleModuleRun() {
    Open("single-module.qel", 1100, 600);
    Run();
  }
};

const CaseCheck& Check(const std::vector<CaseCheck>& checks, const std::string& key) {
  for (const CaseCheck& c : checks) {
    if (c.key == key) return c;
  }
  static const CaseCheck none;
  ADD_FAILURE() << "no check " << key;
  return none;
}

TEST(SelfChecksTest, CasesOfAnExampleInsideAndOutsideTheRangesAreFlagged) {
  SingleModuleRun run;
  const ReportBasis basis = run.Basis();
  const std::vector<int> ranking = SortedCases(basis, run.project.results);
  ASSERT_FALSE(ranking.empty());
  int inside = 0, outside = 0;
  for (const int n : ranking) {
    const floor::CaseResult& e = run.project.results.Entry(n);
    const std::vector<CaseCheck> checks = CaseChecks(basis, e);
    ASSERT_EQ(checks.size(), 3U);
    const CaseCheck& steel = Check(checks, "steelWithBracing");
    EXPECT_DOUBLE_EQ(steel.value, CaseWeightPerM2(basis, e, "total_w_bracing"));
    ASSERT_TRUE(steel.range.covered);
    const bool out = steel.value < steel.range.low || steel.value > steel.range.high;
    EXPECT_EQ(steel.outcome == CheckOutcome::Inside, !out) << n;
    (out ? outside : inside) += 1;
    if (out) {
      EXPECT_TRUE(AnyOutside(checks)) << n;
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);

  // The same case in a building of 2 storeys has no published range to be held to; with a
  // deeper floor it leaves the floor zone; as a slim floor the service zone is not counted.
  floor::CaseResult e = run.project.results.Entry(ranking.front());
  building::BuildingInput low = run.project.buildingInput;
  low.FloorCount = 1;
  const ReportBasis lowBasis{low, basis.singleModule, basis.floorArea};
  EXPECT_EQ(Check(CaseChecks(lowBasis, e), "steelWithBracing").outcome, CheckOutcome::NotCovered);
  EXPECT_FALSE(AnyOutside({Check(CaseChecks(lowBasis, e), "steelWithBracing")}));
  e.floorDepth = 1.25f;
  EXPECT_EQ(Check(CaseChecks(basis, e), "floorZone").outcome, CheckOutcome::Above);
  e.floorDepth = 0.7f;
  EXPECT_EQ(Check(CaseChecks(basis, e), "floorZone").outcome, CheckOutcome::Below);
  e.designCase.beamType = "TVS";
  e.floorDepth = static_cast<float>(0.55 + run.project.buildingInput.ServiceHeightSlim);
  const CaseCheck slim = Check(CaseChecks(basis, e), "floorZone");
  EXPECT_NEAR(slim.value, 0.55, 1e-6);
  EXPECT_EQ(slim.outcome, CheckOutcome::Inside);
}

}  // namespace
}  // namespace qel::reports
