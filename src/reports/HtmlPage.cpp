#include "reports/HtmlPage.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "base/CodePage.h"
#include "base/Text.h"
#include "floor/FireCost.h"

namespace qel::reports {

std::string HtmlPage::T(std::string_view english) const {
  return app::Translate(state_, english);
}

void HtmlPage::Line(std::string_view line) {
  text_ += line;
  text_ += "\r\n";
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

int WriteHtmlPage(const app::AppState& state, const std::string& page,
                  const std::filesystem::path& path, platform::Ui& ui, const char* errorTitle) {
  const std::string bytes = base::FromUtf8(page, app::LanguageCodePage(state.languageIndex));
  // Written beside the page and renamed over it: a full disk or a crash leaves the
  // previous page whole, never a truncated one.
  std::string description;
  if (!base::WriteFileAtomically(path, bytes, description)) {
    ui.Message(path.string() + " - file: " + description, errorTitle, platform::Icon::Error,
               platform::Buttons::Ok);
    return -1;
  }
  return 0;
}

}  // namespace qel::reports
