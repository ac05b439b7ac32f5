// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables a floor design run reads, owned in one place: the table store, the section
// and fire tables last loaded, the solution lookups and the fire product tables (read when
// the owner is made). Makes the DesignContext of a run.
//
// An owner serves one run at a time: its store looks at each file once per run
// (TableChecks::kOncePerRun), so the whole run works on the tables as they were when it
// first read them, parsed once, and a section chosen for one beam is chosen again for an
// identical one without lookups, and a whole beam design for an identical beam is taken
// over (SelectionMemo, BeamMemo: kept here, so that an owner kept across runs keeps their
// storage; their entries belong to one run). The column profiles chosen (ColumnMemo) are
// kept across runs, for as long as the profile list is the one they were chosen on.
// NewRun() starts the next run on the tables kept.

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "building/ColumnAnalysis.h"
#include "floor/BeamDesign.h"
#include "inputs/BuildingInput.h"
#include "inputs/FloorInput.h"
#include "platform/Ui.h"
#include "prices/PriceList.h"
#include "tables/DesignContext.h"
#include "tables/FireTables.h"
#include "tables/SectionTable.h"
#include "tables/SolutionTables.h"
#include "tables/TableStore.h"

namespace qel::floor {

class RunTables {
 public:
  /// Reads the fire product tables of paths.installDbNew (a failure is shown on `ui`, the
  /// tables then stay empty and fire protection costs 0).
  /// `checks` other than kOncePerRun are for comparisons (see TableStore.h).
  RunTables(const app::AppPaths& paths, const prices::PriceList& prices, platform::Ui& ui,
            tables::TableChecks checks = tables::TableChecks::kOncePerRun);
  RunTables(const RunTables&) = delete;
  RunTables& operator=(const RunTables&) = delete;

  DesignContext Context(app::AppState& state, const FloorInput& floorInput,
                        const building::BuildingInput& buildingInput, bool singleModule);

  /// Starts another run on the same tables: the store looks at each file once more, and
  /// the lookups, section choices and beam designs kept (priced with the price list the owner
  /// holds, which may since have been read again) are forgotten. The files parsed stay parsed while
  /// they are unchanged on disk.
  void NewRun() { store_.NewRun(); }

  /// NewRun() priced with `prices` and showing messages on `ui` from now on (both held by
  /// reference: they outlive the runs made with them), e.g. the runs of a run's sensitivity
  /// on the tables of the run itself. The fire product tables stay as read.
  void NewRun(const prices::PriceList& prices, platform::Ui& ui) {
    prices_ = &prices;
    ui_ = &ui;
    solutions_.Rebind(prices, ui);
    NewRun();
  }

  /// The price list and the interface the runs use now.
  const prices::PriceList& Prices() const { return *prices_; }
  platform::Ui& RunUi() const { return *ui_; }

 private:
  const app::AppPaths& paths_;
  const prices::PriceList* prices_;
  platform::Ui* ui_;
  tables::TableStore store_;
  tables::SectionTable sections_;
  tables::SolutionTables solutions_;
  tables::FireProductTables fireProducts_;
  tables::SectionFireTable sectionFire_;
  tables::SeriesFireTable seriesFire_;
  SelectionMemo selections_;
  BeamMemo beams_;
  building::ColumnMemo columns_;
};

}  // namespace qel::floor
