#pragma once
// The allowed ranges of the numeric input of a project: loads, floors, storey heights,
// building-level prices and the widths of the grid's bays. A value outside its range
// is nonsense for a steel-framed building (a negative load, a zero-width bay, a storey
// 100 m high), and a run on it would rank figures that mean nothing, so the input
// dialogs refuse it field by field and the Run command refuses a project that holds
// one (a project file holding it still opens). The ranges are documented with the
// project file format (docs/formats/qel.md).
//
// Each refusal names the value and its range: "Variable load q = -50 kN/m2 is outside
// 0 to 30 kN/m2." (the name and the fixed words translated).

#include <string>
#include <vector>

#include "app/AppState.h"
#include "building/BuildingInput.h"
#include "floor/FloorInput.h"
#include "layout/Layout.h"

namespace qel::project {

/// The numeric fields that have a range.
enum class InputField {
  PermanentLoad,
  VariableLoad,
  FloorCount,
  SpliceInterval,
  FacadePrice,
  FacadeLength,
  FacadeArea,
  WaterproofingPrice,
  GroundFloorPrice,
  FreeHeightI,
  ServiceHeightI,
  FinishingHeightI,
  FreeHeightZuv,
  FinishingHeightZuv,
  FreeHeightSlim,
  ServiceHeightSlim,
  FinishingHeightSlim,
  InternalFinishingPrice,
  ServicesPrice,
  PreliminariesPercent,
  PreliminariesPrice,
  BayWidth,
  GridCoordinate,
  SingleModuleSpanY,
  SingleModuleSpanX,
  BuildingType,
  BeamFireClass,
  BeamFireProduct,
  ColumnFireClass,
  ColumnFireProduct,
  ServiceHeightZuv,
  SoilType,
  PreliminariesMode,
};
inline constexpr int kInputFieldCount = 33;

struct InputLimit {
  const char* name;  ///< English, passed through Translate
  const char* unit;  ///< empty for counts
  double low;        ///< smallest allowed value
  double high;       ///< largest allowed value
};

/// The range of `field`.
const InputLimit& LimitOf(InputField field);

/// True when `value` lies within the range of `field`, ends included (NaN never does).
bool WithinLimit(InputField field, double value);

/// Empty when `value` lies within the range of `field`; otherwise the message
/// "<name> = <value> <unit> is outside <low> to <high> <unit>.". `name` replaces the
/// field's own name when it is not empty (it is then used as given, already translated).
std::string LimitProblem(app::AppState& state, InputField field, double value,
                         const std::string& name = {});

/// The message "<name> = <value> <unit> is outside <low> to <high> <unit>." (the fixed
/// words translated; `name` as given), whatever `value` is; `unit` empty for counts.
std::string RangeProblem(app::AppState& state, const std::string& name, double value,
                         const char* unit, double low, double high);

/// Every value of the project outside its range, one message each: the loads, the
/// building input (the prices and facade sizes only where they count: an item included,
/// the facade sizes in a single-module task, the ground floor price when it is not the
/// "as the upper floors" choice), then each bay of the grid between neighbouring X lines
/// and between neighbouring Y lines (coordinates as stored, so lines out of order give a
/// bay below the range), then the grid coordinates (GridCoordinateProblems), then the
/// single module's spans (single-module task only) and the choices held as numbers
/// (building type, fire classes and products, soil type, preliminaries mode) and the
/// service zone of cellular-beam floors.
std::vector<std::string> InputProblems(app::AppState& state, const floor::FloorInput& floorInput,
                                       const building::BuildingInput& buildingInput,
                                       const layout::Layout& layout, bool singleModule);

/// Each grid line whose coordinate lies outside the range of a grid coordinate, one
/// message each, naming the line by the caption of its coordinate field and its label:
/// "Grid Coordinate Y 2 = 40000 m is outside 0 to 10000 m.". `direction` is 'X' or 'Y'.
/// Within the range the plan can always be built from the grid.
std::vector<std::string> GridLineProblems(app::AppState& state,
                                          const std::vector<layout::GridLine>& lines,
                                          char direction);

/// GridLineProblems of the X lines, then of the Y lines.
std::vector<std::string> GridCoordinateProblems(app::AppState& state, const layout::Layout& layout);

/// The Run command's refusal of nonsense input: "The input data are not valid." and
/// each problem of InputProblems on a line of its own; empty when there is none.
std::string RunInputProblem(app::AppState& state, const floor::FloorInput& floorInput,
                            const building::BuildingInput& buildingInput,
                            const layout::Layout& layout, bool singleModule);

}  // namespace qel::project
