// SPDX-License-Identifier: GPL-3.0-or-later
#include "beamcalc/BeamPricing.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "beamcalc/BeamCalcPage.h"
#include "floor/BeamDesign.h"
#include "prices/CostModel.h"
#include "reports/HtmlPage.h"
#include "tables/Formulas.h"
#include "tables/SolutionTables.h"

namespace qel::beamcalc {

namespace {

namespace fs = std::filesystem;
using base::Currency;

/// The row of `size` in the section table of `series`; empty when it is not there.
std::optional<tables::SectionRow> SectionOf(const PricingContext& context,
                                            const std::string& series, const std::string& size) {
  tables::Read_Db_beam_info(context.sections, context.store,
                            tables::SectionFilePath(context.paths.installDb, series), context.ui);
  const tables::SectionRow* row = context.sections.At(tables::FindSection(context.sections, size));
  if (row == nullptr) return std::nullopt;
  return *row;
}

std::string MissingSection(const std::string& series, const std::string& size) {
  return "The section " + series + " " + size + " is not in the section table.";
}

std::array<float, 5> Dimensions(const tables::SectionRow& row) {
  return {row.height, row.flangeWidth, row.webThickness, row.flangeThickness, row.rootRadius};
}

float Perimeter(const tables::SectionRow& row) {
  return floor::SectionPerimeter(row.height, row.flangeWidth, row.webThickness, row.flangeThickness,
                                 row.rootRadius);
}

double D(float value) {
  return base::DisplayedSingle(value);
}

}  // namespace

std::string PriceImportedBeam(BeamCalculator& calc, int position, const PricingContext& context) {
  ImportedBeam& beam = calc.Beam(position);
  const prices::PriceList& prices = context.prices;
  beam.beamTypeName = floor::BeamTypeName(context.state, beam.kind);
  beam.role = IsPrimaryPosition(position) ? 1 : 2;
  if (!(beam.span > 0)) return "The span of the beam in " + beam.filePath + " is 0.";

  double connectionHeightMm = 0;
  Currency fabricationPerTonne;
  if (beam.kind == "I") {
    const std::optional<tables::SectionRow> row = SectionOf(context, beam.series, beam.size);
    if (!row) return MissingSection(beam.series, beam.size);
    beam.sectionDimensions[0] = Dimensions(*row);
    beam.beamHeight = row->height;
    beam.beamMassPerMetre = row->massPerMetre;
    beam.steelMass = beam.beamMassPerMetre * beam.span;
    beam.pricedMass = beam.steelMass;
    beam.beamPerimeter = Perimeter(*row);
    connectionHeightMm = row->height;
  } else if (beam.kind == "ZUV") {
    if (!(beam.beamHeight > 0)) return "The cellular beam in " + beam.filePath + " has no height.";
    const std::optional<tables::SectionRow> top = SectionOf(context, beam.series, beam.size);
    if (!top) return MissingSection(beam.series, beam.size);
    const std::optional<tables::SectionRow> bottom =
        SectionOf(context, beam.bottomSeries, beam.bottomSize);
    if (!bottom) return MissingSection(beam.bottomSeries, beam.bottomSize);
    beam.sectionDimensions[0] = Dimensions(*top);
    beam.sectionDimensions[1] = Dimensions(*bottom);
    fabricationPerTonne = prices::ZuvFabricationPrice(prices, top->massPerMetre) * 0.5 +
                          prices::ZuvFabricationPrice(prices, bottom->massPerMetre) * 0.5;

    // Two tees (half a parent section each), the web the expansion adds between them, less
    // the web steel of the openings spread over the span.
    const double height = D(beam.beamHeight);
    const double web = (D(top->webThickness) + D(bottom->webThickness)) / 2.0 / 1000.0;
    const double parentHeight = (D(top->height) + D(bottom->height)) / 2.0 / 1000.0;
    const double radius = D(beam.openingDiameter) / 2.0;
    const double solid = D(top->massPerMetre) / 2.0 + D(bottom->massPerMetre) / 2.0 +
                         kSteelDensity * web * (height - parentHeight);
    const double openings =
        kSteelDensity * beam.openingCount * std::numbers::pi * radius * radius * web / D(beam.span);
    beam.beamMassPerMetre = static_cast<float>(solid - openings);
    if (!(beam.beamMassPerMetre > 0)) {
      return "The cellular beam in " + beam.filePath + " has no steel left after its openings.";
    }
    beam.steelMass = beam.beamMassPerMetre * beam.span;
    beam.pricedMass = beam.beamMassPerMetre * (beam.span + 0.2F);
    beam.beamPerimeter = Perimeter(*top) / 2.0F + Perimeter(*bottom) / 2.0F;
    connectionHeightMm = height * 1000.0;
  } else {
    return "Beams of the kind \"" + beam.kind + "\" cannot be priced.";
  }

  const bool heavy = beam.beamMassPerMetre >= 100;
  const double priced = D(beam.pricedMass);
  const double steel = D(beam.steelMass);
  const double span = D(beam.span);
  BeamCosts& c = beam.costs;
  c = BeamCosts();
  c.materialCost = prices::SteelMaterialPrice(prices, beam.steelGrade) * priced;
  c.manpowerCost = Currency::FromDouble(prices::WorkshopRate(prices, heavy) * priced);
  c.corrosionCost = prices::CorrosionCost(prices, heavy, D(beam.beamPerimeter) * span);
  c.transportCost = prices::TransportCost(prices, priced);
  c.studsCost = prices.Price(prices::PriceStudsOnSite) * static_cast<double>(beam.connectorCount);
  c.manpowerCost += prices::StudLabourCost(prices, beam.slabCode != 1, beam.connectorCount);
  if (beam.kind == "ZUV") c.materialCost += fabricationPerTonne * (steel * 0.001);
  const int connection = IsEdgePosition(position) ? 1 : 2;
  c.connectionCost = prices::ConnectionMaterialCost(prices, connection, connectionHeightMm) * 2.0;
  c.connectionManpowerCost =
      prices::ConnectionLabourCost(prices, connection, connectionHeightMm) * 2.0;
  c.precamberCost = Currency();
  c.proppingCost = beam.propping ? prices::ProppingCost(prices, span) : Currency();
  c.erectionCost = Currency::FromDouble(prices::CraneRate(prices, span) * steel);
  c.erectionManpowerCost = Currency::FromDouble(prices::ErectionLabourRate(prices, span) * steel);
  c.overheadCost = prices::OverheadCost(prices, c.materialCost + c.studsCost + c.transportCost +
                                                    c.connectionCost + c.erectionCost +
                                                    c.corrosionCost + c.proppingCost);
  if (calc.form.mode == CalcMode::Module && IsEdgePosition(position)) {
    // An edge beam is shared with the next module.
    for (Currency* cost :
         {&c.materialCost, &c.transportCost, &c.studsCost, &c.connectionCost,
          &c.connectionManpowerCost, &c.erectionCost, &c.corrosionCost, &c.proppingCost,
          &c.manpowerCost, &c.erectionManpowerCost, &c.precamberCost, &c.overheadCost}) {
      *cost = *cost * 0.5;
    }
  }
  c.totalCost = c.materialCost + c.studsCost + c.connectionCost + c.erectionCost + c.corrosionCost +
                c.proppingCost + c.manpowerCost + c.connectionManpowerCost +
                c.erectionManpowerCost + c.precamberCost + c.overheadCost + c.transportCost;
  beam.reportWeight = beam.steelMass;
  return {};
}

void PriceBeamCalcSlab(BeamCalcSlab& slab, double moduleLength, double moduleWidth, double deckSpan,
                       const std::string& grade, const PricingContext& context) {
  slab.moduleLength = moduleLength;
  slab.moduleWidth = moduleWidth;
  slab.slabName = floor::SlabTypeName(context.state, slab.slabCode);
  slab.concreteClass = floor::SlabConcreteClass(grade.empty() ? grade : grade.substr(1));
  slab.reinforcement = 0.6F;

  // The slab's own weight: the first thickness column (row 1, cm) at least the slab's
  // gives the weight (row 2, kN/m2).
  const double thicknessCm = D(slab.slabThickness) * 100.0;
  double weight = 0;
  if (slab.slabThickness > 0) {
    const fs::path table = context.paths.installDbNew / tables::SlabTableName(slab.slabCode);
    const tables::TableResult<tables::SolutionGrid> grid =
        tables::ReadDataBase(context.store, table, context.ui);
    if (grid) {
      for (int column = 2; column <= grid->Columns(); ++column) {
        if (grid->Number(column, 1) >= thicknessCm - 1e-9) {
          weight = grid->Number(column, 2);
          break;
        }
      }
    }
  }
  slab.slabWeight = static_cast<float>(weight * moduleLength * moduleWidth * 100.0);

  const auto [material, labour] =
      floor::SlabRatesWithProps(context.prices, slab.slabCode, deckSpan, D(slab.slabThickness));
  const double area = moduleLength * moduleWidth;
  slab.slabMaterialCost = material * area;
  slab.slabManpowerCost = labour * area;
  slab.slabTotalCost = slab.slabMaterialCost + slab.slabManpowerCost;
  slab.slabReportWeight = slab.slabWeight;
}

std::string PriceBeamCalcColumns(BeamCalcColumns& columns, const PricingContext& context) {
  const prices::PriceList& prices = context.prices;
  const std::string& name = columns.profile.name;
  const std::string series = tables::SeriesOfFullName(name);
  const std::string size = tables::SizeOfCode(tables::CodeOfFullName(name));
  const std::optional<tables::SectionRow> row = SectionOf(context, series, size);
  if (!row) return "The column section " + name + " is not in the section table.";
  if (columns.columnSplices < 1) return "The columns have no splice choice.";

  const float w = columns.profile.mass;
  const double height = D(columns.columnFloorHeight);
  const int splices = columns.columnSplices;
  columns.columnWeight = w * columns.columnFloorHeight;
  columns.columnPerimeter = Perimeter(*row);
  const bool heavy = w >= 100;
  const double weight = D(columns.columnWeight);
  columns.columnMaterialCost = prices::SteelMaterialPrice(prices, columns.columnGrade) * weight;
  columns.columnManpowerCost = Currency::FromDouble(prices::WorkshopRate(prices, heavy) * weight);
  columns.columnCorrosionCost =
      prices::CorrosionCost(prices, heavy, D(columns.columnPerimeter) * height);
  // One splice for every `splices` storeys.
  columns.columnConnectionCost = Currency::FromDouble(
      prices::ConnectionMaterialCost(prices, 3, row->height).ToDouble() / splices);
  columns.columnConnectionManpowerCost = Currency::FromDouble(
      prices::ConnectionLabourCost(prices, 3, row->height).ToDouble() / splices);
  const double pieceLength = height * splices;
  columns.columnErectionCost =
      Currency::FromDouble(weight * prices::CraneRate(prices, pieceLength));
  columns.columnErectionManpowerCost =
      Currency::FromDouble(weight * prices::ErectionLabourRate(prices, pieceLength));
  columns.columnTransportCost = prices::TransportCost(prices, weight);
  const Currency subtotal = columns.columnMaterialCost + columns.columnConnectionCost +
                            columns.columnErectionCost + columns.columnTransportCost +
                            columns.columnCorrosionCost;
  columns.columnOverheadCost = prices::OverheadCost(prices, subtotal);
  columns.columnTotalCost = subtotal + columns.columnManpowerCost +
                            columns.columnConnectionManpowerCost +
                            columns.columnErectionManpowerCost + columns.columnOverheadCost;
  return {};
}

CalculateOutcome CalculateBeamPrices(BeamCalculator& calc, const PricingContext& context,
                                     const fs::path& pagePath) {
  for (int p = 1; p <= kPositionCount; ++p) ClearImportedBeam(calc.Beam(p), false);
  ClearBeamCalcSlab(calc.slab, false);
  ClearBeamCalcColumns(calc.columns, false);
  const auto stop = [&](const std::string& text) {
    context.ui.Message(text, "QEL", platform::Icon::Error, platform::Buttons::Ok);
    return CalculateOutcome::Stopped;
  };

  const bool single = calc.form.mode == CalcMode::SingleBeam;
  const double moduleLength = calc.Beam(6).imported ? D(calc.Beam(6).span) : calc.LengthValue();
  const double moduleWidth = calc.Beam(1).imported ? D(calc.Beam(1).span) : D(calc.Beam(3).span);
  if (!(moduleLength > 0 && moduleWidth > 0)) {
    return stop(app::Translate(
        context.state,
        "The area of the module is 0: a length and the beam spans must be above 0."));
  }
  for (int p = 1; p <= kPositionCount; ++p) {
    if (!calc.Beam(p).imported) continue;
    const std::string problem = PriceImportedBeam(calc, p, context);
    if (!problem.empty()) return stop(problem);
  }

  BeamCalcSlab& slab = calc.slab;
  slab.moduleLength = moduleLength;
  slab.moduleWidth = moduleWidth;
  if (calc.NoSlabSelected()) {
    slab.slabName = app::Translate(context.state, "none");
    slab.concreteClass.clear();
    slab.reinforcement = 0.0F;
  } else if (calc.RoofSelected()) {
    slab.slabTotalCost = Currency::FromDouble(calc.BoxValue() * moduleLength * moduleWidth);
    slab.slabName = app::Translate(context.state, "Roof structure");
    slab.slabThickness = 0.0F;
    slab.reinforcement = 0.0F;
  } else {
    if (calc.form.shownList == SlabList::User) {
      slab.slabCode = static_cast<std::int16_t>(calc.form.userEntry);
      slab.slabThickness = static_cast<float>(calc.BoxValue() * 0.01);
    }
    const double deckSpan = single ? moduleLength : moduleLength / calc.form.scheme;
    PriceBeamCalcSlab(slab, moduleLength, moduleWidth, deckSpan,
                      calc.Beam(single ? 3 : 1).steelGrade, context);
  }

  if (calc.columnState == ColumnState::Defined) {
    const std::string problem = PriceBeamCalcColumns(calc.columns, context);
    if (!problem.empty()) return stop(problem);
  }
  return Save2HTMLFile(calc, context.state, context.prices, pagePath, context.ui) == 0
             ? CalculateOutcome::Written
             : CalculateOutcome::WriteFailed;
}

fs::path BeamCalcPagePath(const app::AppPaths& paths) {
  return reports::ShownReportFile(paths, "bcalcresult.html");
}

double ModuleArea(const BeamCalcSlab& slab) {
  return D(static_cast<float>(slab.moduleLength * slab.moduleWidth));
}

}  // namespace qel::beamcalc
