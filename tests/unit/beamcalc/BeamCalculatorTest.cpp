// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's commands and enabling rules, and Calculate end to end with totals
// checked by hand (prices of HandPrices; sections IPE 300: 40 kg/m, h 300, perimeter
// 1.186 m2/m; IPE 400: 60 kg/m, h 400, perimeter 1.504 m2/m; HE 200 B: perimeter 1.182).

#include <gtest/gtest.h>

#include "beamcalc/BeamCalcPage.h"
#include "prices/CostModel.h"
#include "unit/beamcalc/BeamCalcFixture.h"

namespace qel::beamcalc {
namespace {

using base::Currency;
using test::KrtOptions;
using test::ZuvOptions;

Currency Eur(double value) {
  return Currency::FromDouble(value);
}

class BeamCalculatorTest : public test::BeamCalcFixture {
 protected:
  void SetUp() override {
    BeamCalcFixture::SetUp();
    calc.Open();
    KrtOptions composite;
    composite.composite = true;
    composite.slabType = 2;  // steel deck, 12 cm
    compositeKrt = WriteKrt("composite.krt", composite);
    plainKrt = WriteKrt("plain.krt", KrtOptions());  // IPE 300, 6 m, precast 12 cm
    KrtOptions primary;
    primary.span = "700.000000";
    primary.designation = "IPE 400";
    primaryKrt = WriteKrt("primary.krt", primary);
  }

  std::string compositeKrt;
  std::string plainKrt;
  std::string primaryKrt;
};

TEST_F(BeamCalculatorTest, OneImportFillsTheGroupOfTheScheme) {
  calc.SelectScheme(3);
  ASSERT_EQ(calc.ImportBeamFile(4, plainKrt, ui), ImportOutcome::Imported);
  for (const int p : {1, 2, 4, 5}) {
    EXPECT_TRUE(calc.PositionHoldsFile(p)) << p;
    EXPECT_EQ(calc.Beam(p).schemeNumber, 3) << p;
    EXPECT_EQ(calc.Beam(p).kind, "I") << p;
  }
  for (const int p : {3, 6, 7}) EXPECT_FALSE(calc.PositionHoldsFile(p)) << p;
  EXPECT_EQ(calc.BeamLabel(2), "IPE 300; 6 m; S235; Non-comp.");
  EXPECT_EQ(calc.form.secondaryKind, 1);
  // A non-composite secondary beam: the user chooses the slab.
  EXPECT_EQ(calc.form.shownList, SlabList::User);
  EXPECT_TRUE(calc.form.userListEnabled);
  EXPECT_FALSE(calc.form.calculateEnabled);  // primary beams missing
  EXPECT_EQ(CalculateRefusal(calc.form),
            "No primary beam imported: click a primary beam symbol in the drawing.");
  ASSERT_EQ(calc.ImportBeamFile(6, primaryKrt, ui), ImportOutcome::Imported);
  EXPECT_TRUE(calc.form.calculateEnabled);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BeamCalculatorTest, EnablingRules) {
  // Scheme 1: both beams and a length. A disabled Calculate says why, naming the box
  // and what was typed in it; an enabled one has nothing to say.
  EXPECT_EQ(CalculateRefusal(calc.form),
            "No secondary beam imported: click a secondary beam symbol in the drawing.\n"
            "Length L1 is missing.");
  ASSERT_EQ(calc.ImportBeamFile(1, plainKrt, ui), ImportOutcome::Imported);
  EXPECT_FALSE(calc.form.calculateEnabled);
  EXPECT_EQ(calc.form.lengthProblem, "Length L1 is missing.");
  EXPECT_TRUE(calc.form.drawingProblems.empty());
  calc.SetLengthText("3.5");
  EXPECT_TRUE(calc.form.calculateEnabled);
  EXPECT_EQ(CalculateRefusal(calc.form), "");
  calc.SetLengthText("0");
  EXPECT_FALSE(calc.form.calculateEnabled);
  EXPECT_EQ(CalculateRefusal(calc.form), "Length L1 = 0 m must be more than 0 m.");
  calc.SetLengthText("3.5");

  // A slab that needs a thickness blocks Calculate until the thickness is above 0.
  calc.SelectSlabEntry(1);
  EXPECT_TRUE(calc.form.boxVisible);
  EXPECT_FALSE(calc.form.boxIsPrice);
  EXPECT_FALSE(calc.form.calculateEnabled);
  calc.SetBoxText("12");
  EXPECT_TRUE(calc.form.calculateEnabled);
  calc.SelectSlabEntry(kUserRoofEntry);
  EXPECT_TRUE(calc.form.boxIsPrice);
  calc.SetBoxText("");
  EXPECT_FALSE(calc.form.calculateEnabled);
  EXPECT_EQ(calc.form.boxProblem, "Roof price is missing.");
  // "none" hides the box: it no longer blocks.
  calc.SelectSlabEntry(0);
  EXPECT_FALSE(calc.form.boxVisible);
  EXPECT_TRUE(calc.form.calculateEnabled);

  // Columns included but not defined block; defined columns do not.
  calc.SetIncludeColumns(true);
  EXPECT_EQ(calc.columnState, ColumnState::IncludedUndefined);
  EXPECT_FALSE(calc.form.calculateEnabled);
  EXPECT_EQ(CalculateRefusal(calc.form),
            "The columns are not defined: click a column symbol in the drawing.");
  EXPECT_EQ(calc.CommentLine(), "Connections included");
  building::ColumnProfile profile;
  profile.name = "HE 200 B";
  profile.mass = 60;
  calc.DefineColumns(profile, "S235", 4.0F, 2);
  EXPECT_TRUE(calc.form.calculateEnabled);
  EXPECT_EQ(calc.ColumnLabel(), "HE 200 B");
  calc.SetIncludeColumns(false);
  EXPECT_TRUE(calc.form.calculateEnabled);
  EXPECT_EQ(calc.CommentLine(), "Connections included - columns not included");

  // A change of scheme empties everything.
  calc.SelectScheme(2);
  for (int p = 1; p <= kPositionCount; ++p) EXPECT_FALSE(calc.PositionHoldsFile(p)) << p;
  EXPECT_FALSE(calc.form.calculateEnabled);
  EXPECT_EQ(calc.form.userEntry, 0);
  EXPECT_FALSE(calc.form.userListEnabled);
  EXPECT_FALSE(calc.form.lengthEnabled);
  EXPECT_EQ(calc.form.lengthText, "");
}

TEST_F(BeamCalculatorTest, CompositeSecondaryBeamBringsItsSlab) {
  calc.SetLengthText("3.5");
  ASSERT_EQ(calc.ImportBeamFile(5, compositeKrt, ui), ImportOutcome::Imported);
  EXPECT_EQ(calc.slabSource, SlabSource::FromFile);
  EXPECT_EQ(calc.form.shownList, SlabList::FromFile);
  EXPECT_FALSE(calc.form.fromFileListEnabled);
  EXPECT_EQ(calc.form.fromFileEntry, 1);
  EXPECT_EQ(calc.FromFileSlabEntries()[1], "Steel deck");
  EXPECT_EQ(calc.form.boxText, "12");
  EXPECT_FALSE(calc.form.boxEnabled);
  EXPECT_TRUE(calc.form.lengthEnabled);  // scheme 1 keeps its length box
  EXPECT_TRUE(calc.form.calculateEnabled);
  EXPECT_EQ(calc.BeamLabel(1), "IPE 300; 6 m; S235; Comp.");
}

TEST_F(BeamCalculatorTest, RefusedFilesChangeNothing) {
  calc.SelectScheme(2);
  ASSERT_EQ(calc.ImportBeamFile(1, plainKrt, ui), ImportOutcome::Imported);
  struct Case {
    int position;
    std::string path;
    const char* message;
  };
  const std::string txt = (root / "beams" / "beam.txt").string();
  const std::string slim = (root / "beams" / "beam.XXX").string();
  const std::string clb = WriteZuv("beam.clb", ZuvOptions());
  for (const Case& c :
       {Case{1, txt, "An error occurred. File is corrupted or file format is incorrect."},
        Case{1, slim, "An error occurred. File is corrupted or file format is incorrect."},
        Case{6, clb, "Primary beams can be imported from KRT files (*.krt) only."}}) {
    ui.messages.clear();
    EXPECT_EQ(calc.ImportBeamFile(c.position, c.path, ui), ImportOutcome::Refused) << c.path;
    ASSERT_EQ(ui.messages.size(), 1U) << c.path;
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].title, "QEL");
    EXPECT_EQ(calc.Beam(1).filePath, plainKrt);
    EXPECT_FALSE(calc.PositionHoldsFile(6));
  }
  // A cancelled dialog: nothing, silently.
  ui.messages.clear();
  EXPECT_EQ(calc.ImportBeamFile(1, "", ui), ImportOutcome::Cancelled);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(calc.PositionHoldsFile(3));
}

TEST_F(BeamCalculatorTest, AReadErrorLeavesTheGroupEmpty) {
  calc.SelectScheme(2);
  ASSERT_EQ(calc.ImportBeamFile(1, plainKrt, ui), ImportOutcome::Imported);
  std::vector<std::string> lines = test::KrtLines(KrtOptions());
  lines.resize(40);
  const std::string broken = (root / "beams" / "broken.krt").string();
  test::WriteFile(broken, test::FileText(lines));
  EXPECT_EQ(calc.ImportBeamFile(3, broken, ui), ImportOutcome::Failed);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text, "An error occurred - file " + broken +
                                     " is corrupted or file format is incorrect.\nItem 41: the "
                                     "file ends before this item (it has 40 items).");
  for (const int p : {1, 3, 5}) {
    EXPECT_FALSE(calc.PositionHoldsFile(p)) << p;
    EXPECT_TRUE(calc.Beam(p).filePath.empty()) << p;
    EXPECT_TRUE(calc.Beam(p).series.empty()) << p;
  }
  EXPECT_FALSE(calc.form.calculateEnabled);

  // A missing cellular file: the message of the cellular reader, with the reason.
  ui.messages.clear();
  const std::string missing = (root / "beams" / "missing.clb").string();
  EXPECT_EQ(calc.ImportBeamFile(1, missing, ui), ImportOutcome::Failed);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text, "An error ocurred! File " + missing +
                                     " is corrupted or file format is incorrect.\nthe file does "
                                     "not exist.");
}

TEST_F(BeamCalculatorTest, CompositePrimaryBeamIsRefusedOnce) {
  calc.SelectScheme(2);
  ASSERT_EQ(calc.ImportBeamFile(6, primaryKrt, ui), ImportOutcome::Imported);
  EXPECT_EQ(calc.ImportBeamFile(7, compositeKrt, ui), ImportOutcome::Failed);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text, "Only non-composite primary beams are allowed!");
  EXPECT_FALSE(calc.PositionHoldsFile(6));
  EXPECT_FALSE(calc.PositionHoldsFile(7));
  EXPECT_EQ(calc.slab.slabCode, 0);  // nothing of the refused file reached the slab
}

TEST_F(BeamCalculatorTest, SingleBeamPricedByHand) {
  calc.SelectMode(CalcMode::SingleBeam);
  EXPECT_FALSE(calc.form.schemesEnabled);
  ASSERT_EQ(calc.ImportBeamFile(3, plainKrt, ui), ImportOutcome::Imported);
  calc.SetLengthText("2.5");
  calc.SelectSlabEntry(2);  // precast slab
  calc.SetBoxText("12");
  ASSERT_TRUE(calc.form.calculateEnabled);
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);

  // 240 kg; material 1.05 x 240 = 252; workshop 0.03 x 240 = 7.2 + studs labour
  // 6 x 40 x 0.025 = 6; studs 6 x 1.5 = 9; transport 12; corrosion 5 x 1.186 x 6 = 35.58;
  // connection type 2 at 300 mm 2 x (6 x 2 + 4.148 x 2) = 40.592, labour 2 x 40 x (0.24 +
  // 0.448 + 0.76 + 0.3) = 139.84; crane 0.12 x 240 = 28.8, erection 0.26 x 240 = 62.4;
  // overhead 10 % of 377.972.
  const BeamCosts& c = calc.Beam(3).costs;
  EXPECT_EQ(c.materialCost, Eur(252));
  EXPECT_EQ(c.manpowerCost, Eur(13.2));
  EXPECT_EQ(c.studsCost, Eur(9));
  EXPECT_EQ(c.corrosionCost, Eur(35.58));
  EXPECT_EQ(c.connectionCost, Eur(40.592));
  EXPECT_EQ(c.connectionManpowerCost, Eur(139.84));
  EXPECT_EQ(c.overheadCost, Eur(37.7972));
  EXPECT_EQ(c.totalCost, Eur(631.2092));
  EXPECT_FLOAT_EQ(calc.Beam(3).reportWeight, 240.0F);

  // Precast slab 12 cm over 2.5 x 6 m: (26.25 + 9 + 7) x 15 and 23.16 x 15; 3 kN/m2.
  EXPECT_EQ(calc.slab.slabMaterialCost, Eur(633.75));
  EXPECT_EQ(calc.slab.slabManpowerCost, Eur(347.4));
  EXPECT_EQ(calc.slab.slabTotalCost, Eur(981.15));
  EXPECT_FLOAT_EQ(calc.slab.slabWeight, 4500.0F);
  EXPECT_EQ(calc.slab.concreteClass, "C30/37");
  EXPECT_EQ(calc.slab.slabName, "precast slab");
}

TEST_F(BeamCalculatorTest, SchemeOneCompositeOnSteelDeckPricedByHand) {
  calc.SetLengthText("3.5");
  ASSERT_EQ(calc.ImportBeamFile(1, compositeKrt, ui), ImportOutcome::Imported);
  ASSERT_TRUE(calc.form.calculateEnabled);
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);
  // Each edge beam: 20 studs at the steel-deck rate 0.017; half of every item.
  for (const int p : {1, 5}) {
    const BeamCosts& c = calc.Beam(p).costs;
    EXPECT_EQ(c.studsCost, Eur(15)) << p;
    EXPECT_EQ(c.manpowerCost, Eur(10.4)) << p;
    EXPECT_EQ(c.connectionManpowerCost, Eur(61.2)) << p;
    EXPECT_EQ(c.totalCost, Eur(322.2346)) << p;
  }
  // Steel deck over a deck span of 3.5 m, 3.5 x 6 m: 32.008 and 17.76 per m2.
  EXPECT_EQ(calc.slab.slabMaterialCost, Eur(672.168));
  EXPECT_EQ(calc.slab.slabManpowerCost, Eur(372.96));
  EXPECT_FLOAT_EQ(calc.slab.slabWeight, 4935.0F);
  EXPECT_EQ(calc.slab.slabName, "steeldeck");
}

// A steel deck chosen for a single beam, 2.5 m spacing, 6 m span (15 m2): deck 15 + concrete
// (t - 3 cm) x 100 + the mesh of a 2.5 m deck span, 7.2072 + 0.8008 / 3 = 7.4741 kg/m2; the
// 20 cm slab costs its 8 cm of concrete more than the 12 cm one.
TEST_F(BeamCalculatorTest, SteelDeckSlabPricedByItsThicknessAsInTheRun) {
  const struct Case {
    const char* thickness;
    double material;
  } cases[] = {{"12", (15 + 9 + 7.4741) * 15}, {"20", (15 + 17 + 7.4741) * 15}};
  for (const Case& c : cases) {
    calc.SelectMode(CalcMode::SingleBeam);
    ASSERT_EQ(calc.ImportBeamFile(3, plainKrt, ui), ImportOutcome::Imported);
    calc.SetLengthText("2.5");
    calc.SelectSlabEntry(1);  // steel deck
    calc.SetBoxText(c.thickness);
    ASSERT_EQ(Calculate(), CalculateOutcome::Written) << c.thickness;
    EXPECT_EQ(calc.slab.slabName, "steeldeck");
    EXPECT_EQ(calc.slab.slabMaterialCost, Eur(c.material)) << c.thickness;
    EXPECT_EQ(calc.slab.slabMaterialCost,
              prices::SlabRates(priceList, 1, 2.5, calc.slab.slabThickness).first * 15.0);
    EXPECT_EQ(calc.slab.slabManpowerCost,
              prices::SlabRates(priceList, 1, 2.5, calc.slab.slabThickness).second * 15.0);
  }
}

TEST_F(BeamCalculatorTest, SchemeTwoWithColumnsPricedByHand) {
  calc.SelectScheme(2);
  ASSERT_EQ(calc.ImportBeamFile(3, plainKrt, ui), ImportOutcome::Imported);
  ASSERT_EQ(calc.ImportBeamFile(7, primaryKrt, ui), ImportOutcome::Imported);
  calc.SetIncludeColumns(true);
  building::ColumnProfile profile;
  profile.name = "HE 200 B";
  profile.mass = 60;
  calc.DefineColumns(profile, "S235", 4.0F, 2);
  ASSERT_TRUE(calc.form.calculateEnabled);
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);

  EXPECT_EQ(calc.Beam(1).costs.totalCost, Eur(306.8846));
  EXPECT_EQ(calc.Beam(5).costs.totalCost, Eur(306.8846));
  EXPECT_EQ(calc.Beam(3).costs.totalCost, Eur(631.2092));  // the middle beam is not halved
  EXPECT_EQ(calc.Beam(6).costs.totalCost, Eur(466.8726));
  EXPECT_EQ(calc.Beam(7).costs.totalCost, Eur(466.8726));
  EXPECT_FLOAT_EQ(calc.Beam(6).reportWeight, 420.0F);  // weights are never halved
  EXPECT_DOUBLE_EQ(calc.slab.moduleLength, 7.0);
  EXPECT_DOUBLE_EQ(calc.slab.moduleWidth, 6.0);
  EXPECT_EQ(calc.slab.slabTotalCost, Currency());

  // One column one storey high, a splice every second storey: 240 kg; corrosion
  // 5 x 1.182 x 4; splice (4 x 2 + 25 x 2 + 5) / 2 and 168.6 / 2; rates of an 8 m piece.
  const BeamCalcColumns& k = calc.columns;
  EXPECT_FLOAT_EQ(k.columnWeight, 240.0F);
  EXPECT_EQ(k.columnMaterialCost, Eur(252));
  EXPECT_EQ(k.columnCorrosionCost, Eur(23.64));
  EXPECT_EQ(k.columnConnectionCost, Eur(31.5));
  EXPECT_EQ(k.columnConnectionManpowerCost, Eur(84.3));
  EXPECT_EQ(k.columnErectionCost, Eur(28.8));
  EXPECT_EQ(k.columnTransportCost, Eur(12));
  EXPECT_EQ(k.columnOverheadCost, Eur(34.794));
  EXPECT_EQ(k.columnTotalCost, Eur(536.634));

  const std::string json = BeamCalcJson(calc);
  EXPECT_NE(json.find("\"totalPrice\": 2715.36"), std::string::npos) << json;
}

TEST_F(BeamCalculatorTest, SchemeThreeUnderARoofPricedByHand) {
  calc.SelectScheme(3);
  ASSERT_EQ(calc.ImportBeamFile(2, plainKrt, ui), ImportOutcome::Imported);
  ASSERT_EQ(calc.ImportBeamFile(6, primaryKrt, ui), ImportOutcome::Imported);
  calc.SelectSlabEntry(kUserRoofEntry);
  calc.SetBoxText("50");
  ASSERT_TRUE(calc.form.calculateEnabled);
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);
  Currency beams;
  for (int p = 1; p <= kPositionCount; ++p) beams += calc.Beam(p).costs.totalCost;
  // 2 x 631.2092 (positions 2, 4) + 2 x 306.8846 (1, 5) + 2 x 466.8726 (6, 7).
  EXPECT_EQ(beams, Eur(2809.9328));
  EXPECT_EQ(calc.slab.slabTotalCost, Eur(2100));  // 50 x 7 x 6
  EXPECT_FLOAT_EQ(calc.slab.slabReportWeight, 0.0F);
  const std::string page = Page();
  EXPECT_NE(page.find("<td colspan=2>Slab</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<p>Total price: 4909.93 EUR</p>"), std::string::npos);
  EXPECT_NE(page.find("<p>Total price: 116.9 EUR/m<sup><small>2</small></sup></p>"),
            std::string::npos);
}

TEST_F(BeamCalculatorTest, PageDetailsInDevelopmentModeOnly) {
  calc.SelectScheme(2);
  ASSERT_EQ(calc.ImportBeamFile(1, plainKrt, ui), ImportOutcome::Imported);
  ASSERT_EQ(calc.ImportBeamFile(6, primaryKrt, ui), ImportOutcome::Imported);
  calc.SelectSlabEntry(2);
  calc.SetBoxText("25");  // thicker than the last column of the slab weight table
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);
  // Priced all the same, without a weight: the two-cell slab table.
  EXPECT_GT(calc.slab.slabTotalCost, Currency());
  EXPECT_FLOAT_EQ(calc.slab.slabWeight, 0.0F);
  std::string page = Page();
  EXPECT_NE(page.find("<td colspan=2>Slab</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("Slab thickness: 25 cm"), std::string::npos);
  EXPECT_EQ(page.find("Prices detail"), std::string::npos);
  EXPECT_NE(page.find("<td>&nbsp;</td>\r\n<td>IPE300</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>IPE400</td>\r\n<td>&nbsp;</td>"), std::string::npos);

  state.devOptions.devModeActive = true;
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);
  page = Page();
  for (const char* name : {"1st secondary beam", "middle secondary beam", "2nd secondary beam",
                           "1st primary beam", "2nd primary beam"}) {
    EXPECT_NE(page.find(std::string("<p>Prices detail of the ") + name + ":</p>"),
              std::string::npos)
        << name;
  }
  EXPECT_NE(page.find("<p>Prices detail of the slab:</p>"), std::string::npos);
  EXPECT_EQ(page.find("Prices detail of the columns"), std::string::npos);
}

TEST_F(BeamCalculatorTest, CellularBeamMassConnectionsAndFabrication) {
  calc.SelectMode(CalcMode::SingleBeam);
  ASSERT_EQ(calc.ImportBeamFile(3, WriteZuv("cellular.clb", ZuvOptions()), ui),
            ImportOutcome::Imported);
  EXPECT_EQ(calc.BeamLabel(3), "IPE300/IPE300; 6 m; S355/S235; Comp.");
  EXPECT_EQ(calc.form.secondaryKind, 2);
  calc.SetLengthText("2.5");
  ASSERT_TRUE(calc.form.calculateEnabled);
  ASSERT_EQ(Calculate(), CalculateOutcome::Written);
  const ImportedBeam& b = calc.Beam(3);
  // Two tees of 20 kg/m, 7 mm webs expanded by 150 mm: 40 + 7850 x 0.007 x 0.15 = 48.2425;
  // ten 300 mm openings over 6 m remove 7850 x 10 x pi x 0.15^2 x 0.007 / 6 = 6.4737.
  EXPECT_NEAR(b.beamMassPerMetre, 41.7688, 1e-3);
  EXPECT_NEAR(b.steelMass, 250.613, 1e-2);
  EXPECT_NEAR(b.pricedMass, 258.967, 1e-2);  // over 6.2 m
  // Connections of a 450 mm beam: 9 M20 and 5.85 kg of angles, twice.
  EXPECT_EQ(b.costs.connectionCost, Eur(59.4));
  // Steel S355 at 1.26/kg on the priced mass, plus fabrication 100/t on the steel mass.
  const double material =
      1.26 * static_cast<double>(b.pricedMass) + 100.0 * static_cast<double>(b.steelMass) * 0.001;
  EXPECT_NEAR(b.costs.materialCost.ToDouble(), material, 0.01);
  // 30 studs on a precast slab.
  EXPECT_EQ(b.costs.studsCost, Eur(45));
}

TEST_F(BeamCalculatorTest, CalculateStopsWithoutAPage) {
  // A section that is not in its table.
  KrtOptions unknown;
  unknown.designation = "IPE 500";
  calc.SetLengthText("3");
  ASSERT_EQ(calc.ImportBeamFile(1, WriteKrt("unknown.krt", unknown), ui), ImportOutcome::Imported);
  ASSERT_TRUE(calc.form.calculateEnabled);
  EXPECT_EQ(Calculate(), CalculateOutcome::Stopped);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text, "The section IPE 500 is not in the section table.");
  EXPECT_FALSE(std::filesystem::exists(BeamCalcPagePath(paths)));

  // A beam of no span gives a module of no area: refused, not divided by.
  KrtOptions flat;
  flat.span = "0";
  calc.SelectScheme(1);
  ASSERT_EQ(calc.ImportBeamFile(1, WriteKrt("flat.krt", flat), ui), ImportOutcome::Imported);
  calc.SetLengthText("3");
  ui.messages.clear();
  EXPECT_EQ(Calculate(), CalculateOutcome::Stopped);
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text,
            "The area of the module is 0: a length and the beam spans must be above 0.");
  EXPECT_FALSE(std::filesystem::exists(BeamCalcPagePath(paths)));
}

TEST_F(BeamCalculatorTest, HeavyBeamsAndSpanLimits) {
  // Exactly 100 kg/m is heavy: workshop 0.02/kg and the heavy corrosion items.
  test::WriteFile(paths.installDb / "profile-HEB.txt",
                  "2\n\"200\",60,200,200,9,15,0,0\n\"400\",100,400,300,10,20,0,0\n");
  struct Case {
    const char* span;
    double metres;
    double crane;     // per kg
    double erection;  // per kg
  };
  for (const Case c : {Case{"400.000000", 4, 0.11, 0.24}, Case{"1600.000000", 16, 0.12, 0.26},
                       Case{"1601.000000", 16.01, 0.26, 0.28}}) {
    KrtOptions heavy;
    heavy.family = "HE";
    heavy.designation = "HE 400 B";
    heavy.span = c.span;
    calc.SelectMode(CalcMode::SingleBeam);
    ASSERT_EQ(calc.ImportBeamFile(3, WriteKrt("heavy.krt", heavy), ui), ImportOutcome::Imported);
    calc.SetLengthText("3");
    ASSERT_EQ(Calculate(), CalculateOutcome::Written) << c.span;
    const ImportedBeam& b = calc.Beam(3);
    const double mass = 100 * c.metres;
    EXPECT_EQ(b.costs.erectionCost, Eur(c.crane * mass)) << c.span;
    EXPECT_EQ(b.costs.erectionManpowerCost, Eur(c.erection * mass)) << c.span;
    // Workshop 0.02/kg and the labour of one stud per whole metre (precast: 0.025 h).
    EXPECT_EQ(b.costs.manpowerCost, Eur(0.02 * mass) + Eur(40 * 0.025 * b.connectorCount))
        << c.span;
    // Perimeter (2 x 360 + 600 + 2 x 290 + 80) / 1000 = 1.98 m2/m at 10 per m2.
    EXPECT_EQ(b.costs.corrosionCost, Eur(10 * 1.98 * c.metres)) << c.span;
  }
}

}  // namespace
}  // namespace qel::beamcalc
