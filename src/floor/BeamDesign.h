// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Design of one beam of a design case: the slab it carries, its loads, the cheapest
// adequate section over the allowed series from the solution tables, its masses, surfaces
// and every cost item, the slab of its module, and its loads on the columns at its ends.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Currency.h"
#include "building/ColumnAnalysis.h"
#include "floor/DesignCases.h"
#include "floor/ModuleCollection.h"
#include "tables/DesignContext.h"
#include "tables/SolutionTables.h"

namespace qel::floor {

/// Most beam results and module slabs a run holds.
inline constexpr int kBeamResultCapacity = 2162;
inline constexpr int kModuleSlabCapacity = 1000;

/// Kinds of a beam result beyond those of the collection (BeamRecord::beamKind): a grid
/// beam that carries neither slab strips nor point loads, designed as a tie between the
/// columns of an interior line, or as an edge beam on the perimeter.
inline constexpr std::int16_t kTieBeamKind = 6;
inline constexpr std::int16_t kEdgeBeamKind = 7;

/// Weight of the facade an edge beam carries when the facade is included, kN per m2 of
/// elevation over the case's storey height: a light facade (glazing 25 kN/m3 as
/// EN 1991-1-1 Table A.4 gives it, with its framing and spandrels), rounded up.
inline constexpr double kFacadeWeight = 1.0;

struct BeamResult {
  std::array<std::int16_t, 2> sideScheme{};
  float requestedLoad = 0, tableCapacity = 0;
  std::string tableName;
  std::string governingCheck;  ///< the check of tableName that governed, "1".."5"
  std::int16_t procedureCase = 0;
  float loadPermanent = 0, loadSlab = 0, loadVariable = 0;
  std::array<std::string, 3> grades;  ///< case grade, top-tee and bottom-tee grades
  std::string compositeText;          ///< "1" composite, "0" not
  std::string label;
  std::int16_t beamKind = 0;
  float length = 0;
  std::array<float, 2> halfWidth{};
  std::string beamTypeName;
  std::string beamTypeCode;
  std::array<std::string, 2> series, size;
  std::int16_t studCount = 0;
  /// h, b, tw, tf, r of part 1 and part 2 interleaved: h1, h2, b1, b2, tw1, tw2, ...
  std::array<float, 10> dimensions{};
  float perimeter = 0, perimeterPerMass = 0;
  float openingDiameter = 0;
  std::int16_t openingCount = 0;
  float webPostWidth = 0;
  std::int16_t studRows = 0;
  float studSpacing = 0, studHeight = 0, beamHeight = 0;
  base::Currency steelCost, workshopCost, transportCost, studCost, zuvFabricationCost,
      tvrFabricationCost, tvsFabricationCost;
  std::array<float, 2> massPerMetre{};
  float totalMass = 0;
  std::array<float, 3> pieceMass{};  ///< total, part 1, part 2
  bool propped = false, precambered = false, onPerimeter = false;
  std::string slabLabel, slabTypeName, concreteClass;
  std::int16_t slabKind = 0;
  float slabReinforcement = 0;
  float slabThickness = 0;
  std::array<float, 2> sideSlabThickness{};
  float slabMass = 0;
  std::array<float, 2> sideSlabMass{};
  float slabWeight = 0;
  std::array<float, 2> sideSlabWeight{};
  float slabArea = 0;
  std::array<float, 2> sideSlabArea{};
  base::Currency slabMaterialCost, slabLabourCost;
  float floorDepth = 0, storeyHeight = 0, freeHeight = 0;
  base::Currency fireCost, bracingCost;
  double fireMaterial = 0;  ///< fire protection material of the beam (FireQuantity::material)
  float bracingMass = 0;
  base::Currency connectionCost, connectionLabourCost, precamberCost, proppingCost, craneCost,
      erectionLabourCost, corrosionCost, overheadCost;
  base::Currency totalCost;        ///< -1 when the beam has no solution
  float totalMassWithBracing = 0;  ///< -1 when the beam has no solution
  std::string plateText;           ///< slim floor bottom plate, "width x thickness"
  float naturalFrequency = 0;      ///< Hz (NaturalFrequency); 0 without a solution
};

struct ModuleSlab {
  bool filled = false;
  std::string slabLabel;
  float thickness = 0;
  std::string slabTypeName;
  std::int16_t slabKind = 0;
  double ownWeight = 0;  ///< kN/m2
  std::string concreteClass;
  float reinforcement = 0.6F;
  float area = 0;  ///< m2
  float mass = 0;  ///< kg
  base::Currency materialCost, labourCost, totalCost;
};

/// What the beams of one case and orientation write: results by slot, module slabs by
/// module id, the column loads, and the two flags of the last call.
struct BeamDesignState {
  std::vector<BeamResult> beamResults;                           ///< beamResults[slot - 1]
  std::vector<ModuleSlab> moduleSlabs;                           ///< moduleSlabs[id - 1]
  const building::ColumnList* columns = nullptr;                 ///< labels of the columns
  std::vector<building::ColumnResult>* columnResults = nullptr;  ///< by column row
  bool noSlabFlag = false;
  bool noBeamFlag = false;

  /// Empties the results and slabs and sizes them for `resultCount` slots and
  /// `moduleCount` modules.
  void Reset(int resultCount, int moduleCount);
};

/// The case being designed.
struct CaseDesign {
  std::string grade;     ///< "235", "355", "460"
  std::string beamType;  ///< "I", "ZUV", "TVR", "TVS"
  std::int16_t slabKind = 0;
  bool composite = false;
};

/// The sections chosen in one run, by everything a choice depends on. No table changes
/// within a run (its store looks at each file once), so a beam with the span, loads,
/// grade, series list and slab of one chosen before gets the same section: the choice is
/// taken from here instead of being made again. Choices that failed, or whose lookups
/// showed a message, are not kept: they are made again, messages and all. Used only on a
/// store of TableChecks::kOncePerRun; the choices of an earlier run of the store are
/// forgotten.
class SelectionMemo {
 public:
  /// The choice kept under `key` in run `run`, or nullptr.
  const tables::SolutionRecord* Find(std::uint64_t run, const std::string& key);
  void Keep(std::uint64_t run, std::string key, tables::SolutionRecord record);

 private:
  std::unordered_map<std::string, tables::SolutionRecord> choices_;
  std::uint64_t run_ = 0;
};

/// Whole beam designs of one run, by everything a design depends on: the case, the beam's
/// kind, span, widths, schemes and perimeter flag, and what it reads of the beams designed
/// before it (the module slabs beside a primary, tie or edge beam, the storey height an
/// edge beam's facade takes, whether the slab of its module is filled yet). The context
/// (inputs, prices, tables) does not change within a run, so an identical beam gets the
/// same result, taken from here and given its own label, module slab and column shares.
/// Designs that failed, or showed a message, or met an incomplete section read, are not
/// kept: they are made again. Used only on a store of TableChecks::kOncePerRun; the
/// designs of an earlier run of the store are forgotten (a new run may have other prices
/// or inputs). Owned with the tables of a run (RunTables).
class BeamMemo {
 public:
  struct Design {
    BeamResult result;       ///< label and slab label left as the first beam had them
    double slabLoad = 0;     ///< own weight of the slab carried, kN per metre (column shares)
    bool fillsSlab = false;  ///< the beam fills the slab of its module, as `slab`
    ModuleSlab slab;
    /// The tables the design left loaded (those of its part-1 series; the columns read
    /// them), shared with the store.
    tables::SectionTable sections;
    tables::SectionFireTable sectionFire;
    tables::SeriesFireTable seriesFire;
  };
  /// The design kept under `key` in run `run`, or nullptr.
  const Design* Find(std::uint64_t run, const std::string& key);
  void Keep(std::uint64_t run, std::string key, Design design);
  /// Number of designs kept (for tests).
  std::size_t Size() const { return designs_.size(); }

 private:
  std::unordered_map<std::string, Design> designs_;
  std::uint64_t run_ = 0;
};

/// Designs `beam` of the case into `state.beamResults[slot - 1]` (c and d are the beam's
/// half widths as the run driver passes them).
///  - A grid beam of kind 0 (it carries neither slab strips nor point loads) is a tie beam
///    (kTieBeamKind) on an interior line, an edge beam (kEdgeBeamKind) on the perimeter:
///    the lightest rolled section of the case's grade over the non-composite series list
///    for its own weight and, on the perimeter with the facade included, the facade
///    (kFacadeWeight over the largest storey height of the case's beams designed before
///    it), that also carries the tie force of EN 1991-1-7 A.5.2 (0.8 or 0.4 (gk + 0.5 qk)
///    s L, at least 75 kN) in tension. No studs; the slabs beside it give its floor depth.
///    It is designed after the other beams of its case, whose slabs and heights it reads. A lookup
///    failure (a table that cannot be
/// read, a section missing from its file) gives the beam no solution, as when nothing
/// is found: totalCost and totalMassWithBracing -1 and noSlabFlag (slab lookup) or
/// noBeamFlag (section or fire cost) raised; the lookup has shown its message.
///  - Primary beams (kinds 1, 2) are rolled sections from the point-load tables, whatever
///    the case's beam type.
///  - A side with no floor (half width 0, an edge of the building) carries no slab: it is
///    not looked up and keeps thickness and weight 0. The beam is sized for the own weight
///    of each side's slab over that side's width; its depth, slim-floor slab and slab
///    figures follow the governing slab: the only one, else the thicker, else the one of
///    the longer span (the same whichever way round the building is drawn).
///  - A primary beam between modules of two schemes takes the smaller scheme's pattern.
///  - The slab of a side spans the whole strip beside the beam, twice the half width of
///    the beam's record (the strip a single module's edge beam carries when designed with
///    its half width doubled; both half strips of an intermediate beam). The beam's slab
///    load, and its shares on the columns, are the slab of both sides.
///  - The module slab is filled from the side where the module lies, so that each module
///    is priced with its own width and slab.
///  - The cellular and slim-floor fabrication prices are per tonne: they are applied to
///    the mass in tonnes.
void DesignBeam(const DesignContext& context, const ModuleCollection& collection,
                const CaseDesign& designCase, const BeamRecord& beam, int slot, float c, float d,
                BeamDesignState& state);

/// Height (mm) of the shear studs for a slab `slabThickness` m thick: up to 0.145 100,
/// below 0.17 120, below 0.2 150, else 175 (compared at 0.1 mm).
float StudHeight(float slabThickness);

/// The cheapest adequate rolled ("I") or cellular ("ZUV") section over `seriesList`. The
/// governing check of each series entry follows the profile selection procedure of the
/// development options (1, 2 or 3). The mass of a hybrid cellular beam ("a/b") counts as
/// a + b when checks are compared.
tables::TableResult<tables::SolutionRecord> SelectSeriesBeam(
    const DesignContext& context, double span, float width, double G, double S, double Q,
    const std::string& grade, const std::vector<std::string>& seriesList, bool composite,
    const std::string& beamType, double slabThickness0, double slabThickness1,
    const std::string& concreteCode);

/// The cheapest adequate slim-floor section ("TVR", "TVS") over `seriesList`.
tables::TableResult<tables::SolutionRecord> SelectSlimFloorBeam(
    const DesignContext& context, double span, float width, double G, double S, double Q,
    const std::string& grade, const std::vector<std::string>& seriesList,
    const std::string& beamType, float slabThickness);

/// The cheapest adequate primary beam of a scheme-2 or scheme-3 module over `seriesList`
/// (G, S, Q are point loads).
tables::TableResult<tables::SolutionRecord> SelectPrimaryBeam(
    const DesignContext& context, double span, float width, double G, double S, double Q,
    const std::string& grade, const std::vector<std::string>& seriesList, std::int16_t scheme);

}  // namespace qel::floor
