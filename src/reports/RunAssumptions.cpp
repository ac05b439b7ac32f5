// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/RunAssumptions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "floor/BeamFrequency.h"
#include "reports/SelfChecks.h"
#include "reports/Sensitivity.h"

namespace qel::reports {

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
}

}  // namespace

void WriteRunAssumptions(HtmlPage& page, const project::ProjectState& project,
                         const std::string& priceListName, const std::string& priceListDate,
                         const std::optional<prices::CarbonFactors>& factors) {
  const floor::FloorInput& input = project.floorInput;
  const building::BuildingInput& b = project.buildingInput;
  page.Line("<h2>" + page.T("Assumptions of the run") + "</h2>");

  page.Line("<p><b>" + page.T("Loads and factors") + "</b><br>");
  page.Line(page.T("Permanent load") + " " + base::FormatNumber(input.permanentLoad, "#0.00") +
            " kN/m<sup>2</sup>, " + page.T("Variable load") + " " +
            base::FormatNumber(input.variableLoad, "#0.00") + " kN/m<sup>2</sup>; " +
            page.T("Slab weight is added automatically.") + " " +
            page.T("Beams weight not considered.") + "<br>");
  page.Line(page.T("Factors and models: see the design basis below.") + "</p>");

  page.Line("<p><b>" + page.T("Limits") + "</b><br>");
  page.Line(page.T("Natural frequency of the floor beams: at least") + " " +
            FormatDecimal(floor::kMinimumNaturalFrequency, 0) + " Hz; " +
            page.T("a case below it is named, not refused.") + "<br>");
  page.Line(page.T("Accuracy band of every total") + ": " + kAccuracyClass + ", " +
            FormatDecimal(kAccuracyLow, 0) + " % / +" + FormatDecimal(kAccuracyHigh, 0) +
            " %.<br>");
  page.Line(page.T("Sensitivity: each cost driver lowered and raised by") + " " +
            FormatDecimal(kSensitivityRange, 0) + " %.</p>");

  // The building items, each in the list it belongs to for this project.
  std::vector<std::string> counted = {page.T("steel frame"), page.T("overheads"),
                                      page.T("fire prot."), page.T("slab")};
  std::vector<std::string> left;
  const auto item = [&](bool included, const char* name) {
    (included ? counted : left).push_back(page.T(name));
  };
  item(!b.BracingChoice[0], "wind bracing");
  item(b.GroundFloorIncluded && b.GroundFloorPrice != 0, "ground floor");
  item(b.FoundationIncluded, "foundations");
  item(b.RoofIncluded, "waterproofing");
  item(b.FacadeIncluded, "facade");
  item(b.InternalFinishingIncluded, "internal finishing");
  item(b.ServicesIncluded, "services");
  item(b.PreliminariesMode == 1 || b.PreliminariesMode == 2, "preliminaries");
  page.Line("<p><b>" + page.T("Counted in the totals") + "</b>: " + Joined(counted) + ".<br>");
  page.Line("<b>" + page.T("Not counted") + "</b>: " + (left.empty() ? "" : Joined(left) + "; ") +
            page.T("stair and lift cores are not designed. The carbon counts modules A1-A3 "
                   "only, and connections, facade, finishes and services carry none.") +
            "</p>");

  page.Line("<p><b>" + page.T("Price list") + "</b>: " + EscapeHtml(priceListName) + ", " +
            EscapeHtml(priceListDate) + "<br>");
  page.Line("<b>" + page.T("Carbon factors") + "</b>: ");
  if (!factors) {
    page.Line(page.T("none installed") + "</p>");
  } else {
    // Each publication once, in the order of the file: a source's text up to its first
    // closing parenthesis names the edition and its year ("ICE v3.0 (Circular Ecology,
    // 2019)"); a source without one is shown whole.
    std::vector<std::string> sources;
    for (const prices::CarbonFactor& f : factors->factors) {
      const std::size_t close = f.source.find(')');
      const std::string edition =
          close == std::string::npos ? f.source : f.source.substr(0, close + 1);
      if (std::find(sources.begin(), sources.end(), edition) == sources.end()) {
        sources.push_back(edition);
      }
    }
    page.Line(EscapeHtml(factors->path.filename().string()) + "<br>");
    for (const std::string& source : sources) page.Line(" - " + EscapeHtml(source) + "<br>");
    page.Line("</p>");
  }
  WriteDesignBasis(page);
}

}  // namespace qel::reports
