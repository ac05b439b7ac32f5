// SPDX-License-Identifier: GPL-3.0-or-later
#include "hallcalc/HallPage.h"

#include <cstdio>

#include "app/AppState.h"
#include "base/NumberText.h"
#include "hallcalc/HallCalc.h"
#include "prices/PriceItems.h"
#include "reports/HtmlPage.h"

namespace qel::hallcalc {

namespace {

using base::Currency;
using reports::HtmlPage;

/// A text of the page, translated and escaped: a label or a translation may hold "<" or
/// "&" ("Corrosion protection <100 kg/m"), which the page must show, not parse.
std::string Tr(const reports::HtmlPage& page, std::string_view english) {
  return reports::EscapeHtml(page.T(english));
}

std::string F(double value, const char* pattern) {
  return base::FormatNumber(value, pattern);
}

std::string Style(const char* tag, const char* rule) {
  return std::string(tag) + " {" + rule + "}";
}

std::string FireText(HtmlPage& page, HallFire fire) {
  if (fire == HallFire::PaintR30) return Tr(page, "Paint") + " - R30";
  if (fire == HallFire::PaintR60) return Tr(page, "Paint") + " - R60";
  return Tr(page, "no protection");
}

}  // namespace

std::string HallPageText(app::AppState& state, const app::AppPaths& paths, const HallInput& in,
                         const HallResult& r, const prices::PriceList& prices,
                         std::string_view date) {
  HtmlPage page(state);
  const bool flat = in.type == HallType::Flat;
  const double area = base::SingleDecimal(HallArea(in));
  // Per m2 of hall; a hall of no area has no such values.
  const auto perM2 = [area](double value) { return area > 0 ? F(value / area, "#0.00") : "-"; };
  const std::string m2 = " m<sup><small>2</small></sup>";
  const std::string kgPerM2 = " kg/m<sup><small>2</small></sup><br>";

  for (const char* line : {"<HTML>", "<STYLE>", "<!--"}) page.Line(line);
  const char* font = "font-family: Arial, sans-serif; ";
  page.Line(Style("P", (std::string("margin-top: 0.0cm; margin-bottom: 0.3cm; text-align: left; ") +
                        font + "font-size: 8pt")
                           .c_str()));
  page.Line(
      Style("LI", (std::string("margin-top: 0.0cm; margin-bottom: 0.0cm; text-align: left; ") +
                   font + "font-size: 10pt")
                      .c_str()));
  page.Line(
      Style("TD", (std::string("margin-top: 0.0cm; margin-bottom: 0.3cm; text-align: left; ") +
                   font + "font-size: 8pt")
                      .c_str()));
  page.Line(
      Style("TH", (std::string("margin-top: 0.1cm; margin-bottom: 0.1cm; text-align: center; ") +
                   font + "font-size: 8pt; font-weight: bold")
                      .c_str()));
  page.Line(
      Style("H1", (std::string("margin-top: 0.1cm; margin-bottom: 0.1cm; text-align: center; ") +
                   font + "font-size: 12pt; font-weight: bold; background-color: #b5b5b5")
                      .c_str()));
  page.Line(
      Style("H2", (std::string("margin-top: 0.1cm; margin-bottom: 0.1cm; text-align: left; ") +
                   font + "font-size: 11pt; font-weight: bold; background-color: #b2b2b2")
                      .c_str()));
  page.Line(
      Style("H3", (std::string("margin-top: 0.1cm; margin-bottom: 0.1cm; text-align: left; ") +
                   font + "font-size: 11pt; font-weight: bold")
                      .c_str()));
  for (const char* line : {"-->", "</STYLE>", "<HEAD>"}) page.Line(line);
  page.Line(reports::CharsetMeta(state));
  for (const char* line : {"</HEAD>", "<BODY>"}) page.Line(line);

  page.Line("<h1>" + Tr(page, "Industrial halls calculator") + " - ");
  page.Line(Tr(page, flat ? "Flat roof hall" : "Pitched roof hall") + "</h1>");
  page.Line("<p><b>QEL</b> " + Tr(page, "version") + " " + std::to_string(app::kVersionMajor) +
            "." + std::to_string(app::kVersionMinor) + "." + std::to_string(app::kVersionRevision) +
            "</p>");
  page.Line("<p>" + Tr(page, "Date") + ": " + std::string(date) + "</p>");

  page.Line("<h2>" + Tr(page, "SUMMARY OF INPUT DATA") + "</h2>");
  page.Line("<hr>");
  page.Line("<p>" + Tr(page, "Column height") +
            " (H) = " + F(base::SingleDecimal(in.hallColumnHeight), "#0.00") + " m<br>");
  page.Line(Tr(page, "Frame span") + " (L) = " + F(base::SingleDecimal(in.hallSpan), "#0.00") +
            " m<br>");
  if (!flat) {
    page.Line(Tr(page, "Haunch") + " 1 (h1) = " + F(base::SingleDecimal(r.haunch1), "#0.00") +
              " m<br>");
    page.Line(Tr(page, "Haunch") + " 2 (h2) = " + F(base::SingleDecimal(r.haunch2), "#0.00") +
              " m<br>");
  }
  page.Line(Tr(page, "Frame spacing") +
            " (S) = " + F(base::SingleDecimal(in.frameSpacing), "#0.00") + " m<br>");
  page.Line(Tr(page, "number of spacings") + " = " + F(in.spacingCount, "#0") + "<br>");
  page.Line(Tr(page, "Total hall length") + " = " + F(base::SingleDecimal(in.hallLength), "#0.00") +
            " m<br>");
  page.Line(Tr(page, "Total hall area") + " = " + F(area, "#0.00") + m2 + "<br><br>");
  page.Line(Tr(page, "Steel grade") + " = S235</p>");
  page.Line("<img src=\"" +
            reports::EscapeHtml((paths.installRes / (flat ? "frameCalcFlatRoofReport.gif"
                                                          : "frameCalcPitchedRoofReport.gif"))
                                    .string()) +
            "\">");

  // Fire protection: the rafters and the columns are protected alike.
  page.Line("<p>");
  page.Line(Tr(page, "Fire resistance") + ":<br>");
  page.Line(" - " + Tr(page, "Beams") + ": " + FireText(page, in.fire) + "<br>");
  page.Line(" - " + Tr(page, "Columns") + ": " + FireText(page, in.fire));
  page.Line("</p>");

  page.Line("<p>");
  if (!flat) {
    page.Line("<b>" + Tr(page, "Loads") + "</b>:<br>");
    page.Line(Tr(page, "Wind load") + " 0.90 kN/m<sup>2</sup><br>");
    page.Line(Tr(page, "Snow load") + " " + (in.snowLoad > 0.75F ? "1.00" : "0.50") +
              " kN/m<sup>2</sup>");
  }
  page.Line("</p>");

  page.Line("<table border=1>");
  page.Line("<tr><th  colspan=2>");
  page.Line(Tr(page, "Prices"));
  page.Line("</th></tr>");
  struct PriceRow {
    const char* label;
    prices::PriceItem item;
    const char* format;
    const char* unit;
    bool flatOnly;
  };
  const PriceRow priceRows[] = {
      {"Steel quality S235", prices::PriceSteelS235, "#######0.0000", " eur/kg", false},
      {"Crane  40 ton", prices::PriceCrane40, "#######0.00", " eur/day", true},
      {"Towerwaggons", prices::PriceTowerWaggon, "#######0.00", " eur/h", true},
      {"Transport", prices::PriceTransport, "#######0.0000", " eur/kg", false},
      {"Manpower", prices::PriceManpower, "#######0.00", " eur/h", false},
      {"Corrosion protection <100 kg/m - primer", prices::PriceCorrosionLightPrimer, "#######0",
       " eur/m2", false},
      {"Corrosion protection <100 kg/m - finish", prices::PriceCorrosionLightFinish, "#######0",
       " eur/m2", false},
      {"Corrosion protection >100 kg/m - primer", prices::PriceCorrosionHeavyPrimer, "#######0",
       " eur/m2", false},
      {"Corrosion protection >100 kg/m - finish", prices::PriceCorrosionHeavyFinish, "#######0",
       " eur/m2", false},
      {"Fire protection - material paint", prices::PriceFirePaint, "#######0.00", " eur/kg", false},
  };
  for (const PriceRow& row : priceRows) {
    if (row.flatOnly && !flat) continue;
    page.Line("<tr><td>");
    page.Line(Tr(page, row.label) + ": " + "</td><td>" +
              F(prices.Price(row.item).ToDouble(), row.format) + row.unit);
    page.Line("</td></tr>");
  }
  page.Line("</table>");
  page.Line("<hr>");

  const double hallMass = base::SingleDecimal(r.hallMass);
  const double secondary = base::SingleDecimal(r.secondaryMass);
  page.Line("<h2>" + Tr(page, "RESULTS") + "</h2>");
  page.Line("<p>" + Tr(page, "Column profile") + ": " + reports::EscapeHtml(r.columnSection) +
            "<br>");
  page.Line(Tr(page, "Rafter profile") + ": " + reports::EscapeHtml(r.rafterSection) + "<br>");
  page.Line(Tr(page, "One frame weight") + ": " +
            F((hallMass - secondary) / (in.spacingCount + 1.0), "#0.00") + " kg<br>");
  page.Line(Tr(page, "Frame weight per") + m2 + ": " + perM2(hallMass - secondary) + kgPerM2);
  page.Line(Tr(page, "Secondary steel weight per") + m2 + ": " + perM2(secondary) + kgPerM2);
  page.Line(Tr(page, "Total weight* of hall") + ": " + F(hallMass, "#0.00") + " kg<br>");
  page.Line(Tr(page, "Total weight* per") + m2 + ": " + perM2(hallMass) + kgPerM2);
  page.Line("* - " + Tr(page, "increased by 35% of secondary structure"));
  page.Line("</p>");
  page.Line("<p>" +
            Tr(page,
               "Deflection limits: roof span / 200 under the snow load alone, "
               "column height / 150 under the wind load.") +
            (flat ? std::string()
                  : " " + Tr(page,
                             "The frame stiffness leaves the haunches out, on the safe "
                             "side.")) +
            "</p>");

  page.Line("<table border=1>");
  page.Line("<tr><th  colspan=2>");
  page.Line(Tr(page, "Price breakdown") + " [EUR/m<sup><small>2</small></sup>]" + "<br>");
  page.Line("</th></tr>");
  const auto row = [&](const char* label, Currency cost) {
    page.Line("<tr><td>");
    page.Line(Tr(page, label) + ": " + "</td><td>" + perM2(cost.ToDouble()) + "</td></tr>");
  };
  row("steel*", r.steelCost);
  row("bolts", r.boltsCost);
  if (flat) {
    row("connections", r.connectionsCost);
  } else {
    row("manpower", r.hallManpowerCost);
  }
  row("transport", r.hallTransportCost);
  row("erection", r.hallErectionCost);
  row("corrosion", r.hallCorrosionCost);
  row("fire protection", r.hallFireCost);
  row("roofing", r.roofingCost);
  row("facade", r.facadeCost);
  row("foudation/ground floor", r.foundationCost);
  row("finishing", r.finishingCost);
  row("services", r.servicesCost);
  row("drawing and engineering", r.engineeringCost);
  page.Line("<tr><td>");
  page.Line("<b>" + Tr(page, "total") + ": " + "</b></td><td><b>" +
            perM2(r.hallTotalCost.ToDouble()) + "</td></tr>");
  page.Line("<tr><td colspan=2>");
  page.Line(
      "<i>* - " + Tr(page, "steel") + " (" +
      Tr(page, flat ? "includes secondary steel" : "includes connections and secondary steel") +
      ")" + "</i>");
  page.Line("</td></tr>");
  for (const char* line : {"</table>", "</p>", "</BODY>", "</HTML>"}) page.Line(line);
  return page.Text();
}

int Save2HTMLFile(app::AppState& state, const app::AppPaths& paths, const HallInput& input,
                  const HallResult& result, const prices::PriceList& prices,
                  const std::filesystem::path& path, platform::Ui& ui) {
  return reports::WriteHtmlPage(
      state, HallPageText(state, paths, input, result, prices, reports::TodayReportDate()), path,
      ui, "Error! frameCalc.Save2HTMLFile");
}

std::string HallJson(const HallInput& in, const HallResult& r) {
  const auto mass = [](float kg) { return F(base::SingleDecimal(kg), "0.00"); };
  const auto money = [](Currency c) { return F(c.ToDouble(), "0.0000"); };
  const auto text = [](const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  };
  const double area = base::SingleDecimal(HallArea(in));
  std::string j = "{\n";
  j += "  \"type\": " + text(in.type == HallType::Flat ? "flat" : "pitched") + ",\n";
  j += "  \"area\": " + F(area, "0.00") + ",\n";
  j += "  \"frames\": " + std::to_string(in.spacingCount + 1) + ",\n";
  j += "  \"rafterSection\": " + text(r.rafterSection) + ",\n";
  j += "  \"columnSection\": " + text(r.columnSection) + ",\n";
  j += "  \"haunch1\": " + mass(r.haunch1) + ",\n";
  j += "  \"haunch2\": " + mass(r.haunch2) + ",\n";
  j += "  \"rafterMass\": " + mass(r.rafterMass) + ",\n";
  j += "  \"columnsMass\": " + mass(r.columnsMass) + ",\n";
  j += "  \"frameExtraMass\": " + mass(r.frameExtraMass) + ",\n";
  j += "  \"secondaryMass\": " + mass(r.secondaryMass) + ",\n";
  j += "  \"hallMass\": " + mass(r.hallMass) + ",\n";
  j += "  \"costs\": {\n";
  const std::pair<const char*, Currency> costs[] = {{"steel", r.steelCost},
                                                    {"bolts", r.boltsCost},
                                                    {"connections", r.connectionsCost},
                                                    {"manpower", r.hallManpowerCost},
                                                    {"transport", r.hallTransportCost},
                                                    {"erection", r.hallErectionCost},
                                                    {"corrosion", r.hallCorrosionCost},
                                                    {"fire", r.hallFireCost},
                                                    {"roofing", r.roofingCost},
                                                    {"facade", r.facadeCost},
                                                    {"foundation", r.foundationCost},
                                                    {"finishing", r.finishingCost},
                                                    {"services", r.servicesCost},
                                                    {"engineering", r.engineeringCost},
                                                    {"total", r.hallTotalCost}};
  for (std::size_t i = 0; i < std::size(costs); ++i) {
    j += std::string("    \"") + costs[i].first + "\": " + money(costs[i].second) +
         (i + 1 < std::size(costs) ? ",\n" : "\n");
  }
  j += "  },\n";
  j += "  \"totalPerM2\": " + (area > 0 ? F(r.hallTotalCost.ToDouble() / area, "0.00") : "null") +
       "\n";
  j += "}\n";
  return j;
}

}  // namespace qel::hallcalc
