// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/RunJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "unit/run/InstalledRun.h"

namespace qel::reports {
namespace {

/// The office example run over the installed tables, with cellular composite beams added
/// to its rolled cases, so that its bills hold primary, secondary and intermediate beams,
/// one- and two-part sections.
struct OfficeRun : floor::InstalledRun {
  OfficeRun() {
    Open("office-4x3.qel", 1100, 600);
    floor::FloorInput& input = project.floorInput;
    input.floorOptions[2] = input.floorOptions[22] = true;  // cellular, composite, precast
    Run();
  }
};

OfficeRun& TheOfficeRun() {
  static OfficeRun run;
  return run;
}

double Sum(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) sum += v;
  return sum;
}

void ExpectNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-5 * std::max(1.0, std::abs(expected))) << what;
}

// ---------------------------------------------------------------------------------------

TEST(RunJsonTest, NumbersHaveTheDigitsOfFormatDecimal) {
  // Ties of the shortest decimal form (2.675 is 2.67499.. in binary, yet rounds as 2.675),
  // values near a tie, negatives that round to zero, negative zero, the largest values
  // written directly and beyond, tiny values, and every decimal count.
  const std::vector<double> values = {
      0.0,       -0.0,         0.5,         1.5,          2.5,        -2.5,
      2.675,     1.005,        0.125,       -0.125,       0.0005,     -0.004,
      -0.005,    0.045,        1234.5678,   -1234.5678,   99.995,     99.985,
      1e-9,      -1e-9,        0.1 + 0.2,   1.0 / 3.0,    2.0 / 3.0,  123456789.125,
      1e8 + 0.5, 99999999.995, 999999999.9, 1e11 - 0.005, 1e12,       -1e12 - 0.25,
      1e15,      4.35e17,      6.02e23,     12.3456789,   0.30000001, 7.99999999};
  for (const double value : values) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      std::string text;
      AppendJsonNumber(text, value, decimals);
      EXPECT_EQ(text, FormatDecimal(value, decimals)) << value << " at " << decimals;
    }
  }
  std::string text;
  AppendJsonNumber(text, std::nan(""), 2);
  text += ' ';
  AppendJsonNumber(text, -HUGE_VAL, 1);
  EXPECT_EQ(text, "null null");
}

TEST(RunJsonTest, StringsAreValidUtf8WhateverTheLabelsHold) {
  // Labels of projects from the older version hold windows-1252 bytes.
  EXPECT_EQ(JsonString("\xc9"
                       "tage \"2\"\n"),
            "\"\u00c9tage \\\"2\\\"\\u000a\"");
  EXPECT_EQ(JsonString("\u00c9tage"), "\"\u00c9tage\"");  // UTF-8 already: as it is
  EXPECT_EQ(JsonString("\x8a", base::CodePage::Windows1250), "\"\u0160\"");
}

TEST(RunJsonTest, EveryCaseBillAddsUpToItsCase) {
  OfficeRun& run = TheOfficeRun();
  const floor::RunResults& results = run.project.results;
  const ReportBasis basis = run.Basis();
  const std::vector<int> ranking = SortedCases(basis, results);
  ASSERT_GE(ranking.size(), 4U);
  std::set<std::string> types;
  std::set<std::int16_t> kinds;
  bool twoParts = false;
  for (const int n : ranking) {
    const floor::CaseResult& e = results.Entry(n);
    const floor::CaseBill& bill = e.bill;
    const std::string where = "case " + std::to_string(e.CaseNumberOf());
    // The case's steel mass is the beams' mass per metre times length, summed over one
    // level, then taken for every floor.
    std::vector<double> masses;
    std::set<int> slots;
    for (const floor::BillBeam& b : bill.beams) {
      double perMetre = 0;
      for (const floor::BillPart& part : b.parts) perMetre += part.massPerMetre;
      ASSERT_GT(perMetre, 0.0) << where << " slot " << b.slot;
      ExpectNear(perMetre * b.length, b.mass, where + " " + b.label);
      masses.push_back(perMetre * b.length);
      EXPECT_TRUE(slots.insert(b.slot).second) << where << " slot " << b.slot;
      types.insert(b.beamType);
      kinds.insert(b.beamKind);
      twoParts = twoParts || b.parts.size() == 2;
    }
    EXPECT_EQ(static_cast<int>(bill.beams.size()), e.beamCount) << where;
    ExpectNear(Sum(masses), e.floorSteelMass, where + " beams of one level");
    ExpectNear(basis.Floors() * Sum(masses), CaseSteelWeight(basis, e, "beams"),
               where + " beams of the building");

    std::vector<double> areas;
    for (const floor::BillSlab& s : bill.slabs) areas.push_back(s.area);
    ExpectNear(Sum(areas), e.levelArea, where + " slab area");

    ASSERT_FALSE(bill.columns.empty()) << where;
    std::vector<double> columnMasses;
    for (const floor::BillColumn& c : bill.columns) {
      EXPECT_EQ(static_cast<int>(c.storeys.size()), basis.Floors() + 1) << where << c.label;
      std::vector<double> storeys;
      for (const floor::BillStorey& s : c.storeys) {
        storeys.push_back(s.massPerMetre * static_cast<double>(e.columnStoreyHeight));
      }
      ExpectNear(Sum(storeys), c.mass, where + " column " + c.label);
      columnMasses.push_back(c.mass + c.bracingMass);
    }
    ExpectNear(Sum(columnMasses), e.columns.columnWeight, where + " columns");
  }
  EXPECT_EQ(types, (std::set<std::string>{"I", "ZUV"}));
  EXPECT_TRUE(kinds.count(1) + kinds.count(2) > 0 && kinds.count(3) > 0 &&
              kinds.count(4) + kinds.count(5) > 0);
  EXPECT_TRUE(twoParts);
}

TEST(RunJsonTest, TheDetailedAnalysisOfACaseGivesTheBillTheRunKept) {
  OfficeRun& run = TheOfficeRun();
  floor::RunResults& results = run.project.results;
  const std::string before = run.Json();
  const std::vector<int> ranking = SortedCases(run.Basis(), results);
  ASSERT_FALSE(ranking.empty());
  // A case of the orientation the concrete alternative was not priced for, so that the
  // analysis leaves another collection behind than the run did.
  int chosen = 0;
  for (const int n : ranking) {
    if (results.Entry(n).orientation != PricedConcreteOrientation(results)) chosen = n;
  }
  ASSERT_NE(chosen, 0);
  const floor::CaseBill kept = results.Entry(chosen).bill;
  const floor::DesignContext context = run.Context();
  floor::CalculateSelectCase(context, run.project.layout, run.cases,
                             results.Entry(chosen).CaseNumberOf(), results);
  const floor::CaseResult& detailed = results.Entry(floor::kDetailedSlot);
  ASSERT_TRUE(detailed.solved);
  EXPECT_TRUE(detailed.bill == kept);

  // Every beam the analysis designed is in the bill once, and nothing else.
  const floor::ModuleCollection& collection = results.collection;
  const int segments = static_cast<int>(collection.gridBeams.size());
  std::set<int> designed, billed;
  for (int k = 1; k <= segments; ++k) {
    if (collection.gridBeams[static_cast<std::size_t>(k - 1)].designed) designed.insert(k);
  }
  for (const floor::BeamRecord& beam : collection.intermediateBeams) {
    if (beam.designed) designed.insert(segments + beam.sequence);
  }
  for (const floor::BillBeam& b : kept.beams) billed.insert(b.slot);
  EXPECT_EQ(billed, designed);

  // The JSON reads the results the run kept, whatever was analysed since.
  EXPECT_EQ(run.Json(), before);
}

TEST(RunJsonTest, CasesKeepTheirKeysAndGainABill) {
  OfficeRun& run = TheOfficeRun();
  const std::string json = run.Json();
  ASSERT_EQ(json.rfind("{\n  \"floorArea\": 810.00,\n  \"levels\": 6,\n  \"priceList\": {\"name\": "
                       "\"prices\", \"date\": \"15.12.2026\"},\n  \"cases\": [\n",
                       0),
            0U);
  EXPECT_NE(json.find("\n    {\"rank\": 1, \"number\": "), std::string::npos);
  EXPECT_NE(json.find("\"items\": {\"frame\": "), std::string::npos);
  EXPECT_NE(json.find(", \"bill\": {\n      \"beams\": [\n        {\"slot\": "), std::string::npos);
  EXPECT_NE(json.find("\n  \"concrete\": [\n    {\"name\": \"C"), std::string::npos);
  EXPECT_TRUE(json.ends_with("\n  ]\n}\n"));
  // One beam object per beam of every solved case.
  const floor::RunResults& results = run.project.results;
  std::size_t beams = 0;
  for (const int n : SortedCases(run.Basis(), results)) beams += results.Entry(n).bill.beams.size();
  std::size_t found = 0;
  for (std::size_t at = json.find("{\"slot\": "); at != std::string::npos;
       at = json.find("{\"slot\": ", at + 1)) {
    ++found;
  }
  EXPECT_EQ(found, beams);
}

TEST(RunJsonTest, NoSolvedCaseGivesEmptyLists) {
  building::BuildingInput building;
  floor::RunResults results;
  app::AppState state;
  EXPECT_EQ(RunJson(state, ReportBasis{building, false, 0.0}, results),
            "{\n  \"floorArea\": 0.00,\n  \"levels\": 6,\n  \"priceList\": {\"name\": \"\", "
            "\"date\": \"\"},\n  \"cases\": [],\n"
            "  \"concrete\": []\n}\n");
}

}  // namespace
}  // namespace qel::reports
