// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/HtmlPage.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "base/CodePage.h"
#include "base/Text.h"
#include "fire/FireCost.h"
#include "reports/Charts.h"

namespace qel::reports {

std::string HtmlPage::T(std::string_view english) const {
  return app::Translate(state_, english);
}

void HtmlPage::Line(std::string_view line) {
  text_ += line;
  text_ += "\r\n";
}

void WriteReadingStyle(HtmlPage& page) {
  page.Line("<STYLE>");
  // The size of the table text that the first style block gives; the view skips that
  // block (it stops at its comment mark).
  page.Line("TD, TH {font-size: 8pt}");
  page.Line("TD.n, TH.n {text-align: right; white-space: nowrap}");
  page.Line("TD.c {white-space: nowrap}");
  page.Line("TD.h {white-space: nowrap; vertical-align: bottom}");
  // The view reads "medium" and "x-large" as the sizes of the text and of a heading
  // around; a browser takes the last rule, the view does not read it.
  page.Line("SMALL {font-size: medium}");
  page.Line("H2 SMALL {font-size: x-large}");
  page.Line("SUP SMALL {font-size: 100%}");
  page.Line("</STYLE>");
}

std::string HeaderLines(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == ' ' ? std::string("<br>") : std::string(1, c);
  return out;
}

namespace {

// A partial factor as the page gives it: two decimals, a trailing zero dropped (1.1, 1.05).
std::string FactorText(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  if (out.size() > 3 && out.back() == '0') out.pop_back();
  return out;
}

}  // namespace

void WriteDesignBasis(HtmlPage& page) {
  page.Line("<h2>" + page.T("Design basis") + "</h2>");
  page.Line("<p><i>");
  // Each sentence is translated whole; the dictionaries end a text at ';', so none holds
  // one, and the factors' markup stays outside the translated texts.
  const char* const facts[] = {
      "Floor beams are simply supported. The floor restrains their compression flange "
      "laterally in the final state, and primary beams are restrained at their supports and "
      "load points.",
      "Deflection of beams and slabs is limited to span / 300 under characteristic loads.",
      "Yield strength by flange thickness (EN 10025-2, EN 10025-4): S235 235/225/215 N/mm2 "
      "for t up to 16/40/100 mm, S355 355/345/335/325/315 N/mm2 for t up to "
      "16/40/63/80/100 mm, S460 460/440/430/410/400 N/mm2 for the same thicknesses."};
  for (const char* fact : facts) page.Line(page.T(fact) + "<br>");
  const app::PartialFactors& factors = page.State().partialFactors;
  const std::string others =
      ", &gamma;<sub>C</sub> = 1.5, &gamma;<sub>S</sub> = 1.15, &gamma;<sub>V</sub> = 1.25.<br>";
  if (factors == app::kRecommendedFactors) {
    page.Line(page.T("Loads 1.35 (G + slab weight) + 1.5 Q.") + " " +
              page.T("Partial factors (values recommended by the Eurocodes, a National Annex may "
                     "differ):") +
              " &gamma;<sub>M0</sub> = &gamma;<sub>M1</sub> = 1.0 " + page.T("for beams") +
              ", &gamma;<sub>M0</sub> = &gamma;<sub>M1</sub> = 1.0 " + page.T("for columns") +
              others);
  } else {
    // The design basis setting gives the column check other factors; the installed tables
    // keep the recommended ones, and the page says both.
    page.Line(page.T("Loads 1.35 (G + slab weight) + 1.5 Q.") + " " +
              page.T("Partial factors (values recommended by the Eurocodes, a National Annex may "
                     "differ):") +
              " &gamma;<sub>M0</sub> = &gamma;<sub>M1</sub> = 1.0 " + page.T("for beams") + others);
    page.Line(page.T("Columns are checked with the partial factors of the design basis "
                     "setting (National Annex):") +
              " &gamma;<sub>M0</sub> = " + FactorText(factors.gammaM0) +
              ", &gamma;<sub>M1</sub> = " + FactorText(factors.gammaM1) + ". " +
              page.T("The installed beam, slab and hall tables are computed with the "
                     "recommended values.") +
              "<br>");
  }
  const char* const moreFacts[] = {
      "Steel deck: 60 mm trapezoidal deck, 0.86 mm design thickness, S280GD. Composite beams "
      "count the concrete above the ribs only.",
      "Critical temperatures of the fire protection: beams 554 \u00b0C (degree of "
      "utilisation 0.6), columns 500 \u00b0C, under the standard fire curve.",
      "Steel kg/m2 counts the rolled sections of the floor beams, the roof beams and the "
      "columns with the wind bracing allowance, per m2 of total usable floor area. "
      "Connections, studs, steel deck and reinforcement are priced but not counted in it.",
      "Models, tables and their references: the technical notes (Help menu)."};
  for (const char* fact : moreFacts) page.Line(page.T(fact) + "<br>");
  page.Line("</i></p>");
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string LowerCase(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> cp = base::NextCodePoint(utf8, pos);
    if (!cp) {
      out += utf8.substr(start, pos - start);
      continue;
    }
    char32_t c = *cp;
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c += 0x20;
    } else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
      c |= 1U;  // pairs upper (even), lower (odd)
    } else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
      if (c % 2 == 1) ++c;  // pairs upper (odd), lower (even)
    } else if (c == 0x178) {
      c = 0xFF;
    }
    base::AppendUtf8(out, c);
  }
  return out;
}

std::string ReportDate(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
  return text;
}

std::string TodayReportDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ReportDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string FireText(app::AppState& state, bool protectedMembers, std::int16_t fireClass,
                     std::string_view productName, bool breakAfterNone) {
  if (!protectedMembers) {
    return app::Translate(state, "no protection") + (breakAfterNone ? "<br>" : "");
  }
  return "R" + base::Trim(floor::ResistanceText(state, fireClass)) + ", " +
         EscapeHtml(LowerCase(base::Trim(productName))) + "<br>";
}

std::string CharsetMeta(const app::AppState& state) {
  if (!state.htmlCharsetMeta.empty()) return state.htmlCharsetMeta;
  const bool western = app::LanguageCodePage(state.languageIndex) == base::CodePage::Windows1252;
  return std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
         (western ? "windows-1252" : "windows-1250") + "\" />";
}

std::filesystem::path ShownReportFile(const app::AppPaths& paths, const char* name) {
  return paths.userTemp / name;
}

bool IsShownPage(const app::AppPaths& paths, const std::filesystem::path& path,
                 const char* pageName) {
  if (paths.userTemp.empty()) return false;
  return path.lexically_normal() == ShownReportFile(paths, pageName).lexically_normal();
}

std::string PictureSource(const app::AppPaths& paths, const std::filesystem::path& path,
                          const char* pageName, const std::filesystem::path& picture) {
  if (!IsShownPage(paths, path, pageName)) {
    std::ifstream in(picture, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string ext = LowerCase(picture.extension().string());
    const char* type = ext == ".png" ? "image/png" : ext == ".gif" ? "image/gif" : "image/bmp";
    if (in && !bytes.str().empty())
      return std::string("data:") + type + ";base64," + Base64(bytes.str());
  }
  return EscapeHtml(picture.string());
}

std::string PlanImageLine(const app::AppPaths& paths, const std::filesystem::path& path,
                          const char* pageName, const char* planName, const PlanPicture& plan) {
  if (IsShownPage(paths, path, pageName))
    return "<img src=\"" + EscapeHtml(ShownReportFile(paths, planName).string()) + "\">";
  if (plan.bytes.empty() || plan.type.empty()) return {};
  return "<img src=\"data:" + EscapeHtml(plan.type) + ";base64," + Base64(plan.bytes) + "\">";
}

int WriteHtmlPage(const app::AppState& state, const std::string& page,
                  const std::filesystem::path& path, platform::Ui& ui, const char* errorTitle) {
  const std::string bytes = base::FromUtf8(page, app::LanguageCodePage(state.languageIndex));
  // Written beside the page and renamed over it: a full disk or a crash leaves the
  // previous page whole, never a truncated one.
  std::string description;
  if (!base::WriteOutputFile(path, bytes, description)) {
    ui.Message(path.string() + " - file: " + description, errorTitle, platform::Icon::Error,
               platform::Buttons::Ok);
    return -1;
  }
  return 0;
}

}  // namespace qel::reports
