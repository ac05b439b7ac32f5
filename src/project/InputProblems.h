// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project's input checked against the allowed ranges (inputs/InputLimits.h) as a
// whole: the loads, the building input, the grid's bays and coordinates and the single
// module, as the Run command and the project file's reader check them.

#include <string>
#include <vector>

#include "app/AppState.h"
#include "inputs/BuildingInput.h"
#include "inputs/FloorInput.h"
#include "layout/Layout.h"

namespace qel::project {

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

/// What a run needs chosen in the floor input and finds missing, one message each: no
/// steel grade; no beam direction (multi-module task), or no beams along X (single-module
/// task: its beams run along X); no design case from the chosen grades, beam families
/// and slab types (BuildDesignCases; with the reason when cellular beams are chosen in
/// S235 only). Without any of them a run designs nothing.
std::vector<std::string> DesignChoiceProblems(app::AppState& state,
                                              const floor::FloorInput& floorInput,
                                              bool singleModule);

/// The Run command's refusal of nonsense input: "The input data are not valid." and
/// each problem of InputProblems, then of DesignChoiceProblems, on a line of its own;
/// empty when there is none.
std::string RunInputProblem(app::AppState& state, const floor::FloorInput& floorInput,
                            const building::BuildingInput& buildingInput,
                            const layout::Layout& layout, bool singleModule);

/// What the Run command checks before it designs, in its order: the grid's geometry
/// (floor::RunGeometryProblem), its capacity (floor::RunCapacityProblem), then the input
/// (RunInputProblem); the first refusal, empty when the project can run.
std::string RunProblem(app::AppState& state, const floor::FloorInput& floorInput,
                       const building::BuildingInput& buildingInput, const layout::Layout& layout,
                       bool singleModule);

}  // namespace qel::project
