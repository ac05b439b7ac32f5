// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/SummaryPage.h"

#include "reports/HtmlPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Text.h"
#include "building/ColumnAnalysis.h"
#include "fire/FireCost.h"
#include "floor/BeamFrequency.h"
#include "layout/GridGeometry.h"
#include "layout/Layout.h"
#include "reports/CaseCarbon.h"
#include "reports/Charts.h"
#include "reports/HtmlPage.h"
#include "reports/ReportFunctions.h"
#include "reports/RunAssumptions.h"
#include "reports/RunJson.h"
#include "reports/SelfChecks.h"
#include "reports/Sensitivity.h"
#include "tables/Formulas.h"

namespace qel::reports {

namespace {

namespace fs = std::filesystem;

constexpr const char* kErrorTitle = "Error! GenerateHTMLOutput.SaveSummery2HTMLFile";

using Page = HtmlPage;

/// The carbon cell of a case: its kg CO2e/m2 without decimals, "-" without factors.
std::string CarbonText(const std::optional<prices::CarbonFactors>& factors,
                       const ReportBasis& basis, const floor::CaseResult& entry) {
  return factors ? FormatDecimal(CaseCarbon(basis, entry, *factors).PerM2(basis), 0) : "-";
}

/// The carbon cell of the concrete alternative of orientation `slot`, likewise.
std::string ConcreteCarbonText(const std::optional<prices::CarbonFactors>& factors,
                               const ReportBasis& basis, const floor::RunResults& results,
                               std::size_t slot) {
  if (!factors) return "-";
  return FormatDecimal(
      ConcreteCarbon(basis, results.concreteSolutions[slot], results.concreteBills[slot], *factors)
          .PerM2(basis),
      0);
}

/// The unit of the carbon column and charts.
constexpr const char* kCarbonUnit = "kg<br>CO<sub>2</sub>e/m2";

/// A number rounded to `decimals` and written as the program writes numbers as text.
std::string RoundedText(double value, int decimals) {
  return base::DoubleText(base::RoundHalfEven(value, decimals));
}

void WriteHead(Page& page, const app::AppState& state) {
  page.Line("<HTML>");
  page.Line("<STYLE>");
  page.Line("<!--");
  page.Line(
      "P {margin-top: 0.0cm; margin-bottom: 0.3cm; text-align: left; font-family: Arial, "
      "sans-serif; font-size: 10pt}");
  page.Line(
      "TD {margin-top: 0.0cm; margin-bottom: 0.3cm; text-align: left; font-family: Arial, "
      "sans-serif; font-size: 8pt}");
  page.Line(
      "H1 {text-align: center; font-family: Arial, sans-serif; font-size: 12pt; font-weight: "
      "bold; background-color: #b5b5b5}");
  page.Line(
      "H2 {text-align: left; font-family: Arial, sans-serif; font-size: 10pt; font-weight: "
      "bold}");
  page.Line("-->");
  page.Line("</STYLE>");
  page.Line("<HEAD>");
  page.Line(CharsetMeta(state));
  WriteReadingStyle(page);
  page.Line("</HEAD>");
  page.Line("<BODY>");
}

void WriteTitle(Page& page, const app::AppState& state, const floor::RunResults& results) {
  page.Line("<h1>" + page.T("PRICES RESULTS") + "</h1>");
  page.Line(std::string("<p> <b>") + app::kAppTitle + "</b> " + page.T("version") + " " +
            std::to_string(app::kVersionMajor) + "." + std::to_string(app::kVersionMinor) + "." +
            std::to_string(app::kVersionRevision) + "<br>");
  page.Line(page.T("Filename") + ": " + EscapeHtml(state.projectFileName) + "<br>");
  page.Line(page.T("Date") + ": " + TodayReportDate() + "<br>");
  page.Line(page.T("Priced with the price list") + ": " + EscapeHtml(results.priceListName) + ", " +
            EscapeHtml(results.priceListDate) + "</p>");
}

void WriteCoordinates(Page& page, const project::ProjectState& project) {
  page.Line("<p><b>" + page.T("Coordinates:") + "</b>");
  page.Line("<table border=1><tbody>");
  page.Line("<td width=50></td>");
  page.Line("<td width=50>X</td>");
  page.Line("<td width=50>Y</td>");
  // Relative to the first intersection, in grid coordinates.
  const layout::GridGeometry grid(project.layout);
  const double x0 = project.layout.intersectionCount() > 0 ? grid.X(1) : 0;
  const double y0 = project.layout.intersectionCount() > 0 ? grid.Y(1) : 0;
  for (const building::ColumnEntry& column : project.results.columns.rows) {
    if (!column.isAnalysed) continue;
    page.Line("<tr>");
    page.Line("<td>" + EscapeHtml(column.label) + "</td>");
    page.Line("<td class=n>" + base::FormatNumber(column.posX - x0, "#######0.0") + "</td>");
    page.Line("<td class=n>" + base::FormatNumber(column.posY - y0, "#######0.0") + "</td>");
    page.Line("</tr>");
  }
  page.Line("</tbody></table></p>");
}

void WriteAreaAndGeometry(Page& page, const app::AppState& state,
                          const project::ProjectState& project, const ReportBasis& basis) {
  const building::BuildingInput& b = project.buildingInput;
  page.Line("<p>" + page.T("Floor area per level = ") + RoundedText(basis.floorArea, 2) +
            " m<sup>2</sup><br>");
  if (b.FacadeIncluded) {
    const double length = basis.singleModule ? b.FacadeLength : project.results.perimeterLength;
    page.Line(page.T("Facade included (length = ") + RoundedText(length, 2) + " m)" + "<br>");
  } else {
    page.Line(page.T("Facade not included") + "<br>");
  }
  page.Line(page.T("No of floors (excluding ground floor) = ") + std::to_string(b.FloorCount) +
            "<br>");
  // Each floor structure the totals count, once.
  std::string counted = page.T("Floor structures counted:") + " " + std::to_string(b.FloorCount) +
                        " " + page.T("suspended floors");
  if (b.RoofIncluded)
    counted += ", " + page.T("the roof (0.6 of the beams of a floor and one slab)");
  if (b.GroundFloorIncluded && b.GroundFloorPrice < 0) {
    counted += ", " + page.T("the ground floor as an upper floor");
  } else if (b.GroundFloorIncluded && b.GroundFloorPrice > 0) {
    counted += ", " + page.T("the ground floor at its price per m2");
  }
  page.Line(counted + ".</p>");
  if (state.taskKind != 1) return;
  const floor::FloorInput& input = project.floorInput;
  page.Line("<p><b>" + page.T("Geometry of module") + ": " + "</b>" + "<br>");
  page.Line("L<sub>1</sub> = " + base::FormatNumber(input.singleModuleSpanY, "#0.00") + " m" +
            ", L<sub>2</sub> = " + base::FormatNumber(input.singleModuleSpanX, "#0.00") +
            " m,<br>");
  page.Line("<i>" + page.T("where") + " L<sub>2</sub> " +
            page.T("is the length of secondary beams") + "</i>.</p>");
}

void WriteLoadsAndBracing(Page& page, const project::ProjectState& project,
                          const ReportBasis& basis) {
  const floor::FloorInput& input = project.floorInput;
  const building::BuildingInput& b = project.buildingInput;
  page.Line("<p><b>" + page.T("Loads") + "</b>:<br>");
  page.Line(page.T("Permanent load") + " " + base::FormatNumber(input.permanentLoad, "#0.00") +
            " kN/m<sup>2</sup>  &gamma;<sub>G</sub> = 1,35" + "<br>");
  page.Line(page.T("Variable load") + " " + base::FormatNumber(input.variableLoad, "#0.00") +
            " kN/m<sup>2</sup>   &gamma;<sub>G</sub> = 1,5" + "<br>");
  page.Line("<i>" + page.T("Slab weight is added automatically.") + "<br>" +
            page.T("Beams weight not considered.") + "</i></p>");
  std::string bracing;
  if (b.BracingChoice[0]) {
    bracing = page.T("Bracing not included in total price");
  } else if (b.BracingChoice[1]) {
    bracing = page.T("K- or X- bracing");
  }
  const double factor = floor::BracingFactor(b, static_cast<std::int16_t>(basis.Levels()));
  const double percent = factor == 0.0 ? 0.0 : 100.0 * factor;
  page.Line("<p>" + page.T("Type of wind bracing") + ": " + bracing + ", " +
            RoundedText(percent, 1) + page.T("% of extra steel due to wind bracing") + ".</p>");
}

void WriteFloorSystems(Page& page, app::AppState& state, const floor::FloorInput& input) {
  page.Line("<p><b>" + page.T("Floor systems considered") + ":</b></p>");
  const auto option = [&](int k, int family) {
    return input.floorOptions[static_cast<std::size_t>(4 * k + family)];
  };
  const std::string families[] = {page.T("I - beams"), page.T("Cellular beams")};
  for (int family = 1; family <= 2; ++family) {
    if (!option(0, family)) continue;
    page.Line("<p>" + families[family - 1] + ":<br>");
    // Slab 1 non composite, slab 1 composite, slab 2 non composite, slab 2 composite,
    // slab 3 non composite: options 1, 4, 2, 5, 3.
    struct Combination {
      int option;
      std::int16_t slab;
      bool composite;
    };
    const Combination combinations[] = {
        {1, 1, false}, {4, 1, true}, {2, 2, false}, {5, 2, true}, {3, 3, false}};
    for (const Combination& c : combinations) {
      if (!option(c.option, family)) continue;
      page.Line(" - " + floor::SlabTypeName(state, c.slab) + " (" +
                page.T(c.composite ? "composite" : "non composite") + ")<br>");
    }
    page.Line("</p>");
  }
  if (option(0, 3)) {
    page.Line("<p>" + page.T("Slim floors") + ":<br>");
    if (option(1, 3)) {
      page.Line(std::string(" - TVR") + " + " + page.T("hollow core slab") + " (" +
                page.T("non composite") + ")<br>");
    }
    if (option(2, 3)) {
      page.Line(std::string(" - TVS") + " + " + page.T("hollow core slab") + " (" +
                page.T("non composite") + ")<br>");
    }
    page.Line("</p>");
  }
}

void WriteFoundation(Page& page, const building::BuildingInput& b) {
  page.Line("<p><b>" + page.T("Foundation") + "</b><br>");
  if (!b.FoundationIncluded) {
    page.Line(" - " + page.T("not included") + "</p>");
    return;
  }
  if (b.PlateFoundation) {
    page.Line(page.T(" - plate") + "<br>");
  } else if (b.StandardFoundation) {
    page.Line(" - " + page.T("standard") + "<br>");
  }
  const char* const soils[] = {"Sand", "Gravel", "Clay"};
  const std::string soil =
      b.SoilType >= 0 && b.SoilType <= 2 ? page.T(soils[b.SoilType]) : std::string();
  page.Line(" - " + page.T("type of soil") + ": " + soil + "</p>");
}

/// "R60, sprayed material<br>" or "no protection" (+ "<br>" for the beams).
void WriteFireLine(Page& page, app::AppState& state, bool protectedMember, std::int16_t fireClass,
                   std::int16_t product, bool breakAfterNone) {
  page.Line(FireText(state, protectedMember, fireClass, floor::FireProductName(state, product),
                     breakAfterNone));
}

void WriteOtherData(Page& page, app::AppState& state, const floor::FloorInput& input) {
  page.Line("<p><b>" + page.T("Other data") + "</b></p>");
  page.Line("<p>" + page.T("Steel grade") + ":<br>");
  const char* const grades[] = {" - S235<br>", " - S355<br>", " - S460<br>"};
  for (std::size_t g = 0; g < 3; ++g) {
    if (input.gradeSelected[g]) page.Line(grades[g]);
  }
  page.Line("</p>");
  page.Line("<p>" + page.T("Concrete class") + ":<br>");
  if (input.gradeSelected[0] || input.gradeSelected[1]) page.Line(" - C30/37<br>");
  if (input.gradeSelected[2]) page.Line(" - C40<br>");
  page.Line("</p>");
  page.Line("<p>");
  page.Line(page.T("Fire resistance") + ":<br>");
  page.Line(" - " + page.T("beams") + ": ");
  WriteFireLine(page, state, input.beamsFireProtected, input.beamFireClass, input.beamFireProduct,
                true);
  page.Line(" - " + page.T("columns") + ": ");
  WriteFireLine(page, state, input.columnsFireProtected, input.columnFireClass,
                input.columnFireProduct, false);
  page.Line("</p>");
}

/// A row of the results table: the running number, the code, then numbers.
void Cells(Page& page, const std::vector<std::string>& cells) {
  page.Line("<tr>");
  for (std::size_t i = 0; i < cells.size(); ++i) {
    page.Line((i == 1 ? "<td class=c>" : "<td class=n>") + cells[i] + "</td>");
  }
  page.Line("</tr>");
}

/// A header cell of the results table, broken between words only.
std::string HeaderCell(const Page& page, std::string_view english, std::string_view after = {}) {
  return "<td class=h>" + HeaderLines(page.T(english)) + std::string(after) + "</td>";
}

std::string Money(base::Currency value) {
  return FormatDecimal(value.ToDouble(), 2);
}

/// The accuracy band cell of a total: "1015.54 - 1433.71".
std::string BandText(base::Currency total) {
  const AccuracyBand band = AccuracyOf(total.ToDouble());
  return FormatDecimal(band.low, 2) + " - " + FormatDecimal(band.high, 2);
}

/// The header of the accuracy band column, with the band's percentages.
std::string BandHeader(const Page& page, std::string_view extra) {
  return HeaderLines(page.T("Accuracy band")) + "<br>" + FormatDecimal(kAccuracyLow, 0) + "&nbsp;%/+" +
         FormatDecimal(kAccuracyHigh, 0) + "&nbsp;%" + std::string(extra);
}

void WriteDevelopmentTable(Page& page, app::AppState& state, const project::ProjectState& project,
                           const ReportBasis& basis, const std::vector<int>& ranking,
                           const std::optional<prices::CarbonFactors>& factors) {
  page.Line("<h2>" + page.T("RESULTS (per m<sup><small>2</small></sup> of total useable area)") +
            "</h2>");
  page.Line("<table border=1><tbody><tr>");
  page.Line(HeaderCell(page, "No."));
  page.Line("<td width=50 class=h>" + page.T("Code") + "&nbsp;<sup>(1)</sup> </td>");
  const char* const headers[] = {"Floor height",
                                 "Beams steel kg/m2",
                                 "Column steel kg/m2",
                                 "Bracing steel kg/m2",
                                 "Total steel kg/m2",
                                 "Steel €/kg",
                                 "Steel price (beams) €/m2",
                                 "Steel price (columns) €/m2",
                                 "Steel price €/m2",
                                 "Overhead €/m2",
                                 "Fire prot.",
                                 "Slab",
                                 "Ground floor",
                                 "Foundations",
                                 "Waterproofing",
                                 "Facade",
                                 "Internal finishing",
                                 "Services",
                                 "Preliminaries"};
  for (const char* header : headers) page.Line(HeaderCell(page, header));
  page.Line(HeaderCell(page, "Total"));
  page.Line("<td class=h>" + BandHeader(page, "&nbsp;<sup>(4)</sup>") + "</td>");
  page.Line(HeaderCell(page, "Carbon", std::string("<br>") + kCarbonUnit) + "</tr>");

  const floor::RunResults& results = project.results;
  int rank = 0;
  for (const int n : ranking) {
    const floor::CaseResult& e = results.Entry(n);
    const auto weight = [&](std::string_view key) {
      return FormatDecimal(CaseWeightPerM2(basis, e, key), 2);
    };
    const auto price = [&](std::string_view key) { return Money(CasePricePerM2(basis, e, key)); };
    const double steelWeight = CaseSteelWeight(basis, e, "total");
    const double perKg =
        steelWeight > 0.0 ? CaseSteelCost(basis, e, "total").ToDouble() / steelWeight : 0.0;
    Cells(page, {std::to_string(++rank),
                 EscapeHtml(CaseCodeText(state, e)),
                 FormatDecimal(e.storeyHeight, 2),
                 weight("floor and roof"),
                 weight("column"),
                 weight("total_bracing"),
                 weight("total_w_bracing"),
                 FormatDecimal(perKg, 2),
                 price("frame_beams"),
                 price("frame_columns"),
                 price("frame"),
                 price("overhead"),
                 price("fire"),
                 price("concrete_slab"),
                 price("groundfloor"),
                 price("foundations"),
                 price("waterproofing"),
                 price("facade"),
                 price("internal_finishing"),
                 price("services"),
                 price("preliminaries"),
                 price("total"),
                 BandText(CasePricePerM2(basis, e, "total")),
                 CarbonText(factors, basis, e)});
  }
  const std::vector<int> priced = PricedConcreteOrientations(results);
  for (std::size_t slot = 0; slot < results.concreteSolutions.size(); ++slot) {
    const floor::ConcreteSolution& solution = results.concreteSolutions[slot];
    const ConcreteReportValues v = ConcreteValues(basis, solution);
    // Only an alternative priced has quantities; a slot the run left empty has none.
    const bool hasCarbon =
        factors && std::find(priced.begin(), priced.end(), static_cast<int>(slot)) != priced.end();
    const std::string carbon =
        hasCarbon ? ConcreteCarbonText(factors, basis, results, slot) : std::string("-");
    Cells(page, {"C" + std::to_string(slot + 1) + "&nbsp;<sup>(3)</sup>",
                 " - ",
                 FormatDecimal(v.storeyHeight, 2),
                 " --- ",
                 "  --  ",
                 " --- ",
                 " --- ",
                 " --- ",
                 " -- ",
                 " -- ",
                 " -- ",
                 Money(v.overhead),
                 " -- ",
                 Money(v.slab),
                 Money(v.groundFloor),
                 Money(v.foundations),
                 " -- ",
                 Money(v.facade),
                 Money(v.internalFinishing),
                 Money(v.services),
                 Money(v.preliminaries),
                 Money(v.total),
                 BandText(v.total),
                 carbon});
  }
}

void WriteNormalTable(Page& page, app::AppState& state, const project::ProjectState& project,
                      const ReportBasis& basis, const std::vector<int>& ranking,
                      const std::optional<prices::CarbonFactors>& factors) {
  page.Line("<h2>" + page.T("RESULTS (per m<sup><small>2</small></sup> of total useable area)") +
            "</h2>");
  page.Line("<table border=1><tbody><tr>");
  page.Line("<td rowspan=2 width=70 class=h>" + page.T("No.") + "</td>");
  page.Line("<td rowspan=2 width=50 class=h>" + page.T("Code") + "&nbsp;<sup>(1)</sup> </td>");
  page.Line("<td rowspan=2 class=h>" + HeaderLines(page.T("Floor height")) + "</td>");
  page.Line("<td rowspan=2 class=h>" + HeaderLines(page.T("Steel weight")) + "<br>kg/m2</td>");
  page.Line("<td colspan=12>" + page.T("Price") + " €/m<sup><small>2</small> (2)</sup></td>");
  page.Line("<td rowspan=2 class=h>" + BandHeader(page, "&nbsp;<sup>(4)</sup>") + "</td>");
  page.Line("<td rowspan=2 class=h>" + HeaderLines(page.T("Module")) + "<br>kg/m2</td>");
  page.Line("<td rowspan=2 class=h>" + HeaderLines(page.T("Carbon")) + "<br>" + kCarbonUnit +
            "</td></tr>");
  page.Line("<tr>");
  page.Line(HeaderCell(page, "steel frame", "&nbsp;<sup>(3)</sup>"));
  const char* const headers[] = {"overheads",   "fire prot.",    "slab",   "ground floor",
                                 "foundations", "waterproofing", "facade", "internal finishing",
                                 "services",    "preliminaries"};
  for (const char* header : headers) page.Line(HeaderCell(page, header));
  page.Line(HeaderCell(page, "total") + "</tr>");

  int rank = 0;
  for (const int n : ranking) {
    const floor::CaseResult& e = project.results.Entry(n);
    const auto price = [&](std::string_view key) { return Money(CasePricePerM2(basis, e, key)); };
    Cells(page,
          {std::to_string(++rank), EscapeHtml(CaseCodeText(state, e)),
           FormatDecimal(e.storeyHeight, 2),
           FormatDecimal(CaseWeightPerM2(basis, e, "total_w_bracing"), 2), price("frame"),
           price("overhead"), price("fire"), price("concrete_slab"), price("groundfloor"),
           price("foundations"), price("waterproofing"), price("facade"),
           price("internal_finishing"), price("services"), price("preliminaries"), price("total"),
           BandText(CasePricePerM2(basis, e, "total")), FormatDecimal(CaseModuleWeight(basis, e), 2),
           CarbonText(factors, basis, e)});
  }
  // The concrete alternative of each orientation priced, as qel-cli lists it: no steel,
  // frame or fire protection item of its own.
  const floor::RunResults& results = project.results;
  for (const int slot : PricedConcreteOrientations(results)) {
    const floor::ConcreteSolution& solution =
        results.concreteSolutions[static_cast<std::size_t>(slot)];
    const ConcreteReportValues v = ConcreteValues(basis, solution);
    const std::string carbon =
        ConcreteCarbonText(factors, basis, results, static_cast<std::size_t>(slot));
    Cells(page, {"-", "C" + std::to_string(slot + 1), FormatDecimal(v.storeyHeight, 2), "-", "-",
                 Money(v.overhead), "-", Money(v.slab), Money(v.groundFloor), Money(v.foundations),
                 Money(v.waterproofing), Money(v.facade), Money(v.internalFinishing),
                 Money(v.services), Money(v.preliminaries), Money(v.total), BandText(v.total), "-",
                 carbon});
  }
}

void WriteNotesAndLegend(Page& page, bool development) {
  page.Line("</tbody></table>");
  page.Line("<br>");
  page.Line("<p><i>");
  page.Line(page.T("1. X - X direction orientation of secondary beams, Y - Y direction "
                   "orientation of secondary beams") +
            "</br>");
  if (development) {
    page.Line(page.T("2. C1 - concrete solution (beam orientation: X direction), C2 - concrete "
                     "solution (beam orientation: Y direction)") +
              "</br>");
  } else {
    page.Line("<i>" +
              page.T("2. Price breakdown per m<sup><small>2</small></sup> of usable floor area") +
              "</i><br>");
    page.Line("<i>" +
              page.T("3. steel frame = erected steel frame cost includes beams, columns, "
                     "bracing, connections, studs, corrosion protections, transport, erection, "
                     "propping/precambering and all associated labour cost and roof") +
              "</i>");
  }
  page.Line("<i>" +
            page.T("4. Accuracy band of a pre-design estimate (study or feasibility class):") +
            " " + kAccuracyClass + " (AACE International Recommended Practice 18R-97, Cost "
            "Estimate Classification System)</i><br>");
  page.Line("</i></p>");
  page.Line("<p><i>");
  page.Line(page.T("Legend for the code applied in column 'Code'") + "<br><br>");
  const char* const legend[] = {
      "INS - I-profile, non-composite, steel deck",
      "INP - I-profile, non-composite, precast slab",
      "INH - I-profile, non-composite, hollow core slab",
      "ICS - I-profile, composite, steel deck",
      "ICP - I-profile, composite, precast slab",
      "ZNS - cellular beam, non-composite, steel deck",
      "ZNP - cellular beam, non-composite, precast slab",
      "ZNH - cellular beam, non-composite, hollow core slab",
      "ZCS - cellular beam, composite, steel deck",
      "ZCP - cellular beam, composite, precast slab",
      "TVR - integrated floor beam",
      "TVS - slimfloor beam",
      "Figures 1, 2 or 3 at the beginning of the code stand for 'scheme 1', 'scheme 2', "
      "'scheme 3', respectively.",
      "Figures 2, 3 or 4 at the end of the code stand for 'S235', 'S355', 'S460', "
      "respectively."};
  for (const char* text : legend) page.Line(page.T(text) + "<br>");
  page.Line("</i></p>");
}

/// The floor beams' natural frequencies against the pre-design limit of office floors.
void WriteVibration(Page& page, app::AppState& state, const project::ProjectState& project,
                    const std::vector<int>& ranking) {
  std::string below;
  for (const int n : ranking) {
    const floor::CaseResult& e = project.results.Entry(n);
    if (e.lowestFrequency >= floor::kMinimumNaturalFrequency) continue;
    below += (below.empty() ? "" : ", ") + EscapeHtml(CaseCodeText(state, e));
  }
  page.Line("<p>" +
            page.T("Natural frequency of the floor beams (own weight, slab and 10 % of the "
                   "imposed load): at least 3 Hz for offices.") +
            "<br>");
  page.Line((below.empty() ? page.T("Every case reaches it.")
                           : page.T("Cases with a floor beam below it:") + " " + below) +
            "</p>");
}

/// The two charts under the results: the price items of every case stacked, and every
/// case's total price against its carbon with the concrete alternative marked.
void WriteCharts(Page& page, app::AppState& state, const project::ProjectState& project,
                 const ReportBasis& basis, const std::vector<int>& ranking,
                 const std::optional<prices::CarbonFactors>& factors) {
  if (ranking.empty()) return;
  const floor::RunResults& results = project.results;
  const std::pair<const char*, const char*> items[] = {{"steel frame", "frame"},
                                                       {"overheads", "overhead"},
                                                       {"fire prot.", "fire"},
                                                       {"slab", "concrete_slab"},
                                                       {"ground floor", "groundfloor"},
                                                       {"foundations", "foundations"},
                                                       {"waterproofing", "waterproofing"},
                                                       {"facade", "facade"},
                                                       {"internal finishing", "internal_finishing"},
                                                       {"services", "services"},
                                                       {"preliminaries", "preliminaries"}};
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(page.T(item.first));
  std::vector<StackedBar> bars;
  std::vector<ChartPoint> points;
  int rank = 0;
  for (const int n : ranking) {
    const floor::CaseResult& e = results.Entry(n);
    StackedBar bar{std::to_string(++rank) + "  " + CaseCodeText(state, e), {}};
    for (const auto& item : items)
      bar.values.push_back(CasePricePerM2(basis, e, item.second).ToDouble());
    bars.push_back(std::move(bar));
    if (factors) {
      points.push_back({std::to_string(rank), CasePricePerM2(basis, e, "total").ToDouble(),
                        CaseCarbon(basis, e, *factors).PerM2(basis), false});
    }
  }
  const std::string perM2 = page.T("Price") + " EUR/m\u00b2";
  const std::string costTitle = page.T("Price per m2 of usable floor area by item");
  page.Line("<p><b>" + costTitle + "</b></p>");
  page.Line("<p>" + ChartImage(StackedBarsChart(bars, names, "EUR/m\u00b2"), costTitle) + "</p>");
  if (!factors) return;
  for (const int priced : PricedConcreteOrientations(results)) {
    const auto o = static_cast<std::size_t>(priced);
    const floor::ConcreteSolution& solution = results.concreteSolutions[o];
    points.push_back(
        {"C" + std::to_string(priced + 1), ConcreteValues(basis, solution).total.ToDouble(),
         ConcreteCarbon(basis, solution, results.concreteBills[o], *factors).PerM2(basis), true});
  }
  const std::string carbonTitle = page.T(
      "Price and embodied carbon (A1-A3) per m2 of usable floor area, the concrete "
      "alternative marked C");
  page.Line("<p><b>" + carbonTitle + "</b></p>");
  page.Line("<p>" +
            ChartImage(ScatterChart(points, perM2, page.T("Carbon") + " kg CO\u2082e/m\u00b2"),
                       carbonTitle) +
            "</p>");
}


/// The tornado chart of every case examined, on one scale, and the break-even of each
/// driver for the best case (reports/Sensitivity.h).
void WriteSensitivity(Page& page, app::AppState& state, const floor::RunResults& results) {
  const floor::RunSensitivity& s = results.sensitivity;
  if (!s.computed || s.cases.empty()) return;
  const std::string range = FormatDecimal(s.rangePercent, 0);
  page.Line("<h2>" + page.T("Sensitivity of the best cases") + "</h2>");
  page.Line("<p>" +
            page.T("Total per m2 of usable floor area with each cost driver lowered and raised by "
                   "20 %, each variant a new run of the design with the changed price list or "
                   "input. The fire class is moved one class down and one class up.") +
            "</p>");
  double reach = 0;
  for (const floor::CaseSensitivity& c : s.cases) {
    for (const floor::SensitivityBar& bar : c.bars) {
      reach = std::max({reach, std::fabs(bar.low - c.base), std::fabs(bar.high - c.base)});
    }
  }
  const std::string lowName = "-" + range + " % / " + page.T("one class down");
  const std::string highName = "+" + range + " % / " + page.T("one class up");
  for (std::size_t k = 0; k < s.cases.size(); ++k) {
    const floor::CaseSensitivity& c = s.cases[k];
    std::vector<TornadoRow> rows;
    for (const floor::SensitivityBar& bar : c.bars) {
      std::string label = page.T(DriverLabel(bar.driver));
      if (!bar.applies) label += " (" + page.T("no variant") + ")";
      rows.push_back({label, bar.low, bar.high});
    }
    const std::string title = SensitivityCaseLabel(state, results, k) + ": " +
                              FormatDecimal(c.base, 2) + " EUR/m\u00b2" +
                              (c.solvedInEveryVariant ? "" : " - " + page.T("not solved in every variant"));
    page.Line("<p>" +
              ChartImage(TornadoChart(rows, c.base, reach, title, lowName, highName), title) +
              "</p>");
  }
  page.Line("<p><b>" + page.T("Break-even of the best case") + " (" +
            EscapeHtml(SensitivityCaseLabel(state, results, 0)) + ")</b></p>");
  page.Line("<table border=1><tbody><tr>");
  page.Line(HeaderCell(page, "Driver") + HeaderCell(page, "Break-even change") +
            HeaderCell(page, "Case that becomes the cheapest") + "</tr>");
  for (const floor::BreakEven& e : s.breakEven) {
    std::string change = page.T("none within") + " \u00b1" + range + " %";
    std::string rival = "-";
    if (e.found) {
      char text[32];
      std::snprintf(text, sizeof text, "%+.1f %%", e.percent);
      change = e.driver == floor::SensitivityDriver::FireClassUp
                   ? page.T(e.percent > 0 ? "one class up" : "one class down")
                   : std::string(text);
      rival = EscapeHtml(SensitivityCaseLabel(state, results, static_cast<std::size_t>(e.rival)));
    }
    page.Line("<tr><td>" + page.T(DriverLabel(e.driver)) + "</td><td class=n>" + change +
              "</td><td class=c>" + rival + "</td></tr>");
  }
  page.Line("</tbody></table>");
  page.Line("<p>" + page.T("The driver that changes the best case first") + ": " +
            EscapeHtml(DecisiveDriverText(state, results)) + ".<br><i>" +
            page.T("Among the steel cases examined, on straight lines through the three totals "
                   "of each case.") +
            "</i></p>");
}

/// A value with its published range, marked when it lies outside.
std::string CheckCell(const Page& page, const CaseCheck& check) {
  const int decimals = check.key == "floorZone" ? 2 : 1;
  const std::string value = FormatDecimal(check.value, decimals);
  if (!check.range.covered) return value + " (" + page.T("no published range") + ")";
  const std::string range =
      FormatDecimal(check.range.low, decimals) + "-" + FormatDecimal(check.range.high, decimals);
  if (check.outcome == CheckOutcome::Inside) return value + " (" + range + ")";
  const char* side = check.outcome == CheckOutcome::Below ? "below" : "above";
  return "<b>" + value + " (" + range + ") " + page.T(side) + "</b>";
}

/// Every ranked case against the published figures (reports/SelfChecks.h).
void WriteSelfChecks(Page& page, app::AppState& state, const floor::RunResults& results,
                     const ReportBasis& basis, const std::vector<int>& ranking) {
  if (ranking.empty()) return;
  page.Line("<h2>" + page.T("Check against published figures") + "</h2>");
  page.Line("<table border=1><tbody><tr>");
  page.Line(HeaderCell(page, "No.") + HeaderCell(page, "Code") +
            HeaderCell(page, "Steel with bracing kg/m2") +
            HeaderCell(page, "Steel without bracing kg/m2") + HeaderCell(page, "Floor zone m") +
            HeaderCell(page, "Check") + "</tr>");
  int rank = 0;
  int outside = 0;
  for (const int n : ranking) {
    const floor::CaseResult& e = results.Entry(n);
    const std::vector<CaseCheck> checks = CaseChecks(basis, e);
    const bool out = AnyOutside(checks);
    outside += out ? 1 : 0;
    std::string row = "<tr><td class=n>" + std::to_string(++rank) + "</td><td class=c>" +
                      EscapeHtml(CaseCodeText(state, e)) + "</td>";
    for (const CaseCheck& check : checks) row += "<td>" + CheckCell(page, check) + "</td>";
    row += "<td>" + (out ? "<b>" + page.T("outside") + "</b>" : page.T("inside")) + "</td></tr>";
    page.Line(row);
  }
  page.Line("</tbody></table>");
  page.Line("<p>" + std::to_string(outside) + " " + page.T("of") + " " + std::to_string(rank) +
            " " + page.T("cases lie outside a published range.") + "<br><i>" +
            page.T("Steel per m2: Steel Buildings in Europe, Multi-Storey Steel Buildings, Part 2: "
                   "Concept Design, Table 4.3, for the storeys of the building and its longest "
                   "span (12 m or more: long spans). Floor zone: the same guide, section 2.3 "
                   "(floor and service zone 800 to 1200 mm, slim floors less than 600 mm).") +
            "</i></p>");
}

}  // namespace

int SaveSummery2HTMLFile(app::AppState& state, const app::AppPaths& paths,
                         const project::ProjectState& project, const fs::path& path,
                         platform::Ui& ui, const PlanPicture& planPicture) {
  const bool singleModule = state.taskKind == 1;
  const ReportBasis basis{project.buildingInput, singleModule, project.results.floorArea};
  const std::vector<int> ranking = SortedCases(basis, project.results);
  const bool development = state.devOptions.devModeActive;
  const std::optional<prices::CarbonFactors> factors = InstalledCarbonFactors(paths);

  Page page(state);
  WriteHead(page, state);
  WriteTitle(page, state, project.results);
  page.Line("<h2>" + page.T("SUMMARY OF INPUT DATA") + "</h2>");
  page.Line("<hr>");
  if (const std::string plan = PlanImageLine(paths, path, kSummaryPage, kSummaryPlan, planPicture);
      !plan.empty()) {
    page.Line(plan);
    page.Line("<hr>");
  }
  WriteCoordinates(page, project);
  WriteAreaAndGeometry(page, state, project, basis);
  WriteLoadsAndBracing(page, project, basis);
  WriteFloorSystems(page, state, project.floorInput);
  if (!singleModule) WriteFoundation(page, project.buildingInput);
  WriteOtherData(page, state, project.floorInput);
  if (development) {
    WriteDevelopmentTable(page, state, project, basis, ranking, factors);
  } else {
    WriteNormalTable(page, state, project, basis, ranking, factors);
  }
  WriteNotesAndLegend(page, development);
  WriteVibration(page, state, project, ranking);
  WriteCharts(page, state, project, basis, ranking, factors);
  WriteSensitivity(page, state, project.results);
  WriteSelfChecks(page, state, project.results, basis, ranking);
  WriteRunAssumptions(page, project, project.results.priceListName, project.results.priceListDate,
                      factors);
  page.Line("</BODY>");
  page.Line("</HTML>");

  return WriteHtmlPage(state, page.Text(), path, ui, kErrorTitle);
}

}  // namespace qel::reports
