// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/SummaryPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Locale.h"
#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "reports/CaseCarbon.h"
#include "reports/ReportFunctions.h"
#include "reports/RunJson.h"
#include "reports/Sensitivity.h"
#include "run/RunTables.h"
#include "shell/Startup.h"
#include "unit/base/TempFolder.h"

namespace qel::reports {
namespace {

namespace fs = std::filesystem;
using base::Currency;

// --- the example projects, run once -----------------------------------------------------

/// An example project opened as the main window opens it; Run() designs it over the
/// installed tables and price list.
struct Example {
  explicit Example(const std::string& name) : paths(app::AppPaths::ForInstallFolder(QEL_DATA_DIR)) {
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    app::SelectLanguage(state, 0);  // English, chosen on the start screen
    EXPECT_TRUE(prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui));
    EXPECT_TRUE(
        project::OpenQELFile(project, state, fs::path(QEL_EXAMPLES_DIR) / name, ui, 1100, 600));
    // The name alone, so that the pages do not depend on where the sources lie.
    state.projectFileName = name;
  }

  void Run() {
    floor::CaseTable cases;
    floor::BuildDesignCases(project.floorInput, cases);
    floor::RunTables tables(paths, priceList, ui);
    const floor::DesignContext context =
        tables.Context(state, project.floorInput, project.buildingInput, state.taskKind == 1);
    floor::ClearCaseResults(project.results, 1, floor::kCaseResultCount);
    floor::RunFloorDesign(context, project.layout, cases, project.results);
    // As the Run command: the best cases re-priced for the sensitivity.
    ComputeSensitivity({state, paths, priceList, project.layout, project.floorInput,
                        project.buildingInput, state.taskKind == 1},
                       project.results);
  }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList priceList;
  platform::RecordingUi ui;
  project::ProjectState project;
};

/// The office example after its run.
Example& Office() {
  static const std::unique_ptr<Example> office = [] {
    auto e = std::make_unique<Example>("office-4x3.qel");
    e->Run();
    return e;
  }();
  return *office;
}

/// The single-module example with its facade priced per m2 of facade area, after its run.
Example& SingleModule() {
  static const std::unique_ptr<Example> single = [] {
    auto e = std::make_unique<Example>("single-module.qel");
    building::BuildingInput& b = e->project.buildingInput;
    b.FacadeIncluded = true;
    b.FacadeLength = 38.4;  // the module's perimeter, 2 × (12 + 7.2)
    b.FacadeArea = 480.0;
    e->Run();
    return e;
  }();
  return *single;
}

// --- reading and comparing pages -------------------------------------------------------

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The lines of a page whose lines all end with CR LF; a bare LF fails the test.
std::vector<std::string> PageLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', start)) {
    EXPECT_TRUE(lf > start && bytes[lf - 1] == '\r') << "line " << lines.size() + 1;
    lines.push_back(bytes.substr(start, lf > start ? lf - start - 1 : 0));
    start = lf + 1;
  }
  EXPECT_EQ(start, bytes.size()) << "text after the last line end";
  return lines;
}

/// The page's date (dd.mm.yyyy) replaced, so that pages of different days compare.
std::string WithoutDate(const std::string& line) {
  static const std::regex date(R"(: \d\d\.\d\d\.\d{4}</p>$)");
  return std::regex_replace(line, date, ": DATE</p>");
}

/// Equal lines, or lines that are equal once each number is replaced and whose numbers
/// differ by at most 0.011 pairwise.
bool LinesMatch(const std::string& actual, const std::string& expected) {
  if (actual == expected) return true;
  static const std::regex number(R"(-?\d+(\.\d+)?)");
  const auto split = [](const std::string& line, std::vector<double>& values) {
    std::string skeleton;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
         it != std::sregex_iterator(); ++it) {
      const auto pos = static_cast<std::size_t>(it->position());
      skeleton += line.substr(last, pos - last) + "#";
      values.push_back(std::stod(it->str()));
      last = pos + static_cast<std::size_t>(it->length());
    }
    return skeleton + line.substr(last);
  };
  std::vector<double> a, e;
  if (split(actual, a) != split(expected, e) || a.size() != e.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i] - e[i]) > 0.011) return false;
  }
  return true;
}

/// Compares the page at `written` with the golden page `name`; QEL_UPDATE_REPORTS=1 makes
/// the written page the new golden page.
void ExpectGolden(const fs::path& written, const std::string& name) {
  const fs::path golden = fs::path(QEL_FIXTURES_DIR) / "reports" / name;
  const char* update = std::getenv("QEL_UPDATE_REPORTS");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    fs::copy_file(written, golden, fs::copy_options::overwrite_existing);
  }
  const std::vector<std::string> actual = PageLines(ReadBytes(written));
  const std::vector<std::string> expected = PageLines(ReadBytes(golden));
  ASSERT_FALSE(expected.empty()) << golden;
  EXPECT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    EXPECT_TRUE(LinesMatch(WithoutDate(actual[i]), WithoutDate(expected[i])))
        << name << " line " << i + 1 << "\n  written: " << actual[i]
        << "\n  expected: " << expected[i];
  }
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// The lines of the results table between its header (whose last line is the only one
/// of the table that ends a cell and a row) and its end.
std::vector<std::string> TableBody(const std::vector<std::string>& lines) {
  const auto end = std::find(lines.begin(), lines.end(), "</tbody></table>");
  const auto header = std::find(lines.begin(), end, "<table border=1><tbody><tr>");
  auto begin = end;
  for (auto it = header; it != end; ++it) {
    if (it->ends_with("</td></tr>")) begin = it;
  }
  if (header == end || begin == end) return {};
  return std::vector<std::string>(begin + 1, end);
}

/// The first cell texts of the table rows ("1", "2", ..., "C1&nbsp;...").
std::vector<std::string> RowStarts(const std::vector<std::string>& body) {
  std::vector<std::string> starts;
  for (std::size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i] == "<tr>") starts.push_back(body[i + 1]);
  }
  return starts;
}

// ---------------------------------------------------------------------------------------

TEST(SummaryPageTest, PagesOfTheExamplesMatchTheirGoldenPages) {
  struct Row {
    Example& (*example)();
    bool development;
    const char* golden;
  };
  const std::vector<Row> rows = {
      {Office, false, "office-4x3-summary.html"},
      {Office, true, "office-4x3-summary-dev.html"},
      {SingleModule, false, "single-module-summary.html"},
  };
  test::TempFolder folder;
  for (const Row& row : rows) {
    Example& example = row.example();
    ASSERT_GT(floor::SolvedCaseCount(example.project.results), 1) << row.golden;
    example.state.devOptions.devModeActive = row.development;
    const fs::path page = folder.path() / row.golden;
    platform::RecordingUi ui;
    EXPECT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project, page, ui), 0);
    EXPECT_TRUE(ui.messages.empty());
    example.state.devOptions.devModeActive = false;
    ExpectGolden(page, row.golden);
  }
}

/// `text` decoded from base 64.
std::string FromBase64(const std::string& text) {
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned block = 0;
  int bits = 0;
  for (const char c : text) {
    const std::size_t digit = digits.find(c);
    if (digit == std::string::npos) break;  // the padding
    block = (block << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((block >> bits) & 0xFF);
    }
  }
  return bytes;
}

/// The pictures of the charts on a page, decoded.
std::vector<std::string> ChartPictures(const std::vector<std::string>& lines) {
  static const std::regex image(R"re(<img class=chart src="data:image/svg\+xml;base64,([^"]+)")re");
  std::vector<std::string> pictures;
  for (const std::string& line : lines) {
    std::smatch match;
    if (std::regex_search(line, match, image)) pictures.push_back(FromBase64(match[1]));
  }
  return pictures;
}

TEST(SummaryPageTest, ChartsAndCarbonColumnShowEveryCaseAndTheConcreteAlternative) {
  Example& example = Office();
  const floor::RunResults& results = example.project.results;
  const ReportBasis basis{example.project.buildingInput, false, results.floorArea};
  const std::vector<int> ranking = SortedCases(basis, results);
  const prices::CarbonFactors factors = *InstalledCarbonFactors(example.paths);
  // The office runs both orientations: C1 and C2 are both priced.
  const std::vector<int> concrete = PricedConcreteOrientations(results);
  ASSERT_EQ(concrete, (std::vector<int>{0, 1}));
  for (const bool installed : {true, false}) {
    test::TempFolder folder;
    app::AppPaths paths = example.paths;
    if (!installed) paths.installDb = folder.path();  // no carbon factors there
    platform::RecordingUi ui;
    const fs::path page = folder.path() / "page.html";
    ASSERT_EQ(SaveSummery2HTMLFile(example.state, paths, example.project, page, ui), 0);
    const std::vector<std::string> lines = PageLines(ReadBytes(page));
    const std::vector<std::string> pictures = ChartPictures(lines);
    // The price items always; price against carbon only with the factors; then a tornado
    // chart for each case the sensitivity examined.
    ASSERT_EQ(pictures.size(), (installed ? 2U : 1U) + results.sensitivity.cases.size());
    const std::vector<std::string> body = TableBody(lines);
    std::vector<std::string> carbonCells;
    for (std::size_t i = 1; i < body.size(); ++i) {
      if (body[i] == "</tr>") carbonCells.push_back(body[i - 1]);
    }
    // The steel cases, then the concrete alternative of each orientation, as qel-cli lists
    // them: its total per m2 in the total column, its carbon in the last.
    ASSERT_EQ(carbonCells.size(), ranking.size() + concrete.size());
    for (std::size_t j = 0; j < concrete.size(); ++j) {
      const auto slot = static_cast<std::size_t>(concrete[j]);
      const floor::ConcreteSolution& solution = results.concreteSolutions[slot];
      const auto code = std::find(body.begin(), body.end(),
                                  "<td class=c>C" + std::to_string(concrete[j] + 1) + "</td>");
      ASSERT_TRUE(code != body.end() && body.end() - code > 14) << concrete[j];
      EXPECT_EQ(*(code + 14),
                "<td class=n>" +
                    FormatDecimal(ConcreteValues(basis, solution).total.ToDouble(), 2) + "</td>");
      const std::string carbon =
          installed
              ? FormatDecimal(ConcreteCarbon(basis, solution, results.concreteBills[slot], factors)
                                  .PerM2(basis),
                              0)
              : "-";
      EXPECT_EQ(carbonCells[ranking.size() + j], "<td class=n>" + carbon + "</td>");
    }
    for (std::size_t k = 0; k < ranking.size(); ++k) {
      const floor::CaseResult& entry = results.Entry(ranking[k]);
      const std::string rank = std::to_string(k + 1);
      EXPECT_NE(pictures[0].find(">" + rank + "  " + CaseCodeText(example.state, entry) + "<"),
                std::string::npos)
          << rank;
      const std::string carbon =
          installed ? FormatDecimal(CaseCarbon(basis, entry, factors).PerM2(basis), 0) : "-";
      EXPECT_EQ(carbonCells[k], "<td class=n>" + carbon + "</td>") << rank;
      if (installed) {
        EXPECT_NE(pictures[1].find(">" + rank + "</text>"), std::string::npos) << rank;
      }
    }
    if (installed) {
      // Each concrete alternative is a square point.
      for (const int o : concrete) {
        EXPECT_NE(pictures[1].find(">C" + std::to_string(o + 1) + "</text>"), std::string::npos)
            << o;
      }
      const std::string square = "fill=\"#e15759\"/>";
      std::size_t squares = 0;
      for (std::size_t at = pictures[1].find(square); at != std::string::npos;
           at = pictures[1].find(square, at + 1)) {
        ++squares;
      }
      EXPECT_EQ(squares, concrete.size());
    }
  }
}

TEST(SummaryPageTest, SensitivityChecksAndAssumptionsAreOnThePage) {
  Example& example = Office();
  const floor::RunResults& results = example.project.results;
  const floor::RunSensitivity& s = results.sensitivity;
  ASSERT_TRUE(s.computed);
  ASSERT_EQ(s.cases.size(), 5U);  // three steel cases, C1 and C2
  test::TempFolder folder;
  platform::RecordingUi ui;
  const fs::path page = folder.path() / "page.html";
  ASSERT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project, page, ui), 0);
  const std::string text = ReadBytes(page);
  const std::vector<std::string> lines = PageLines(text);
  const std::vector<std::string> pictures = ChartPictures(lines);
  ASSERT_EQ(pictures.size(), 2U + s.cases.size());
  // One tornado per case in the order examined, each end of each bar written in it.
  for (std::size_t k = 0; k < s.cases.size(); ++k) {
    const std::string& svg = pictures[2 + k];
    EXPECT_NE(svg.find(">" + SensitivityCaseLabel(example.state, results, k) + ": "),
              std::string::npos)
        << k;
    for (const floor::SensitivityBar& bar : s.cases[k].bars) {
      EXPECT_NE(svg.find(">" + std::string(DriverLabel(bar.driver))), std::string::npos) << k;
      EXPECT_NE(svg.find(">" + FormatDecimal(bar.low, 2) + "<"), std::string::npos) << k;
      EXPECT_NE(svg.find(">" + FormatDecimal(bar.high, 2) + "<"), std::string::npos) << k;
    }
  }
  // The break-even table has a row per driver; the office's best case keeps its place.
  for (const floor::BreakEven& e : s.breakEven) {
    EXPECT_TRUE(Contains(lines, "<tr><td>" + std::string(DriverLabel(e.driver)) +
                                    "</td><td class=n>none within \xB1" "20 %</td><td class=c>-</td></tr>"))
        << DriverLabel(e.driver);
  }
  EXPECT_NE(text.find("No driver changes the best case within \xB1" "20 %."), std::string::npos);
  // Its cases are lighter than the published steel per m2 of a 6-storey frame: flagged.
  EXPECT_NE(text.find("<b>27.4 (40.0-50.0) below</b>"), std::string::npos);
  EXPECT_NE(text.find("4 of 4 cases lie outside a published range."), std::string::npos);
  // The assumptions name the price list and the carbon sources with their dates.
  EXPECT_TRUE(Contains(lines, "<p><b>Price list</b>: prices, 15.12.2026<br>"));
  EXPECT_TRUE(Contains(lines, " - ICE v3.0 (Circular Ecology, 2019)<br>"));
}

TEST(SummaryPageTest, SingleModuleFacadeIsPricedPerFacadeArea) {
  Example& example = SingleModule();
  test::TempFolder folder;
  platform::RecordingUi ui;
  const fs::path page = folder.path() / "page.html";
  ASSERT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project, page, ui), 0);
  const std::vector<std::string> lines = PageLines(ReadBytes(page));
  const std::vector<std::string> body = TableBody(lines);
  // The first row: <tr>, No., code, height, steel, frame ... facade is cell 12.
  ASSERT_GT(body.size(), 13U);
  const floor::RunResults& results = example.project.results;
  const ReportBasis basis{example.project.buildingInput, true, results.floorArea};
  const floor::CaseResult& cheapest = results.Entry(SortedCases(basis, results).front());
  const double perFacadeArea = cheapest.buildingItems.facadeCost.ToDouble() / 480.0;
  ASSERT_GT(perFacadeArea, 0.0);
  EXPECT_EQ(body[12], "<td class=n>" + FormatDecimal(perFacadeArea, 2) + "</td>");
  // The geometry block is there, the foundation block is not.
  EXPECT_TRUE(Contains(lines, "L<sub>1</sub> = 7.20 m, L<sub>2</sub> = 12.00 m,<br>"));
  EXPECT_FALSE(Contains(lines, "<p><b>Foundation</b><br>"));
  EXPECT_TRUE(Contains(lines, "Facade included (length = 38.4 m)<br>"));
}

TEST(SummaryPageTest, WithoutASolvedCaseTheTableHasItsHeaderOnly) {
  Example example("office-4x3.qel");  // opened, not run
  test::TempFolder folder;
  for (const bool development : {false, true}) {
    example.state.devOptions.devModeActive = development;
    platform::RecordingUi ui;
    const fs::path page = folder.path() / "page.html";
    ASSERT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project, page, ui), 0);
    const std::vector<std::string> lines = PageLines(ReadBytes(page));
    const std::vector<std::string> body = TableBody(lines);
    if (development) {
      EXPECT_EQ(RowStarts(body),
                (std::vector<std::string>{"<td class=n>C1&nbsp;<sup>(3)</sup></td>",
                                          "<td class=n>C2&nbsp;<sup>(3)</sup></td>"}));
      EXPECT_EQ(body.size(), 2U * 26U);  // 24 cells, the accuracy band and the carbon last
    } else {
      EXPECT_TRUE(body.empty());
    }
    EXPECT_EQ(lines.back(), "</HTML>");
  }
}

TEST(SummaryPageTest, EqualTotalsKeepTheCaseOrder) {
  const Example& office = Office();
  Example example("office-4x3.qel");
  // The same solved case twice, first in the Y orientation, then in the X one.
  const floor::RunResults& run = office.project.results;
  const ReportBasis basis{office.project.buildingInput, false, run.floorArea};
  floor::CaseResult entry = run.Entry(SortedCases(basis, run).front());
  example.project.results.floorArea = run.floorArea;
  entry.orientation = 1;
  example.project.results.Entry(1) = entry;
  entry.orientation = 0;
  example.project.results.Entry(2) = entry;
  test::TempFolder folder;
  platform::RecordingUi ui;
  const fs::path page = folder.path() / "page.html";
  ASSERT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project, page, ui), 0);
  const std::vector<std::string> body = TableBody(PageLines(ReadBytes(page)));
  ASSERT_EQ(RowStarts(body),
            (std::vector<std::string>{"<td class=n>1</td>", "<td class=n>2</td>"}));
  const std::size_t rowLines = body.size() / 2;
  EXPECT_TRUE(body[2].ends_with("-Y</td>")) << body[2];
  EXPECT_TRUE(body[rowLines + 2].ends_with("-X</td>")) << body[rowLines + 2];
}

TEST(SummaryPageTest, FrenchPageIsWrittenInItsCodePage) {
  Example& example = SingleModule();
  app::AppState& state = example.state;
  const std::string fileName = state.projectFileName;
  app::SelectLanguage(state, 1);
  platform::RecordingUi ui;
  // Two report texts translated, the others left English: the page does not follow the
  // installed dictionary as it grows.
  state.dictionary = app::Dictionary();
  state.dictionary[0] = {"PRICES RESULTS", "RÉSULTATS DES PRIX"};
  state.dictionary[1] = {"Date", "Date d'édition"};
  state.projectFileName = "Étude é.qel";
  test::TempFolder folder;
  const fs::path page = folder.path() / "single-module-summary-fr.html";
  const int written = SaveSummery2HTMLFile(state, example.paths, example.project, page, ui);
  app::SelectLanguage(state, 0);
  state.dictionary = app::Dictionary();
  state.projectFileName = fileName;
  ASSERT_EQ(written, 0);

  const std::string bytes = ReadBytes(page);
  const std::vector<std::string> lines = PageLines(bytes);
  EXPECT_TRUE(Contains(
      lines, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />"));
  EXPECT_TRUE(Contains(lines, "<h1>R\xC9SULTATS DES PRIX</h1>"));
  EXPECT_TRUE(Contains(lines, "Filename: \xC9tude \xE9.qel<br>"));
  EXPECT_TRUE(Contains(lines, "<td colspan=12>Price \x80/m<sup><small>2</small> (2)</sup></td>"));
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "UTF-8 left in the page";
  ExpectGolden(page, "single-module-summary-fr.html");

  // The other languages write windows-1250 and say so.
  for (const int listIndex : {0, 2, 3}) {
    Example opened("office-4x3.qel");
    app::SelectLanguage(opened.state, listIndex);
    opened.state.projectFileName = "Łódź.qel";
    const fs::path other = folder.path() / "other.html";
    ASSERT_EQ(SaveSummery2HTMLFile(opened.state, opened.paths, opened.project, other, ui), 0);
    const std::vector<std::string> otherLines = PageLines(ReadBytes(other));
    EXPECT_TRUE(Contains(otherLines,
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=windows-1250\" />"))
        << listIndex;
    EXPECT_TRUE(Contains(otherLines,
                         "Filename: \xA3\xF3"
                         "d\x9F.qel<br>"))
        << listIndex;
  }
}

TEST(SummaryPageTest, InputDataAndPlanImageFromTheShownPageOrCarried) {
  Example example("office-4x3.qel");
  floor::FloorInput& input = example.project.floorInput;
  input.beamsFireProtected = true;
  input.beamFireClass = 1;
  input.beamFireProduct = 1;
  input.columnsFireProtected = true;
  input.columnFireClass = 3;
  input.columnFireProduct = 2;
  building::BuildingInput& b = example.project.buildingInput;
  b.BracingChoice = {false, true};  // 6 levels: 0.02 + (0.49 × 6 + 1.9) / 100
  b.FoundationIncluded = true;
  b.PlateFoundation = true;
  b.SoilType = 2;
  test::TempFolder folder;
  app::AppPaths install = app::AppPaths::ForInstallFolder(folder.path() / "install");
  install.userTemp = folder.path() / "profile" / "QEL" / "tmp";
  fs::create_directories(install.installRes);
  fs::create_directories(install.userTemp);
  example.state.projectFileName = "a<b>&\"c\".qel";
  // The page the summary window shows lies in the user's folder with its plan picture.
  const fs::path resultPage = install.userTemp / "result.html";
  const std::string image = "<img src=\"" + (install.userTemp / "scheme.bmp").string() + "\">";
  // Copies elsewhere, the installation's own folder included, carry the plan the window
  // drew as a data URL, or leave it out when none was drawn (qel-cli).
  const PlanPicture drawn{"image/png", std::string("\x89PNG\r\n\x1a\n\0plan", 13)};
  const std::string carried = "<img src=\"data:image/png;base64,iVBORw0KGgoAcGxhbg==\">";
  for (const PlanPicture& plan : {PlanPicture{}, drawn}) {
    for (const fs::path& page :
         {resultPage, install.installRes / "result.html", folder.path() / "result.html",
          install.userTemp / ".." / "tmp" / "result.html"}) {
      platform::RecordingUi ui;
      ASSERT_EQ(SaveSummery2HTMLFile(example.state, install, example.project, page, ui, plan), 0);
      const std::vector<std::string> lines = PageLines(ReadBytes(page));
      const auto hr = std::find(lines.begin(), lines.end(), "<hr>");
      ASSERT_NE(hr, lines.end());
      if (page.lexically_normal() == resultPage || !plan.bytes.empty()) {
        ASSERT_LT(hr + 2, lines.end());
        EXPECT_EQ(*(hr + 1), page.lexically_normal() == resultPage ? image : carried) << page;
        EXPECT_EQ(*(hr + 2), "<hr>");
      } else {
        EXPECT_EQ(*(hr + 1), "<p><b>Coordinates:</b>") << page;
      }
      EXPECT_TRUE(Contains(lines, "Filename: a&lt;b&gt;&amp;&quot;c&quot;.qel<br>"));
    }
  }
  const std::vector<std::string> lines = PageLines(ReadBytes(resultPage));
  const std::vector<std::string> expected = {
      "<p>Type of wind bracing: K- or X- bracing, 6.8% of extra steel due to wind bracing.</p>",
      "<p><b>Foundation</b><br>",
      " - plate<br>",
      " - type of soil: Clay</p>",
      " - beams: ",
      "R60, sprayed material<br>",
      " - columns: ",
      "R120, rigid panel<br>",
      "</p>"};
  auto at = std::search(lines.begin(), lines.end(), expected.begin() + 4, expected.end());
  EXPECT_NE(at, lines.end());
  at = std::search(lines.begin(), lines.end(), expected.begin() + 1, expected.begin() + 4);
  EXPECT_NE(at, lines.end());
  EXPECT_TRUE(Contains(lines, expected[0]));
}

TEST(SummaryPageTest, WithoutAUserFolderNoPageIsTheShownPage) {
  // qel-cli sets no user folder: a page it writes as "result.html" is a copy.
  const app::AppPaths cli = app::AppPaths::ForInstallFolder("/opt/qel");
  EXPECT_FALSE(IsShownPage(cli, "result.html", kSummaryPage));
  EXPECT_FALSE(IsShownPage(cli, "dresult.html", kDetailedPage));
}

/// Started with a project file or with the Start button, no language was picked from the
/// list: the page says which code page it is written in all the same, as English picked
/// from the list does.
TEST(SummaryPageTest, PageWithoutALanguageChoiceNamesItsCodePage) {
  Example& example = Office();
  app::AppState started = example.state;
  started.htmlCharsetMeta.clear();
  started.languageIndex = 1;
  test::TempFolder folder;
  platform::RecordingUi ui;
  ASSERT_EQ(SaveSummery2HTMLFile(started, example.paths, example.project,
                                 folder.path() / "started.html", ui),
            0);
  ASSERT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project,
                                 folder.path() / "chosen.html", ui),
            0);
  const std::vector<std::string> lines = PageLines(ReadBytes(folder.path() / "started.html"));
  EXPECT_TRUE(Contains(
      lines, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\" />"));
  const std::vector<std::string> chosen = PageLines(ReadBytes(folder.path() / "chosen.html"));
  ASSERT_EQ(lines.size(), chosen.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(WithoutDate(lines[i]), WithoutDate(chosen[i])) << "line " << i + 1;
  }
}

TEST(SummaryPageTest, WriteErrorIsShownWithThePath) {
  Example example("office-4x3.qel");
  test::TempFolder folder;
  platform::RecordingUi ui;
  EXPECT_EQ(SaveSummery2HTMLFile(example.state, example.paths, example.project, folder.path(), ui),
            -1);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].title, "Error! GenerateHTMLOutput.SaveSummery2HTMLFile");
  EXPECT_EQ(ui.messages[0].icon, platform::Icon::Error);
  const std::string prefix = folder.path().string() + " - file: ";
  EXPECT_TRUE(ui.messages[0].text.starts_with(prefix)) << ui.messages[0].text;
  EXPECT_GT(ui.messages[0].text.size(), prefix.size());
}

TEST(SummaryPageTest, SteelCostItemsAddUpAndCountTheRoofOnce) {
  building::BuildingInput b;
  b.FloorCount = 3;
  b.RoofIncluded = true;
  const ReportBasis basis{b, false, 100.0};  // T = 400 m2
  floor::CaseResult e;
  e.steelCost = Currency::FromDouble(1000);
  e.studCost = Currency::FromDouble(100);
  e.connectionCost = Currency::FromDouble(50);
  e.zuvFabricationCost = Currency::FromDouble(30);
  e.workshopCost = Currency::FromDouble(200);
  e.connectionLabourCost = Currency::FromDouble(20);
  e.proppingCost = Currency::FromDouble(10);
  e.precamberCost = Currency::FromDouble(5);
  e.corrosionCost = Currency::FromDouble(40);
  e.craneCost = Currency::FromDouble(60);
  e.erectionLabourCost = Currency::FromDouble(70);
  e.transportCost = Currency::FromDouble(15);
  e.bracingCost = Currency::FromDouble(25);
  e.overheadCost = Currency::FromDouble(35);
  e.fireCost = Currency::FromDouble(300);
  e.floorTotalCost = Currency::FromDouble(1960);  // the items above
  building::ColumnCaseTotals& c = e.columns;
  c.columnMaterialCost = Currency::FromDouble(500);
  c.columnConnectionCost = Currency::FromDouble(40);
  c.columnWorkshopCost = Currency::FromDouble(80);
  c.columnConnectionLabourCost = Currency::FromDouble(8);
  c.columnErectionLabourCost = Currency::FromDouble(12);
  c.columnCorrosionCost = Currency::FromDouble(9);
  c.columnErectionCost = Currency::FromDouble(11);
  c.columnTransportCost = Currency::FromDouble(7);
  c.bracingCost = Currency::FromDouble(6);
  c.columnOverheadCost = Currency::FromDouble(5);
  c.columnFireCost = Currency::FromDouble(100);
  c.columnTotalCost = Currency::FromDouble(778);
  // Nf × floor + column + 0.6 × floor.
  const std::map<std::string, double> items = {
      {"material", 3.6 * 1180 + 540}, {"mh_workshop", 3.6 * 220 + 100},
      {"propping", 3.6 * 10},         {"precambering", 3.6 * 5},
      {"corrosion", 3.6 * 40 + 9},    {"erection", 3.6 * 130 + 11},
      {"transport", 3.6 * 15 + 7},    {"bracing", 3.6 * 25 + 6},
      {"overhead", 3.6 * 35 + 5},     {"something", 0}};
  double sum = 0;
  for (const auto& [key, value] : items) {
    EXPECT_NEAR(CaseSteelCost(basis, e, key).ToDouble(), value, 1e-9) << key;
    sum += value;
  }
  // The steel of floors, roof and columns without fire protection.
  EXPECT_NEAR(sum, 3.6 * (1960 - 300) + (778 - 100), 1e-9);
  EXPECT_NEAR(CaseSteelCost(basis, e, "total").ToDouble(), sum, 1e-9);

  e.floorTotalMass = 2200.0F;
  e.bracingMass = 200.0F;
  e.floorSlabMass = 10000.0F;
  c.columnWeight = 1500.0F;
  c.bracingWeight = Currency::FromDouble(100);
  e.buildingItems.groundFloorKind = 1;
  EXPECT_DOUBLE_EQ(CaseSteelWeight(basis, e, "beams"), 6000.0);
  EXPECT_DOUBLE_EQ(CaseSteelWeight(basis, e, "columns"), 1400.0);
  EXPECT_NEAR(CaseSteelWeight(basis, e, "windbracing"), 600.0 + 100.0 + 120.0, 1e-3);
  EXPECT_NEAR(CaseSteelWeight(basis, e, "roof"), 1200.0, 1e-3);
  EXPECT_NEAR(CaseSteelWeight(basis, e, "total"),
              400.0 * CaseWeightPerM2(basis, e, "total_w_bracing"), 1e-3);
  // 3 floors and the ground floor of 12200 kg each, columns 1500 kg, the roof's beams
  // 1320 kg and its slab 10000 kg.
  EXPECT_NEAR(CaseModuleWeight(basis, e), (4 * 12200.0 + 1500.0 + 1320.0 + 10000.0) / 400.0, 1e-3);
  e.buildingItems.groundFloorKind = 2;
  EXPECT_NEAR(CaseModuleWeight(basis, e), (3 * 12200.0 + 1500.0 + 1320.0 + 10000.0) / 400.0, 1e-3);
}

}  // namespace
}  // namespace qel::reports
