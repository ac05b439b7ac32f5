// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/RunTables.h"

namespace qel::floor {

RunTables::RunTables(const app::AppPaths& paths, const prices::PriceList& prices, platform::Ui& ui,
                     tables::TableChecks checks)
    : paths_(paths),
      prices_(&prices),
      ui_(&ui),
      store_(checks),
      solutions_(paths_, store_, sections_, prices, ui) {
  tables::ReadFireProtDatabase(fireProducts_, store_, paths_.installDbNew, ui);
}

DesignContext RunTables::Context(app::AppState& state, const FloorInput& floorInput,
                                 const building::BuildingInput& buildingInput, bool singleModule) {
  return DesignContext{state,        paths_,        *prices_,     *ui_,
                       floorInput,   buildingInput, store_,       sections_,
                       solutions_,   fireProducts_, sectionFire_, seriesFire_,
                       singleModule, &selections_,  &beams_,      &columns_};
}

}  // namespace qel::floor
