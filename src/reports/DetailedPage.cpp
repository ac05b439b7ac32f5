// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/DetailedPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "app/Locale.h"
#include "base/Currency.h"
#include "base/Text.h"
#include "fire/FireCost.h"
#include "prices/DefaultPriceList.h"
#include "prices/PriceItems.h"
#include "reports/CaseCarbon.h"
#include "reports/ReportFunctions.h"
#include "reports/RunAssumptions.h"
#include "reports/SelfChecks.h"
#include "tables/Formulas.h"

namespace qel::reports {

namespace {

namespace fs = std::filesystem;
using base::Currency;

constexpr const char* kM2 = " m<sup><small>2</small></sup>";

std::string F(double value, int decimals = 2) {
  return FormatDecimal(value, decimals);
}

std::string F(Currency value) {
  return FormatDecimal(value.ToDouble(), 2);
}

/// `part` as a percentage of `whole` with two decimals; 0 when there is no whole.
std::string Share(double part, double whole) {
  return F(whole != 0.0 ? 100.0 * part / whole : 0.0);
}

double Ratio(double numerator, double denominator) {
  return denominator != 0.0 ? numerator / denominator : 0.0;
}

/// The profile of a beam: "IPE 300", the two parent sections "IPE 500/HEA 500" of a
/// cellular beam.
std::string BeamProfile(const floor::BeamResult& beam) {
  std::string profile = beam.series[0] + " " + beam.size[0];
  if (beam.beamTypeCode == "ZUV" && !beam.size[1].empty()) {
    profile += "/" + beam.series[1] + " " + beam.size[1];
  }
  return profile;
}

bool IsPrimary(const floor::BeamResult& beam) {
  return beam.beamKind == 1 || beam.beamKind == 2;
}

/// The heading of a beam by its role.
const char* BeamHeading(const floor::BeamResult& beam) {
  if (IsPrimary(beam)) return "Primary (L<sub>1</sub>) beam";
  if (beam.beamKind == floor::kTieBeamKind) return "Tie beam";
  if (beam.beamKind == floor::kEdgeBeamKind) return "Edge beam";
  return "Secondary (L<sub>2</sub>) beam";
}

bool HasSolution(const floor::BeamResult& beam) {
  return beam.totalCost > Currency();
}

/// Lines of the page, with the rows and headers of its tables.
class Page : public HtmlPage {
 public:
  using HtmlPage::HtmlPage;

  /// A data row of a two-column table.
  void Row(std::string_view label, const std::string& value) {
    Line("<tr><td>" + T(label) + ": " + "</td><td class=n>" + value + "</td></tr>");
  }
  void Header(const std::string& text, int columns = 2) {
    Line("<tr><th  colspan=" + std::to_string(columns) + ">" + text + "</th></tr>");
  }
};

std::string StyleRule(std::string_view tag, std::string_view size, std::string_view extra = {}) {
  return std::string(tag) +
         " {margin-top: 0.0cm; margin-bottom: 0.3cm; text-align: left; font-family: Arial, "
         "sans-serif; font-size: " +
         std::string(size) + std::string(extra) + "}";
}

/// The distinct beams of one kind: count, profile and length, in the order found.
std::vector<std::string> BeamGroupLines(const floor::BeamDesignState& beams, bool primary) {
  std::vector<std::pair<std::string, int>> groups;
  for (const floor::BeamResult& beam : beams.beamResults) {
    if (!HasSolution(beam) || IsPrimary(beam) != primary) continue;
    const std::string key = BeamProfile(beam) + ", L = " + F(beam.length) + "m <br>";
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const auto& group) { return group.first == key; });
    if (it == groups.end()) {
      groups.emplace_back(key, 1);
    } else {
      ++it->second;
    }
  }
  std::vector<std::string> lines;
  for (const auto& [key, count] : groups) {
    lines.push_back(" - " + std::to_string(count) + " x " +
                    EscapeHtml(key.substr(0, key.find(','))) + key.substr(key.find(',')));
  }
  return lines;
}

/// The module lengths of the scheme line: the single module's spans; otherwise L2 the
/// length of the first secondary beam and L1 that of the first primary beam, or without
/// primary beams the first module's other side.
std::pair<double, double> SchemeLengths(const project::ProjectState& project, bool singleModule) {
  if (singleModule) {
    return {project.floorInput.singleModuleSpanY, project.floorInput.singleModuleSpanX};
  }
  const floor::RunResults& results = project.results;
  double l1 = 0.0;
  double l2 = 0.0;
  for (const floor::BeamResult& beam : results.beams.beamResults) {
    if (!HasSolution(beam)) continue;
    if (IsPrimary(beam) && l1 == 0.0) l1 = beam.length;
    if (!IsPrimary(beam) && l2 == 0.0) l2 = beam.length;
  }
  const auto& modules = results.collection.modules;
  if (l1 == 0.0 && !modules.empty()) {
    const floor::ModuleRecord& module = modules.front();
    l1 = std::abs(module.span - l2) < 0.005 ? module.spacing : module.span;
  }
  return {l1, l2};
}

void WriteColumnGroups(Page& page, const project::ProjectState& project, int levels,
                       bool singleModule) {
  const floor::RunResults& results = project.results;
  // Columns with the same profile in every storey form one group.
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> groups;
  for (const building::ColumnResult& column : results.columnResults) {
    if (column.label.empty()) continue;
    std::vector<std::string> profiles;
    for (int s = 1; s <= levels; ++s) {
      profiles.push_back(column.levels[static_cast<std::size_t>(s - 1)].profileName);
    }
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const auto& group) { return group.second == profiles; });
    if (it == groups.end()) {
      groups.push_back({{column.label}, profiles});
    } else {
      it->first.push_back(column.label);
    }
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::vector<std::string> labels = groups[g].first;
    // The priced column of a single module stands for its four columns.
    if (singleModule && g == 0) labels = {"A1", "A2", "B1", "B2"};
    std::string joined;
    for (const std::string& label : labels) joined += (joined.empty() ? "" : "/") + label;
    page.Line(page.T("Columns") + " " + EscapeHtml(joined) + "<br>");
    const std::vector<std::string>& profiles = groups[g].second;
    for (std::size_t s = 0; s < profiles.size();) {
      std::size_t e = s;
      std::string storeys;
      while (e < profiles.size() && profiles[e] == profiles[s]) {
        storeys += (e == s ? "" : ", ") + std::to_string(e + 1);
        ++e;
      }
      page.Line("- " + page.T("Storey") + " " + storeys + ": " + std::to_string(labels.size()) +
                " x " + EscapeHtml(profiles[s]) + "<br>");
      s = e;
    }
  }
}

/// The 36 editable prices in the editor's order, except that the 100 ton crane follows
/// the 40 ton crane.
std::vector<int> PriceReportOrder() {
  std::vector<int> order(prices::EditorOrder().begin(), prices::EditorOrder().end());
  const auto crane = std::find(order.begin(), order.end(), prices::PriceCrane100);
  if (crane != order.end()) order.erase(crane);
  const auto crane40 = std::find(order.begin(), order.end(), prices::PriceCrane40);
  order.insert(crane40 == order.end() ? order.end() : crane40 + 1, prices::PriceCrane100);
  return order;
}

/// The label of a price in the report: the editor's label, the hollow core slabs written
/// "Hollow core 12cm".
std::string PriceLabel(const prices::PriceItemInfo& item) {
  std::string label(item.label);
  if (label.starts_with("Hollow core ") && label.ends_with(" cm")) {
    label.erase(label.size() - 3, 1);
  }
  return label;
}

/// What a pre-design of the floor leaves for the design that follows it.
void WriteNotChecked(Page& page) {
  page.Line("<p><i>" +
            page.T("Not checked at pre-design: lateral-torsional buckling of beams under precast "
                   "units during construction, transverse reinforcement of the slab, web "
                   "bearing, torsion of slim-floor beams during erection.") +
            "</i></p>");
}

void WriteBeams(Page& page, const app::AppState& state, const floor::BeamDesignState& beams) {
  page.Line("<h2>" + page.T("Detailed information - Beams") + "</h2>");
  for (std::size_t slot = 0; slot < beams.beamResults.size(); ++slot) {
    const floor::BeamResult& beam = beams.beamResults[slot];
    if (!HasSolution(beam)) continue;
    page.Line("<hr>");
    page.Line("<h3>" + page.T(BeamHeading(beam)) + "<br>" + page.T("Beam No.") +
              std::to_string(slot + 1) + " - " + page.T("Beam code") + ": " +
              EscapeHtml(beam.label) + "</h3>");
    page.Line("<p><b>" + page.T("Beam") + "</b><br>");
    page.Line(page.T("Beam profile") + ": " + EscapeHtml(BeamProfile(beam)) + "<br>");
    page.Line(page.T("Beam length") + ": " + F(beam.length) + " m" + "<br>");
    std::string weight = F(beam.massPerMetre[0]);
    if (beam.beamTypeCode == "ZUV" && beam.massPerMetre[1] > 0.0F) {
      weight += "/" + F(beam.massPerMetre[1]);
    }
    page.Line(page.T("Weight") + ": " + weight + " kg/m" + "<br>");
    page.Line(page.T("Total weight") + ": " + F(beam.totalMass, 0) + " kg" + "<br>");
    page.Line(page.T("Natural frequency") + ": " + F(beam.naturalFrequency, 1) + " Hz" + "</p>");
    page.Line("<p><b>" + page.T("Studs (per beam)") + "</b><br>");
    page.Line(page.T("Number") + ": " + std::to_string(beam.studCount) + "<br>");
    page.Line(page.T("Diameter") + ": " + "19 mm" + "<br>");
    page.Line(page.T("Height") + ": " + F(beam.studHeight, 0) + " mm" + "<br>");
    page.Line(page.T("Number of rows") + ": " + std::to_string(beam.studRows) + "<br>");
    page.Line(page.T("Distance between studs") + ": " + F(beam.studSpacing, 0) + " mm" + "</p>");
    if (!state.devOptions.devModeActive) continue;
    page.Line("<p>" + page.T("Detail of prices [EUR]):") + "</p>");
    page.Line("<table border=1>");
    const std::pair<const char*, Currency> items[] = {
        {"Material", beam.steelCost},
        {"ZUV additive", beam.zuvFabricationCost},
        {"TVR additive", beam.tvrFabricationCost},
        {"TVS additive", beam.tvsFabricationCost},
        {"Connection", beam.connectionCost},
        {"Connection manpower", beam.connectionLabourCost},
        {"Corrosion protection", beam.corrosionCost},
        {"Studs", beam.studCost},
        {"Erection manpower", beam.erectionLabourCost},
        {"Precambering", beam.precamberCost},
        {"Propping", beam.proppingCost},
    };
    for (const auto& [label, value] : items) page.Row(label, F(value));
    page.Line("<tr><td><b>" + page.T("Total price") + ": " + "</b></td><td class=n><b>" +
              F(beam.totalCost) + "</b></td></tr>");
    page.Line("</table>");
  }
  WriteNotChecked(page);
}

void WriteSlabs(Page& page, const app::AppState& state, const floor::BeamDesignState& beams) {
  page.Line("<h2>" + page.T("Detailed information - Slabs") + "</h2>");
  for (std::size_t m = 0; m < beams.moduleSlabs.size(); ++m) {
    const floor::ModuleSlab& slab = beams.moduleSlabs[m];
    if (!slab.filled) continue;
    page.Line("<hr>");
    page.Line("<h3>" + page.T("Slab No. ") + std::to_string(m + 1) + "</h3>");
    page.Line("<p>" + page.T("Slab code") + ": " + EscapeHtml(slab.slabLabel) + "<br>");
    page.Line(page.T("Module area") + ": " + F(slab.area) + " m2" + "<br>");
    page.Line(page.T("Thickness") + ": " + F(slab.thickness, 3) + " m" + "</p>");
    if (!state.devOptions.devModeActive) continue;
    page.Line("<p>" + page.T("Detail of prices:") + "</p>");
    page.Line("<p>" + page.T("Material") + ": " + F(slab.materialCost) + "<br>");
    page.Line(page.T("Manpower") + ": " + F(slab.labourCost) + "<br>");
    page.Line("<b>" + page.T("Total price") + ": " + F(slab.totalCost) + "</b></p>");
  }
}

void WriteFoundation(Page& page, const app::AppState& state, const building::ColumnResult& column,
                     const floor::CaseResult& entry, bool plateForced) {
  const building::PadFoundation& pad = column.pad;
  page.Line("<p><b>" + page.T("Foundation") + "</b>");
  if (plateForced || entry.columns.foundation.foundationKind == 2) {
    page.Line(" - " + page.T("plate") + "<br>");
    page.Line(page.T("thickness") + ": " + F(entry.columns.foundation.plateThickness) + " m" +
              "<br>");
  } else {
    page.Line(" - " + page.T("standard") + "<br>");
    page.Line(page.T("width") + ": " + F(pad.padWidth, 1) + " m" + "<br>");
    page.Line(page.T("height") + ": " + F(pad.padHeight, 2) + " m" + "<br>");
  }
  page.Line(page.T("Concrete") + ": " + F(pad.padConcrete) + " m<sup>3</sup>" + "<br>");
  page.Line(page.T("Steel") + ": " + F(pad.padSteel) + " kg" + "<br>");
  page.Line(page.T("Cofrage") + ": " + F(pad.padCofrage) + " m<sup>2</sup>" + "</p>");
  if (!state.devOptions.devModeActive) return;
  page.Line("<p>" + page.T("Detail of prices:") + "</p>");
  static constexpr const char* kLabels[] = {
      "Concrete", "Concrete manpower", "Soil",     "Soil manpower",
      "Steel",    "Steel manpower",    "Propping", "Propping manpower"};
  page.Line("<p>");
  for (std::size_t i = 0; i < pad.items.size(); ++i) {
    page.Line(page.T(kLabels[i]) + ": " + F(pad.items[i]) + " €" + "<br>");
  }
  page.Line("<b>" + page.T("Total price") + ": " + F(pad.total) + " €" + "</b></p>");
}

void WriteColumns(Page& page, const app::AppState& state, const project::ProjectState& project,
                  const floor::CaseResult& entry, bool singleModule) {
  const building::BuildingInput& building = project.buildingInput;
  const int levels = std::min<int>(building.FloorCount + 1, building::kMaxLevels);
  page.Line("<h2>" +
            page.T(building.FoundationIncluded ? "Detailed information - Columns and foundations"
                                               : "Detailed information - Columns") +
            "</h2>");
  int number = 0;
  for (const building::ColumnResult& column : project.results.columnResults) {
    if (column.label.empty()) continue;
    ++number;
    page.Line("<hr>");
    page.Line("<h3>" +
              (singleModule ? page.T("Column")
                            : page.T("Column No. ") + std::to_string(number) + " - " +
                                  page.T("Column code") + ": " + EscapeHtml(column.label)) +
              "</h3>");
    page.Line("<p><b>" + page.T("Storeys") + "</b></p>");
    page.Line("<table border=1><tbody><tr>");
    std::string storeys = "<td>" + page.T("Storey no.:") + "</td>";
    std::string forces = "<td>" + page.T("Normal force") + " [kN]" + "</td>";
    std::string profiles = "<td>" + page.T("Profil name") + "</td>";
    for (int s = 1; s <= levels; ++s) {
      const building::ColumnResultLevel& level = column.levels[static_cast<std::size_t>(s - 1)];
      storeys += "<td class=n>" + std::to_string(s) + "</td>";
      forces += "<td class=n>" + F(level.designLoad, 1) + "</td>";
      profiles += "<td class=c>" + EscapeHtml(level.profileName) + "</td>";
    }
    page.Line(storeys + "</tr><tr>");
    page.Line(forces + "</tr><tr>");
    page.Line(profiles + "</tr>");
    page.Line("</tbody></table>");
    page.Line("<p><b>" + page.T("Column") + "</b><br>");
    page.Line(page.T("Total weight") + ": " + F(column.totalWeight, 1) + " kg" + "</p>");
    if (state.devOptions.devModeActive) {
      page.Line("<p>" + page.T("Detail of prices:") + "</p>");
      const std::pair<const char*, Currency> items[] = {
          {"Material", column.materialCost},
          {"Manpower", column.workshopCost},
          {"Bracing", column.bracingCost},
          {"Fire protection", column.fireCost},
          {"Connection", column.connectionCost},
          {"Connection manpower", column.connectionLabourCost},
          {"Erection", column.erectionCost},
          {"Erection manpower", column.erectionLabourCost},
          {"Transport", column.transportCost},
          {"Corrosion protection", column.corrosionCost},
          {"Overhead", column.overheadCost},
      };
      page.Line("<p>");
      for (const auto& [label, value] : items) page.Line(page.T(label) + ": " + F(value) + "<br>");
      page.Line("<b>" + page.T("Total price") + ": " + F(column.totalCost) + "</b></p>");
    }
    if (!singleModule && building.FoundationIncluded) {
      WriteFoundation(page, state, column, entry, project.results.columnFlags.plateForced);
    }
  }
}

/// The embodied carbon of the case by item, for the whole building and per m2 of total
/// usable area; nothing without the installation's carbon factors.
void WriteCarbon(Page& page, const ReportBasis& basis, const floor::CaseResult& entry,
                 const std::optional<prices::CarbonFactors>& factors) {
  if (!factors) return;
  const BuildingCarbon carbon = CaseCarbon(basis, entry, *factors);
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Embodied carbon (A1-A3)") + " [kg CO<sub>2</sub>e]", 3);
  page.Line("<tr><th>" + page.T("Item") + "</th><th class=n>kg CO<sub>2</sub>e</th><th class=n>" +
            "kg CO<sub>2</sub>e/m<sup><small>2</small></sup></th></tr>");
  const auto row = [&](const std::string& label, double value, bool bold) {
    const std::string b = bold ? "<b>" : "", e = bold ? "</b>" : "";
    page.Line("<tr><td>" + b + label + ": " + e + "</td><td class=n>" + b + F(value, 0) + e +
              "</td><td class=n>" + b + F(Ratio(value, basis.TotalUsableArea())) + e +
              "</td></tr>");
  };
  for (std::size_t i = 0; i < kCarbonItemCount; ++i) {
    const auto item = static_cast<CarbonItem>(i);
    if (carbon.Item(item) > 0.0) row(page.T(CarbonItemLabel(item)), carbon.Item(item), false);
  }
  row(page.T("Total"), carbon.Total(), true);
  page.Line("<tr><td colspan=3>" +
            page.T("Modules A1-A3 (product stage). The factors and their sources: db/carbon.txt "
                   "of the installation") +
            "</td></tr>");
  page.Line("</table>");
  page.Line("</p>");
}

std::string BuildPage(app::AppState& state, const app::AppPaths& paths,
                      const project::ProjectState& project, const prices::PriceList& priceList,
                      const SelectedCase& selected, const fs::path& path, std::string_view date,
                      const PlanPicture& plan) {
  Page page(state);
  const floor::RunResults& results = project.results;
  const floor::CaseResult& entry = results.Entry(floor::kDetailedSlot);
  const building::BuildingInput& building = project.buildingInput;
  const bool singleModule = state.taskKind == 1;
  const ReportBasis basis{building, singleModule, results.floorArea};
  const double totalArea = basis.TotalUsableArea();

  // 1. Head.
  for (const char* line : {"<HTML>", "<STYLE>", "<!--"}) page.Line(line);
  page.Line(StyleRule("P", "8pt"));
  page.Line(StyleRule("LI", "10pt"));
  page.Line(StyleRule("TD", "8pt"));
  page.Line(
      "TH {margin-top: 0.0cm; margin-bottom: 0.3cm; text-align: center; font-family: Arial, "
      "sans-serif; font-size: 8pt; font-weight: bold}");
  page.Line(
      "H1 {text-align: center; font-family: Arial, sans-serif; font-size: 12pt; font-weight: "
      "bold; background-color: #b5b5b5}");
  page.Line(
      "H2 {text-align: left; font-family: Arial, sans-serif; font-size: 10pt; font-weight: bold}");
  page.Line(
      "H3 {text-align: left; font-family: Arial, sans-serif; font-size: 9pt; font-weight: bold}");
  for (const char* line : {"-->", "</STYLE>", "<HEAD>"}) page.Line(line);
  page.Line(CharsetMeta(state));
  WriteReadingStyle(page);
  for (const char* line : {"</HEAD>", "<BODY>"}) page.Line(line);

  // 2. Title.
  page.Line("<h1>" + page.T("TECHNICAL DETAILED REPORT") + "</h1><br>");
  page.Line(std::string("<p>") + " <b>" + app::kAppTitle + "</b> " + page.T("version") + " " +
            app::VersionText() + "<br>");
  page.Line(page.T("Filename") + ": " + EscapeHtml(state.projectFileName) + ", " +
            page.T("Solution") + ": " + std::to_string(selected.position) + " - " +
            EscapeHtml(selected.caseCode) + "<br>");
  page.Line(page.T("Date") + ": " + std::string(date) + "<br>");
  const floor::CaseResult& priced = project.results.Entry(floor::kDetailedSlot);
  page.Line(page.T("Priced with the price list") + ": " + EscapeHtml(priced.priceListName) + ", " +
            EscapeHtml(priced.priceListDate) + "</p>");

  // 3. General characteristics.
  page.Line("<h2>" + page.T("General characteristics") + "</h2>");
  page.Line("<table cellspacing=0 cellpadding=0><tr><td>");
  page.Line("<p><b>" + page.T("Beams") + "</b>" + "<br>");
  const std::string g1 = base::Trim(entry.caseGrades[1]);
  const std::string g2 = base::Trim(entry.caseGrades[2]);
  const bool mixed = (g1 == "355" && g2 == "460") || (g1 == "460" && g2 == "355");
  page.Line(page.T("Steel grade") + ": S" +
            (mixed ? page.T("355 minimum") : EscapeHtml(base::Trim(entry.caseGrades[0]))) + "<br>");
  page.Line(page.T("Beams type") + ": " + EscapeHtml(entry.caseBeamTypeName) + "<br>");
  // One text each: "No" alone is the number sign of the case list in the dictionaries.
  page.Line(page.T(entry.caseComposite == "1" ? "Composite: Yes" : "Composite: No") + "<br>");
  const std::vector<std::string> primary = BeamGroupLines(results.beams, true);
  if (!primary.empty()) {
    page.Line(page.T("Primary beams:") + "<br>");
    for (const std::string& line : primary) page.Line(line);
  }
  page.Line(page.T("Secondary beams:") + "<br>");
  for (const std::string& line : BeamGroupLines(results.beams, false)) page.Line(line);
  page.Line("</p>");

  page.Line("<p>");
  page.Line("<b>" + page.T("Columns") + "</b>" + "<br>");
  WriteColumnGroups(page, project, std::min<int>(building.FloorCount + 1, building::kMaxLevels),
                    singleModule);
  page.Line("</p>");

  // The first filled module slab gives the concrete class and the reinforcement shown.
  std::string concreteClass = floor::SlabConcreteClass(base::Trim(entry.caseGrades[0]));
  float reinforcement = 0.6F;
  for (const floor::ModuleSlab& slab : results.beams.moduleSlabs) {
    if (!slab.filled) continue;
    if (!slab.concreteClass.empty()) concreteClass = slab.concreteClass;
    reinforcement = slab.reinforcement;
    break;
  }
  page.Line("<p><b>" + page.T("Slab") + "</b><br>");
  page.Line(page.T("Slab type") + ": " +
            (entry.slabKind == 1 ? page.T("composite slab with steel deck")
                                 : EscapeHtml(entry.slabTypeName)) +
            "<br>");
  page.Line(page.T("Concrete class") + ": " + EscapeHtml(concreteClass) + "<br>");
  page.Line(page.T("Slab reinforcement") + ":" + F(reinforcement) + "%" + "<br>");
  page.Line(page.T("Storey height (ffl to ffl)") + ": " + F(entry.storeyHeight) + " m" + "</p>");

  page.Line("<p>");
  page.Line(page.T("Fire resistance") + ":<br>");
  page.Line(" - " + page.T("beams") + ": " +
            FireText(state, project.floorInput.beamsFireProtected, entry.beamFireClass,
                     entry.beamFireProductName, true));
  page.Line(" - " + page.T("columns") + ": " +
            FireText(state, project.floorInput.columnsFireProtected, entry.columnFireClass,
                     entry.columnFireProductName, false));
  page.Line("</p>");

  if (building.FacadeIncluded) {
    page.Line("<p><b>" + page.T("Facade") + "</b><br>");
    page.Line(page.T("Facade usable floor area (per") + " m<sup><small>2</small></sup> " + ")" +
              ": " + F(CasePricePerM2(basis, entry, "facade")) +
              " EUR/m<sup><small>2</small></sup>" + "<br>");
    page.Line("</p>");
  }

  const auto [l1, l2] = SchemeLengths(project, singleModule);
  page.Line("<p><b>" + page.T("Scheme") + "</b><br>");
  page.Line("L<sub>1</sub> = " + F(l1) + " m" + ", L<sub>2</sub> = " + F(l2) + " m.<br>");
  page.Line("</p>");

  page.Line("</td><td>");
  page.Line("<p></p><center>");
  const auto image = [&](const char* name) {
    page.Line("<img src=\"" + PictureSource(paths, path, kDetailedPage, paths.installRes / name) +
              "\"><br>");
  };
  image("floor_scheme-top.png");
  for (int f = 0; f < building.FloorCount; ++f) image("floor_scheme-middle.png");
  image("floor_scheme-bottom.png");
  page.Line("</center><p></p>");
  page.Line("</td></tr></table>");
  if (const std::string line = PlanImageLine(paths, path, kDetailedPage, kDetailedPlan, plan);
      !line.empty()) {
    page.Line(line);
  }

  // 4. Data.
  page.Line("<h2>" + page.T("Detailed output") + "</h2>");
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Data") + "<br>");
  page.Row("Clear floor height", F(entry.freeHeight) + " m");
  page.Row("Facade area", F(static_cast<double>(entry.storeyHeight) *
                            entry.buildingItems.facadeLength * basis.Levels()) +
                              kM2);
  page.Row("Area of each floor", F(basis.floorArea) + kM2);
  if (building.RoofIncluded) page.Row("Area of roof", F(basis.floorArea) + kM2);
  page.Row("Number of floors (excluding ground floor and roof)",
           std::to_string(building.FloorCount));
  page.Row("Area of ground floor", F(basis.floorArea) + kM2);
  page.Row("Total usable floor area", F(totalArea) + kM2);
  page.Line("</table>");
  page.Line("</p>");

  // 5. Prices.
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Prices"));
  for (const int line : PriceReportOrder()) {
    const prices::PriceItemInfo& item = prices::ItemInfo(line);
    const std::string unit = item.translatedUnit ? page.T(item.unit) : std::string(item.unit);
    page.Line("<tr><td>" + EscapeHtml(page.T(PriceLabel(item))) + ": " + "</td><td class=n>" +
              prices::EditorValueText(priceList, item) + " " + EscapeHtml(unit) + "</td></tr>");
  }
  page.Line("</table>");
  page.Line("</p>");

  // 6. to 9. Results.
  const double totalWeight = CaseSteelWeight(basis, entry, "total");
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Results"));
  page.Row("Total height of building",
           F(static_cast<double>(entry.storeyHeight) * (building.FloorCount + 1)) + " m");
  page.Row("Total weight of steel", F(totalWeight) + " kg");
  const double floorWeight = CaseWeightPerM2(basis, entry, "floor and roof");
  page.Header(page.T("Floor and roof beams per floor"));
  page.Row("Steel price*",
           F(Ratio(CaseFramePricePerM2(basis, entry, "floor and roof").ToDouble(), floorWeight)) +
               " €/kg");
  page.Row("Steel quantity",
           F(floorWeight) + " kg/m<sup><small>2</small></sup> " + page.T("of floor area"));
  page.Line("<tr><td colspan=2>" + page.T("* - without fire protection, bracing and overhead") +
            "</td></tr>");
  page.Header(page.T("Concrete floor slab per floor"));
  page.Row("Concrete floor slab",
           F(CaseSlabPricePerM2(basis, entry)) + " €/m<sup><small>2</small></sup>");
  const double columnWeight = CaseWeightPerM2(basis, entry, "column");
  page.Header(page.T("Columns per floor"));
  page.Row(
      "Steel price*",
      F(Ratio(CaseFramePricePerM2(basis, entry, "column").ToDouble(), columnWeight)) + " €/kg");
  page.Row("Steel quantity**",
           F(columnWeight) + " kg/m<sup><small>2</small></sup> " + page.T("of floor area"));
  page.Line("<tr><td colspan=2>" + page.T("**- average weight per floor") + "</td></tr>");
  page.Line("</table>");
  page.Line("</p>");

  // 10. Steel weights.
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Total steel weight") + " [kg]", 4);
  const std::pair<const char*, const char*> weights[] = {{"Beams", "beams"},
                                                         {"Columns", "columns"},
                                                         {"Wind bracing", "windbracing"},
                                                         {"Roof", "roof"}};
  for (const auto& [label, key] : weights) {
    const double weight = CaseSteelWeight(basis, entry, key);
    page.Line("<tr><td>" + page.T(label) + ": " + "</td><td class=n>" + F(weight, 0) +
              "</td><td class=n>" + Share(weight, totalWeight) + "%</td></tr>");
  }
  page.Line("<tr><td><b> " + page.T("Total") + ": " + "</b></td><td class=n><b>" +
            F(totalWeight, 0) + "</b></td><td class=n><b>" + "100.00" + "%</b></td></tr>");
  page.Line("</table>");
  page.Line("</p>");

  // 11. Steel price per kg.
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Steel price breakdown") + " [EUR/kg]", 4);
  const double totalCost = CaseSteelCost(basis, entry, "total").ToDouble();
  const auto cost = [&](const char* key) { return CaseSteelCost(basis, entry, key).ToDouble(); };
  const std::pair<const char*, double> costs[] = {
      {"Material*", cost("material")},
      {"Manhours (workshop)", cost("mh_workshop")},
      {"Propping or precambering", cost("propping") + cost("precambering")},
      {"Corrosion", cost("corrosion")},
      {"Erection", cost("erection")},
      {"Transport", cost("transport")},
      {"Bracing", cost("bracing")},
      {"Overhead", cost("overhead")},
      {"Total", totalCost},
  };
  const double manpower = priceList.Price(prices::PriceManpower).ToDouble();
  for (const auto& [label, value] : costs) {
    std::string row = "<tr><td>" + page.T(label) + ": " + "</td><td class=n>" +
                      F(Ratio(value, totalWeight)) + "</td><td class=n>" + Share(value, totalCost) +
                      "%</td>";
    if (std::string_view(label) == "Manhours (workshop)") {
      row += "<td class=n>" + F(Ratio(Ratio(value, totalWeight) * 1000.0, manpower)) + " " +
             page.T("hr/ton") + "</td>";
    }
    page.Line(row + "</tr>");
  }
  page.Line("<tr><td colspan=4>" + page.T("* includes materials for connections and studs") +
            "</td></tr>");
  page.Line("</table>");
  page.Line("</p>");

  // 12. Price per m2.
  page.Line("<p>");
  page.Line("<table border=1>");
  page.Header(page.T("Price breakdown per m<sup><small>2</small></sup> of usable floor area "
                     "(floors + groundfloor)") +
              " [EUR/m<sup><small>2</small></sup>]");
  const std::pair<const char*, const char*> perM2[] = {
      {"Steel frame*", "frame"},
      {"Steel contractor\u2019s overheads", "overhead"},
      {"Subtotal (steel frame)", "subtotal_frame"},
      {"Fire protection", "fire"},
      {"Concrete slab", "concrete_slab"},
      {"Ground floor", "groundfloor"},
      {"Foundations", "foundations"},
      {"Subtotal (structural)", "subtotal_structural"},
      {"Waterproofing", "waterproofing"},
      {"Facade", "facade"},
      {"Internal finishing", "internal_finishing"},
      {"Services", "services"},
      {"Preliminaries", "preliminaries"},
      {"Total", "total"},
  };
  for (const auto& [label, key] : perM2) {
    const std::string value = F(CasePricePerM2(basis, entry, key));
    if (std::string_view(key).starts_with("subtotal") || std::string_view(key) == "total") {
      page.Line("<tr><td align=right><b>" + page.T(label) + ": " + "</b></td><td class=n><b>" +
                value + "</b></td></tr>");
    } else {
      page.Row(label, value);
    }
  }
  // The band of the estimate class around the total (reports/SelfChecks.h).
  const AccuracyBand band = AccuracyOf(CasePricePerM2(basis, entry, "total").ToDouble());
  page.Row("Accuracy band", FormatDecimal(band.low, 2) + " - " + FormatDecimal(band.high, 2) +
                                " (" + kAccuracyClass + ", " + FormatDecimal(kAccuracyLow, 0) +
                                " % / +" + FormatDecimal(kAccuracyHigh, 0) + " %)");
  page.Line(
      "<tr><td colspan=2>" +
      page.T("* - erected steel frame cost includes beams, columns, bracing, connections,<br> "
             "studs, corrosion protections, transport, erection, propping/precambering<br> "
             "and all associated labour cost and roof") +
      "</td></tr>");
  page.Line("</table>");
  page.Line("</p>");

  const std::optional<prices::CarbonFactors> factors = InstalledCarbonFactors(paths);
  WriteCarbon(page, basis, entry, factors);

  // 13. to 16. Members.
  WriteBeams(page, state, results.beams);
  WriteSlabs(page, state, results.beams);
  WriteColumns(page, state, project, entry, singleModule);

  WriteRunAssumptions(page, project, entry.priceListName, entry.priceListDate, factors);
  page.Line("</BODY>");
  page.Line("</HTML>");
  return page.Text();
}

/// What stands before the case code in a row of the case list, in the rows' language.
std::string CaseCodeMarker(app::AppState& state) {
  return app::Translate(state, "Case code") + ": ";
}

}  // namespace

std::string CaseDescription(app::AppState& state, const floor::CaseResult& entry) {
  return app::Translate(state, " - Beam type") + ": " + entry.caseBeamTypeName +
         app::Translate(state, ", steel grade: S") + entry.caseGrades[0] + ", " +
         app::Translate(state, entry.caseComposite == "1" ? "composite" : "non composite") +
         app::Translate(state, ". Slab type") + ": " + entry.slabTypeName + ".";
}

std::vector<CaseListRow> CaseListRows(app::AppState& state, const project::ProjectState& project) {
  const floor::RunResults& results = project.results;
  const ReportBasis basis{project.buildingInput, state.taskKind == 1, results.floorArea};
  std::vector<CaseListRow> rows;
  int k = 0;
  for (const int n : SortedCases(basis, results)) {
    const floor::CaseResult& entry = results.Entry(n);
    ++k;
    CaseListRow row;
    row.caseNumber = entry.CaseNumberOf();
    // The price the rows are ranked by comes right after the code, where a long row is
    // never cut off.
    row.text = app::Translate(state, "No ") + std::to_string(k) + " (" + CaseCodeMarker(state) +
               CaseCodeText(state, entry) + ") " + app::Translate(state, " - Total price") + ": " +
               F(CasePricePerM2(basis, entry, "total")) + " EUR/m2" + CaseDescription(state, entry);
    rows.push_back(std::move(row));
  }
  return rows;
}

SelectedCase SelectCaseRow(app::AppState& state, const std::vector<CaseListRow>& rows,
                           int position) {
  SelectedCase selected;
  if (position < 1 || position > static_cast<int>(rows.size())) return selected;
  const CaseListRow& row = rows[static_cast<std::size_t>(position - 1)];
  selected.position = position;
  selected.caseNumber = row.caseNumber;
  const std::string marker = CaseCodeMarker(state);
  const std::size_t at = row.text.find(marker);
  if (at != std::string::npos) selected.caseCode = row.text.substr(at + marker.size(), 9);
  return selected;
}

std::string SingleModuleSchemeMark(std::string_view caseCode) {
  const std::string_view schemes = caseCode.substr(0, 3);
  if (schemes.size() > 0 && schemes[0] == '1') return "1---";
  if (schemes.size() > 1 && schemes[1] == '2') return "2---";
  if (schemes.size() > 2 && schemes[2] == '3') return "3---";
  return {};
}

int SingleModuleScheme(std::string_view caseCode, bool singleModule) {
  const std::string mark = singleModule ? SingleModuleSchemeMark(caseCode) : std::string();
  return mark.empty() ? 0 : mark[0] - '0';
}

int SaveDetail2HTMLFile(app::AppState& state, const app::AppPaths& paths,
                        const project::ProjectState& project, const prices::PriceList& prices,
                        const SelectedCase& selected, const std::filesystem::path& path,
                        platform::Ui& ui, const PlanPicture& plan) {
  return SaveDetail2HTMLFile(state, paths, project, prices, selected, path, ui, TodayReportDate(),
                             plan);
}

int SaveDetail2HTMLFile(app::AppState& state, const app::AppPaths& paths,
                        const project::ProjectState& project, const prices::PriceList& prices,
                        const SelectedCase& selected, const std::filesystem::path& path,
                        platform::Ui& ui, std::string_view date, const PlanPicture& plan) {
  return WriteHtmlPage(state, BuildPage(state, paths, project, prices, selected, path, date, plan),
                       path, ui, "Error! GenerateHTMLOutput.SaveDetail2HTMLFile");
}

}  // namespace qel::reports
