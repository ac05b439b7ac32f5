// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/InputProblems.h"

#include <cstddef>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "floor/DesignCases.h"
#include "inputs/InputLimits.h"
#include "layout/GridGeometry.h"
#include "layout/GridLimits.h"
#include "run/RunFloorDesign.h"

namespace qel::project {

namespace {

void Add(std::vector<std::string>& problems, std::string problem) {
  if (!problem.empty()) problems.push_back(std::move(problem));
}

void AddBays(app::AppState& state, const std::vector<layout::GridLine>& lines,
             std::vector<std::string>& problems) {
  const std::string bay = app::Translate(state, LimitOf(InputField::BayWidth).name);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    // A coordinate without a value is reported as itself (GridCoordinateProblems); the
    // bays beside it have no width.
    if (!layout::CoordinateValue(lines[k].coordinate) ||
        !layout::CoordinateValue(lines[k - 1].coordinate)) {
      continue;
    }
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
  for (std::string& problem : layout::GridCoordinateProblems(state, layout)) {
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

std::vector<std::string> DesignChoiceProblems(app::AppState& state,
                                              const floor::FloorInput& floorInput,
                                              bool singleModule) {
  std::vector<std::string> problems;
  const auto& grades = floorInput.gradeSelected;
  const bool anyGrade = grades[0] || grades[1] || grades[2];
  if (!anyGrade) problems.push_back(app::Translate(state, "No steel grade is chosen."));
  if (singleModule) {
    if (!floorInput.beamsAlongX) {
      problems.push_back(app::Translate(
          state, "Beams along X are not chosen: the beams of a single module run along X."));
    }
  } else if (!floorInput.beamsAlongX && !floorInput.beamsAlongY) {
    problems.push_back(app::Translate(state, "No beam direction is chosen."));
  }
  if (anyGrade) {
    floor::CaseTable cases;
    floor::BuildDesignCases(floorInput, cases);
    if (cases.ActiveCount() == 0) {
      std::string problem = app::Translate(
          state, "The chosen steel grades, beam families and slab types give no design case.");
      constexpr std::size_t kCellular = 2;  // the family of floorOptions[2]
      if (floorInput.floorOptions[kCellular] && grades[0] && !grades[1] && !grades[2]) {
        problem +=
            " " + app::Translate(state, "Cellular beams are designed in S355 and S460 only.");
      }
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

std::string RunInputProblem(app::AppState& state, const floor::FloorInput& floorInput,
                            const building::BuildingInput& buildingInput,
                            const layout::Layout& layout, bool singleModule) {
  std::vector<std::string> problems =
      InputProblems(state, floorInput, buildingInput, layout, singleModule);
  for (std::string& problem : DesignChoiceProblems(state, floorInput, singleModule)) {
    problems.push_back(std::move(problem));
  }
  if (problems.empty()) return {};
  std::string message = app::Translate(state, "The input data are not valid.");
  for (const std::string& problem : problems) message += "\n" + problem;
  return message;
}

std::string RunProblem(app::AppState& state, const floor::FloorInput& floorInput,
                       const building::BuildingInput& buildingInput, const layout::Layout& layout,
                       bool singleModule) {
  std::string problem = floor::RunGeometryProblem(state, layout);
  if (problem.empty()) problem = floor::RunCapacityProblem(state, layout);
  if (problem.empty()) {
    problem = RunInputProblem(state, floorInput, buildingInput, layout, singleModule);
  }
  return problem;
}

}  // namespace qel::project
