// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of a design case: the column list built from the layout (neighbours,
// tributary areas), the design load of every storey, the first adequate profile of the
// column profile list with flexural buckling, splice groups, pricing, erection pieces and
// splices, bracing, overhead, pad foundations and the plate check.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Currency.h"
#include "layout/GridGeometry.h"
#include "layout/Layout.h"
#include "tables/ColumnProfiles.h"
#include "tables/DesignContext.h"

namespace qel::building {

/// Roof loads (kN/m2), the line load of the column's own weight and cladding (kN per metre
/// of column) and the partial factors of the permanent and variable actions, for the steel
/// and the concrete columns alike.
inline constexpr double kRoofPermanent = 4.95;
inline constexpr double kRoofVariable = 1.25;
inline constexpr double kColumnLineLoad = 2.0;
inline constexpr double kGammaG = 1.35;
inline constexpr double kGammaQ = 1.5;

/// Storeys a column result holds (the largest FloorCount + 1).
inline constexpr int kMaxLevels = 21;

struct NeighbourSlot {
  double coordinate = 0;  ///< the neighbour's grid coordinate along the direction, m
  float segment = 0;      ///< number of the beam segment linking them; 0 no neighbour
};

struct ColumnLevel {
  float designLoad = 0;  ///< kN
  std::int16_t fy = 0;
  float alpha = 0;
  std::string profileName;
  std::int16_t profileIndex = 0;  ///< into the profile list, 1-based; 0 none
  float profileMass = 0;          ///< kg/m
};

struct ColumnEntry {
  double posX = 0, posY = 0;  ///< grid coordinates, m
  NeighbourSlot neighbourLeft, neighbourRight, neighbourLow, neighbourHigh;
  float tributaryArea = 0;       ///< m2
  std::string label;             ///< x label + trimmed y label, "B3"
  std::int16_t columnCode = 0;   ///< (x letter - 64) × 10 + y number: B3 gives 23
  std::int16_t letterIndex = 0;  ///< x letter - 64 (B gives 2): the maps' second index
  std::int16_t labelNumber = 0;  ///< the number of the y label: the maps' first index
  bool isPerimeter = false;
  bool isAnalysed = false;
  std::vector<ColumnLevel> levels;  ///< levels[0] is level 1
};

/// The columns of the layout with the two maps [y number][x letter - 64].
struct ColumnList {
  std::vector<ColumnEntry> rows;  ///< rows[0] is row 1
  std::vector<std::vector<std::int16_t>> codeMap;
  std::vector<std::vector<std::int16_t>> indexMap;  ///< 1-based row, 0 none
  /// Row (1-based) of each label, first row of a label (made by BuildColumnList).
  std::unordered_map<std::string, int> rowOfLabel;
  /// Row (1-based) whose label is `label` (the first of equal labels); 0 when none.
  int RowOfLabel(const std::string& label) const;
};

/// The eight foundation cost items, in this order: concrete, concrete manpower, soil, soil
/// manpower, steel, steel manpower, cofrage, cofrage manpower.
using FoundationCostItems = std::array<base::Currency, 8>;

struct PadFoundation {
  std::int16_t padComputed = 0;
  float padWidth = 0;  ///< B, m
  float padHeight = 0;
  float padConcrete = 0;  ///< m3
  float padSoil = 0;      ///< m3
  float padSteel = 0;     ///< kg
  float padCofrage = 0;   ///< m2
  FoundationCostItems items{};
  base::Currency total;
};

/// Foundation totals of a case or of a concrete solution.
struct FoundationTotals {
  std::int16_t foundationKind = 0;  ///< 2 = plate
  float plateThickness = 0;
  float foundationConcrete = 0, foundationSoil = 0, foundationSteel = 0, foundationCofrage = 0;
  FoundationCostItems items{};
  base::Currency foundationTotalCost;
};

struct ColumnResultLevel {
  float designLoad = 0;
  std::int16_t fy = 0;
  std::string profileName;
  std::int16_t profileIndex = 0;
  float massPerMetre = 0;  ///< kg/m of the profile
};

/// One column of one case.
struct ColumnResult {
  std::array<ColumnResultLevel, kMaxLevels> levels{};
  std::string label;
  float baseLoad = 0;
  /// Factored floor-load contributions of the modules around the column, per floor (kN):
  /// shares 1, 2, 4, 6, 8 halves, 3, 5, 7, 9 quarters ([0] is share 1).
  std::array<float, 9> loadShares{};
  float totalWeight = 0, bracingWeight = 0;
  double fireMaterial = 0;  ///< fire protection material of the column (FireQuantity::material)
  base::Currency materialCost, workshopCost, transportCost, corrosionCost, fireCost, connectionCost,
      connectionLabourCost, erectionCost, erectionLabourCost, bracingCost, overheadCost, totalCost;
  PadFoundation pad;
};

/// Totals of the columns of a case.
struct ColumnCaseTotals {
  base::Currency columnTotalCost, columnMaterialCost, columnWorkshopCost, columnFireCost,
      bracingCost, bracingWeight, columnConnectionCost, columnConnectionLabourCost,
      columnErectionCost, columnErectionLabourCost, columnTransportCost, columnCorrosionCost,
      columnOverheadCost;
  float columnWeight = 0;
  double columnFireMaterial = 0;  ///< fire protection material of all columns
  FoundationTotals foundation;
};

/// Run flags of the column analysis.
struct ColumnRunFlags {
  bool noColumnSolution = false;
  bool plateForced = false;        ///< reset for every case; keeps the last case's value
  bool plateMessageShown = false;  ///< reset at the start of a run
};

/// The column list of the layout (steps: rows, maps, neighbour slots). Columns are not
/// classified yet (see ClassifyColumns).
ColumnList BuildColumnList(const layout::GridGeometry& grid);

/// Classification and tributary areas. Multi-module task: with dl, dr, dlo, dhi the
/// distances to the present neighbours (0 for a missing one), tributaryArea = (dl/2 +
/// dr/2) × (dlo/2 + dhi/2); four neighbours make an inner column, two or three an edge or
/// corner (perimeter) column, fewer a column that is not analysed. Single-module task:
/// the first four rows are analysed perimeter columns with no tributary area.
void ClassifyColumns(ColumnList& list, bool singleModule);

/// The column list of the layout with each column classified: what a run analyses and
/// the reports show.
ColumnList ClassifiedColumnList(const layout::GridGeometry& grid, bool singleModule);

/// A run of levels between two splices, erected as one piece: `levels` storeys priced
/// with the mass per metre of level `level` (1-based).
struct ErectionPiece {
  int level = 0;
  int levels = 0;
  bool operator==(const ErectionPiece&) const = default;
};

/// The erection pieces and the levels that carry a splice connection of a column of
/// `levelCount` storeys spliced every `spliceInterval` levels (an interval below 1 is
/// taken as 1).
struct ErectionSchedule {
  std::vector<ErectionPiece> pieces;
  std::vector<int> spliceLevels;
};
ErectionSchedule ScheduleErection(int levelCount, int spliceInterval);

/// The pad under a column with base load `baseLoad` (kN) on the building input's soil:
/// B = sqrt(N × 0.001 / sigma), height 0.35 B, concrete B² d + (B/4)² d, soil 2.5 B² d,
/// steel 100 kg per m3 of concrete, cofrage 5 B d, priced with PriceConcrete,
/// PriceConcreteReinforcement and PriceConcreteTimbering (the manpower and soil items
/// are 0).
PadFoundation ComputePad(const floor::DesignContext& context, float baseLoad);

/// Adds a pad's quantities and cost items to foundation totals.
void AddPad(FoundationTotals& totals, const PadFoundation& pad);

/// Result of the check that neighbouring pads leave 2 m between them.
struct PadSpacing {
  bool tooClose = false;
  float plateThickness = 0;  ///< 0.35 × 0.5 × B of the column where the check stopped
};

/// Walks the analysed columns in list order and their present neighbours (found through
/// the index map at the adjacent letter or number); stops at the first pair whose clear
/// distance, centre distance − (B/2 + B_neighbour/2), is below 2 m. `padWidths[r]` is the
/// pad width B of row r + 1 (0 when it has none).
PadSpacing CheckPadSpacing(const ColumnList& list, const std::vector<float>& padWidths);

/// The foundation decision of a case or of a concrete solution, with foundations
/// included: runs CheckPadSpacing, sets flags.plateForced, shows "Note: The standard
/// foundation not valid. The plate foundation will apply" titled "QEL Multi Module"
/// once per run (flags.plateMessageShown), and when the plate is forced or the building
/// input does not ask for the standard foundation replaces `foundation` (holding the
/// pads) by a 0.35 m plate over `floorArea` with cofrage along `perimeterLength`.
void DecideFoundation(const floor::DesignContext& context, const ColumnList& list,
                      const std::vector<float>& padWidths, double floorArea, double perimeterLength,
                      FoundationTotals& foundation, ColumnRunFlags& flags);

/// The profiles chosen for groups of column levels, by everything a choice depends on: the
/// design load of the group's first level, the grade, the storey height (the buckling
/// length) and the partial factors, on one parsed profile list. Columns of equal loads,
/// within a case, across the cases of a run and across runs, get the same profile without
/// the buckling checks being made again. The list is the store's, parsed once while its
/// file is unchanged: choices are kept only for the list they were made on (held here, so
/// that it cannot be replaced unseen) and forgotten when a run reads another one (the file
/// changed, or a store that parses at every request). No price enters a choice, so runs
/// with other price lists or inputs share them. Owned with the tables of a run
/// (floor::RunTables), so that a kept owner keeps them from one run to the next.
class ColumnMemo {
 public:
  using Profiles = std::shared_ptr<const std::vector<ColumnProfile>>;
  /// Index (0-based) into the list of the profile chosen for a level group; kNone: none
  /// resists the load.
  static constexpr int kNone = -1;
  /// Choices kept at most; beyond, the memo starts again (a long session of edits).
  static constexpr std::size_t kMaxChoices = 1U << 16;

  /// The choice kept for `profiles` under the key, or nullptr.
  const int* Find(const Profiles& profiles, float designLoad, int grade, float storeyHeight,
                  const app::PartialFactors& factors);
  void Keep(const Profiles& profiles, float designLoad, int grade, float storeyHeight,
            const app::PartialFactors& factors, int choice);
  /// Number of choices kept (for tests).
  std::size_t Size() const { return choices_.size(); }

 private:
  static std::string KeyOf(float designLoad, int grade, float storeyHeight,
                           const app::PartialFactors& factors);
  /// Adopts `profiles`, forgetting the choices made on another list.
  void Use(const Profiles& profiles);

  Profiles profiles_;
  std::unordered_map<std::string, int> choices_;
};

/// Sizes, weighs and prices the columns of a case. `results` (one per column list row,
/// holding the load shares written by the beam design) receives the per-column results;
/// `totals` the case totals. Returns 0, or 1 when a level has no adequate profile
/// (flags.noColumnSolution raised, nothing priced); a chosen profile whose section is
/// missing from its series table also gives 1. `totals` and flags.plateForced are reset
/// first; a priced column's result is recomputed except its load shares. In a
/// single-module task only the first column is priced (and gets a pad). `floorArea` and
/// `perimeterLength` come from the case's collection (plate foundation). `columns` is the
/// layout's classified column list (ClassifiedColumnList), made once for the run.
std::int16_t AnalyseColumns(const floor::DesignContext& context, const ColumnList& columns,
                            float storeyHeight, const std::string& grade, double floorArea,
                            double perimeterLength, std::vector<ColumnResult>& results,
                            ColumnCaseTotals& totals, ColumnRunFlags& flags);

}  // namespace qel::building
