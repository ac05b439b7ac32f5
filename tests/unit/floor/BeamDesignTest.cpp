// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor/BeamDesign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beamcalc/BeamPricing.h"
#include "fire/FireCost.h"
#include "prices/CostModel.h"
#include "prices/PriceListFile.h"
#include "shell/Startup.h"
#include "tablegen/CellularBeamDesign.h"
#include "tablegen/CompositeBeamDesign.h"
#include "tables/Formulas.h"
#include "tables/SectionTable.h"
#include "unit/base/TempFolder.h"

namespace qel::floor {
namespace {

namespace fs = std::filesystem;
using base::Currency;

/// Everything a beam design reads, over the installed tables (or another install
/// folder) and the default price list.
struct Fixture {
  explicit Fixture(const fs::path& install = QEL_DATA_DIR,
                   tables::TableChecks checks = tables::TableChecks::kEveryRequest)
      : paths(app::AppPaths::ForInstallFolder(install)), store(checks) {
    app::SetDefaultSeriesLists(state);
    EXPECT_TRUE(
        prices::ReadFilePrices(priceList, fs::path(QEL_DATA_DIR) / "db" / "prices.prc", ui));
  }
  DesignContext Context() {
    return DesignContext{state,       paths,      priceList, ui,        floorInput,
                         building,    store,      sections,  solutions, fireProducts,
                         sectionFire, seriesFire, false,     memo};
  }
  double Item(prices::PriceItem item) const { return priceList.Price(item).ToDouble(); }

  app::AppState state;
  app::AppPaths paths;
  prices::PriceList priceList;
  platform::RecordingUi ui;
  FloorInput floorInput;
  building::BuildingInput building;
  tables::TableStore store;
  tables::SectionTable sections;
  tables::SolutionTables solutions{paths, store, sections, priceList, ui};
  tables::FireProductTables fireProducts;
  tables::SectionFireTable sectionFire;
  tables::SeriesFireTable seriesFire;
  SelectionMemo* memo = nullptr;
};

/// A grid beam of kind 3 between columns A1 and A2 with modules 1 (side 0) and 2 (side 1).
BeamRecord SlabBeam(float length, float c, float d) {
  BeamRecord beam;
  beam.label = "A1-A2";
  beam.beamKind = 3;
  beam.beamLength = length;
  beam.loadWidth = c + d;
  beam.halfWidth = {c, d};
  beam.sideModule = {1, 2};
  beam.sideScheme = {1, 1};
  beam.slabModule = 1;
  beam.slabModuleSet = true;
  beam.interior = true;
  return beam;
}

// ---------------------------------------------------------------------------------------

TEST(BeamDesignTest, StudHeightFollowsTheSlabThickness) {
  const std::vector<std::pair<float, float>> rows = {
      {0.12F, 100.0F}, {0.145F, 100.0F}, {0.15F, 120.0F}, {0.17F, 150.0F},
      {0.19F, 150.0F}, {0.2F, 175.0F},   {0.25F, 175.0F}};
  for (const auto& [thickness, height] : rows) {
    EXPECT_EQ(StudHeight(thickness), height) << thickness;
  }
}

TEST(BeamDesignTest, PrimaryBeamsUseThePointLoadTablesOfTheirScheme) {
  struct Row {
    const char* caseType;
    std::int16_t kind;
    std::int16_t scheme;
    const char* table;
  };
  // A cellular case designs its primary beams as rolled sections.
  const std::vector<Row> rows = {{"ZUV", 1, 2, "355-I-Sxx-Cxx-classic-point2-"},
                                 {"I", 2, 3, "355-I-Sxx-Cxx-classic-point3-"}};
  for (const Row& row : rows) {
    Fixture fx;
    const DesignContext context = fx.Context();
    BeamDesignState state;
    state.Reset(4, 2);
    for (ModuleSlab& slab : state.moduleSlabs) {
      slab.filled = true;
      slab.thickness = 0.16F;
      slab.ownWeight = 4.0;
    }
    BeamRecord beam = SlabBeam(6.0F, 4.0F, 4.0F);
    beam.beamKind = row.kind;
    beam.sideScheme = {row.scheme, row.scheme};
    beam.slabModuleSet = false;
    DesignBeam(context, ModuleCollection{}, CaseDesign{"355", row.caseType, 2, true}, beam, 3, 4.0F,
               4.0F, state);
    const BeamResult& result = state.beamResults[2];
    EXPECT_FALSE(state.noBeamFlag || state.noSlabFlag) << row.caseType;
    EXPECT_EQ(result.beamTypeCode, "I");
    EXPECT_EQ(result.tableName.rfind(row.table, 0), 0U) << result.tableName;
    EXPECT_EQ(result.grades[0], "355");
    // Point loads of L / s of floor each: S from the module slabs of both sides.
    const double strip = 6.0 / row.scheme;
    EXPECT_NEAR(result.loadSlab, 4.0 * strip * 4.0 * 2, 1e-4);
    EXPECT_NEAR(result.loadPermanent, 0.4 * strip * 8.0, 1e-4);
    EXPECT_NEAR(result.loadVariable, 3.0 * strip * 8.0, 1e-4);
    EXPECT_NEAR(result.floorDepth, 0.16 + result.dimensions[0] / 1000.0 + 0.46, 1e-5);
    EXPECT_GT(result.totalCost, Currency());
  }
}

TEST(BeamDesignTest, SwitchedOffSeriesGiveNoSection) {
  Fixture fx;
  fx.state.seriesLists[2] = {"-I", "-A", "-B", "-M"};
  const DesignContext context = fx.Context();
  const auto record = SelectSeriesBeam(context, 6.0, 3.0F, 0.4, 3.0, 3.0, "355",
                                       fx.state.seriesLists[2], true, "I", 0.14, 0.14, "C30");
  ASSERT_TRUE(record.Ok());
  EXPECT_EQ(record->sectionCode, "none");

  BeamDesignState state;
  state.Reset(2, 2);
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 1, true}, SlabBeam(6, 1.5F, 1.5F),
             1, 1.5F, 1.5F, state);
  EXPECT_TRUE(state.noBeamFlag);
  EXPECT_FALSE(state.noSlabFlag);
  EXPECT_EQ(state.beamResults[0].totalCost, Currency::FromDouble(-1));
  EXPECT_EQ(state.beamResults[0].totalMassWithBracing, -1.0F);
}

TEST(BeamDesignTest, SlabBeyondTheSlabTableGivesNoSlab) {
  Fixture fx;
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(2, 2);
  state.noBeamFlag = true;  // cleared by the call
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 2, false},
             SlabBeam(6, 10.0F, 10.0F), 2, 10.0F, 10.0F, state);
  EXPECT_TRUE(state.noSlabFlag);
  EXPECT_FALSE(state.noBeamFlag);
  EXPECT_EQ(state.beamResults[1].totalCost, Currency::FromDouble(-1));
  EXPECT_EQ(state.beamResults[1].totalMassWithBracing, -1.0F);
  EXPECT_FALSE(state.moduleSlabs[0].filled);
}

// A non-composite rolled beam on precast slabs, priced item by item from the price list.
// A steel deck slab costs in the run what it costs in the beam calculator: the slab of a
// beam with 1.5 m of floor on each side (deck span 3 m, 6 m long, 18 m2) priced by the run
// and by the calculator over a module 3 m by 6 m with the same thickness and deck span; and
// the price follows the thickness, not only the span.
TEST(BeamDesignTest, SteelDeckSlabCostsInTheRunWhatItCostsInTheBeamCalculator) {
  Fixture fx;
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(2, 2);
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 1, true},
             SlabBeam(6.0F, 1.5F, 1.5F), 1, 1.5F, 1.5F, state);
  ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
  const BeamResult& r = state.beamResults[0];
  ASSERT_GT(r.slabThickness, 0.0F);
  ASSERT_FLOAT_EQ(r.slabArea, 18.0F);

  beamcalc::BeamCalcSlab slab;
  slab.slabCode = 1;
  slab.slabThickness = r.slabThickness;
  const beamcalc::PricingContext calculator{fx.state, fx.paths,    fx.priceList,
                                            fx.store, fx.sections, fx.ui};
  beamcalc::PriceBeamCalcSlab(slab, 3.0, 6.0, 3.0, "S355", calculator);
  EXPECT_EQ(slab.slabMaterialCost, r.slabMaterialCost);
  EXPECT_EQ(slab.slabManpowerCost, r.slabLabourCost);

  const auto rates = [&](double thickness) {
    return prices::SlabRates(fx.priceList, 1, 3.0, thickness).first;
  };
  // A 3 m deck span is beyond what the deck carries unpropped: the props are in the price.
  ASSERT_TRUE(DeckSlabPropped(1, 3.0, r.slabThickness));
  EXPECT_EQ(r.slabMaterialCost,
            (rates(r.slabThickness) + fx.priceList.Price(prices::PriceProppingSlab)) * 18.0);
  // 8 cm more concrete: 0.08 m3/m2 more at the concrete price.
  EXPECT_EQ((rates(r.slabThickness + 0.08) - rates(r.slabThickness)).ToDouble(),
            (fx.priceList.Price(prices::PriceConcrete) * 0.08).ToDouble());
}

// Props under a deck slab follow the deck's unpropped span (12 cm: 2.7 m, 25 cm: 2.0 m):
// a span within it pays none, a longer one PriceProppingSlab per m2 of slab; other slab
// kinds never do, and the labour is the same either way.
TEST(BeamDesignTest, DeckSlabPaysForPropsOnlyBeyondItsUnproppedSpan) {
  Fixture fx;
  const Currency props = fx.priceList.Price(prices::PriceProppingSlab);
  ASSERT_GT(props, Currency());
  const struct {
    std::int16_t kind;
    double span, thickness;
    bool propped;
  } cases[] = {{1, 2.7, 0.12, false}, {1, 2.8, 0.12, true},  {1, 2.0, 0.25, false},
               {1, 2.1, 0.25, true},  {1, 2.5, 0.14, false}, {1, 2.6, 0.14, true},
               {3, 6.0, 0.26, false}, {2, 5.0, 0.16, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(DeckSlabPropped(c.kind, c.span, c.thickness), c.propped)
        << c.span << " " << c.thickness;
    const auto plain = prices::SlabRates(fx.priceList, c.kind, c.span, c.thickness);
    const auto priced = SlabRatesWithProps(fx.priceList, c.kind, c.span, c.thickness);
    EXPECT_EQ(priced.first, plain.first + (c.propped ? props : Currency())) << c.span;
    EXPECT_EQ(priced.second, plain.second);
  }
  // Through the floor design: a deck slab beside a beam with 1.2 m of floor on each side
  // spans 2.4 m, within the 2.7 m the 12 cm slab it takes reaches unpropped: no props.
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(2, 2);
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 1, true},
             SlabBeam(6.0F, 1.2F, 1.2F), 1, 1.2F, 1.2F, state);
  ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
  const BeamResult& r = state.beamResults[0];
  EXPECT_FLOAT_EQ(r.slabThickness, 0.12F);
  ASSERT_FALSE(DeckSlabPropped(1, 2.4, r.slabThickness));
  EXPECT_EQ(r.slabMaterialCost, prices::SlabRates(fx.priceList, 1, 2.4, r.slabThickness).first *
                                    static_cast<double>(r.slabArea));
}

TEST(BeamDesignTest, RolledBeamIsPricedItemByItem) {
  Fixture fx;
  fx.building.BracingChoice = {false, true};
  fx.building.FloorCount = 5;
  const DesignContext context = fx.Context();
  building::ColumnList columns;
  columns.rows.resize(3);
  columns.rows[0].label = "A1";
  columns.rows[2].label = "A2";
  std::vector<building::ColumnResult> columnResults(3);
  BeamDesignState state;
  state.Reset(2, 2);
  state.columns = &columns;
  state.columnResults = &columnResults;

  const double L = 6.0;
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 2, false},
             SlabBeam(6.0F, 1.5F, 1.5F), 1, 1.5F, 1.5F, state);
  ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
  const BeamResult& r = state.beamResults[0];
  ASSERT_EQ(r.series[0], "IPE");
  EXPECT_EQ(r.compositeText, "0");
  EXPECT_EQ(r.label, "A1-A2");
  EXPECT_EQ(r.slabLabel, "A1-A2-B1-B2");

  const double m = r.massPerMetre[0];
  ASSERT_LT(m, 100.0);  // a light member
  const double mass = m * L;
  const double h = r.beamHeight;
  ASSERT_GT(h, 200.0);
  ASSERT_LE(h, 400.0);
  EXPECT_NEAR(r.totalMass, mass, 1e-3);
  EXPECT_NEAR(r.pieceMass[0], mass, 1e-3);
  EXPECT_EQ(r.studCount, 6);  // the span in whole metres, one row
  EXPECT_EQ(r.studRows, 1);

  const double M = fx.Item(prices::PriceManpower);
  // The steel price per kg is money: 1.05 x item, rounded half to even at four decimals.
  const double steel =
      Currency::FromDouble(1.05 * fx.Item(prices::PriceSteelS355)).ToDouble() * mass;
  const double workshop = M * 0.75 / 1000 * mass + M * 0.025 * 6;
  const double transport = fx.Item(prices::PriceTransport) * mass;
  const double studs = 6 * fx.Item(prices::PriceStudsOnSite);
  const double connection =
      2 * (6 * fx.Item(prices::PriceBoltM20) + 4.148 * fx.Item(prices::PriceSteelAngles));
  const double connectionLabour =
      2 * (h <= 330 ? 0.22 + 0.56 + 0.45 + 0.3 : 0.28 + 0.56 + 0.45 + 0.3) * M;
  const double crane = fx.Item(prices::PriceCrane40) * 0.12 / 1000 * mass;
  const double erection = 6.5 * M / 1000 * mass;
  const double corrosion =
      (fx.Item(prices::PriceCorrosionLightPrimer) + fx.Item(prices::PriceCorrosionLightFinish)) *
      r.perimeter * L;
  const double T = steel + workshop + transport + studs + connection + connectionLabour + crane +
                   erection + corrosion;
  const double f = 0.02 + (0.49 * 6 + 1.9) / 100;
  const double bracing = T * f;
  const double overhead = (T + bracing) * fx.Item(prices::OverheadPercent) * 0.01;

  const double cent = 0.01;
  EXPECT_NEAR(r.steelCost.ToDouble(), steel, cent);
  EXPECT_NEAR(r.workshopCost.ToDouble(), workshop, cent);
  EXPECT_NEAR(r.transportCost.ToDouble(), transport, cent);
  EXPECT_NEAR(r.studCost.ToDouble(), studs, cent);
  EXPECT_NEAR(r.connectionCost.ToDouble(), connection, cent);
  EXPECT_NEAR(r.connectionLabourCost.ToDouble(), connectionLabour, cent);
  EXPECT_NEAR(r.craneCost.ToDouble(), crane, cent);
  EXPECT_NEAR(r.erectionLabourCost.ToDouble(), erection, cent);
  EXPECT_NEAR(r.corrosionCost.ToDouble(), corrosion, cent);
  EXPECT_NEAR(r.bracingCost.ToDouble(), bracing, cent);
  EXPECT_NEAR(r.bracingMass, mass * f, 1e-3);
  EXPECT_NEAR(r.overheadCost.ToDouble(), overhead, cent);
  EXPECT_NEAR(r.totalCost.ToDouble(), T + bracing + overhead, 3 * cent);
  EXPECT_EQ(r.fireCost, Currency());
  EXPECT_EQ(r.precamberCost + r.proppingCost + r.zuvFabricationCost, Currency());

  // The module slab of side 0: the whole module (two half strips of 1.5 m) of 6 m.
  const ModuleSlab& slab = state.moduleSlabs[0];
  EXPECT_TRUE(slab.filled);
  EXPECT_NEAR(slab.area, 18.0, 1e-4);
  EXPECT_NEAR(slab.mass, slab.ownWeight * 18.0 * 100, 1e-2);
  EXPECT_EQ(slab.totalCost, slab.materialCost + slab.labourCost);
  EXPECT_GT(slab.materialCost, Currency());
  EXPECT_FALSE(state.moduleSlabs[1].filled);

  // Half of the beam's loads go to each end column; the middle row is not named.
  const double g = slab.ownWeight;
  for (std::size_t row : {0U, 2U}) {
    const auto& shares = columnResults[row].loadShares;
    EXPECT_NEAR(shares[1], 1.35 * mass / 2 / 100, 1e-3);
    EXPECT_NEAR(shares[3], 1.35 * g * L * 3.0 / 2, 1e-3);
    EXPECT_NEAR(shares[5], L * 3.0 * 0.4 * 1.35 / 2, 1e-3);
    EXPECT_NEAR(shares[7], L * 3.0 * 3.0 * 1.5 / 2, 1e-3);
    EXPECT_EQ(shares[0], 0.0F);
  }
  EXPECT_EQ(columnResults[1].loadShares, (std::array<float, 9>{}));
}

// A cellular beam: two parent parts, pieces 0.2 m longer than the span, fabrication priced
// per tonne as the price list holds it.
TEST(BeamDesignTest, CellularBeamHasTwoPartsAndFabricationPerTonne) {
  Fixture fx;
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(2, 2);
  const double L = 8.0;
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "ZUV", 1, true},
             SlabBeam(8.0F, 1.5F, 1.5F), 1, 1.5F, 1.5F, state);
  ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
  const BeamResult& r = state.beamResults[0];
  EXPECT_EQ(r.beamTypeCode, "ZUV");
  EXPECT_EQ(r.grades, (std::array<std::string, 3>{"355", "355", "355"}));
  EXPECT_FALSE(r.series[1].empty());
  EXPECT_GT(r.dimensions[1], 0.0F);  // h of part 2
  EXPECT_GT(r.beamHeight, r.dimensions[0]);
  const double m1 = r.massPerMetre[0];
  EXPECT_NEAR(r.totalMass, m1 * L, 1e-3);
  EXPECT_NEAR(r.pieceMass[1], m1 * (L + 0.2), 1e-3);
  EXPECT_NEAR(r.pieceMass[0], r.pieceMass[1] + r.pieceMass[2], 1e-3);
  const double perTonne = prices::ZuvFabricationPrice(fx.priceList, m1).ToDouble();
  EXPECT_NEAR(r.zuvFabricationCost.ToDouble(), perTonne * m1 * (L + 0.2) / 1000.0, 0.01);
  EXPECT_NEAR(r.floorDepth, r.slabThickness + r.dimensions[0] / 1000.0 + 0.06, 1e-5);
}

// A protected cellular beam: half its length priced with each part's paint, and the paint
// kept beside the cost.
TEST(BeamDesignTest, FireProtectionOfACellularBeamHalfByPart) {
  Fixture fx;
  fx.floorInput.beamsFireProtected = true;
  fx.floorInput.beamFireProduct = 0;
  fx.floorInput.beamFireClass = 1;
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(2, 2);
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "ZUV", 1, true},
             SlabBeam(8.0F, 1.5F, 1.5F), 1, 1.5F, 1.5F, state);
  ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
  const BeamResult& r = state.beamResults[0];
  double material = 0;
  Currency cost;
  // The code of a part back from its series and size ("IPE", "360" -> "I360").
  const auto codeOf = [](const std::string& series, const std::string& size) {
    for (const char* letter : {"I", "A", "B", "M", "IA"}) {
      if (tables::SeriesOfCode(letter + size) == series) return letter + size;
    }
    return std::string();
  };
  for (int k = 1; k >= 0; --k) {
    const auto part =
        FireProtectionPerMetre(context, 0, FireMemberKind::Beam, codeOf(r.series[k], r.size[k]), 1);
    ASSERT_TRUE(part.Ok()) << k;
    EXPECT_GT(part->material, 0.0) << k;
    material += part->material * 4.0;
    cost += part->cost * 4.0;
  }
  EXPECT_EQ(r.fireCost, cost);
  EXPECT_NEAR(r.fireMaterial, material, 1e-9);
}

// An edge beam whose only floor lies on side 1 carries that slab and fills its module's slab.
TEST(BeamDesignTest, EdgeBeamWithFloorOnSideOneOnly) {
  Fixture fx;
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(2, 2);
  BeamRecord beam = SlabBeam(6.0F, 0.0F, 1.5F);
  beam.sideModule = {0, 2};
  beam.sideScheme = {0, 2};
  beam.slabModule = 2;
  beam.interior = false;
  DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 2, false}, beam, 1, 0.0F, 1.5F,
             state);
  ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
  const BeamResult& r = state.beamResults[0];
  EXPECT_TRUE(r.onPerimeter);
  EXPECT_EQ(r.sideSlabThickness[0], 0.0F);
  EXPECT_GT(r.sideSlabThickness[1], 0.0F);
  EXPECT_EQ(r.slabThickness, r.sideSlabThickness[1]);
  EXPECT_EQ(r.loadSlab, r.sideSlabWeight[1]);
  const ModuleSlab& slab = state.moduleSlabs[1];
  EXPECT_TRUE(slab.filled);
  EXPECT_NEAR(slab.area, 1.5 * 6.0 * 2 * 2, 1e-4);  // scheme 2: two strips of 3 m
  EXPECT_EQ(slab.thickness, r.sideSlabThickness[1]);
}

// A composite rolled beam is credited with no more effective width than its own (EN
// 1994-1-1 5.4.1.2): over the installed tables, an edge beam (slab on one side only) and a
// beam of a bay split at 1.8 m are never lighter than the inner beam of the tables'
// spacing under the same line load, and the section chosen carries the ultimate load
// (check 1) and its service capacity (check 5) with its own width at the span. At one
// span at least the inner beam's section would not do at the edge.
TEST(BeamDesignTest, CompositeBeamIsCreditedWithItsOwnEffectiveWidthOnly) {
  Fixture fx;
  const DesignContext context = fx.Context();
  const double G = 0.4, S = 2.75, Q = 3.0;
  const float width = 1.5F;
  const std::string slabCode = tables::SeriesSlabCode("I", 0.12, 0.12);
  int moved = 0;
  for (double span : {6.0, 7.5, 9.0}) {
    const auto select = [&](std::array<float, 2> sides) {
      const auto record = SelectSeriesBeam(context, span, width, G, S, Q, "355", {"I"}, true, "I",
                                           0.12, 0.12, "C30", sides);
      EXPECT_TRUE(record.Ok());
      return record.Ok() ? *record : tables::SolutionRecord{};
    };
    const tables::SolutionRecord inner = select({-1.0F, -1.0F});
    const tables::SolutionRecord wide = select({1.5F, 1.5F});  // 3 m spacing: the tables' width
    const tables::SolutionRecord edge = select({1.5F, 0.0F});
    const tables::SolutionRecord narrow = select({0.9F, 0.9F});
    ASSERT_TRUE(inner.Found() && edge.Found() && narrow.Found()) << span;
    EXPECT_EQ(wide.sectionCode, inner.sectionCode) << span;
    const auto mass = [](const tables::SolutionRecord& r) {
      return tables::LeadingNumber(r.massText);
    };
    EXPECT_GE(mass(edge), mass(inner)) << span;
    EXPECT_GE(mass(narrow), mass(inner)) << span;
    EXPECT_GE(mass(edge), mass(narrow)) << span;
    if (edge.sectionCode != inner.sectionCode) ++moved;

    const auto beamOf = [](const tables::SolutionRecord& r) {
      tablegen::design::Beam beam;
      beam.dims = {r.partHeight[0], r.partWidth[0], r.partWebThickness[0], r.partFlangeThickness[0],
                   r.partRootRadius[0]};
      beam.props = tablegen::ComputeProperties(beam.dims);
      beam.mass = tables::LeadingNumber(r.massText);
      return beam;
    };
    const double own = tablegen::design::EffectiveWidthOfSides(span, 1.5, 0.0);
    const auto edgeCell =
        tablegen::design::CompositeCapacities(beamOf(edge), 355, span, slabCode, own);
    EXPECT_GE(edgeCell.capacity[0], DesignLoad(width, G, S, Q, false, 1)) << span;
    EXPECT_GE(edgeCell.capacity[4], DesignLoad(width, G, S, Q, false, 4)) << span;
  }
  EXPECT_GE(moved, 1);
}

// The same for composite cellular beams, whose cell is one capacity: the geometry of the
// record rebuilt carries at least the table's cell with the tables' width, and the edge
// beam, never lighter than the inner one, carries the load with its own width.
TEST(BeamDesignTest, CompositeCellularBeamIsCreditedWithItsOwnEffectiveWidthOnly) {
  Fixture fx;
  const DesignContext context = fx.Context();
  const double G = 0.4, S = 2.75, Q = 3.0;
  const float width = 1.5F;
  const std::string slabCode = tables::SeriesSlabCode("ZUV", 0.12, 0.12);
  for (const std::string grade : {"355", "460"}) {
    for (double span : {9.0, 12.0}) {
      SCOPED_TRACE(grade + " " + std::to_string(span));
      const auto select = [&](std::array<float, 2> sides) {
        const auto record = SelectSeriesBeam(context, span, width, G, S, Q, grade, {"I_A"}, true,
                                             "ZUV", 0.12, 0.12, "C30", sides);
        EXPECT_TRUE(record.Ok());
        return record.Ok() ? *record : tables::SolutionRecord{};
      };
      const tables::SolutionRecord inner = select({-1.0F, -1.0F});
      const tables::SolutionRecord edge = select({1.5F, 0.0F});
      ASSERT_TRUE(inner.Found() && edge.Found());
      const auto mass = [](const tables::SolutionRecord& r) {
        return tables::LeadingNumber(tables::PairPart(r.massText, 1)) +
               tables::LeadingNumber(tables::PairPart(r.massText, 2));
      };
      EXPECT_GE(mass(edge), mass(inner));

      const auto governing = [&](const tables::SolutionRecord& r, double beff) {
        tablegen::design::CellularPair pair;
        std::array<tablegen::design::Beam, 2> parts;
        for (std::size_t i = 0; i < 2; ++i) {
          parts[i].dims = {r.partHeight[i], r.partWidth[i], r.partWebThickness[i],
                           r.partFlangeThickness[i], r.partRootRadius[i]};
          parts[i].props = tablegen::ComputeProperties(parts[i].dims);
          parts[i].mass = parts[i].props.mass;
        }
        pair.top = parts[0];
        pair.bottom = parts[1];
        const std::string g = r.gradeText;
        const int top = std::stoi(g.substr(0, g.find('/')));
        const int bottom = std::stoi(g.substr(g.find('/') + 1));
        tablegen::design::CellularGeometry geo{tables::LeadingNumber(r.heightText),
                                               r.openingDiameter, r.webPostWidth, r.openingCount,
                                               0.0};
        geo.endPost = (span * 1000.0 - (geo.w * (geo.n - 1) + geo.a0 * geo.n)) / 2.0;
        return tablegen::design::CellularCheckCapacities(pair, top, bottom, span, true, slabCode,
                                                         geo, beff)
            .Governing();
      };
      // The cell is at most the capacity of its geometry (cut to 0.1 and never above the
      // cell of a shorter span), which the ratio's safety rests on.
      EXPECT_GE(governing(inner, tablegen::design::EffectiveWidth(span)),
                0.99 * static_cast<double>(inner.tableCapacity) - 0.05);
      const double own = tablegen::design::EffectiveWidthOfSides(span, 1.5, 0.0);
      EXPECT_GE(governing(edge, own), DesignLoad(width, G, S, Q, false, 1));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Selection procedures over a hand-made composite table of IPE sections (one span 6 m and
// one of 8 m). At 6 m with G 0.4, S 3, Q 3 and w 2 every check gives I200; its
// construction-stage capacity (check 3) is 10 kN/m and its service capacity (check 5)
// 13 kN/m, so the deflection asks for propping or precambering. At 8 m check 1 needs I300.

class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() {
    fs::create_directories(folder.path() / "db");
    fs::copy_file(fs::path(QEL_DATA_DIR) / "db" / "profile-IPE.txt",
                  folder.path() / "db" / "profile-IPE.txt");
    const std::array<const char*, 5> capacities = {
        "I200;100;5\nI300;200;200\n", "I200;100;100\nI300;200;200\n", "I200;10;100\nI300;20;200\n",
        "I200;100;100\nI300;200;200\n", "I200;13;100\nI300;30;200\n"};
    for (std::size_t i = 0; i < capacities.size(); ++i) {
      Write("355-I-S12-C30-composite-profile-" + std::to_string(i + 1) + ".txt",
            std::string("span;6.0;8.0\n") + capacities[i]);
    }
    Write("355-I-S12-C30-composite-studs1.txt", "span;6.0;8.0\nI200;20;22\nI300;24;26\n");
    Write("355-I-S12-C30-composite-studs2.txt", "span;6.0;8.0\nI200;1;1\nI300;2;2\n");
    Write("355-I-S12-C30-composite-studs3.txt", "span;6.0;8.0\nI200;300;310\nI300;320;330\n");
  }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(folder.path() / "db-new");
    std::ofstream(folder.path() / "db-new" / name, std::ios::binary) << text;
  }
  tables::SolutionRecord Select(Fixture& fx, double span) {
    const auto record = SelectSeriesBeam(fx.Context(), span, 2.0F, 0.4, 3.0, 3.0, "355", {"I"},
                                         true, "I", 0.12, 0.12, "C30");
    EXPECT_TRUE(record.Ok());
    EXPECT_TRUE(fx.ui.messages.empty());
    return record.Ok() ? *record : tables::SolutionRecord{};
  }
  test::TempFolder folder;
};

TEST_F(SelectionTest, ProcedureThreeTakesCheckFiveOnATieAndTheCheaperOfProppingAndPrecamber) {
  struct Row {
    double proppingPerMetre;  // precambering a light beam costs 300
    bool precamber;
  };
  // 6 m x 50 = 300: equal costs precamber the beam.
  const std::vector<Row> rows = {{50.0, true}, {49.99, false}, {50.01, true}};
  for (const Row& row : rows) {
    Fixture fx(folder.path());
    fx.priceList.money[prices::PricePrecamberLight] = Currency::FromDouble(300);
    fx.priceList.money[prices::PriceProppingBeam] = Currency::FromDouble(row.proppingPerMetre);
    const tables::SolutionRecord record = Select(fx, 6.0);
    EXPECT_EQ(record.sectionCode, "I200");
    EXPECT_EQ(record.tableName, "355-I-S12-C30-composite-profile-5");
    EXPECT_EQ(record.procedureCase, 3);
    EXPECT_EQ(record.precamber, row.precamber) << row.proppingPerMetre;
    EXPECT_EQ(record.propped, !row.precamber) << row.proppingPerMetre;
  }
}

TEST_F(SelectionTest, GoverningCheckByProcedure) {
  struct Row {
    std::int16_t procedure;
    double span;
    const char* table;
    std::int16_t procedureCase;
    bool propped;
    std::int16_t studs1;
  };
  const std::vector<Row> rows = {
      // Procedure 3: check 1 is heavier than check 5 at 8 m; I300 has room enough.
      {3, 8.0, "355-I-S12-C30-composite-profile-1", 4, false, 26},
      // Procedure 1: all five weigh the same at 6 m, the first maximum (check 1) wins.
      {1, 6.0, "355-I-S12-C30-composite-profile-1", 0, false, 20},
      // Procedure 2: checks 1 and 5 are at least as heavy as 2, 3, 4: the heaviest of all.
      {2, 8.0, "355-I-S12-C30-composite-profile-1", 1, false, 26},
  };
  for (const Row& row : rows) {
    Fixture fx(folder.path());
    fx.state.devOptions.profileSelectionProcedure = row.procedure;
    const tables::SolutionRecord record = Select(fx, row.span);
    EXPECT_EQ(record.tableName, row.table) << row.procedure;
    EXPECT_EQ(record.procedureCase, row.procedureCase) << row.procedure;
    EXPECT_EQ(record.propped, row.propped) << row.procedure;
    EXPECT_EQ(record.studs1, row.studs1) << row.procedure;
  }
}

TEST(BeamDesignTest, ChoicesKeptInARunAreTheChoicesMadeAfresh) {
  // One run keeps its choices: every procedure, span and load below must still get the
  // section, procedure case and studs a fresh choice gives, whatever was kept before it.
  Fixture kept(QEL_DATA_DIR, tables::TableChecks::kOncePerRun);
  SelectionMemo memo;
  kept.memo = &memo;
  Fixture fresh;
  const std::vector<std::string> series = {"I", "A", "B", "M"};
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::int16_t procedure : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
      kept.state.devOptions.profileSelectionProcedure = procedure;
      fresh.state.devOptions.profileSelectionProcedure = procedure;
      for (const double span : {6.0, 9.0}) {
        for (const double q : {2.5, 5.0}) {
          const auto a = SelectSeriesBeam(kept.Context(), span, 3.0F, 0.4, 3.0, q, "355", series,
                                          true, "I", 0.14, 0.14, "C30");
          const auto b = SelectSeriesBeam(fresh.Context(), span, 3.0F, 0.4, 3.0, q, "355", series,
                                          true, "I", 0.14, 0.14, "C30");
          ASSERT_TRUE(a.Ok() && b.Ok());
          const std::string at =
              std::to_string(procedure) + " " + std::to_string(span) + " " + std::to_string(q);
          EXPECT_EQ(a->sectionCode, b->sectionCode) << at;
          EXPECT_EQ(a->tableName, b->tableName) << at;
          EXPECT_EQ(a->procedureCase, b->procedureCase) << at;
          EXPECT_EQ(a->propped, b->propped) << at;
          EXPECT_EQ(a->precamber, b->precamber) << at;
          EXPECT_EQ(a->studs1, b->studs1) << at;
          EXPECT_EQ(a->costPerMetre, b->costPerMetre) << at;
        }
      }
    }
  }
  EXPECT_TRUE(kept.ui.messages.empty());
}

TEST(BeamDesignTest, AFailedChoiceIsMadeAgainWithItsMessage) {
  test::TempFolder empty;  // an installation without tables
  Fixture fx(empty.path(), tables::TableChecks::kOncePerRun);
  SelectionMemo memo;
  fx.memo = &memo;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const auto record = SelectPrimaryBeam(fx.Context(), 6.0, 3.0F, 10, 10, 10, "355", {"I"}, 2);
    EXPECT_FALSE(record.Ok());
    EXPECT_EQ(fx.ui.messages.size(), static_cast<std::size_t>(attempt));
  }
}

/// A grid beam of kind 0 between columns A1 and A2: it carries neither slab strips nor
/// point loads. `c` and `d` are the half bays beside it.
BeamRecord LineBeam(float length, float c, float d, bool interior) {
  BeamRecord beam = SlabBeam(length, c, d);
  beam.beamKind = 0;
  beam.sideScheme = {0, 0};
  beam.slabModuleSet = false;
  beam.interior = interior;
  if (!interior) beam.sideModule = {1, 0};
  return beam;
}

/// Module slabs 1 and 2 filled as the slab-carrying beams leave them.
void FillSlabs(BeamDesignState& state, float thickness, double ownWeight) {
  for (ModuleSlab& slab : state.moduleSlabs) {
    slab.filled = true;
    slab.thickness = thickness;
    slab.ownWeight = ownWeight;
  }
}

TEST(BeamDesignTest, ALineBeamThatCarriesNothingIsATieOrAnEdgeBeam) {
  Fixture fx;
  fx.building.FacadeIncluded = true;
  const DesignContext context = fx.Context();
  for (const bool interior : {true, false}) {
    BeamDesignState state;
    state.Reset(4, 2);
    FillSlabs(state, 0.16F, 4.0);
    // A beam of the case designed before it sets the storey height the facade spans.
    state.beamResults[0].totalCost = Currency::FromDouble(100.0);
    state.beamResults[0].storeyHeight = 3.5F;
    const BeamRecord beam = LineBeam(6.0F, 3.0F, interior ? 3.0F : 0.0F, interior);
    DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "ZUV", 1, true}, beam, 3, 3.0F,
               interior ? 3.0F : 0.0F, state);
    const BeamResult& r = state.beamResults[2];
    ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag) << interior;
    EXPECT_EQ(r.beamKind, interior ? kTieBeamKind : kEdgeBeamKind);
    EXPECT_EQ(r.beamTypeCode, "I");  // rolled, whatever the case's family
    EXPECT_EQ(r.compositeText, "0");
    EXPECT_EQ(r.tableName.rfind("355-I-Sxx-Cxx-classic-profile-", 0), 0U) << r.tableName;
    EXPECT_EQ(r.studCount, 0);
    EXPECT_EQ(r.studCost, Currency());
    // The facade only on the perimeter: 1.0 kN/m2 over 3.5 m.
    EXPECT_NEAR(r.loadPermanent, interior ? 0.0 : 3.5, 1e-6);
    // Bolted end joints need 150 mm of clear web: IPE 200 (200 - 2 x 8.5 - 2 x 12 = 159).
    EXPECT_GE(r.dimensions[0] - 2 * r.dimensions[6] - 2 * r.dimensions[8], 150.0F);
    EXPECT_GT(r.connectionCost, Currency());
    EXPECT_GT(r.erectionLabourCost, Currency());
    EXPECT_GT(r.totalCost, Currency());
    EXPECT_NEAR(r.floorDepth, 0.16 + r.dimensions[0] / 1000.0 + 0.46, 1e-5);
  }
}

TEST(BeamDesignTest, ATieBeamCarriesTheTieForceOfTheFloorItTies) {
  // EN 1991-1-7 A.5.2 (as given in "Steel Buildings in Europe", Part 4, 6.3.3): an internal
  // tie 12 m long tying 12 m of floor with gk = 5 + 4 kN/m2 and qk = 5 kN/m2, psi = 0.5:
  // Ti = 0.8 (9 + 0.5 x 5) x 12 x 12 = 1324.8 kN; in S235 (gamma_M0 = 1.0) A >= 5637 mm2.
  // IPE 300 (A = 53.81 cm2, 42.2 kg/m) falls short, IPE 330 (A = 62.61 cm2, 49.1 kg/m)
  // carries it. On the perimeter Tp = 662.4 kN: A >= 2819 mm2, and the lightest section
  // with 150 mm of clear web in bending under its own weight over 12 m governs instead.
  Fixture fx;
  fx.floorInput.permanentLoad = 5.0;
  fx.floorInput.variableLoad = 5.0;
  const DesignContext context = fx.Context();
  BeamDesignState state;
  state.Reset(4, 2);
  FillSlabs(state, 0.20F, 4.0);
  DesignBeam(context, ModuleCollection{}, CaseDesign{"235", "I", 1, false},
             LineBeam(12.0F, 6.0F, 6.0F, true), 3, 6.0F, 6.0F, state);
  ASSERT_FALSE(state.noBeamFlag);
  const BeamResult& r = state.beamResults[2];
  EXPECT_EQ(r.series[0] + " " + r.size[0], "IPE 330");
  EXPECT_NEAR(r.massPerMetre[0], 49.1, 0.1);
}

TEST(BeamDesignTest, ABeamBetweenTwoSlabsCarriesBothWhicheverSideEachLies) {
  // Strips of 3 m and 6 m: the slab of each side is looked up at its own span and carried
  // over its own half width; the beam is the same with the sides swapped.
  Fixture fx;
  const DesignContext context = fx.Context();
  std::vector<BeamResult> results;
  for (const bool swapped : {false, true}) {
    BeamDesignState state;
    state.Reset(4, 2);
    const float c = swapped ? 3.0F : 1.5F;
    const float d = swapped ? 1.5F : 3.0F;
    BeamRecord beam = SlabBeam(7.5F, c, d);
    DesignBeam(context, ModuleCollection{}, CaseDesign{"355", "I", 1, true}, beam, 1, c, d, state);
    ASSERT_FALSE(state.noBeamFlag || state.noSlabFlag);
    const BeamResult& r = state.beamResults[0];
    const double expected = (r.sideSlabWeight[0] * c + r.sideSlabWeight[1] * d) / (c + d);
    EXPECT_NEAR(r.loadSlab, expected, 1e-5);
    EXPECT_NE(r.sideSlabWeight[0], r.sideSlabWeight[1]);
    // Depth and slab figures follow the thicker slab.
    EXPECT_EQ(r.slabThickness, std::max(r.sideSlabThickness[0], r.sideSlabThickness[1]));
    results.push_back(r);
  }
  const BeamResult& a = results[0];
  const BeamResult& b = results[1];
  EXPECT_EQ(a.series[0] + a.size[0], b.series[0] + b.size[0]);
  EXPECT_EQ(a.loadSlab, b.loadSlab);
  EXPECT_EQ(a.floorDepth, b.floorDepth);
  EXPECT_EQ(a.slabThickness, b.slabThickness);
  EXPECT_EQ(a.sideSlabThickness[0], b.sideSlabThickness[1]);
  EXPECT_EQ(a.totalCost, b.totalCost);
  EXPECT_EQ(a.slabArea, b.slabArea);
}

}  // namespace
}  // namespace qel::floor
