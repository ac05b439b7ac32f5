// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run of the floor design: every active design case in every chosen beam orientation
// (or, for a single module, every scheme), beam by beam in a fixed order, summed into one
// case result with its columns and building items; then the concrete alternative of each
// orientation the run analysed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Currency.h"
#include "building/ColumnAnalysis.h"
#include "building/ConcreteColumns.h"
#include "floor/BeamDesign.h"
#include "floor/ConcreteSolution.h"
#include "floor/DesignCases.h"
#include "floor/ModuleCollection.h"
#include "layout/Layout.h"
#include "prices/CostModel.h"
#include "run/CaseBill.h"
#include "run/RunSensitivity.h"
#include "tables/DesignContext.h"

namespace qel::floor {

/// Case results 1..99 of a run; slot 100 holds a case analysed again for the detailed
/// report.
inline constexpr int kCaseResultCount = 99;
inline constexpr int kDetailedSlot = 100;

/// One analysed (case, orientation) pair: identification, floor sums of one level, the
/// building items and the column totals.
struct CaseResult {
  std::int16_t orientation = -1;  ///< 0 or 1; -1 in an empty entry
  int beamCount = 0;
  bool solved = false;  ///< every carrying beam has a section and a price, and so have the columns
  DesignCase designCase;  ///< the case analysed (grade, type, slab, composite)
  std::array<std::string, 3> caseGrades{"   ", "   ", "   "};
  std::string caseComposite = " ";
  std::string schemesUsed = "---";
  std::string caseBeamTypeName;
  std::string caseBeamType = "   ";
  std::int64_t studTotal = 0;  ///< studs of one level
  base::Currency steelCost, workshopCost, studCost, transportCost, zuvFabricationCost,
      tvrFabricationCost, tvsFabricationCost, bracingCost, connectionCost, connectionLabourCost,
      precamberCost, proppingCost, craneCost, erectionLabourCost, corrosionCost, overheadCost,
      fireCost;
  float beamLengthTotal = 0, floorSteelMass = 0, floorPieceMass = 0, bracingMass = 0;
  std::string slabTypeName;
  std::int16_t slabKind = 0;
  float slabReinforcement = 0;
  std::string concreteClasses;
  base::Currency slabMaterialCost, slabLabourCost, slabTotalCost;
  float floorSlabMass = 0, levelArea = 0;
  float floorDepth = 0, freeHeight = 0, storeyHeight = 0;
  /// The lowest natural frequency of the case's beams, Hz (floor/BeamFrequency.h).
  float lowestFrequency = 0;
  /// The price list that priced the case: its name and date (lines 3 and 2 of its file).
  std::string priceListName, priceListDate;
  float columnStoreyHeight = 0;  ///< the storey height handed to the column analysis
  std::int16_t beamFireClass = -1, columnFireClass = -1;
  /// The fire products (0 paint, 1 spray, 2 panel, 3 boards, -1 none) and the material of
  /// the beams of one level they are priced for (FireQuantity::material); the columns'
  /// is in `columns`.
  std::int16_t beamFireProduct = -1, columnFireProduct = -1;
  double beamFireMaterial = 0;
  std::string beamFireProductName, columnFireProductName;
  base::Currency floorTotalCost;  ///< beams of one level; -1 without a column solution
  float floorTotalMass = 0;
  double floorArea = 0;        ///< floor area of one level of the collection, m2
  double perimeterLength = 0;  ///< perimeter of the collection, m
  prices::BuildingItems buildingItems;
  base::Currency preliminariesCost;
  building::ColumnCaseTotals columns;
  CaseBill bill;  ///< the beams, slabs and columns of a solved case

  /// The design-case number of the entry (with + 40 for orientation 1); -1 when empty.
  std::int16_t CaseNumberOf() const;
};

/// Everything a run leaves for the reports.
struct RunResults {
  std::array<CaseResult, kDetailedSlot> caseResults{};  ///< caseResults[n - 1]
  int resultCount = 0;
  std::array<ConcreteSolution, 2> concreteSolutions{};  ///< slot o + 1 = [o]
  bool concreteSolved = false;                          ///< a concrete alternative was priced
  /// The bill of each orientation's concrete alternative; orientation -1 when that
  /// orientation was not priced.
  std::array<ConcreteBill, 2> concreteBills{};
  double floorArea = 0;                      ///< of the last collection, m2
  std::string priceListName, priceListDate;  ///< the list that priced the run
  double perimeterLength = 0;
  /// The last collection and what its beams and columns gave.
  ModuleCollection collection;
  BeamDesignState beams;
  building::ColumnList columns;  ///< classified (analysed columns marked)
  std::vector<building::ColumnResult> columnResults;
  /// The concrete beams and columns of each orientation's alternative.
  std::array<std::vector<ConcreteBeamResult>, 2> concreteBeamResults{};
  std::array<std::vector<building::ConcreteColumnResult>, 2> concreteColumnResults{};
  building::ColumnRunFlags columnFlags;
  /// The best cases re-priced with each cost driver changed; filled after the run
  /// (reports/Sensitivity.h), emptied when a run starts.
  RunSensitivity sensitivity;
  bool cancelRequested = false;  ///< set by "Terminate"

  CaseResult& Entry(int n) { return caseResults.at(static_cast<std::size_t>(n - 1)); }
  const CaseResult& Entry(int n) const { return caseResults.at(static_cast<std::size_t>(n - 1)); }
};

/// Empties entries first..last (1-based) and both concrete solutions; when the range reaches
/// the last used entry the count of used entries goes back to first - 1, so a new run
/// fills the table from entry 1 again.
void ClearCaseResults(RunResults& results, int first, int last);

/// The message of the Run command's geometry checks, in this order: fewer than 4
/// intersections, no module, modules not defined by a plan redraw; empty when they pass.
/// "The geometry of the structure is not valid." LF and the reason, both translated.
std::string RunGeometryProblem(app::AppState& state, const layout::Layout& layout);

/// The reason a layout cannot be run within the result tables (more result slots than
/// 2162 or more modules than 1000), as a message; empty when it fits.
std::string RunCapacityProblem(app::AppState& state, const layout::Layout& layout);

/// Analyses every active case of `cases` (see the header comment) into `results`. The
/// layout is only read; its lengths come from the grid coordinates. In a single-module
/// task the module is analysed with each scheme 1..3 in turn.
/// `results.cancelRequested` (set while the run lets pending events through) ends a
/// single-module run before its next case.
void RunFloorDesign(const DesignContext& context, const layout::Layout& layout,
                    const CaseTable& cases, RunResults& results);

/// Analyses design case `caseNumber` (orientation 1 for numbers of 40 and above, its case
/// number - 40) again into entry 100, keeping its collection, beams, slabs and columns in
/// `results` for the detailed report. `fixedScheme` 1..3 analyses every module with that
/// scheme (the single module's scheme of the chosen case); 0 takes the layout's schemes.
void CalculateSelectCase(const DesignContext& context, const layout::Layout& layout,
                         const CaseTable& cases, int caseNumber, RunResults& results,
                         int fixedScheme = 0);

/// Sums the beams and module slabs of the case (one level) into `entry` with the
/// identification of its first slab-carrying beam and the building items.
void SumUpCase(const DesignContext& context, const ModuleCollection& collection,
               const BeamDesignState& beams, CaseResult& entry);

/// What a run ended with, for the status bar: "12 of 62 cases solved", or "The run was
/// terminated." when "Terminate" stopped it (translated).
std::string RunOutcomeText(app::AppState& state, const RunResults& results);

/// Number of entries 1..99 whose floorTotalCost is above 0.
int SolvedCaseCount(const RunResults& results);

}  // namespace qel::floor
