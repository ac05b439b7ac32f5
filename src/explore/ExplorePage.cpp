// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a grid exploration: the ranges, the table of grids in ranking order and
// the chart of price against embodied carbon.

#include <cmath>
#include <string>
#include <vector>

#include "explore/GridExplore.h"
#include "reports/Charts.h"
#include "reports/HtmlPage.h"
#include "reports/ReportFunctions.h"

namespace qel::explore {

namespace {

/// The grids labelled by their rank on the chart.
constexpr int kLabelledGrids = 3;

std::string Cell(const std::string& text, bool number = true) {
  return std::string(number ? "<td class=\"n\">" : "<td class=\"c\">") + text + "</td>";
}

std::string Figure(double value, int decimals) {
  return std::isfinite(value) ? reports::FormatDecimal(value, decimals) : "-";
}

std::string Range(const BayRange& r) {
  return reports::FormatDecimal(r.min, 2) + " .. " + reports::FormatDecimal(r.max, 2) + " m";
}

}  // namespace

reports::Chart ExploreChart(const Exploration& e, std::string_view xTitle,
                            std::string_view yTitle) {
  std::vector<reports::ChartPoint> points;
  int rank = 0;
  for (const Variant& v : e.variants) {
    ++rank;
    if (!v.best || !std::isfinite(v.best->carbonKgPerM2)) continue;
    const bool labelled = rank <= kLabelledGrids || v.current;
    points.push_back({labelled ? std::to_string(rank) + ": " + std::to_string(v.xBays) + " x " +
                                     std::to_string(v.yBays)
                               : std::string(),
                      v.best->totalPerM2, v.best->carbonKgPerM2, v.current});
  }
  if (points.empty()) return {};
  return reports::ScatterChart(points, xTitle, yTitle);
}

std::string ExplorePage(app::AppState& state, const Exploration& e) {
  reports::HtmlPage page(state);
  page.Line("<HTML>");
  page.Line("<HEAD>");
  page.Line(reports::CharsetMeta(state));
  reports::WriteReadingStyle(page);
  page.Line("<TITLE>" + page.T("Column grids of the footprint") + "</TITLE>");
  page.Line("</HEAD>");
  page.Line("<BODY>");
  page.Line("<h1>" + page.T("Column grids of the footprint") + "</h1>");
  page.Line("<p>" + page.T("Outline") + ": " + reports::FormatDecimal(e.xLength, 2) + " x " +
            reports::FormatDecimal(e.yLength, 2) + " m<br>");
  page.Line(page.T("Bays in X") + ": " + Range(e.x) + "<br>");
  page.Line(page.T("Bays in Y") + ": " + Range(e.y) + "<br>");
  page.Line(page.T("Ranked by") + ": " +
            page.T(e.rankBy == reports::RankBy::Carbon ? "embodied carbon" : "price") + "</p>");

  const std::string perM2 = " m<sup><small>2</small></sup>";
  page.Line("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
  page.Line("<tr><td class=\"h\">" + page.T("Rank") + "</td><td class=\"h\">" + page.T("Grid") +
            "</td><td class=\"h\">" + page.T("Code") + "</td><td class=\"h\">" +
            page.T("Floor height") + " m</td><td class=\"h\">" + page.T("Steel") + " kg/" + perM2 +
            "</td><td class=\"h\">" + page.T("Price") + " EUR/" + perM2 + "</td><td class=\"h\">" +
            page.T("Carbon") + " kg CO<sub>2</sub>e/" + perM2 + "</td><td class=\"h\">" +
            page.T("Concrete alternative") + " EUR/" + perM2 + "</td><td class=\"h\">" +
            page.T("Concrete alternative") + " kg CO<sub>2</sub>e/" + perM2 + "</td></tr>");
  int rank = 0;
  for (const Variant& v : e.variants) {
    ++rank;
    std::string row = "<tr>" + Cell(std::to_string(rank)) +
                      Cell(reports::EscapeHtml(VariantName(v)) + (v.current ? " *" : ""), false);
    if (v.best) {
      row += Cell(reports::EscapeHtml(v.best->code), false) +
             Cell(Figure(v.best->storeyHeight, 2)) + Cell(Figure(v.best->steelKgPerM2, 2)) +
             Cell(Figure(v.best->totalPerM2, 2)) + Cell(Figure(v.best->carbonKgPerM2, 2));
    } else {
      row += Cell(page.T("no solution"), false) + Cell("-") + Cell("-") + Cell("-") + Cell("-");
    }
    if (v.concrete) {
      row += Cell(Figure(v.concrete->totalPerM2, 2)) + Cell(Figure(v.concrete->carbonKgPerM2, 2));
    } else {
      row += Cell("-") + Cell("-");
    }
    page.Line(row + "</tr>");
  }
  page.Line("</table>");
  page.Line("<p>* " + page.T("the project's own grid") + "</p>");

  const std::string chartTitle = page.T("Price and embodied carbon (A1-A3) of each grid");
  page.Line("<p><b>" + chartTitle + "</b></p>");
  const reports::Chart chart =
      ExploreChart(e, page.T("Price") + " EUR/m\u00b2", page.T("Carbon") + " kg CO\u2082e/m\u00b2");
  if (chart.svg.empty()) {
    page.Line("<p>" + page.T("No carbon factors: the chart is left out.") + "</p>");
  } else {
    page.Line("<p>" + reports::ChartImage(chart, chartTitle) + "</p>");
    page.Line("<p>" + page.T("The square marks the project's own grid.") + "</p>");
  }
  page.Line("</BODY>");
  page.Line("</HTML>");
  return page.Text();
}

}  // namespace qel::explore
