// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the report pages share: the lines of a page, the texts shown in it, the date, the
// fire protection line, the charset line, where the pages of the report windows lie, and
// writing the page in the code page of the current language.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "platform/Ui.h"

namespace qel::reports {

/// The lines of a page, each ended by CR LF; `T` translates a text of the page.
class HtmlPage {
 public:
  explicit HtmlPage(app::AppState& state) : state_(state) {}

  std::string T(std::string_view english) const;
  void Line(std::string_view line);
  const std::string& Text() const { return text_; }
  const app::AppState& State() const { return state_; }

 private:
  app::AppState& state_;
  std::string text_;
};

/// The style lines a page's head carries after its charset line, so that the page reads
/// well in the report window's view and in a browser: number cells (class "n")
/// right-aligned and unbroken, case codes (class "c") unbroken, header cells (class "h")
/// broken between words only (see HeaderLines), the "2" of "m<sup><small>2</small></sup>"
/// as large as any superscript, table text at 8pt. (The view of the report windows reads
/// style rules only from the head, and not those after a comment mark.)
void WriteReadingStyle(HtmlPage& page);

/// A header cell's text with its blanks as line breaks: with the cell unbroken otherwise,
/// its column is as wide as its longest word.
std::string HeaderLines(std::string_view text);

/// The "Design basis" block that closes the summary and the detailed pages: what their
/// figures assume, translated, and where the technical notes tell more.
void WriteDesignBasis(HtmlPage& page);

/// `text` with &, <, > and " written as entities, so that a file name or a label cannot
/// break the markup.
std::string EscapeHtml(std::string_view text);

/// Lower case of UTF-8 text for the Latin letters of the four interface languages (ASCII,
/// Latin-1 and Latin Extended-A); other characters stay as they are.
std::string LowerCase(std::string_view utf8);

/// The date of the report pages, "dd.mm.yyyy" ("15.03.2012"), as the status bar shows the
/// price list's date.
std::string ReportDate(int year, int month, int day);

/// Today's date (local time) as ReportDate writes it.
std::string TodayReportDate();

/// The fire protection of beams or columns: "R60, sprayed material<br>" (the resistance
/// text trimmed, the product name trimmed, in lower case and escaped), or the translated
/// "no protection", followed by "<br>" when `breakAfterNone`.
std::string FireText(app::AppState& state, bool protectedMembers, std::int16_t fireClass,
                     std::string_view productName, bool breakAfterNone);

/// The charset line of a page head: the one the language choice set, or, when no language
/// was picked from the start screen's list (the Start button, a start with a project
/// file), the line naming the code page the page is written in.
std::string CharsetMeta(const app::AppState& state);

/// The pages the report windows show and the plan pictures on them. They lie in the
/// user's temporary folder, never in the installation: a read-only installation still
/// gives reports, and the users of one machine do not overwrite each other's pages.
inline constexpr const char* kSummaryPage = "result.html";
inline constexpr const char* kSummaryPlan = "scheme.bmp";
inline constexpr const char* kDetailedPage = "dresult.html";
inline constexpr const char* kDetailedPlan = "sch4prt.bmp";

/// `name` (one of the four above) in the user's temporary folder.
std::filesystem::path ShownReportFile(const app::AppPaths& paths, const char* name);

/// True when `path` is the shown page `pageName`, the only page that carries the plan
/// picture (a copy saved elsewhere leaves it out). Never true without a user folder, as
/// in qel-cli.
bool IsShownPage(const app::AppPaths& paths, const std::filesystem::path& path,
                 const char* pageName);

/// The src of an <img> of the installed picture `picture` on the page written to `path`:
/// on the shown page `pageName` the picture's path (the report window shows it from
/// there), on any other page the picture itself as a data URL, so that a page saved or
/// sent elsewhere keeps its pictures. A picture that cannot be read keeps its path.
std::string PictureSource(const app::AppPaths& paths, const std::filesystem::path& path,
                          const char* pageName, const std::filesystem::path& picture);

/// A plan picture as the window drew it for a page (the plan of the summary, the plan of
/// the case of the detailed page), encoded: `type` is its media type ("image/png").
struct PlanPicture {
  std::string type;
  std::string bytes;
};

/// The <img> line of the plan picture `planName` (kSummaryPlan or kDetailedPlan) on the
/// page written to `path`: on the shown page `pageName` the picture in the user's
/// temporary folder (the report window shows it from there), on any other page `plan`
/// itself as a data URL, so that a saved copy shows the plan wherever it is opened. Empty
/// on another page without a plan (qel-cli draws none).
std::string PlanImageLine(const app::AppPaths& paths, const std::filesystem::path& path,
                          const char* pageName, const char* planName, const PlanPicture& plan);

/// Writes the page (UTF-8 text) to `path` in the code page of the current language.
/// The page is written beside `path` and renamed over it, so a failed write leaves the
/// previous page (or no page) whole. Returns 0; on an error shows
/// "<path> - file: <description>" titled `errorTitle` with an error icon and returns -1.
int WriteHtmlPage(const app::AppState& state, const std::string& page,
                  const std::filesystem::path& path, platform::Ui& ui, const char* errorTitle);

}  // namespace qel::reports
