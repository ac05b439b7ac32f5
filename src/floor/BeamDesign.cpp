// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor/BeamDesign.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "base/Text.h"
#include "fire/FireCost.h"
#include "floor/BeamFrequency.h"
#include "prices/CostModel.h"
#include "tables/FireTables.h"
#include "tables/Formulas.h"
#include "tables/SectionTable.h"

namespace qel::floor {
namespace {

using base::Currency;
using tables::SolutionRecord;
using tables::SolutionTableKey;
using tables::TableResult;

constexpr double kNoCapacityRatio = 99999.0;

/// The mass per metre a record stands for: the number of `massText`, or the sum of the two
/// numbers of a hybrid cellular beam ("a/b"), so that two hybrids compare by their whole
/// mass and not by their top tees.
double RecordMass(const SolutionRecord& record) {
  const std::string part2 = tables::PairPart(record.massText, 2);
  double mass = tables::LeadingNumber(tables::PairPart(record.massText, 1));
  if (!part2.empty() && part2 != "none") mass += tables::LeadingNumber(part2);
  return mass;
}

bool HasResult(const SolutionRecord& record) {
  return RecordMass(record) > 0.0;
}

bool SwitchedOff(const std::string& entry) {
  return !entry.empty() && entry.front() == '-';
}

/// Index of the heaviest of the records at `indices` (first maximum wins).
std::size_t Heaviest(const std::array<SolutionRecord, 5>& checks,
                     std::initializer_list<std::size_t> indices) {
  std::size_t best = *indices.begin();
  for (std::size_t i : indices) {
    if (RecordMass(checks[i]) > RecordMass(checks[best])) best = i;
  }
  return best;
}

/// Keeps the cheaper of `best` and `candidate` (cost per metre above 0, first of equals).
void KeepCheapest(std::optional<SolutionRecord>& best, SolutionRecord candidate) {
  if (candidate.costPerMetre <= Currency()) return;
  if (!best || candidate.costPerMetre < best->costPerMetre) best = std::move(candidate);
}

double CapacityRatio(double load, double capacity, double span) {
  return capacity > 0.0 ? load / capacity * (span / 300.0) : kNoCapacityRatio;
}

/// The governing check of a composite entry under the July 2009 procedure: the section
/// of check 5 (or of check 1 when that one is heavier), with the propping or precambering
/// that the construction stage and the deflection ask for.
TableResult<SolutionRecord> ProcedureThree(const DesignContext& context,
                                           const std::array<SolutionRecord, 5>& checks,
                                           SolutionTableKey key, double span, float width, double G,
                                           double S, double Q) {
  SolutionRecord chosen = RecordMass(checks[4]) >= RecordMass(checks[0]) ? checks[4] : checks[0];
  chosen.propped = false;
  chosen.precamber = false;
  if (RecordMass(chosen) < RecordMass(checks[1])) {
    chosen.procedureCase = 1;
    chosen.propped = true;
    return chosen;
  }
  const double w = width;
  const double limit = span / 300.0;
  key.check = "3";
  TableResult<double> construction =
      context.solutions.ProfileCapacity(span, chosen.sectionCode, key);
  if (!construction) return construction.Error();
  const double E = *construction;
  const double F = CapacityRatio(S * w + 0.75 * w, E, span);
  if (limit <= F) {
    chosen.procedureCase = 2;
    chosen.propped = true;
    return chosen;
  }
  key.check = "5";
  TableResult<double> service = context.solutions.ProfileCapacity(span, chosen.sectionCode, key);
  if (!service) return service.Error();
  const double O = CapacityRatio(S * w, E, span);
  const double P = CapacityRatio(G * w + Q * w, *service, span);
  if (limit < O + P) {
    chosen.procedureCase = 3;
    const Currency propping = prices::ProppingCost(context.prices, span);
    const Currency precamber =
        prices::PrecamberCost(context.prices, tables::LeadingNumber(chosen.massText) >= 100.0);
    if (propping >= precamber) {
      chosen.precamber = true;
    } else {
      chosen.propped = true;
    }
  } else {
    chosen.procedureCase = 4;
  }
  return chosen;
}

/// The governing check of one series entry with a result in every check looked up.
TableResult<SolutionRecord> GoverningCheck(const DesignContext& context,
                                           const std::array<SolutionRecord, 5>& checks,
                                           const SolutionTableKey& key, bool composite, double span,
                                           float width, double G, double S, double Q) {
  const std::int16_t procedure = context.state.devOptions.profileSelectionProcedure;
  if (!composite) {
    // Only checks 2 and 3 are looked up without composite action.
    SolutionRecord chosen = checks[Heaviest(checks, {1, 2})];
    chosen.propped = false;
    if (procedure == 2) chosen.procedureCase = 1;
    return chosen;
  }
  if (procedure == 3) return ProcedureThree(context, checks, key, span, width, G, S, Q);

  std::size_t index = 0;
  SolutionRecord chosen;
  if (procedure == 1) {
    index = Heaviest(checks, {0, 1, 2, 4});
    if (index == 4 && RecordMass(checks[3]) == RecordMass(checks[4])) index = 3;
    chosen = checks[index];
  } else {
    const auto atLeast = [&](std::size_t i) {
      return RecordMass(checks[i]) >= RecordMass(checks[1]) &&
             RecordMass(checks[i]) >= RecordMass(checks[2]) &&
             RecordMass(checks[i]) >= RecordMass(checks[3]);
    };
    const std::int16_t m = atLeast(0) && atLeast(4) ? 1 : 2;
    index = m == 1 ? Heaviest(checks, {0, 1, 2, 3, 4}) : Heaviest(checks, {0, 4});
    chosen = checks[index];
    chosen.procedureCase = m;
    chosen.propped = m == 2;
  }
  if (index == 1 || index == 2) {
    // The construction-stage checks carry no studs: the finished floor's count holds.
    chosen.studs1 = checks[0].studs1;
    chosen.studs2 = checks[0].studs2;
    chosen.studs3 = checks[0].studs3;
  }
  return chosen;
}

/// Checks "2" (ultimate, combination 1) and "3" (service, combination 4) of one entry; the
/// heavier one, or nothing when either has no result.
TableResult<std::optional<SolutionRecord>> HeavierOfTwoChecks(const DesignContext& context,
                                                              SolutionTableKey key, double span,
                                                              float width, double G, double S,
                                                              double Q, bool perMetre) {
  std::array<SolutionRecord, 2> checks;
  const std::array<std::pair<const char*, std::int16_t>, 2> plan = {{{"2", 1}, {"3", 4}}};
  for (std::size_t i = 0; i < plan.size(); ++i) {
    key.check = plan[i].first;
    TableResult<SolutionRecord> found = context.solutions.LookUpSolution(
        span, DesignLoad(width, G, S, Q, perMetre, plan[i].second), key);
    if (!found) return found.Error();
    if (!HasResult(*found)) return std::optional<SolutionRecord>();
    checks[i] = std::move(found.Value());
  }
  return std::optional<SolutionRecord>(RecordMass(checks[1]) > RecordMass(checks[0]) ? checks[1]
                                                                                     : checks[0]);
}

// ---------------------------------------------------------------------------------------
// Beam design helpers

/// A corner label one step across the beam: the letter moved on ("A1" -> "B1") when both
/// corners of the beam share their first character, else the number moved on ("A1" -> "A2").
std::string NextCorner(const std::string& corner, bool moveLetter) {
  if (corner.empty()) return corner;
  if (moveLetter) {
    std::string next = corner;
    next[0] = static_cast<char>(next[0] + 1);
    return next;
  }
  const double number = tables::LeadingNumber(corner.substr(1));
  return corner.substr(0, 1) + std::to_string(static_cast<long long>(number) + 1);
}

std::string SlabLabelOf(const std::string& beamLabel) {
  const std::vector<std::string> parts = base::Split(beamLabel, '-');
  const std::string first = parts.empty() ? std::string() : parts[0];
  const std::string second = parts.size() > 1 ? parts[1] : std::string();
  const bool sameLetter = !first.empty() && !second.empty() && first[0] == second[0];
  return first + "-" + second + "-" + NextCorner(first, sameLetter) + "-" +
         NextCorner(second, sameLetter);
}

void NoSolution(BeamResult& result) {
  result.totalCost = Currency::FromDouble(-1.0);
  result.totalMassWithBracing = -1.0F;
}

/// The slab on each side of a slab-carrying beam.
struct SideSlabs {
  std::array<float, 2> thickness{};
  std::array<double, 2> ownWeight{};
  std::array<float, 2> span{};  ///< slab span the side was looked up with
  std::size_t side = 0;         ///< the side whose slab the beam is designed with
};

double Whole(double x) {
  return std::floor(x);
}

/// The side whose slab governs a beam's depth and its slab figures: the one side with a
/// slab, else the thicker slab, else the longer slab span, else side 0. The same slab
/// governs whichever way round the building is drawn.
std::size_t Governing(const SideSlabs& slabs) {
  const auto& t = slabs.thickness;
  if (t[0] <= 0.0F || t[1] <= 0.0F) return t[0] > 0.0F ? 0 : t[1] > 0.0F ? 1 : 0;
  if (t[0] != t[1]) return t[0] > t[1] ? 0 : 1;
  return slabs.span[1] > slabs.span[0] ? 1 : 0;
}

// Tie and edge beams.
constexpr double kInternalTieFactor = 0.8;
constexpr double kPerimeterTieFactor = 0.4;
constexpr double kMinimumTieForce = 75.0;  ///< kN
constexpr double kTiePsi = 0.5;
constexpr double kSteelDensity = 7850.0;  ///< kg/m3
/// Sizes up a tie beam is raised by at most to carry its tie force.
constexpr int kTieSteps = 400;
/// Web depth between the root radii a tie or edge beam needs for its bolted end joints,
/// mm: two M20 bolts 70 mm apart, 40 mm from the plate's ends (EN 1993-1-8 Table 3.3 asks
/// at least 1.2 d0 = 26.4 mm and 2.2 d0 = 48.4 mm; the usual detail is rounded up).
constexpr double kTieJointWebDepth = 150.0;

/// Web depth between the root radii of a rolled section, mm: h - 2 tf - 2 r.
double ClearWebDepth(const SolutionRecord& r) {
  return static_cast<double>(r.partHeight[0]) - 2.0 * r.partFlangeThickness[0] -
         2.0 * r.partRootRadius[0];
}

std::size_t SlabIndex(std::int16_t id) {
  return static_cast<std::size_t>(id - 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------

float StudHeight(float slabThickness) {
  // Compared at 0.1 mm: a slab of 14.5 cm held as a Single is still 0.145.
  const double t = std::round(static_cast<double>(slabThickness) * 10000.0) / 10000.0;
  if (t <= 0.145) return 100.0F;
  if (t < 0.17) return 120.0F;
  if (t < 0.2) return 150.0F;
  return 175.0F;
}

void BeamDesignState::Reset(int resultCount, int moduleCount) {
  beamResults.assign(static_cast<std::size_t>(std::max(resultCount, 0)), BeamResult{});
  moduleSlabs.assign(static_cast<std::size_t>(std::max(moduleCount, 0)), ModuleSlab{});
  noSlabFlag = false;
  noBeamFlag = false;
}

namespace {

TableResult<SolutionRecord> ChooseSeriesBeam(const DesignContext& context, double span, float width,
                                             double G, double S, double Q, const std::string& grade,
                                             const std::vector<std::string>& seriesList,
                                             bool composite, const std::string& beamType,
                                             double slabThickness0, double slabThickness1,
                                             const std::string& concreteCode) {
  const std::string slabCode = tables::SeriesSlabCode(beamType, slabThickness0, slabThickness1);
  std::optional<SolutionRecord> best;
  for (const std::string& entry : seriesList) {
    if (SwitchedOff(entry)) continue;
    SolutionTableKey key{grade, entry, composite, beamType, slabCode, concreteCode, ""};
    // Check n is looked up with the load combination of combinations[n - 1].
    const std::array<std::int16_t, 5> combinations = {1, 2, 3, 4, 4};
    std::array<SolutionRecord, 5> checks;
    bool complete = true;
    for (std::size_t i = 0; i < checks.size() && complete; ++i) {
      if (!composite && i != 1 && i != 2) continue;
      key.check = std::to_string(i + 1);
      const std::int16_t combination = composite ? combinations[i] : (i == 1 ? 1 : 4);
      TableResult<SolutionRecord> found = context.solutions.LookUpSolution(
          span, DesignLoad(width, G, S, Q, false, combination), key);
      if (!found) return found.Error();
      complete = HasResult(*found);
      checks[i] = std::move(found.Value());
    }
    if (!complete) continue;
    TableResult<SolutionRecord> chosen =
        GoverningCheck(context, checks, key, composite, span, width, G, S, Q);
    if (!chosen) return chosen.Error();
    KeepCheapest(best, std::move(chosen.Value()));
  }
  return best ? *best : SolutionRecord{};
}

TableResult<SolutionRecord> ChooseSlimFloorBeam(const DesignContext& context, double span,
                                                float width, double G, double S, double Q,
                                                const std::string& grade,
                                                const std::vector<std::string>& seriesList,
                                                const std::string& beamType, float slabThickness) {
  const std::string slabCode = tables::SlimFloorSlabCode(slabThickness);
  std::optional<SolutionRecord> best;
  for (const std::string& entry : seriesList) {
    if (SwitchedOff(entry)) continue;
    const SolutionTableKey key{grade, entry, false, beamType, slabCode, "Cxx", ""};
    auto heavier = HeavierOfTwoChecks(context, key, span, width, G, S, Q, false);
    if (!heavier) return heavier.Error();
    if (*heavier) KeepCheapest(best, std::move(**heavier));
  }
  return best ? *best : SolutionRecord{};
}

TableResult<SolutionRecord> ChoosePrimaryBeam(const DesignContext& context, double span,
                                              float width, double G, double S, double Q,
                                              const std::string& grade,
                                              const std::vector<std::string>& seriesList,
                                              std::int16_t scheme) {
  const std::string beamType = "P" + std::to_string(scheme);
  std::optional<SolutionRecord> best;
  for (const std::string& entry : seriesList) {
    if (SwitchedOff(entry)) continue;
    const SolutionTableKey key{grade, entry, false, beamType, "Sxx", "Cxx", ""};
    auto heavier = HeavierOfTwoChecks(context, key, span, width, G, S, Q, true);
    if (!heavier) return heavier.Error();
    if (*heavier) KeepCheapest(best, std::move(**heavier));
  }
  return best ? *best : SolutionRecord{};
}

/// Everything a choice depends on, as bytes: numbers by their bits, texts with their length.
class ChoiceKey {
 public:
  explicit ChoiceKey(const DesignContext& context, char kind) {
    text_.push_back(kind);
    Add(static_cast<double>(context.state.devOptions.profileSelectionProcedure));
  }
  ChoiceKey& Add(double value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    text_.append(bytes, sizeof bytes);
    return *this;
  }
  ChoiceKey& Add(const std::string& value) {
    Add(static_cast<double>(value.size()));
    text_ += value;
    return *this;
  }
  ChoiceKey& Add(const std::vector<std::string>& values) {
    Add(static_cast<double>(values.size()));
    for (const std::string& value : values) Add(value);
    return *this;
  }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

/// The choice `choose` makes, kept in the run's memo (see SelectionMemo).
template <typename Choose>
TableResult<SolutionRecord> Remembered(const DesignContext& context, ChoiceKey& key,
                                       Choose choose) {
  SelectionMemo* memo = context.selections;
  if (memo == nullptr || context.store.Checks() != tables::TableChecks::kOncePerRun) {
    return choose();
  }
  const std::uint64_t run = context.store.Run();
  if (const SolutionRecord* kept = memo->Find(run, key.Text())) return *kept;
  const std::uint64_t incomplete = context.solutions.IncompleteSectionReads();
  TableResult<SolutionRecord> chosen = choose();
  if (chosen && context.solutions.IncompleteSectionReads() == incomplete) {
    memo->Keep(run, std::move(key.Text()), *chosen);
  }
  return chosen;
}

}  // namespace

const SolutionRecord* SelectionMemo::Find(std::uint64_t run, const std::string& key) {
  if (run != run_) {
    choices_.clear();
    run_ = run;
  }
  const auto found = choices_.find(key);
  return found == choices_.end() ? nullptr : &found->second;
}

void SelectionMemo::Keep(std::uint64_t run, std::string key, SolutionRecord record) {
  if (run != run_) {
    choices_.clear();
    run_ = run;
  }
  choices_.emplace(std::move(key), std::move(record));
}

TableResult<SolutionRecord> SelectSeriesBeam(const DesignContext& context, double span, float width,
                                             double G, double S, double Q, const std::string& grade,
                                             const std::vector<std::string>& seriesList,
                                             bool composite, const std::string& beamType,
                                             double slabThickness0, double slabThickness1,
                                             const std::string& concreteCode) {
  ChoiceKey key(context, 's');
  key.Add(span).Add(width).Add(G).Add(S).Add(Q).Add(grade).Add(seriesList);
  key.Add(composite ? 1.0 : 0.0).Add(beamType).Add(slabThickness0).Add(slabThickness1);
  key.Add(concreteCode);
  return Remembered(context, key, [&] {
    return ChooseSeriesBeam(context, span, width, G, S, Q, grade, seriesList, composite, beamType,
                            slabThickness0, slabThickness1, concreteCode);
  });
}

TableResult<SolutionRecord> SelectSlimFloorBeam(const DesignContext& context, double span,
                                                float width, double G, double S, double Q,
                                                const std::string& grade,
                                                const std::vector<std::string>& seriesList,
                                                const std::string& beamType, float slabThickness) {
  ChoiceKey key(context, 't');
  key.Add(span).Add(width).Add(G).Add(S).Add(Q).Add(grade).Add(seriesList).Add(beamType);
  key.Add(slabThickness);
  return Remembered(context, key, [&] {
    return ChooseSlimFloorBeam(context, span, width, G, S, Q, grade, seriesList, beamType,
                               slabThickness);
  });
}

TableResult<SolutionRecord> SelectPrimaryBeam(const DesignContext& context, double span,
                                              float width, double G, double S, double Q,
                                              const std::string& grade,
                                              const std::vector<std::string>& seriesList,
                                              std::int16_t scheme) {
  ChoiceKey key(context, 'p');
  key.Add(span).Add(width).Add(G).Add(S).Add(Q).Add(grade).Add(seriesList).Add(scheme);
  return Remembered(context, key, [&] {
    return ChoosePrimaryBeam(context, span, width, G, S, Q, grade, seriesList, scheme);
  });
}

// ---------------------------------------------------------------------------------------

namespace {

const std::vector<std::string>& SeriesList(const DesignContext& context, int number) {
  return context.state.seriesLists[static_cast<std::size_t>(number - 1)];
}

/// The codes of the two parts of a section (the second only for cellular beams).
std::array<std::string, 2> PartCodes(const SolutionRecord& record, bool cellular) {
  if (cellular) {
    return {tables::PairPart(record.sectionCode, 1), tables::PairPart(record.sectionCode, 2)};
  }
  return {record.sectionCode, std::string()};
}

/// The slabs the slab-carrying beams left in the modules on each side of `beam` (primary,
/// tie and edge beams take theirs).
SideSlabs SlabsOfModules(const BeamDesignState& state, const BeamRecord& beam) {
  SideSlabs slabs;
  for (std::size_t side = 0; side < 2; ++side) {
    const std::int16_t id = beam.sideModule[side];
    if (id < 1 || static_cast<std::size_t>(id) > state.moduleSlabs.size()) continue;
    const ModuleSlab& slab = state.moduleSlabs[SlabIndex(id)];
    slabs.thickness[side] = slab.thickness;
    slabs.ownWeight[side] = slab.ownWeight;
  }
  return slabs;
}

/// The tie force a tie or edge beam is designed to carry, kN: EN 1991-1-7 A.5.2 for framed
/// structures, 0.8 (gk + psi qk) s L on an interior column line and 0.4 (gk + psi qk) s L
/// on the perimeter, at least 75 kN, with psi = psi1 = 0.5 (offices, EN 1990 Table A1.1),
/// gk the permanent load and the heavier slab beside the beam, s the width of floor the
/// line ties and L its span.
double TieForce(bool perimeter, double gk, double qk, double width, double span) {
  const double factor = perimeter ? kPerimeterTieFactor : kInternalTieFactor;
  return std::max(kMinimumTieForce, factor * (gk + kTiePsi * qk) * width * span);
}

/// The largest storey height of the beams of the case designed so far, m.
double StoreyHeightSoFar(const BeamDesignState& state) {
  double height = 0;
  for (const BeamResult& r : state.beamResults) {
    if (r.totalCost > Currency()) height = std::max(height, static_cast<double>(r.storeyHeight));
  }
  return height;
}

/// Mass per metre (kg/m) of the smallest steel section whose tensile resistance A fy
/// (accidental situation, gamma_M0 = 1.0) carries `force` kN.
double TieMassPerMetre(double force, double fy) {
  return force * 1000.0 / fy * 1e-6 * kSteelDensity;
}

/// Yield strength of a tie's grade for flanges up to 16 mm thick (EN 10025-2, -4): the
/// sections a tie needs are light ones.
double TieYieldStrength(const std::string& grade) {
  if (grade == "355") return 355.0;
  if (grade == "460") return 460.0;
  return 235.0;
}

/// Adds the beam's factored loads to the columns named by its label.
void AddColumnShares(BeamDesignState& state, const BeamRecord& beam, const BeamResult& result,
                     double slabLoad, double p, double q) {
  if (state.columns == nullptr || state.columnResults == nullptr) return;
  const std::int16_t k = result.beamKind;
  const double L = result.length;
  const double width = static_cast<double>(result.halfWidth[0]) + result.halfWidth[1];
  const double steel = 1.35 * result.totalMass / 100.0;
  for (const std::string& part : base::Split(beam.label, '-')) {
    const int row = state.columns->RowOfLabel(part);
    if (row < 1 || static_cast<std::size_t>(row) > state.columnResults->size()) continue;
    auto& shares = (*state.columnResults)[static_cast<std::size_t>(row - 1)].loadShares;
    const auto add = [&shares](int share, double value) {
      auto& slot = shares[static_cast<std::size_t>(share - 1)];
      slot = static_cast<float>(slot + value);
    };
    if (k == 1 || k == 2 || k == kTieBeamKind || k == kEdgeBeamKind) {
      add(1, steel / 2.0);
    } else if (k >= 3 && k <= 5) {
      const double divisor = k == 3 ? 2.0 : 4.0;
      const int first = k == 3 ? 2 : 3;
      add(first, steel / divisor);
      add(first + 2, 1.35 * slabLoad / divisor);
      add(first + 4, L * width * p * 1.35 / divisor);
      add(first + 6, L * width * q * 1.5 / divisor);
    }
  }
}

/// DesignBeam without the memo; `slabLoad` is set to the own weight of the slab the beam
/// carries, kN per metre (its column shares).
void DesignBeamAnew(const DesignContext& context, const CaseDesign& designCase,
                    const BeamRecord& beam, int slot, float c, float d, BeamDesignState& state,
                    double& slabLoad) {
  state.noSlabFlag = false;
  state.noBeamFlag = false;
  if (slot < 1 || slot > kBeamResultCapacity) {
    state.noBeamFlag = true;
    return;
  }
  if (static_cast<std::size_t>(slot) > state.beamResults.size()) {
    state.beamResults.resize(static_cast<std::size_t>(slot));
  }
  BeamResult& result = state.beamResults[static_cast<std::size_t>(slot - 1)];
  result = BeamResult{};

  const prices::PriceList& prices = context.prices;
  // A grid beam that carries neither slab strips nor point loads ties the columns of its
  // line, or carries the facade on the perimeter.
  const bool tie = beam.beamKind == 0;
  const std::int16_t k = !tie ? beam.beamKind : beam.interior ? kTieBeamKind : kEdgeBeamKind;
  const bool primary = k == 1 || k == 2;
  const std::string& grade = designCase.grade;
  std::string type = base::Trim(designCase.beamType);
  // Cellular and slim-floor beams are secondary beams only; the primary and tie beams are
  // rolled.
  if (primary || tie) type = "I";
  const bool cellular = type == "ZUV";
  const bool slim = type == "TVR" || type == "TVS";
  result.grades[0] = grade;

  const double p = context.floorInput.permanentLoad;
  const double q = context.floorInput.variableLoad;
  const double L = beam.beamLength;
  const std::array<float, 2> half = {c, d};
  // The floor strip on each side: twice the half width the collection gave the beam (a
  // single module's edge beam, designed with its half width doubled, carries one strip).
  const std::array<float, 2> strip = {2.0F * beam.halfWidth[0], 2.0F * beam.halfWidth[1]};
  // A primary beam between modules of two schemes is designed for the pattern of the
  // smaller one: one load at mid-span gives a larger moment than two at the third points
  // for the same floor, whichever side of the beam each module lies.
  const std::int16_t s = beam.sideScheme[0] == 0 ? beam.sideScheme[1]
                         : beam.sideScheme[1] == 0
                             ? beam.sideScheme[0]
                             : std::min(beam.sideScheme[0], beam.sideScheme[1]);

  double G = 0, S = 0, Q = 0;
  slabLoad = 0;  // own weight of the slab carried, kN per metre of beam
  SideSlabs slabs;
  std::optional<SolutionRecord> record;

  if (tie) {
    // Its own weight (in the tables' capacities), the facade on the perimeter and the tie
    // force of the floor it ties.
    slabs = SlabsOfModules(state, beam);
    slabs.side = Governing(slabs);
    const building::BuildingInput& building = context.buildingInput;
    if (!beam.interior && building.FacadeIncluded) {
      G = kFacadeWeight * StoreyHeightSoFar(state);
    }
    const double gk = p + std::max(slabs.ownWeight[0], slabs.ownWeight[1]);
    const double force = TieForce(!beam.interior, gk, q, static_cast<double>(c) + d, L);
    const double needed = TieMassPerMetre(force, TieYieldStrength(grade));
    // The lightest section adequate in bending and deflection; when it is too small for the
    // tie force or its joints, the next sizes up until one is not.
    const auto enough = [needed](const SolutionRecord& r) {
      return RecordMass(r) >= needed && ClearWebDepth(r) >= kTieJointWebDepth;
    };
    double lookup = G;
    for (int step = 0;; ++step) {
      TableResult<SolutionRecord> found = SelectSeriesBeam(
          context, L, 1.0F, lookup, 0, 0, grade, SeriesList(context, 2), false, "I", 0, 0, "Cxx");
      if (!found || !found->Found()) {
        state.noBeamFlag = true;
        NoSolution(result);
        return;
      }
      record = std::move(found.Value());
      if (enough(*record) || step >= kTieSteps) break;
      lookup = std::max(lookup * 1.05, lookup + 0.1);
    }
    if (!enough(*record)) {
      state.noBeamFlag = true;
      NoSolution(result);
      return;
    }
  } else if (primary) {
    if (s < 1) {  // no module on either side gives the beam its point loads
      state.noBeamFlag = true;
      NoSolution(result);
      return;
    }
    slabs = SlabsOfModules(state, beam);
    // Point loads come from the sides whose module has intermediate beams; the floor of a
    // scheme-1 module beside the beam goes to that module's own beams.
    double width = 0;
    for (std::size_t side = 0; side < 2; ++side) {
      if (beam.sideScheme[side] < 2) continue;
      width += half[side];
      S += slabs.ownWeight[side] * (L / s) * half[side];
    }
    G = p * (L / s) * width;
    Q = q * (L / s) * width;
    TableResult<SolutionRecord> found =
        SelectPrimaryBeam(context, L, beam.loadWidth, G, S, Q, grade, SeriesList(context, 1), s);
    if (!found) {
      state.noBeamFlag = true;
      NoSolution(result);
      return;
    }
    record = std::move(found.Value());
  } else {
    // A side without floor (an edge of the building) carries no slab and is not looked up.
    // The slab of a side spans the whole strip beside the beam.
    const double ultimate = 1.35 * p + 1.5 * q;
    for (std::size_t side = 0; side < 2; ++side) {
      if (half[side] <= 0.0F) continue;
      const float span = strip[side];
      TableResult<tables::SlabChoice> slab =
          context.solutions.LookUpSlab(context.state, span, ultimate, designCase.slabKind);
      if (!slab) {
        state.noSlabFlag = true;
        NoSolution(result);
        return;
      }
      slabs.thickness[side] = slab->thickness;
      slabs.ownWeight[side] = slab->ownWeight;
      slabs.span[side] = span;
      slabLoad += slab->ownWeight * L * half[side];
    }
    slabs.side = Governing(slabs);
    if (slabs.thickness[slabs.side] <= 0.0F) {
      state.noSlabFlag = true;
      NoSolution(result);
      return;
    }
    const float w = c + d;
    G = p;
    // Each side's own slab over that side's width, as one area load over the beam's width.
    S = slabLoad / (L * static_cast<double>(w));
    Q = q;
    TableResult<SolutionRecord> found = SolutionRecord{};
    if (type == "I") {
      found = designCase.composite
                  ? SelectSeriesBeam(context, L, w, G, S, Q, grade, SeriesList(context, 3), true,
                                     "I", slabs.thickness[0], slabs.thickness[1], "C30")
                  : SelectSeriesBeam(context, L, w, G, S, Q, grade, SeriesList(context, 2), false,
                                     "I", 0, 0, "Cxx");
    } else if (cellular) {
      if (designCase.composite) {
        found = SelectSeriesBeam(context, L, w, G, S, Q, grade, SeriesList(context, 8), true, "ZUV",
                                 slabs.thickness[0], slabs.thickness[1], "C30");
      } else if (grade == "355" || grade == "460") {
        found = SelectSeriesBeam(context, L, w, G, S, Q, grade,
                                 SeriesList(context, grade == "355" ? 6 : 7), false, "ZUV", 0, 0,
                                 "Cxx");
      }
    } else if (slim) {
      found = SelectSlimFloorBeam(context, L, w, G, S, Q, grade,
                                  SeriesList(context, type == "TVR" ? 4 : 5), type,
                                  slabs.thickness[slabs.side]);
    }
    if (!found) {
      state.noBeamFlag = true;
      NoSolution(result);
      return;
    }
    record = std::move(found.Value());
  }

  if (!record->Found()) {
    state.noBeamFlag = true;
    NoSolution(result);
    return;
  }
  const SolutionRecord& r = *record;

  // Identification.
  result.label = beam.label;
  result.beamKind = k;
  result.loadPermanent = static_cast<float>(G);
  result.loadSlab = static_cast<float>(S);
  result.loadVariable = static_cast<float>(Q);
  result.requestedLoad = r.requestedLoad;
  result.tableCapacity = r.tableCapacity;
  result.tableName = r.tableName;
  result.governingCheck = r.check;
  result.procedureCase = r.procedureCase;
  result.onPerimeter = !beam.interior;
  result.sideScheme = beam.sideScheme;
  result.compositeText = designCase.composite && !tie ? "1" : "0";
  const std::array<std::string, 2> parts = PartCodes(r, cellular);
  for (std::size_t i = 0; i < 2; ++i) {
    result.series[i] = tables::SeriesOfCode(parts[i]);
    result.size[i] = tables::SizeOfCode(parts[i]);
  }
  if (cellular) {
    result.grades[1] = tables::PairPart(r.gradeText, 1);
    result.grades[2] = tables::PairPart(r.gradeText, 2);
  }
  result.propped = r.propped;
  result.precambered = r.precamber;
  result.plateText = r.plateText;
  result.length = beam.beamLength;
  result.halfWidth = half;
  result.beamTypeName = BeamTypeName(context.state, type);
  result.beamTypeCode = type;

  // Masses and dimensions.
  const double m1 = tables::LeadingNumber(tables::PairPart(r.massText, 1));
  const std::string mass2Text = tables::PairPart(r.massText, 2);
  const double m2 = mass2Text.empty() ? 0.0 : tables::LeadingNumber(mass2Text);
  result.massPerMetre = {static_cast<float>(m1), static_cast<float>(m2)};
  const int partCount = cellular ? 2 : 1;
  for (std::size_t i = 0; i < static_cast<std::size_t>(partCount); ++i) {
    result.dimensions[0 + i] = r.partHeight[i];
    result.dimensions[2 + i] = r.partWidth[i];
    result.dimensions[4 + i] = r.partWebThickness[i];
    result.dimensions[6 + i] = r.partFlangeThickness[i];
    result.dimensions[8 + i] = r.partRootRadius[i];
  }
  if (cellular) {
    result.totalMass = static_cast<float>((m1 + m2) * L);
    result.pieceMass[1] = static_cast<float>(m1 * (L + 0.2));
    result.pieceMass[2] = static_cast<float>(m2 * (L + 0.2));
    result.pieceMass[0] = result.pieceMass[1] + result.pieceMass[2];
    result.beamHeight = static_cast<float>(tables::LeadingNumber(r.heightText));
    result.openingDiameter = r.openingDiameter;
    result.openingCount = r.openingCount;
    result.webPostWidth = r.webPostWidth;
  } else {
    result.totalMass = static_cast<float>(m1 * L);
    result.pieceMass[0] = result.totalMass;
    result.pieceMass[1] = result.totalMass;
    result.beamHeight = r.partHeight[0];
  }
  result.perimeter = r.perimeter;
  result.perimeterPerMass = r.perimeterPerMass;

  // Studs.
  if (r.studs2 < 1) {
    if (r.studs1 < 1) {
      result.studCount = static_cast<std::int16_t>(Whole(L));
      result.studSpacing = 1000.0F;
    } else {
      result.studCount = r.studs1;
      result.studSpacing = static_cast<float>(Whole(L * 1000.0 / r.studs1));
    }
    result.studRows = 1;
  } else {
    result.studCount = r.studs1;
    result.studRows = r.studs2;
    result.studSpacing = r.studs3;
  }

  // Steel, workshop, corrosion, transport.
  const double pieceTotal = result.pieceMass[0];
  const double piece1 = result.pieceMass[1];
  const double piece2 = result.pieceMass[2];
  if (cellular && result.grades[1] != result.grades[2]) {
    result.steelCost = prices::SteelMaterialPrice(prices, result.grades[1]) * piece1 +
                       prices::SteelMaterialPrice(prices, result.grades[2]) * piece2;
  } else {
    result.steelCost = prices::SteelMaterialPrice(prices, grade) * pieceTotal;
  }
  const bool heavy = m1 >= 100.0;
  const double workshopRate = prices::WorkshopRate(prices, heavy);
  if (cellular) {
    result.workshopCost =
        Currency::FromDouble(workshopRate * piece1) + Currency::FromDouble(workshopRate * piece2);
  } else if (!slim) {
    result.workshopCost = Currency::FromDouble(workshopRate * pieceTotal);
  }
  result.corrosionCost =
      prices::CorrosionCost(prices, heavy, static_cast<double>(result.perimeter) * L);
  result.transportCost = prices::TransportCost(prices, pieceTotal);

  // Studs.
  const Currency studPrice = prices.Price(prices::PriceStudsOnSite);
  if (tie) {
    result.studCount = 0;
    result.studRows = 0;
  } else if (primary || designCase.slabKind == 1 || designCase.slabKind == 2) {
    result.studCost = studPrice * static_cast<double>(result.studCount);
    const bool precastRate = primary || designCase.slabKind == 2;
    result.workshopCost += prices::StudLabourCost(prices, precastRate, result.studCount);
  }

  // Fabrication of special beams; the price list holds these prices per tonne.
  const double total = result.totalMass;
  if (type == "TVR") {
    result.tvrFabricationCost = prices::TvrFabricationPrice(prices, m1) * (total * 0.001);
  } else if (type == "TVS") {
    result.tvsFabricationCost = prices::TvsFabricationPrice(prices) * (total * 0.001);
  } else if (cellular) {
    result.zuvFabricationCost = prices::ZuvFabricationPrice(prices, m1) * (piece1 * 0.001) +
                                prices::ZuvFabricationPrice(prices, m2) * (piece2 * 0.001);
  }

  // Fire protection. The tables of the part-1 series are loaded for every beam: the
  // board pricing of the columns reads the fire table the beams left.
  const std::string series1 = tables::SeriesOfCode(parts[0]);
  tables::Read_Db_beam_info(context.sections, context.store,
                            tables::SectionFilePath(context.paths.installDb, series1), context.ui);
  tables::Read_Db_beam_fire_new(context.sectionFire, context.store,
                                tables::SectionFireFilePath(context.paths.installDb, series1),
                                context.ui);
  tables::Read_Db_beam_fire(context.seriesFire, context.store,
                            tables::SeriesFireFilePath(context.paths.installDb, series1),
                            context.ui);
  if (context.floorInput.beamsFireProtected) {
    const std::int16_t product = context.floorInput.beamFireProduct;
    const std::int16_t fireClass = context.floorInput.beamFireClass;
    const auto perMetre = [&](const std::string& code) {
      return FireProtectionPerMetre(context, product, FireMemberKind::Beam, code, fireClass);
    };
    if (cellular) {
      TableResult<FirePerMetre> second = perMetre(parts[1]);
      TableResult<FirePerMetre> first = perMetre(parts[0]);
      if (!second || !first) {
        state.noBeamFlag = true;
        NoSolution(result);
        return;
      }
      result.fireCost = second->cost * (L * 0.5) + first->cost * (L * 0.5);
      result.fireMaterial = (second->material + first->material) * (L * 0.5);
    } else {
      TableResult<FirePerMetre> first = perMetre(parts[0]);
      if (!first) {
        state.noBeamFlag = true;
        NoSolution(result);
        return;
      }
      result.fireCost = first->cost * L;
      result.fireMaterial = first->material * L;
    }
  }

  // Slab data.
  result.slabTypeName = SlabTypeName(context.state, designCase.slabKind);
  result.slabKind = designCase.slabKind;
  result.concreteClass = SlabConcreteClass(grade);
  result.slabReinforcement = 0.6F;
  result.sideSlabThickness = slabs.thickness;
  result.slabThickness = slabs.thickness[slabs.side];

  // Heights.
  const double t = std::max(slabs.thickness[0], slabs.thickness[1]);
  const double h = static_cast<double>(result.dimensions[0]) / 1000.0;
  const building::BuildingInput& building = context.buildingInput;
  double floorDepth = 0, freeHeight = 0;
  if (cellular) {
    floorDepth = t + h + building.FinishingHeightZuv;
    freeHeight = building.FreeHeightZuv;
  } else if (slim) {
    floorDepth = h + building.FinishingHeightSlim + building.ServiceHeightSlim;
    freeHeight = building.FreeHeightSlim;
  } else {
    floorDepth = t + h + building.FinishingHeightI + building.ServiceHeightI;
    freeHeight = building.FreeHeightI;
  }
  result.floorDepth = static_cast<float>(floorDepth);
  result.freeHeight = static_cast<float>(freeHeight);
  result.storeyHeight = static_cast<float>(floorDepth + freeHeight);

  // Slab quantities.
  if (k >= 3 && k <= 5) {
    result.slabLabel = SlabLabelOf(beam.label);
    for (std::size_t side = 0; side < 2; ++side) {
      result.sideSlabArea[side] = static_cast<float>(static_cast<double>(half[side]) * L);
      result.sideSlabWeight[side] = static_cast<float>(slabs.ownWeight[side]);
      result.sideSlabMass[side] =
          static_cast<float>(slabs.ownWeight[side] * result.sideSlabArea[side] * 100.0);
    }
    // The floor area of a module of the side's scheme: as many strips as its scheme.
    const auto areaOf = [&](std::size_t side) {
      return static_cast<double>(strip[side]) * L * beam.sideScheme[side];
    };
    const auto ratesOf = [&](std::size_t side) {
      return prices::SlabRates(prices, designCase.slabKind, slabs.span[side],
                               slabs.thickness[side]);
    };
    const std::size_t side = slabs.side;
    result.slabArea = static_cast<float>(areaOf(side));
    result.slabWeight = static_cast<float>(slabs.ownWeight[side]);
    result.slabMass = static_cast<float>(slabs.ownWeight[side] * result.slabArea * 100.0);
    const auto [material, labour] = ratesOf(side);
    result.slabMaterialCost = material * static_cast<double>(result.slabArea);
    result.slabLabourCost = labour * static_cast<double>(result.slabArea);

    if (beam.slabModuleSet && beam.slabModule >= 1 && beam.slabModule <= kModuleSlabCapacity) {
      if (static_cast<std::size_t>(beam.slabModule) > state.moduleSlabs.size()) {
        state.moduleSlabs.resize(static_cast<std::size_t>(beam.slabModule));
      }
      ModuleSlab& moduleSlab = state.moduleSlabs[SlabIndex(beam.slabModule)];
      if (!moduleSlab.filled) {
        // The module's own side gives its slab, when the beam has floor on that side.
        std::size_t own = side;
        const std::size_t other = 1 - side;
        if (beam.sideModule[side] != beam.slabModule && beam.sideModule[other] == beam.slabModule &&
            slabs.thickness[other] > 0.0F) {
          own = other;
        }
        const auto [ownMaterial, ownLabour] = ratesOf(own);
        moduleSlab.filled = true;
        moduleSlab.slabLabel = result.slabLabel;
        moduleSlab.thickness = slabs.thickness[own];
        moduleSlab.slabTypeName = result.slabTypeName;
        moduleSlab.slabKind = designCase.slabKind;
        moduleSlab.ownWeight = slabs.ownWeight[own];
        moduleSlab.concreteClass = result.concreteClass;
        moduleSlab.reinforcement = 0.6F;
        moduleSlab.area = static_cast<float>(areaOf(own));
        moduleSlab.mass = static_cast<float>(slabs.ownWeight[own] * moduleSlab.area * 100.0);
        moduleSlab.materialCost = ownMaterial * static_cast<double>(moduleSlab.area);
        moduleSlab.labourCost = ownLabour * static_cast<double>(moduleSlab.area);
        moduleSlab.totalCost = moduleSlab.materialCost + moduleSlab.labourCost;
      }
    }
  }

  result.studHeight = StudHeight(result.slabThickness);

  // Connections, precambering, propping, erection.
  const int connection = k == 4 || k == 5 ? 2 : 1;
  result.connectionCost =
      prices::ConnectionMaterialCost(prices, connection, result.beamHeight) * 2.0;
  result.connectionLabourCost =
      prices::ConnectionLabourCost(prices, connection, result.beamHeight) * 2.0;
  if (result.precambered) result.precamberCost = prices::PrecamberCost(prices, heavy);
  if (result.propped) result.proppingCost = prices::ProppingCost(prices, L);
  result.craneCost = Currency::FromDouble(prices::CraneRate(prices, L) * total);
  result.erectionLabourCost = Currency::FromDouble(prices::ErectionLabourRate(prices, L) * total);

  // Totals.
  Currency T = result.steelCost + result.studCost + result.transportCost +
               result.zuvFabricationCost + result.tvrFabricationCost + result.tvsFabricationCost +
               result.connectionCost + result.craneCost + result.corrosionCost +
               result.proppingCost + result.precamberCost + result.workshopCost +
               result.connectionLabourCost + result.erectionLabourCost;
  const float f = BracingFactor(building, static_cast<std::int16_t>(building.FloorCount + 1));
  result.bracingCost = T * static_cast<double>(f);
  result.bracingMass = result.totalMass * f;
  T += result.bracingCost;
  result.totalMassWithBracing = result.totalMass + result.bracingMass;
  result.overheadCost = prices::OverheadCost(prices, T);
  result.totalCost = T + result.fireCost + result.overheadCost;

  result.naturalFrequency = static_cast<float>(NaturalFrequency(result));
  AddColumnShares(state, beam, result, slabLoad, p, q);
}

/// Counts the messages shown through it; passes everything on to `ui`.
class MessageCount : public platform::Ui {
 public:
  explicit MessageCount(platform::Ui& ui) : ui_(ui) {}
  platform::Answer Message(const std::string& text, const std::string& title, platform::Icon icon,
                           platform::Buttons buttons) override {
    ++count;
    return ui_.Message(text, title, icon, buttons);
  }
  void WaitText(const std::string& text) override { ui_.WaitText(text); }
  void WaitProgress(int percent) override { ui_.WaitProgress(percent); }
  void WaitStep(const std::string& text) override { ui_.WaitStep(text); }
  void ProcessPendingEvents() override { ui_.ProcessPendingEvents(); }
  int count = 0;

 private:
  platform::Ui& ui_;
};

bool CarriesSlab(std::int16_t kind) {
  return kind >= 3 && kind <= 5;
}

/// Whether the beam fills the slab of its module (when that slab is not filled yet).
bool HasModuleSlab(const BeamRecord& beam) {
  return CarriesSlab(beam.beamKind) && beam.slabModuleSet && beam.slabModule >= 1 &&
         beam.slabModule <= kModuleSlabCapacity;
}

/// Everything a beam design depends on within a run (see BeamMemo), as bytes.
std::string DesignKey(const DesignContext& context, const CaseDesign& designCase,
                      const BeamRecord& beam, float c, float d, const BeamDesignState& state) {
  ChoiceKey key(context, 'b');
  key.Add(designCase.grade).Add(designCase.beamType).Add(designCase.slabKind);
  key.Add(designCase.composite ? 1.0 : 0.0);
  key.Add(beam.beamKind).Add(beam.interior ? 1.0 : 0.0).Add(beam.sideScheme[0]);
  key.Add(beam.sideScheme[1]).Add(beam.beamLength).Add(beam.halfWidth[0]).Add(beam.halfWidth[1]);
  key.Add(beam.loadWidth).Add(c).Add(d);
  if (beam.beamKind <= 2) {  // primary, tie and edge beams read the slabs beside them
    const SideSlabs slabs = SlabsOfModules(state, beam);
    for (std::size_t side = 0; side < 2; ++side) {
      key.Add(slabs.thickness[side]).Add(slabs.ownWeight[side]);
    }
  }
  if (beam.beamKind == 0 && !beam.interior && context.buildingInput.FacadeIncluded) {
    key.Add(StoreyHeightSoFar(state));
  }
  if (HasModuleSlab(beam)) {
    const auto index = SlabIndex(beam.slabModule);
    const bool filled = index < state.moduleSlabs.size() && state.moduleSlabs[index].filled;
    key.Add(filled ? 1.0 : 0.0);
    key.Add(beam.sideModule[0] == beam.slabModule ? 1.0 : 0.0);
    key.Add(beam.sideModule[1] == beam.slabModule ? 1.0 : 0.0);
  }
  return std::move(key.Text());
}

/// Writes the design `kept` for `beam` into `state` as DesignBeamAnew would have.
void TakeOver(const DesignContext& context, const BeamMemo::Design& kept, const BeamRecord& beam,
              int slot, BeamDesignState& state) {
  state.noSlabFlag = false;
  state.noBeamFlag = false;
  if (static_cast<std::size_t>(slot) > state.beamResults.size()) {
    state.beamResults.resize(static_cast<std::size_t>(slot));
  }
  BeamResult& result = state.beamResults[static_cast<std::size_t>(slot - 1)];
  result = kept.result;
  result.label = beam.label;
  if (CarriesSlab(result.beamKind)) result.slabLabel = SlabLabelOf(beam.label);
  // The tables a design leaves loaded, as it left them (the columns read them): the loads
  // of this run, which read the files without a message.
  if (!context.sections.SameLoad(kept.sections)) context.sections = kept.sections;
  if (!context.sectionFire.SameLoad(kept.sectionFire)) context.sectionFire = kept.sectionFire;
  if (!context.seriesFire.SameLoad(kept.seriesFire)) context.seriesFire = kept.seriesFire;
  if (HasModuleSlab(beam)) {
    if (static_cast<std::size_t>(beam.slabModule) > state.moduleSlabs.size()) {
      state.moduleSlabs.resize(static_cast<std::size_t>(beam.slabModule));
    }
    ModuleSlab& moduleSlab = state.moduleSlabs[SlabIndex(beam.slabModule)];
    if (kept.fillsSlab && !moduleSlab.filled) {
      moduleSlab = kept.slab;
      moduleSlab.slabLabel = result.slabLabel;
    }
  }
  AddColumnShares(state, beam, result, kept.slabLoad, context.floorInput.permanentLoad,
                  context.floorInput.variableLoad);
}

}  // namespace

const BeamMemo::Design* BeamMemo::Find(std::uint64_t run, const std::string& key) {
  if (run != run_) {
    designs_.clear();
    run_ = run;
  }
  const auto found = designs_.find(key);
  return found == designs_.end() ? nullptr : &found->second;
}

void BeamMemo::Keep(std::uint64_t run, std::string key, Design design) {
  if (run != run_) {
    designs_.clear();
    run_ = run;
  }
  designs_.emplace(std::move(key), std::move(design));
}

void DesignBeam(const DesignContext& context, const ModuleCollection& collection,
                const CaseDesign& designCase, const BeamRecord& beam, int slot, float c, float d,
                BeamDesignState& state) {
  (void)collection;
  double slabLoad = 0;
  BeamMemo* memo = context.beams;
  if (memo == nullptr || context.store.Checks() != tables::TableChecks::kOncePerRun || slot < 1 ||
      slot > kBeamResultCapacity) {
    DesignBeamAnew(context, designCase, beam, slot, c, d, state, slabLoad);
    return;
  }
  const std::uint64_t run = context.store.Run();
  std::string key = DesignKey(context, designCase, beam, c, d, state);
  if (const BeamMemo::Design* kept = memo->Find(run, key)) {
    TakeOver(context, *kept, beam, slot, state);
    return;
  }
  const auto index = HasModuleSlab(beam) ? SlabIndex(beam.slabModule) : std::size_t{0};
  const bool filledBefore =
      HasModuleSlab(beam) && index < state.moduleSlabs.size() && state.moduleSlabs[index].filled;
  const std::uint64_t incomplete = context.solutions.IncompleteSectionReads();
  MessageCount messages(context.ui);
  const DesignContext counted{
      context.state,        context.paths,         context.prices,      messages,
      context.floorInput,   context.buildingInput, context.store,       context.sections,
      context.solutions,    context.fireProducts,  context.sectionFire, context.seriesFire,
      context.singleModule, context.selections,    context.beams};
  DesignBeamAnew(counted, designCase, beam, slot, c, d, state, slabLoad);
  if (state.noSlabFlag || state.noBeamFlag || messages.count != 0 ||
      context.solutions.IncompleteSectionReads() != incomplete) {
    return;
  }
  BeamMemo::Design design;
  design.result = state.beamResults[static_cast<std::size_t>(slot - 1)];
  design.slabLoad = slabLoad;
  design.sections = context.sections;
  design.sectionFire = context.sectionFire;
  design.seriesFire = context.seriesFire;
  if (HasModuleSlab(beam) && !filledBefore && index < state.moduleSlabs.size() &&
      state.moduleSlabs[index].filled) {
    design.fillsSlab = true;
    design.slab = state.moduleSlabs[index];
  }
  memo->Keep(run, std::move(key), std::move(design));
}

}  // namespace qel::floor
