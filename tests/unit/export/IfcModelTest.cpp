// SPDX-License-Identifier: GPL-3.0-or-later
// The IFC writer: the encodings of the exchange structure, and a small case's model (where
// its members stand, which storey holds them, the refusals of a member that cannot be
// placed). The whole model is read back against a run's bill by tests/e2e/ifc_model.py.

#include "export/IfcModel.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "export/StepFile.h"

namespace qel::ifcexport {
namespace {

TEST(StepFileTest, EncodesTextRealsAndIds) {
  struct TextCase {
    const char* utf8;
    const char* step;
  };
  for (const TextCase& c :
       {TextCase{"A1-B1", "'A1-B1'"}, TextCase{"l'axe", "'l''axe'"}, TextCase{"a\\b", "'a\\\\b'"},
        TextCase{"Co\xC3\xBBt", "'Co\\X2\\00FB\\X0\\t'"},
        TextCase{"\xF0\x9F\x98\x80", "'\\X2\\D83DDE00\\X0\\'"},
        TextCase{"\xC3", "'\\X2\\FFFD\\X0\\'"}}) {
    EXPECT_EQ(step::Text(c.utf8), c.step) << c.utf8;
  }
  struct RealCase {
    double value;
    const char* step;
  };
  for (const RealCase& c :
       {RealCase{0, "0."}, RealCase{3, "3."}, RealCase{-2.5, "-2.5"}, RealCase{1e-5, "1.E-05"},
        RealCase{1234567.89, "1234567.89"}, RealCase{1e22, "1.E+22"}}) {
    EXPECT_EQ(step::Real(c.value), c.step) << c.value;
  }
  EXPECT_EQ(step::Real(698.4F), "698.4");  // the float's decimal, not 698.4000244140625
  EXPECT_EQ(step::Real(3.83F), "3.83");

  const std::string id = step::GlobalId("project|beam|1|1");
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-3][0-9A-Za-z_$]{21}"))) << id;
  EXPECT_EQ(id, step::GlobalId("project|beam|1|1"));
  std::set<std::string> ids;
  for (int i = 0; i < 2000; ++i) ids.insert(step::GlobalId("beam|" + std::to_string(i)));
  EXPECT_EQ(ids.size(), 2000U);

  step::StepFile file;
  EXPECT_EQ(file.Add("IFCDIRECTION", {step::List({step::Real(0.0), step::Real(1.0)})}), 1);
  EXPECT_EQ(file.Add("IFCX", {step::Ref(1), step::Unset(), step::Enum("T")}), 2);
  const std::string text =
      file.Write({"d", "f.ifc", "2000-01-01T00:00:00", "", "", "p", "o", "IFC4"});
  EXPECT_NE(text.find("DATA;\n#1=IFCDIRECTION((0.,1.));\n#2=IFCX(#1,$,.T.);\nENDSEC;\n"
                      "END-ISO-10303-21;\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("FILE_SCHEMA(('IFC4'));"), std::string::npos);
}

/// A 2 x 2 bay frame: grid A, B, C at 0, 6, 12 m and 1, 2 at 0, 8 m; beams A1-B1 (along
/// X), B1-B2 (along Y), an intermediate beam 1 of 2 in module A1-A2-B2-B1, one slab, the
/// column B1 of two storeys.
IfcCase SmallCase() {
  IfcCase in;
  in.projectName = "small.qel";
  in.caseCode = "-1-IC-X";
  in.rank = 1;
  in.timeStamp = "1970-01-01T00:00:00";
  in.xAxes = {{"A", 0}, {"B", 6}, {"C", 12}};
  in.yAxes = {{"1", 0}, {"2", 8}};
  in.floors = 2;
  in.storeyHeight = 3.5;
  in.usableArea = 288;
  in.columnGrade = "355";
  floor::BillBeam along;
  along.slot = 1;
  along.label = "A1-B1";
  along.length = 6;
  along.parts = {{"IPE", "300", "355", 42.2F}};
  along.mass = 253.2F;
  floor::BillBeam across = along;
  across.slot = 2;
  across.label = "B1-B2";
  across.alongY = true;
  across.length = 8;
  floor::BillBeam middle = across;
  middle.slot = 3;
  middle.label = "A1-A2-B2-B1";
  middle.intermediateIndex = 1;
  middle.intermediateCount = 2;
  in.bill.beams = {along, across, middle};
  in.bill.slabs = {{1, "A1-A2-B2-B1", 2, 0.12F, 48, 14400, base::Currency::FromDouble(1000)}};
  floor::BillColumn column;
  column.label = "B1";
  column.storeys = {{"HE 200 B", 61.3F, 900}, {"HE 160 B", 42.6F, 450}};
  column.mass = static_cast<float>((61.3 + 42.6) * 3.5);
  column.cost = base::Currency::FromDouble(1000.01);
  in.bill.columns = {column};
  in.costs = {{"frame", "Frame", 10.5, 3024}, {"services", "Services", 1.25, 360}};
  in.totalPerM2 = 11.75;
  in.total = 3384;
  in.section = [](const std::string& series, const std::string& size) -> std::optional<IShape> {
    if (series == "IPE" && size == "300") return IShape{300, 150, 7.1, 10.7, 15};
    if (series == "HEB" && (size == "200" || size == "160")) return IShape{200, 200, 9, 15, 18};
    return std::nullopt;
  };
  return in;
}

/// The lines of `text` naming `entity`.
std::vector<std::string> Lines(const std::string& text, const std::string& entity) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find("=" + entity + "(") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(IfcModelTest, PlacesTheMembersOfTheBillOnEveryFloor) {
  std::string error;
  const std::string text = IfcModelText(SmallCase(), error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(Lines(text, "IFCBUILDINGSTOREY").size(), 3U);  // ground floor and two floors
  EXPECT_EQ(Lines(text, "IFCBEAM").size(), 6U);
  EXPECT_EQ(Lines(text, "IFCSLAB").size(), 2U);
  EXPECT_EQ(Lines(text, "IFCCOLUMN").size(), 2U);
  EXPECT_EQ(Lines(text, "IFCFOOTING").size(), 0U);
  EXPECT_EQ(Lines(text, "IFCGRIDAXIS").size(), 5U);
  // The beam A1-B1 starts at A1 and runs along +X; B1-B2 starts at B1 along +Y; the
  // intermediate beam at a third of the module's width, x = 2 m, along Y. Each sits with
  // its top at the floor: half the IPE 300 below it.
  EXPECT_NE(text.find("IFCCARTESIANPOINT((0.,0.,-0.15))"), std::string::npos);
  EXPECT_NE(text.find("IFCCARTESIANPOINT((6.,0.,-0.15))"), std::string::npos);
  EXPECT_NE(text.find("IFCCARTESIANPOINT((2.,0.,-0.15))"), std::string::npos);
  EXPECT_TRUE(std::regex_search(
      text,
      std::regex(
          R"(IFCISHAPEPROFILEDEF\(\.AREA\.,'IPE 300',#\d+,0\.15,0\.3,0\.0071,0\.0107,0\.015,\$,\$\))")));
  // The column's second storey stands on level 1 with its own section; the stack's cost is
  // shared by mass and the pieces sum to it.
  EXPECT_NE(text.find("IFCISHAPEPROFILEDEF(.AREA.,'HE 160 B'"), std::string::npos);
  const std::regex cost(R"(IFCPROPERTYSINGLEVALUE\('Cost',\$,IFCMONETARYMEASURE\(([0-9.]+)\))");
  double columnCost = 0;
  const std::vector<std::string> values = Lines(text, "IFCPROPERTYSINGLEVALUE");
  const std::size_t firstColumnValue = text.find("'column B1 storey 1'");
  for (const std::string& line : values) {
    std::smatch m;
    if (std::regex_search(line, m, cost) && text.find(line) > firstColumnValue)
      columnCost += std::stod(m[1]);
  }
  EXPECT_NEAR(columnCost, 1000.01, 1e-9);
  // The cost schedule's root item and its two items.
  EXPECT_EQ(Lines(text, "IFCCOSTITEM").size(), 3U);
  EXPECT_NE(text.find("IFCMONETARYMEASURE(11.75)"), std::string::npos);
  EXPECT_NE(text.find(".ESTIMATE."), std::string::npos);
  // No clock in the file: the same case gives the same bytes.
  EXPECT_EQ(IfcModelText(SmallCase(), error), text);
}

TEST(IfcModelTest, RefusesAMemberItCannotPlaceOrShape) {
  struct Case {
    const char* what;
    void (*spoil)(IfcCase&);
    const char* message;
  };
  const Case cases[] = {
      {"beam off the grid", [](IfcCase& in) { in.bill.beams[0].label = "A1-D1"; },
       "beam A1-D1: its ends are not on the grid"},
      {"unknown section", [](IfcCase& in) { in.bill.beams[1].parts[0].size = "999"; },
       "beam B1-B2: section IPE 999 is not in the section tables"},
      {"column series", [](IfcCase& in) { in.bill.columns[0].storeys[1].section = "UC 203"; },
       "column B1 storey 2: section   is not in the section tables"},
      {"slab corner", [](IfcCase& in) { in.bill.slabs[0].name = "A1-A2-B2"; },
       "slab A1-A2-B2: its corners are not on the grid"},
      {"no floor", [](IfcCase& in) { in.floors = 0; }, "the case has no storey height or no floor"},
  };
  for (const Case& c : cases) {
    IfcCase in = SmallCase();
    c.spoil(in);
    std::string error;
    EXPECT_TRUE(IfcModelText(in, error).empty()) << c.what;
    EXPECT_EQ(error, c.message) << c.what;
  }
}

TEST(IfcModelTest, ColumnSectionNames) {
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(ColumnSeriesAndSize("HE 300 A"), Pair("HEA", "300"));
  EXPECT_EQ(ColumnSeriesAndSize("HE 200 B"), Pair("HEB", "200"));
  EXPECT_EQ(ColumnSeriesAndSize("JW 400 x 990"), Pair("JW", "400x990"));
  EXPECT_EQ(ColumnSeriesAndSize("JK 1000 R"), Pair("JKR", "1000"));
  EXPECT_EQ(ColumnSeriesAndSize("UC 203"), Pair());
  EXPECT_EQ(ColumnSeriesAndSize("HE"), Pair());
}

}  // namespace
}  // namespace qel::ifcexport
