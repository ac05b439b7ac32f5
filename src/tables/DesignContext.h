// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the floor design of a run works with: the application state, the installed
// tables, the price list, the project's input records and where messages go. Held by
// reference; the owner (the run driver, a test) keeps them alive for the run.

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "inputs/BuildingInput.h"
#include "inputs/FloorInput.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"
#include "tables/FireTables.h"
#include "tables/SectionTable.h"
#include "tables/SolutionTables.h"
#include "tables/TableStore.h"

namespace qel::building {
class ColumnMemo;
}

namespace qel::floor {

class SelectionMemo;
class BeamMemo;

struct DesignContext {
  app::AppState& state;
  const app::AppPaths& paths;  ///< installDb, installDbNew: the installed tables
  const prices::PriceList& prices;
  platform::Ui& ui;
  const FloorInput& floorInput;
  const building::BuildingInput& buildingInput;
  tables::TableStore& store;
  tables::SectionTable& sections;           ///< the section table last loaded
  tables::SolutionTables& solutions;        ///< lookups of the solution and slab tables
  tables::FireProductTables& fireProducts;  ///< the six product tables, read at start
  tables::SectionFireTable& sectionFire;    ///< the "-fp" table last loaded
  tables::SeriesFireTable& seriesFire;      ///< the "fire-<series>" table last loaded
  bool singleModule = false;                ///< task kind 1
  SelectionMemo* selections = nullptr;      ///< the run's chosen sections; none: not kept
  BeamMemo* beams = nullptr;                ///< the run's designed beams; none: not kept
  building::ColumnMemo* columns = nullptr;  ///< the column profiles chosen; none: not kept
};

}  // namespace qel::floor
