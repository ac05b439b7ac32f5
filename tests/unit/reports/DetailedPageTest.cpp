// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/DetailedPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "prices/PriceListFile.h"
#include "project/ProjectFile.h"
#include "reports/Charts.h"
#include "reports/ReportFunctions.h"
#include "reports/SummaryPage.h"
#include "run/RunTables.h"
#include "shell/Startup.h"
#include "unit/base/TempFolder.h"

namespace qel::reports {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDate = "2012-03-15";

/// An example project opened and run over the installed tables and price list, with the
/// detailed analysis and the page writer on top.
struct Fixture {
  explicit Fixture(const std::string& example,
                   const std::function<void(project::ProjectState&)>& adjust = {})
      : paths(app::AppPaths::ForInstallFolder(QEL_DATA_DIR)) {
    app::SetConstants(state);
    app::SetDefaultSeriesLists(state);
    EXPECT_TRUE(prices::ReadFilePrices(priceList, paths.installDb / "prices.prc", ui));
    EXPECT_TRUE(
        project::OpenQELFile(project, state, fs::path(QEL_EXAMPLES_DIR) / example, ui, 1100, 600));
    state.projectFileName = example;
    if (adjust) adjust(project);
    floor::BuildDesignCases(project.floorInput, cases);
    tables = std::make_unique<floor::RunTables>(paths, priceList, ui);
    floor::ClearCaseResults(project.results, 1, floor::kCaseResultCount);
    floor::RunFloorDesign(Context(), project.layout, cases, project.results);
  }

  floor::DesignContext Context() {
    return tables->Context(state, project.floorInput, project.buildingInput, state.taskKind == 1);
  }

  /// The wizard's "Next >" on list row `position`: the selection, the single module's
  /// scheme, the detailed analysis.
  SelectedCase Select(int position) {
    const SelectedCase selected = SelectCaseRow(state, CaseListRows(state, project), position);
    if (state.taskKind == 1) {
      const std::string mark = SingleModuleSchemeMark(selected.caseCode);
      if (!mark.empty()) project.layout.at(1).schemeX = mark;
    }
    floor::CalculateSelectCase(Context(), project.layout, cases, selected.caseNumber,
                               project.results);
    return selected;
  }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList priceList;
  platform::RecordingUi ui;
  project::ProjectState project;
  floor::CaseTable cases;
  std::unique_ptr<floor::RunTables> tables;
};

Fixture& Office() {
  static Fixture fixture("office-4x3.qel");
  return fixture;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

/// A line cut into its texts and its numbers ("12.50" and "-3" are numbers).
struct Split {
  std::string text;
  std::vector<double> numbers;
};

Split SplitNumbers(const std::string& line) {
  Split split;
  for (std::size_t i = 0; i < line.size();) {
    const bool sign = line[i] == '-' && i + 1 < line.size() &&
                      std::isdigit(static_cast<unsigned char>(line[i + 1]));
    if (std::isdigit(static_cast<unsigned char>(line[i])) || sign) {
      std::size_t end = i + 1;
      while (end < line.size() &&
             (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.')) {
        ++end;
      }
      split.numbers.push_back(std::strtod(line.substr(i, end - i).c_str(), nullptr));
      split.text += '#';
      i = end;
    } else {
      split.text += line[i++];
    }
  }
  return split;
}

/// Compares a written page with its reviewed golden page line by line: equal lines, or
/// equal texts whose numbers differ by at most 0.011. QEL_UPDATE_GOLDEN=1 rewrites the
/// golden page instead (to be read through before it is kept).
void ExpectGolden(const fs::path& written, const std::string& golden,
                  const std::string& installFolder, const std::string& userTemp = {}) {
  std::string page = ReadBytes(written);
  // The folders of the test machine stand as "INSTALL" and "USERTEMP" in the golden pages.
  const auto standIn = [&page](const std::string& folder, const char* name) {
    if (folder.empty()) return;
    for (std::size_t at; (at = page.find(folder)) != std::string::npos;) {
      page.replace(at, folder.size(), name);
    }
  };
  // An installed picture the page carries stands as "data:...;base64,(INSTALL/res/NAME)".
  if (!installFolder.empty()) {
    std::error_code ec;
    for (const fs::directory_entry& picture :
         fs::directory_iterator(fs::path(installFolder) / "res", ec)) {
      const std::string name = picture.path().filename().string();
      const std::string data = "base64," + Base64(ReadBytes(picture.path()));
      for (std::size_t at; (at = page.find(data)) != std::string::npos;) {
        page.replace(at, data.size(), "base64,(INSTALL/res/" + name + ")");
      }
    }
  }
  standIn(userTemp, "USERTEMP");
  standIn(installFolder, "INSTALL");
  const fs::path goldenPath = fs::path(QEL_FIXTURES_DIR) / "reports" / golden;
  if (std::getenv("QEL_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(goldenPath, std::ios::binary) << page;
  }
  const std::vector<std::string> expected = Lines(ReadBytes(goldenPath));
  const std::vector<std::string> actual = Lines(page);
  ASSERT_FALSE(expected.empty()) << goldenPath;
  EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    const Split a = SplitNumbers(actual[i]);
    const Split e = SplitNumbers(expected[i]);
    ASSERT_EQ(a.text, e.text) << "line " << i + 1;
    ASSERT_EQ(a.numbers.size(), e.numbers.size()) << "line " << i + 1;
    for (std::size_t k = 0; k < e.numbers.size(); ++k) {
      EXPECT_NEAR(a.numbers[k], e.numbers[k], 0.011) << "line " << i + 1 << ": " << actual[i];
    }
  }
}

// ---------------------------------------------------------------------------------------

TEST(DetailedPageTest, CaseListFollowsTheSummaryOrderNumberedFromOne) {
  Fixture& f = Office();
  const std::vector<CaseListRow> rows = CaseListRows(f.state, f.project);
  const ReportBasis basis{f.project.buildingInput, false, f.project.results.floorArea};
  const std::vector<int> sorted = SortedCases(basis, f.project.results);
  ASSERT_EQ(rows.size(), sorted.size());
  ASSERT_GE(rows.size(), 2U);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const floor::CaseResult& entry = f.project.results.Entry(sorted[k]);
    EXPECT_EQ(rows[k].caseNumber, entry.CaseNumberOf());
    EXPECT_TRUE(rows[k].text.starts_with("No " + std::to_string(k + 1) + " (Case code: " +
                                         CaseCodeText(f.state, entry) + ")  - Total price: "))
        << rows[k].text;
  }
  // Each row shows the price the summary ranks it by, right after its code.
  const auto price = [&](std::size_t k) {
    return FormatDecimal(
        CasePricePerM2(basis, f.project.results.Entry(sorted[k]), "total").ToDouble(), 2);
  };
  EXPECT_EQ(rows[0].text, "No 1 (Case code: -2-ICP3-X)  - Total price: " + price(0) +
                              " EUR/m2 - Beam type: I-profile, steel grade: S355, composite. "
                              "Slab type: precast slab.");
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_NE(rows[k].text.find(")  - Total price: " + price(k) + " EUR/m2 - Beam type: "),
              std::string::npos)
        << rows[k].text;
  }

  const SelectedCase second = SelectCaseRow(f.state, rows, 2);
  EXPECT_EQ(second.position, 2);
  EXPECT_EQ(second.caseNumber, rows[1].caseNumber);
  EXPECT_EQ(second.caseCode, CaseCodeText(f.state, f.project.results.Entry(sorted[1])));
  EXPECT_EQ(SelectCaseRow(f.state, rows, 0).position, 0);
  EXPECT_EQ(SelectCaseRow(f.state, rows, static_cast<int>(rows.size()) + 1).caseNumber, 0);
}

TEST(DetailedPageTest, SelectionFindsTheCaseCodeInTheLanguageOfTheRows) {
  Fixture& f = Office();
  app::AppState french = f.state;
  french.languageIndex = 2;
  french.dictionary[0] = {"Case code", "Code du cas"};
  const std::vector<CaseListRow> rows = CaseListRows(french, f.project);
  ASSERT_GE(rows.size(), 2U);
  ASSERT_NE(rows[1].text.find("(Code du cas: "), std::string::npos) << rows[1].text;
  const ReportBasis basis{f.project.buildingInput, false, f.project.results.floorArea};
  const floor::CaseResult& second =
      f.project.results.Entry(SortedCases(basis, f.project.results)[1]);
  const SelectedCase selected = SelectCaseRow(french, rows, 2);
  EXPECT_EQ(selected.position, 2);
  EXPECT_EQ(selected.caseNumber, second.CaseNumberOf());
  EXPECT_EQ(selected.caseCode, CaseCodeText(french, second));
}

TEST(DetailedPageTest, SchemeMarkOfTheSelectedCode) {
  EXPECT_EQ(SingleModuleSchemeMark("1--INS2-X"), "1---");
  EXPECT_EQ(SingleModuleSchemeMark("-2-ICP3-X"), "2---");
  EXPECT_EQ(SingleModuleSchemeMark("--3ZCS4-X"), "3---");
  EXPECT_EQ(SingleModuleSchemeMark("---INS2-X"), "");
  EXPECT_EQ(SingleModuleScheme("-2-ICP3-X", true), 2);
  EXPECT_EQ(SingleModuleScheme("-2-ICP3-X", false), 0);
  EXPECT_EQ(SingleModuleScheme("---INS2-X", true), 0);
}

TEST(DetailedPageTest, SelectedCaseGoesIntoSlot100WithTheRunsTotals) {
  Fixture& f = Office();
  floor::RunResults& results = f.project.results;
  const int count = results.resultCount;
  std::vector<double> before;
  for (int n = 1; n <= floor::kCaseResultCount; ++n) {
    before.push_back(results.Entry(n).floorTotalCost.ToDouble());
    before.push_back(results.Entry(n).columns.columnTotalCost.ToDouble());
  }
  const ReportBasis basis{f.project.buildingInput, false, results.floorArea};
  const int runEntry = SortedCases(basis, results)[1];
  const SelectedCase selected = f.Select(2);
  ASSERT_EQ(selected.caseNumber, results.Entry(runEntry).CaseNumberOf());

  const floor::CaseResult& run = results.Entry(runEntry);
  const floor::CaseResult& detail = results.Entry(floor::kDetailedSlot);
  EXPECT_EQ(detail.CaseNumberOf(), run.CaseNumberOf());
  EXPECT_TRUE(detail.solved);
  EXPECT_EQ(detail.floorTotalCost, run.floorTotalCost);
  EXPECT_EQ(detail.slabTotalCost, run.slabTotalCost);
  EXPECT_EQ(detail.columns.columnTotalCost, run.columns.columnTotalCost);
  EXPECT_EQ(detail.columns.foundation.foundationTotalCost,
            run.columns.foundation.foundationTotalCost);
  EXPECT_EQ(detail.preliminariesCost, run.preliminariesCost);
  EXPECT_FLOAT_EQ(detail.floorSteelMass, run.floorSteelMass);
  EXPECT_EQ(CasePricePerM2(basis, detail, "total"), CasePricePerM2(basis, run, "total"));
  EXPECT_EQ(detail.beamCount, run.beamCount);

  EXPECT_EQ(results.resultCount, count);
  std::vector<double> after;
  for (int n = 1; n <= floor::kCaseResultCount; ++n) {
    after.push_back(results.Entry(n).floorTotalCost.ToDouble());
    after.push_back(results.Entry(n).columns.columnTotalCost.ToDouble());
  }
  EXPECT_EQ(after, before);
  // The per-beam records are those of the selected case.
  int beams = 0;
  for (const floor::BeamResult& beam : results.beams.beamResults) {
    beams += beam.totalCost > base::Currency() ? 1 : 0;
  }
  EXPECT_EQ(beams, detail.beamCount);
}

TEST(DetailedPageTest, OfficePageMatchesTheReviewedPage) {
  Fixture& f = Office();
  const SelectedCase selected = f.Select(1);
  test::TempFolder folder;
  const fs::path out = folder.path() / "office.html";
  ASSERT_EQ(
      SaveDetail2HTMLFile(f.state, f.paths, f.project, f.priceList, selected, out, f.ui, kDate), 0);
  EXPECT_TRUE(f.ui.messages.empty());
  ExpectGolden(out, "office-4x3-detailed.html", f.paths.installFolder.string());
}

TEST(DetailedPageTest, EachPageNamesThePriceListThatPricedIt) {
  // The run priced with the default list; the case analysed again after the French list
  // was loaded: each page names its own list, so the two can be told apart.
  Fixture f("office-4x3.qel");
  test::TempFolder folder;
  ASSERT_EQ(SaveSummery2HTMLFile(f.state, f.paths, f.project, folder.path() / "s.html", f.ui), 0);
  ASSERT_TRUE(prices::ReadFilePrices(f.priceList, f.paths.installDb / "prices-France.prc", f.ui));
  f.priceList.ChangeDate = "01.02.2027";
  const SelectedCase selected = f.Select(1);
  ASSERT_EQ(SaveDetail2HTMLFile(f.state, f.paths, f.project, f.priceList, selected,
                                folder.path() / "d.html", f.ui, kDate),
            0);
  EXPECT_NE(
      ReadBytes(folder.path() / "s.html").find("Priced with the price list: prices, 15.12.2026"),
      std::string::npos);
  EXPECT_NE(ReadBytes(folder.path() / "d.html")
                .find("Priced with the price list: prices-France, 01.02.2027"),
            std::string::npos);
}

/// The office with every building item and fire protection, so that the page shows the
/// facade, roof, fire and foundation lines.
TEST(DetailedPageTest, DevelopmentModePageWithThePlanOfTheCase) {
  Fixture f("office-4x3.qel", [](project::ProjectState& p) {
    p.buildingInput.FacadeIncluded = true;
    p.buildingInput.RoofIncluded = true;
    p.buildingInput.FoundationIncluded = true;
    p.floorInput.beamsFireProtected = true;
    p.floorInput.beamFireClass = 1;
    p.floorInput.beamFireProduct = 0;
    p.floorInput.columnsFireProtected = true;
    p.floorInput.columnFireClass = 1;
    p.floorInput.columnFireProduct = 2;
  });
  const SelectedCase selected = f.Select(1);
  test::TempFolder folder;
  app::AppPaths install = app::AppPaths::ForInstallFolder(folder.path() / "install");
  install.userTemp = folder.path() / "profile" / "QEL" / "tmp";
  fs::create_directories(install.userTemp);
  f.state.devOptions.devModeActive = true;
  f.state.projectFileName = "office <4x3> & co.qel";
  // The page the detailed window shows, in the user's folder, names the plan beside it.
  const fs::path shown = install.userTemp / "dresult.html";
  ASSERT_EQ(
      SaveDetail2HTMLFile(f.state, install, f.project, f.priceList, selected, shown, f.ui, kDate),
      0);
  ExpectGolden(shown, "office-4x3-detailed-dev.html", install.installFolder.string(),
               install.userTemp.string());
  // A copy elsewhere, in the installation's own folder too, names no file of the user's
  // folder: it carries the plan the window drew where the shown page names it, or leaves
  // it out when none was drawn (qel-cli).
  fs::create_directories(install.installRes);
  // The line after the table of the case's pictures: the plan, if any.
  const auto afterPictures = [](const fs::path& page) {
    const std::string bytes = ReadBytes(page);
    const std::string table = "</td></tr></table>\r\n";
    const std::size_t at = bytes.find(table);
    if (at == std::string::npos) return std::string("no table");
    const std::size_t from = at + table.size();
    return bytes.substr(from, bytes.find("\r\n", from) - from);
  };
  EXPECT_EQ(afterPictures(shown),
            "<img src=\"" + (install.userTemp / "sch4prt.bmp").string() + "\">");
  const PlanPicture drawn{"image/png", "plan"};
  for (const PlanPicture& plan : {PlanPicture{}, drawn}) {
    for (const fs::path& copy : {install.installRes / "dresult.html", folder.path() / "d.html"}) {
      ASSERT_EQ(SaveDetail2HTMLFile(f.state, install, f.project, f.priceList, selected, copy, f.ui,
                                    kDate, plan),
                0);
      EXPECT_EQ(ReadBytes(copy).find("sch4prt.bmp"), std::string::npos) << copy;
      EXPECT_EQ(afterPictures(copy), plan.bytes.empty()
                                         ? "<h2>Detailed output</h2>"
                                         : "<img src=\"data:image/png;base64,cGxhbg==\">")
          << copy;
    }
  }
}

TEST(DetailedPageTest, SingleModulePageUsesTheSelectedScheme) {
  Fixture f("single-module.qel");
  ASSERT_EQ(f.state.taskKind, 1);
  const SelectedCase selected = f.Select(1);
  EXPECT_EQ(f.project.layout.at(1).schemeX, SingleModuleSchemeMark(selected.caseCode));
  const floor::CaseResult& detail = f.project.results.Entry(floor::kDetailedSlot);
  EXPECT_EQ(detail.schemesUsed, selected.caseCode.substr(0, 3));
  test::TempFolder folder;
  const fs::path out = folder.path() / "single.html";
  ASSERT_EQ(
      SaveDetail2HTMLFile(f.state, f.paths, f.project, f.priceList, selected, out, f.ui, kDate), 0);
  ExpectGolden(out, "single-module-detailed.html", f.paths.installFolder.string());
}

TEST(DetailedPageTest, WriteErrorShowsTheMessage) {
  Fixture& f = Office();
  const SelectedCase selected = SelectCaseRow(f.state, CaseListRows(f.state, f.project), 1);
  test::TempFolder folder;
  const fs::path out = folder.path() / "missing" / "page.html";
  platform::RecordingUi ui;
  EXPECT_EQ(SaveDetail2HTMLFile(f.state, f.paths, f.project, f.priceList, selected, out, ui), -1);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].title, "Error! GenerateHTMLOutput.SaveDetail2HTMLFile");
  EXPECT_EQ(ui.messages[0].text, out.string() + " - file: No such file or directory");
  EXPECT_FALSE(fs::exists(out));
}

TEST(DetailedPageTest, HtmlEscapeAndDate) {
  EXPECT_EQ(EscapeHtml("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;");
  EXPECT_EQ(ReportDate(2012, 3, 5), "05.03.2012");
}

}  // namespace
}  // namespace qel::reports
