// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/RunFloorDesign.h"

#include <algorithm>
#include <string>

#include "app/Locale.h"
#include "base/Rounding.h"
#include "fire/FireCost.h"

namespace qel::floor {

namespace {

/// Passes a text to the wait window, its fixed parts translated, and lets pending events
/// through so that the window repaints and "Terminate" can be pressed.
class Progress {
 public:
  /// `cancel`, when given, is the flag "Terminate" sets while events are let through.
  explicit Progress(const DesignContext& context, const bool* cancel = nullptr)
      : context_(context), cancel_(cancel) {}

  std::string T(std::string_view text) const { return app::Translate(context_.state, text); }
  void Show(const std::string& text) const {
    context_.ui.WaitText(text);
    context_.ui.ProcessPendingEvents();
  }
  /// Whether "Terminate" was pressed: the run stops at the next beam.
  bool Cancelled() const { return cancel_ != nullptr && *cancel_; }
  /// "Case 7 of 62 (beams along X)".
  void Step(int number, int count, int orientation) const {
    context_.ui.WaitStep(T("Case") + " " + std::to_string(number) + " " + T("of") + " " +
                         std::to_string(count) + " (" +
                         T(orientation == 0 ? "beams along X" : "beams along Y") + ")");
  }
  void Bar(int value, int maximum) const {
    context_.ui.WaitProgress(maximum > 0 ? value * 100 / maximum : 0);
  }
  ProgressText Collection() const {
    return [this](const std::string& fixed, const std::string& tail) { Show(T(fixed) + tail); };
  }

 private:
  const DesignContext& context_;
  const bool* cancel_;
};

bool SlimFloor(const std::string& beamType) {
  return beamType == "TVR" || beamType == "TVS";
}

/// A single module's second grid beam along X (segment 4) and along Y (segment 2) equal the
/// first ones, which stand for them: they are neither designed nor summed.
bool StoodForByItsTwin(bool singleModule, int segment) {
  return singleModule && (segment == 2 || segment == 4);
}

/// A beam has a solution when it was designed and its result has a section and a price.
bool Solved(const BeamRecord& beam, const BeamDesignState& state, int slot) {
  if (!beam.designed || slot < 1 || static_cast<std::size_t>(slot) > state.beamResults.size()) {
    return false;
  }
  const BeamResult& result = state.beamResults[static_cast<std::size_t>(slot - 1)];
  return !result.size[0].empty() && result.totalCost > base::Currency();
}

/// Whether every beam of the collection has a solution, on every grid segment and inside
/// the modules: a case is complete only then.
bool EveryBeamSolved(const ModuleCollection& collection, const BeamDesignState& state,
                     bool singleModule) {
  const int segments = static_cast<int>(collection.gridBeams.size());
  for (int k = 1; k <= segments; ++k) {
    const BeamRecord& beam = collection.gridBeams[static_cast<std::size_t>(k - 1)];
    if (!StoodForByItsTwin(singleModule, k) && !Solved(beam, state, k)) return false;
  }
  return std::all_of(collection.intermediateBeams.begin(), collection.intermediateBeams.end(),
                     [&](const BeamRecord& beam) {
                       return !beam.carries || Solved(beam, state, segments + beam.sequence);
                     });
}

/// Designs one beam and reports whether its case may go on.
bool Design(const DesignContext& context, const ModuleCollection& collection,
            const CaseDesign& designCase, BeamRecord& beam, int slot, float c, float d,
            BeamDesignState& state) {
  DesignBeam(context, collection, designCase, beam, slot, c, d, state);
  beam.designed = !(state.noSlabFlag || state.noBeamFlag);
  return beam.designed;
}

/// The four passes over the beams of one collection: the beams that carry slab strips,
/// the intermediate beams, the primary beams that receive them (rolled point-load
/// sections in every case, slim floors included), then the tie and edge beams of the
/// column lines that carry neither, which read the slabs and heights of the others.
/// False when a beam has no solution.
bool DesignCaseBeams(const DesignContext& context, const Progress& progress,
                     ModuleCollection& collection, const CaseDesign& designCase,
                     BeamDesignState& state) {
  const bool single = context.singleModule;
  const int segments = static_cast<int>(collection.gridBeams.size());
  const std::string calculating = progress.T("beam is calculating");
  const std::string the = progress.T("The ");
  int k = 1;
  for (; k <= segments; ++k) {
    BeamRecord& beam = collection.gridBeams[static_cast<std::size_t>(k - 1)];
    progress.Show(single ? the + std::to_string(k) + ". " + calculating
                         : std::to_string(k) + ". " + calculating);
    if (progress.Cancelled()) return false;
    if (StoodForByItsTwin(single, k)) continue;
    if (beam.beamKind > 2 && beam.carries) {
      const float c = single ? 2.0F * beam.halfWidth[0] : beam.halfWidth[0];
      if (!Design(context, collection, designCase, beam, k, c, beam.halfWidth[1], state)) {
        return false;
      }
    }
  }
  // k is one past the last grid beam here, as the count of the messages goes on from it.
  for (std::size_t l = 0; l < collection.intermediateBeams.size(); ++l) {
    BeamRecord& beam = collection.intermediateBeams[l];
    const int n = single ? beam.sequence : k + static_cast<int>(l) + 1;
    progress.Show(the + std::to_string(n) + ". " + calculating);
    if (progress.Cancelled()) return false;
    if (!Design(context, collection, designCase, beam, segments + beam.sequence, beam.halfWidth[0],
                beam.halfWidth[1], state)) {
      return false;
    }
  }
  for (int s = 1; s <= segments; ++s) {
    BeamRecord& beam = collection.gridBeams[static_cast<std::size_t>(s - 1)];
    if (single) progress.Show(the + std::to_string(s) + ". " + calculating);
    if (progress.Cancelled()) return false;
    if (StoodForByItsTwin(single, s)) continue;
    if ((beam.beamKind == 1 || beam.beamKind == 2) && beam.carries) {
      const float c = single ? 2.0F * beam.halfWidth[0] : beam.halfWidth[0];
      if (!Design(context, collection, designCase, beam, s, c, beam.halfWidth[1], state)) {
        return false;
      }
    }
  }
  for (int s = 1; s <= segments; ++s) {
    BeamRecord& beam = collection.gridBeams[static_cast<std::size_t>(s - 1)];
    if (progress.Cancelled()) return false;
    if (StoodForByItsTwin(single, s) || beam.carries || beam.beamKind != 0) continue;
    const float c = single ? 2.0F * beam.halfWidth[0] : beam.halfWidth[0];
    if (!Design(context, collection, designCase, beam, s, c, beam.halfWidth[1], state)) {
      return false;
    }
  }
  return EveryBeamSolved(collection, state, single);
}

/// Analyses one case in one orientation into the next entry, or into entry `slot` when it
/// is given (the detailed analysis, which leaves the run's entries and count alone).
/// `fixedScheme` (1..3) replaces the module schemes of the layout (single-module passes).
void AnalyseCase(const DesignContext& context, const Progress& progress,
                 const layout::GridGeometry& grid, const DesignCase& entryCase, int orientation,
                 RunResults& results, int slot = 0, int fixedScheme = 0) {
  const CaseDesign designCase{entryCase.grade, entryCase.beamType, entryCase.slabKind,
                              entryCase.composite};
  results.collection = CollectModules(grid, orientation, entryCase.slabKind, context.singleModule,
                                      progress.Collection(), fixedScheme);
  ModuleCollection& collection = results.collection;
  results.floorArea = collection.floorArea;
  results.perimeterLength = collection.perimeterLength;
  results.beams.Reset(collection.beamResultCount, static_cast<int>(collection.modules.size()));
  results.columnResults.assign(results.columns.rows.size(), building::ColumnResult{});
  results.beams.columns = &results.columns;
  results.beams.columnResults = &results.columnResults;

  const bool designed = DesignCaseBeams(context, progress, collection, designCase, results.beams);
  if (progress.Cancelled()) return;  // a case cut short leaves no entry
  int n = slot;
  if (n == 0) {
    if (results.resultCount >= kCaseResultCount) return;  // the table is full
    n = ++results.resultCount;
  }
  CaseResult& entry = results.Entry(n);
  entry.orientation = static_cast<std::int16_t>(orientation);
  entry.designCase = entryCase;
  entry.priceListName = context.prices.ListName;
  entry.priceListDate = context.prices.ChangeDate;
  if (!designed) {
    entry.solved = false;
    progress.Show(progress.T("No correct solution for this case"));
    return;
  }
  entry.solved = true;
  progress.Show(progress.T("Summing up of ") + std::to_string(n) + ". " +
                progress.T("case of possible soultion"));
  SumUpCase(context, collection, results.beams, entry);

  results.columnFlags.plateForced = false;
  const std::int16_t columns = building::AnalyseColumns(
      context, results.columns, entry.columnStoreyHeight, entry.designCase.grade,
      collection.floorArea, collection.perimeterLength, results.columnResults, entry.columns,
      results.columnFlags);
  if (columns != 0) {
    entry.solved = false;
    entry.floorTotalCost = base::Currency::FromDouble(-1.0);
    return;
  }
  // The preliminaries cover the columns and foundations, so they follow the columns.
  const prices::CaseLevelSums sums{entry.floorTotalCost, entry.slabTotalCost, entry.levelArea,
                                   entry.storeyHeight, collection.perimeterLength};
  entry.preliminariesCost =
      prices::PreliminariesCost(context.buildingInput, sums, entry.buildingItems,
                                prices::ColumnTotals{entry.columns.columnTotalCost,
                                                     entry.columns.foundation.foundationTotalCost});
  entry.bill = MakeCaseBill(collection, results.beams, results.columns, results.columnResults,
                            context.buildingInput.SpliceInterval);
}

/// The concrete alternative of orientation `orientation` on its own collection: every
/// module spanned from grid beam to grid beam (scheme 1, as the concrete floor has no
/// intermediate beams), so that it does not depend on the steel cases run before it.
void ConcreteAlternative(const DesignContext& context, const Progress& progress,
                         const layout::GridGeometry& grid, int orientation, std::int16_t slabKind,
                         RunResults& results) {
  const auto o = static_cast<std::size_t>(orientation);
  const ModuleCollection collection =
      CollectModules(grid, orientation, slabKind, context.singleModule, progress.Collection(), 1);
  std::vector<building::ConcreteColumnResult>& columnResults = results.concreteColumnResults[o];
  std::vector<ConcreteBeamResult>& beamResults = results.concreteBeamResults[o];
  columnResults.assign(results.columns.rows.size(), building::ConcreteColumnResult{});
  std::array<float, 15> thicknesses{};
  // Only the earlier formulas read their slabs from the legacy grid.
  if (!EurocodeConcreteDesign(context.state.devOptions.concreteFormula)) {
    Read_Db_beam(context, thicknesses);
  }
  const std::string calculating = progress.T("concrete beam is calculating");
  DesignConcreteBeams(
      context, collection, thicknesses, results.columns, beamResults, columnResults,
      [&](std::size_t k) {
        progress.Show(progress.T("The ") + std::to_string(k + 1) + ". " + calculating);
      });
  ConcreteSolution& solution = results.concreteSolutions[o];
  solution.orientation = static_cast<std::int16_t>(orientation);
  SumUpConcrete(context, collection, beamResults, solution);
  building::AnalyseConcreteColumns(context, results.columns, solution.storeyHeight,
                                   collection.floorArea, collection.perimeterLength, columnResults,
                                   solution.columns, results.columnFlags);
  // After the columns and the plate decision, so that they cover the foundation used.
  solution.preliminariesCost = ConcretePreliminaries(context, solution);
  results.concreteSolved = true;
  results.concreteBills[o] =
      MakeConcreteBill(collection, beamResults, results.columns, columnResults);
}

}  // namespace

std::int16_t CaseResult::CaseNumberOf() const {
  if (orientation < 0) return -1;
  return CaseNumber(designCase.grade, designCase.beamType, designCase.composite,
                    designCase.slabKind, orientation);
}

void ClearCaseResults(RunResults& results, int first, int last) {
  for (int n = std::max(first, 1); n <= std::min(last, kDetailedSlot); ++n) {
    results.Entry(n) = CaseResult{};
  }
  // Entries past the cleared range's start are no longer used when the range reaches the
  // last of them, so that the next run fills them from the start of the range.
  if (last >= results.resultCount) {
    results.resultCount = std::min(results.resultCount, std::max(first, 1) - 1);
  }
  results.concreteSolutions = {};
  results.concreteSolved = false;
  results.concreteBills = {};
  results.concreteBeamResults = {};
  results.concreteColumnResults = {};
}

std::string RunGeometryProblem(app::AppState& state, const layout::Layout& layout) {
  const char* reason = nullptr;
  if (layout.intersectionCount() < 4) {
    reason = "Please define beams correctly.";
  } else if (layout.moduleCount < 1) {
    reason = "Please define beams orientation correctly.";
  } else if (!state.modulesDefined) {
    reason = "Please define beam orientation.";
  }
  if (reason == nullptr) return {};
  return app::Translate(state, "The geometry of the structure is not valid.") + "\n" +
         app::Translate(state, reason);
}

std::string RunCapacityProblem(app::AppState& state, const layout::Layout& layout) {
  const int modules = layout.moduleCount;
  const int slots = static_cast<int>(layout.beamSegments.size()) + 2 * modules;
  if (modules > kModuleSlabCapacity) {
    return app::Translate(state, "The layout has too many modules for one run.") + " (" +
           std::to_string(modules) + " > " + std::to_string(kModuleSlabCapacity) + ")";
  }
  if (slots > kBeamResultCapacity) {
    return app::Translate(state, "The layout has too many beams for one run.") + " (" +
           std::to_string(slots) + " > " + std::to_string(kBeamResultCapacity) + ")";
  }
  return {};
}

void SumUpCase(const DesignContext& context, const ModuleCollection& collection,
               const BeamDesignState& beams, CaseResult& entry) {
  const FloorInput& input = context.floorInput;
  for (const BeamResult& beam : beams.beamResults) {
    if (!(beam.totalCost > base::Currency()) || beam.beamKind <= 2) continue;
    entry.caseGrades[0] = beam.grades[0];
    if (beam.beamTypeCode == "ZUV" && beam.compositeText == "1") {
      entry.caseGrades[1] = beam.grades[1];
      entry.caseGrades[2] = beam.grades[2];
    }
    entry.caseBeamTypeName = beam.beamTypeName;
    entry.caseBeamType = beam.beamTypeCode;
    entry.caseComposite = beam.compositeText;
    entry.slabReinforcement = beam.slabReinforcement;
    entry.slabTypeName = beam.slabTypeName;
    entry.slabKind = beam.slabKind;
    break;
  }
  entry.beamFireClass = input.beamFireClass;
  entry.beamFireProduct = input.beamsFireProtected ? input.beamFireProduct : std::int16_t{-1};
  entry.columnFireProduct = input.columnsFireProtected ? input.columnFireProduct : std::int16_t{-1};
  entry.beamFireProductName = FireProductName(context.state, input.beamFireProduct);
  entry.columnFireClass = input.columnFireClass;
  entry.columnFireProductName = FireProductName(context.state, input.columnFireProduct);

  // Masses, lengths and areas are summed in double, exactly for any order of the beams and
  // modules, and rounded once: a building drawn the other way round gives the same sums.
  double steelMass = 0, beamLength = 0, pieceMass = 0, bracingMass = 0, totalMass = 0;
  for (const BeamResult& beam : beams.beamResults) {
    if (!(beam.totalCost > base::Currency())) continue;
    ++entry.beamCount;
    for (const std::int16_t scheme : beam.sideScheme) {
      if (scheme >= 1 && scheme <= 3) {
        entry.schemesUsed[static_cast<std::size_t>(scheme - 1)] = static_cast<char>('0' + scheme);
      }
    }
    entry.steelCost += beam.steelCost;
    entry.workshopCost += beam.workshopCost;
    entry.studCost += beam.studCost;
    entry.transportCost += beam.transportCost;
    entry.zuvFabricationCost += beam.zuvFabricationCost;
    entry.tvrFabricationCost += beam.tvrFabricationCost;
    entry.tvsFabricationCost += beam.tvsFabricationCost;
    entry.bracingCost += beam.bracingCost;
    entry.connectionCost += beam.connectionCost;
    entry.connectionLabourCost += beam.connectionLabourCost;
    entry.precamberCost += beam.precamberCost;
    entry.proppingCost += beam.proppingCost;
    entry.craneCost += beam.craneCost;
    entry.erectionLabourCost += beam.erectionLabourCost;
    entry.corrosionCost += beam.corrosionCost;
    entry.overheadCost += beam.overheadCost;
    entry.fireCost += beam.fireCost;
    entry.beamFireMaterial += beam.fireMaterial;
    entry.studTotal += beam.studCount;
    steelMass += beam.totalMass;
    beamLength += beam.length;
    pieceMass += beam.pieceMass[0];
    bracingMass += beam.bracingMass;
    entry.floorTotalCost += beam.totalCost;
    totalMass += beam.totalMassWithBracing;
    if (entry.lowestFrequency == 0 || beam.naturalFrequency < entry.lowestFrequency) {
      entry.lowestFrequency = beam.naturalFrequency;
    }
    entry.floorDepth = std::max(entry.floorDepth, beam.floorDepth);
    entry.storeyHeight = std::max(entry.storeyHeight, beam.storeyHeight);
    entry.freeHeight = std::max(entry.freeHeight, beam.freeHeight);
  }
  entry.floorSteelMass = static_cast<float>(steelMass);
  entry.beamLengthTotal = static_cast<float>(beamLength);
  entry.floorPieceMass = static_cast<float>(pieceMass);
  entry.bracingMass = static_cast<float>(bracingMass);
  entry.floorTotalMass = static_cast<float>(totalMass);
  entry.columnStoreyHeight = entry.storeyHeight;

  double slabMass = 0, levelArea = 0;
  for (std::size_t m = 0; m < collection.modules.size() && m < beams.moduleSlabs.size(); ++m) {
    const ModuleSlab& slab = beams.moduleSlabs[m];
    entry.concreteClasses += slab.concreteClass;
    entry.slabMaterialCost += slab.materialCost;
    entry.slabLabourCost += slab.labourCost;
    entry.slabTotalCost += slab.totalCost;
    slabMass += slab.mass;
    levelArea += slab.area;
    if (slab.filled) entry.slabReinforcement += 0.6F;
  }
  entry.floorSlabMass = static_cast<float>(slabMass);
  entry.levelArea = static_cast<float>(levelArea);
  entry.floorArea = collection.floorArea;
  entry.perimeterLength = collection.perimeterLength;

  const prices::CaseLevelSums sums{entry.floorTotalCost, entry.slabTotalCost, entry.levelArea,
                                   entry.storeyHeight, collection.perimeterLength};
  entry.buildingItems =
      prices::ComputeBuildingItems(context.buildingInput, context.singleModule, sums);
}

namespace {

/// One analysis of a run: a design case in one orientation, with a fixed scheme (1..3) in
/// a single-module task.
struct RunPass {
  int caseNumber = 0;
  int orientation = 0;
  int scheme = 0;
};

/// The analyses of a run, in their order: every active case in each chosen orientation;
/// for a single module (orientation 0 only) every case with schemes 1, 2 and 3 in turn,
/// where the scheme leaves strips of at least 2.4 m and, for slim floors, scheme 1 only.
std::vector<RunPass> RunPasses(const DesignContext& context, const layout::Layout& layout,
                               const CaseTable& cases) {
  const FloorInput& input = context.floorInput;
  std::vector<RunPass> passes;
  if (!context.singleModule) {
    for (int j = 1; j <= CaseTable::kCaseCount; ++j) {
      if (!cases[j].active) continue;
      if (input.beamsAlongX) passes.push_back({j, 0, 0});
      if (input.beamsAlongY) passes.push_back({j, 1, 0});
    }
    return passes;
  }
  if (layout.intersectionCount() == 0 || !input.beamsAlongX) return passes;
  for (int i = 1; i <= 3; ++i) {
    if (base::RoundHalfEven(static_cast<double>(input.singleModuleSpanY) / i, 1) < 2.4) continue;
    for (int j = 1; j <= CaseTable::kCaseCount; ++j) {
      if (!cases[j].active || (i >= 2 && SlimFloor(cases[j].beamType))) continue;
      passes.push_back({j, 0, i});
    }
  }
  return passes;
}

}  // namespace

void RunFloorDesign(const DesignContext& context, const layout::Layout& layout,
                    const CaseTable& cases, RunResults& results) {
  const Progress progress(context, &results.cancelRequested);
  // Every length of the run comes from the grid coordinates, read once here.
  const layout::GridGeometry grid(layout);
  progress.Show(progress.T("Preparing to beam calculation..."));
  results.columnFlags.noColumnSolution = false;
  results.columnFlags.plateMessageShown = false;
  results.priceListName = context.prices.ListName;
  results.priceListDate = context.prices.ChangeDate;
  results.sensitivity = RunSensitivity{};
  results.columns = building::ClassifiedColumnList(grid, context.singleModule);

  const std::vector<RunPass> passes = RunPasses(context, layout, cases);
  const int count = static_cast<int>(passes.size());
  for (int k = 0; k < count; ++k) {
    const RunPass& pass = passes[static_cast<std::size_t>(k)];
    progress.Bar(k, count);
    progress.Step(k + 1, count, pass.orientation);
    context.ui.ProcessPendingEvents();
    if (progress.Cancelled()) return;
    AnalyseCase(context, progress, grid, cases[pass.caseNumber], pass.orientation, results, 0,
                pass.scheme);
    if (progress.Cancelled()) return;
  }
  // The concrete alternative of every orientation the run analysed, with the slab kind of
  // that orientation's first case (it does not change the concrete floor).
  if (count > 0) {
    results.concreteSolutions = {};
    results.concreteSolved = false;
    results.concreteBills = {};
  }
  for (int o = 0; o < 2; ++o) {
    const auto pass = std::find_if(passes.begin(), passes.end(),
                                   [o](const RunPass& p) { return p.orientation == o; });
    if (pass == passes.end()) continue;
    ConcreteAlternative(context, progress, grid, o, cases[pass->caseNumber].slabKind, results);
    if (progress.Cancelled()) return;
  }
}

void CalculateSelectCase(const DesignContext& context, const layout::Layout& layout,
                         const CaseTable& cases, int caseNumber, RunResults& results,
                         int fixedScheme) {
  const int orientation = caseNumber >= 40 ? 1 : 0;
  const int number = caseNumber - 40 * orientation;
  results.Entry(kDetailedSlot) = CaseResult{};
  if (number < 1 || number > CaseTable::kCaseCount) return;
  const Progress progress(context);
  progress.Show(progress.T("Preparing to beam calculation..."));
  results.columnFlags.noColumnSolution = false;
  const layout::GridGeometry grid(layout);
  results.columns = building::ClassifiedColumnList(grid, context.singleModule);
  AnalyseCase(context, progress, grid, cases[number], orientation, results, kDetailedSlot,
              fixedScheme);
}

int SolvedCaseCount(const RunResults& results) {
  int count = 0;
  for (int n = 1; n <= kCaseResultCount; ++n) {
    if (results.Entry(n).floorTotalCost > base::Currency()) ++count;
  }
  return count;
}

std::string RunOutcomeText(app::AppState& state, const RunResults& results) {
  if (results.cancelRequested) return app::Translate(state, "The run was terminated.");
  return std::to_string(SolvedCaseCount(results)) + " " + app::Translate(state, "of") + " " +
         std::to_string(results.resultCount) + " " + app::Translate(state, "cases solved");
}

}  // namespace qel::floor
