#include "project/InputLimits.h"

#include <array>
#include <cstddef>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Text.h"
#include "layout/GridGeometry.h"

namespace qel::project {

namespace {

// Ranges from engineering sense for steel-framed buildings (docs/formats/qel.md gives
// the reasons). A height or price the dialog has always refused at 0 starts just above 0.
constexpr std::array<InputLimit, kInputFieldCount> kLimits = {{
    {"Permanent load p", "kN/m2", 0, 20},
    {"Variable load q", "kN/m2", 0, 30},
    {"Number of floors", "", 1, 20},
    {"Column splice interval", "", 1, 3},
    {"Facade price", "EUR/m2", 0.01, 10000},
    {"Facade length", "m", 1, 100000},
    {"Facade area", "m2", 1, 100000},
    {"Roof waterproofing price", "EUR/m2", 0, 10000},
    {"Ground floor price", "EUR/m2", 0, 10000},
    {"Free space, I-profile floors", "m", 2, 10},
    {"Service zone, I-profile floors", "m", 0.01, 2},
    {"Finishing, I-profile floors", "m", 0.01, 0.5},
    {"Free space, cellular-beam floors", "m", 2, 10},
    {"Finishing, cellular-beam floors", "m", 0.01, 0.5},
    {"Free space, slim floors", "m", 2, 10},
    {"Service zone, slim floors", "m", 0.01, 2},
    {"Finishing, slim floors", "m", 0.01, 0.5},
    {"Internal finishing price", "EUR/m2", 0.01, 10000},
    {"Services price", "EUR/m2", 0.01, 10000},
    {"Preliminaries", "%", 0.01, 50},
    {"Preliminaries price", "EUR/m2", 0.01, 10000},
    {"Bay width", "m", 1, 40},
    // No building spans 10 km, and the plan holds the last Y line's coordinate as a
    // 16-bit whole number of metres: a grid within the range can always be drawn.
    {"Grid coordinate", "m", 0, 10000},
    // The single module is one bay of the grid.
    {"Single module span Y", "m", 1, 40},
    {"Single module span X", "m", 1, 40},
    // Choices held as numbers: the values the dialogs offer.
    {"Building type", "", 0, 4},
    {"Fire resistance of beams", "", -1, 3},
    {"Fire protection of beams", "", -1, 2},
    {"Fire resistance of columns", "", -1, 3},
    {"Fire protection of columns", "", -1, 2},
    // Not read by the run; kept sane so that no later use meets nonsense.
    {"Service zone, cellular-beam floors", "m", 0, 2},
    {"Soil type", "", 0, 2},
    {"Preliminaries mode", "", 1, 2},
}};

static_assert(static_cast<int>(InputField::PreliminariesMode) + 1 == kInputFieldCount);

std::string WithUnit(const std::string& number, const char* unit) {
  return *unit == '\0' ? number : number + " " + unit;
}

void Add(std::vector<std::string>& problems, std::string problem) {
  if (!problem.empty()) problems.push_back(std::move(problem));
}

void AddBays(app::AppState& state, const std::vector<layout::GridLine>& lines,
             std::vector<std::string>& problems) {
  const std::string bay = app::Translate(state, LimitOf(InputField::BayWidth).name);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    // The bay as the run measures it: an exact difference of the coordinates as stored,
    // negative for lines out of order.
    const auto units =
        layout::GridUnits(lines[k].coordinate) - layout::GridUnits(lines[k - 1].coordinate);
    const double width =
        static_cast<double>(units) / static_cast<double>(layout::kGridUnitsPerMetre);
    const std::string name =
        bay + " " + base::Trim(lines[k - 1].label) + "-" + base::Trim(lines[k].label);
    Add(problems, LimitProblem(state, InputField::BayWidth, width, name));
  }
}

}  // namespace

const InputLimit& LimitOf(InputField field) {
  return kLimits[static_cast<std::size_t>(field)];
}

bool WithinLimit(InputField field, double value) {
  const InputLimit& limit = LimitOf(field);
  return value >= limit.low && value <= limit.high;
}

std::string LimitProblem(app::AppState& state, InputField field, double value,
                         const std::string& name) {
  if (WithinLimit(field, value)) return {};
  const InputLimit& limit = LimitOf(field);
  return RangeProblem(state, name.empty() ? app::Translate(state, limit.name) : name, value,
                      limit.unit, limit.low, limit.high);
}

std::string RangeProblem(app::AppState& state, const std::string& name, double value,
                         const char* unit, double low, double high) {
  return name + " = " + WithUnit(base::DoubleText(value), unit) + " " +
         app::Translate(state, "is outside") + " " + base::DoubleText(low) + " " +
         app::Translate(state, "to") + " " + WithUnit(base::DoubleText(high), unit) + ".";
}

std::vector<std::string> InputProblems(app::AppState& state, const floor::FloorInput& floorInput,
                                       const building::BuildingInput& buildingInput,
                                       const layout::Layout& layout, bool singleModule) {
  using F = InputField;
  const building::BuildingInput& b = buildingInput;
  std::vector<std::string> problems;
  auto check = [&](F field, double value, bool counts = true) {
    if (counts) Add(problems, LimitProblem(state, field, value));
  };
  check(F::PermanentLoad, floorInput.permanentLoad);
  check(F::VariableLoad, floorInput.variableLoad);
  check(F::FloorCount, b.FloorCount);
  check(F::SpliceInterval, b.SpliceInterval);
  check(F::FacadePrice, b.FacadePrice, b.FacadeIncluded);
  check(F::FacadeLength, b.FacadeLength, b.FacadeIncluded && singleModule);
  check(F::FacadeArea, b.FacadeArea, b.FacadeIncluded && singleModule);
  check(F::WaterproofingPrice, b.WaterproofingPrice, b.RoofIncluded && !singleModule);
  check(F::GroundFloorPrice, b.GroundFloorPrice, b.GroundFloorIncluded && b.GroundFloorPrice >= 0);
  check(F::FreeHeightI, b.FreeHeightI);
  check(F::ServiceHeightI, b.ServiceHeightI);
  check(F::FinishingHeightI, b.FinishingHeightI);
  check(F::FreeHeightZuv, b.FreeHeightZuv);
  check(F::FinishingHeightZuv, b.FinishingHeightZuv);
  check(F::FreeHeightSlim, b.FreeHeightSlim);
  check(F::ServiceHeightSlim, b.ServiceHeightSlim);
  check(F::FinishingHeightSlim, b.FinishingHeightSlim);
  check(F::InternalFinishingPrice, b.InternalFinishingPrice.ToDouble(),
        b.InternalFinishingIncluded);
  check(F::ServicesPrice, b.ServicesPrice.ToDouble(), b.ServicesIncluded);
  check(F::PreliminariesPercent, base::DisplayedSingle(b.PreliminariesFraction * 100.0f),
        b.PreliminariesMode == 1);
  check(F::PreliminariesPrice, b.PreliminariesPrice.ToDouble(), b.PreliminariesMode == 2);
  AddBays(state, layout.xGrids, problems);
  AddBays(state, layout.yGrids, problems);
  for (std::string& problem : GridCoordinateProblems(state, layout)) {
    problems.push_back(std::move(problem));
  }
  check(F::SingleModuleSpanY, floorInput.singleModuleSpanY, singleModule);
  check(F::SingleModuleSpanX, floorInput.singleModuleSpanX, singleModule);
  check(F::BuildingType, floorInput.buildingType);
  check(F::BeamFireClass, floorInput.beamFireClass);
  check(F::BeamFireProduct, floorInput.beamFireProduct);
  check(F::ColumnFireClass, floorInput.columnFireClass);
  check(F::ColumnFireProduct, floorInput.columnFireProduct);
  check(F::ServiceHeightZuv, b.ServiceHeightZuv);
  check(F::SoilType, b.SoilType);
  check(F::PreliminariesMode, b.PreliminariesMode);
  return problems;
}

std::vector<std::string> GridLineProblems(app::AppState& state,
                                          const std::vector<layout::GridLine>& lines,
                                          char direction) {
  const std::string caption =
      app::Translate(state, direction == 'X' ? "Grid Coordinate X" : "Grid Coordinate Y");
  std::vector<std::string> problems;
  for (const layout::GridLine& line : lines) {
    Add(problems,
        LimitProblem(state, InputField::GridCoordinate, layout::TextNumber(line.coordinate),
                     caption + " " + base::Trim(line.label)));
  }
  return problems;
}

std::vector<std::string> GridCoordinateProblems(app::AppState& state,
                                                const layout::Layout& layout) {
  std::vector<std::string> problems = GridLineProblems(state, layout.xGrids, 'X');
  for (std::string& problem : GridLineProblems(state, layout.yGrids, 'Y')) {
    problems.push_back(std::move(problem));
  }
  return problems;
}

std::string RunInputProblem(app::AppState& state, const floor::FloorInput& floorInput,
                            const building::BuildingInput& buildingInput,
                            const layout::Layout& layout, bool singleModule) {
  const std::vector<std::string> problems =
      InputProblems(state, floorInput, buildingInput, layout, singleModule);
  if (problems.empty()) return {};
  std::string message = app::Translate(state, "The input data are not valid.");
  for (const std::string& problem : problems) message += "\n" + problem;
  return message;
}

}  // namespace qel::project
