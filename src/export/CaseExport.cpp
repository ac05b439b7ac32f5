// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CaseExport.h"

#include "base/AtomicFile.h"
#include "base/Text.h"
#include "export/StepFile.h"
#include "layout/Layout.h"
#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"
#include "tables/SectionTable.h"
#include "tables/TableStore.h"

namespace qel::caseexport {

namespace fs = std::filesystem;

namespace {

/// The price items of the total per m2 (reports::CasePricePerM2), in the page's order.
struct CostKey {
  const char* key;
  const char* name;
};
constexpr CostKey kCostKeys[] = {
    {"frame", "Frame"},
    {"overhead", "Overhead"},
    {"fire", "Fire protection"},
    {"concrete_slab", "Concrete slab"},
    {"groundfloor", "Ground floor"},
    {"foundations", "Foundations"},
    {"waterproofing", "Waterproofing"},
    {"facade", "Facade"},
    {"internal_finishing", "Internal finishing"},
    {"services", "Services"},
    {"preliminaries", "Preliminaries"},
};

std::vector<ifcexport::GridAxis> Axes(const std::vector<layout::GridLine>& lines) {
  std::vector<ifcexport::GridAxis> axes;
  for (const layout::GridLine& line : lines) {
    axes.push_back({base::Trim(line.label), layout::TextNumber(line.coordinate)});
  }
  return axes;
}

}  // namespace

ifcexport::IfcCase DetailedCaseModel(app::AppState& state, const app::AppPaths& paths,
                                     const project::ProjectState& project,
                                     const reports::SelectedCase& selected,
                                     const prices::CarbonFactors* carbon, platform::Ui& ui) {
  const floor::RunResults& results = project.results;
  const floor::CaseResult& entry = results.Entry(floor::kDetailedSlot);
  const bool singleModule = state.taskKind == 1;
  const reports::ReportBasis basis{project.buildingInput, singleModule, results.floorArea};

  ifcexport::IfcCase in;
  in.projectName = fs::path(state.projectFileName).filename().string();
  in.caseCode = selected.caseCode;
  in.rank = selected.position;
  in.priceListName = entry.priceListName;
  in.priceListDate = entry.priceListDate;
  in.timeStamp = "1970-01-01T00:00:00";
  in.xAxes = Axes(project.layout.xGrids);
  in.yAxes = Axes(project.layout.yGrids);
  in.floors = basis.Floors();
  in.storeyHeight =
      step::Decimal(entry.columnStoreyHeight > 0 ? entry.columnStoreyHeight : entry.storeyHeight);
  in.usableArea = basis.TotalUsableArea();
  in.bill = entry.bill;
  in.columnGrade = base::Trim(entry.designCase.grade);
  for (const floor::BillBeam& b : entry.bill.beams) {
    const std::size_t slot = static_cast<std::size_t>(b.slot - 1);
    if (b.parts.size() > 1 && b.slot >= 1 && slot < results.beams.beamResults.size())
      in.cellularDepth[b.slot] = step::Decimal(results.beams.beamResults[slot].beamHeight);
  }
  if (project.buildingInput.FoundationIncluded && entry.columns.foundation.foundationKind != 2) {
    for (const building::ColumnResult& c : results.columnResults) {
      if (base::Trim(c.label).empty() || c.pad.padComputed == 0 || !(c.pad.padWidth > 0)) continue;
      in.footings.push_back({base::Trim(c.label), step::Decimal(c.pad.padWidth),
                             step::Decimal(c.pad.padHeight), step::Decimal(c.pad.padConcrete),
                             step::Decimal(c.pad.padSteel)});
    }
  }
  base::Currency total;
  for (const CostKey& k : kCostKeys) {
    const base::Currency perM2 = reports::CasePricePerM2(basis, entry, k.key);
    const base::Currency whole = base::Currency::FromDouble(perM2.ToDouble() * in.usableArea);
    in.costs.push_back({k.key, k.name, perM2.ToDouble(), whole.ToDouble()});
    total = total + whole;
  }
  in.totalPerM2 = reports::CasePricePerM2(basis, entry, "total").ToDouble();
  in.total = total.ToDouble();
  if (carbon != nullptr) {
    in.sectionCarbon = carbon->Factor(prices::CarbonProduct::Sections);
    in.plateCarbon = carbon->Factor(prices::CarbonProduct::Plates);
  }
  // The section tables, one series loaded at a time as the design loads them.
  auto store = std::make_shared<tables::TableStore>();
  auto table = std::make_shared<tables::SectionTable>();
  const fs::path db = paths.installDb;
  in.section = [store, table, db, &ui](
                   const std::string& series,
                   const std::string& size) -> std::optional<ifcexport::IShape> {
    if (series.empty()) return std::nullopt;
    tables::Read_Db_beam_info(*table, *store, tables::SectionFilePath(db, series), ui);
    const tables::SectionRow* row = table->At(tables::FindSection(*table, size));
    if (row == nullptr) return std::nullopt;
    return ifcexport::IShape{step::Decimal(row->height), step::Decimal(row->flangeWidth),
                             step::Decimal(row->webThickness), step::Decimal(row->flangeThickness),
                             step::Decimal(row->rootRadius)};
  };
  return in;
}

bool WriteDetailedCaseIfc(app::AppState& state, const app::AppPaths& paths,
                          const project::ProjectState& project,
                          const reports::SelectedCase& selected,
                          const prices::CarbonFactors* carbon, const fs::path& path,
                          platform::Ui& ui, std::string& error) {
  const ifcexport::IfcCase model = DetailedCaseModel(state, paths, project, selected, carbon, ui);
  const std::string text = ifcexport::IfcModelText(model, error);
  if (text.empty()) return false;
  return base::WriteOutputFile(path, text, error);
}

}  // namespace qel::caseexport
