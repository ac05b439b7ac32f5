// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/ConcreteColumns.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "building/ReinforcedConcrete.h"
#include "prices/PriceList.h"

namespace qel::building {

namespace {

using base::Currency;

/// Design compressive strength of the column concrete (N/mm2) and its reduction factor.
constexpr double kConcreteStrength = 19.7;
constexpr double kStrengthFactor = 0.9;
/// Reinforcement area per area of concrete.
constexpr double kReinforcementRatio = 0.002;
/// Density of the reinforcing steel, kg/m3.
constexpr double kSteelDensity = 7850;
/// Column bars lapped once a storey: 10 % on their length.
constexpr double kColumnLapAllowance = 1.10;

void Say(const floor::DesignContext& context, const std::string& text) {
  context.ui.WaitText(app::Translate(context.state, text));
}

}  // namespace

float ConcreteSectionArea(float storeyHeight, float load) {
  const double side = base::DisplayedSingle(storeyHeight) / 6.0;
  const double needed =
      (static_cast<double>(load) / 1000.0) / (kStrengthFactor * kConcreteStrength);
  return static_cast<float>(std::max(side * side, needed));
}

std::int16_t AnalyseConcreteColumns(const floor::DesignContext& context, const ColumnList& columns,
                                    float storeyHeight, double floorArea, double perimeterLength,
                                    std::vector<ConcreteColumnResult>& results,
                                    ConcreteColumnTotals& totals, ColumnRunFlags& flags) {
  const BuildingInput& building = context.buildingInput;
  const prices::PriceList& prices = context.prices;
  totals = ConcreteColumnTotals();

  const int n = std::max(context.singleModule ? building.FloorCount : building.FloorCount + 1, 1);
  const double h = base::DisplayedSingle(storeyHeight);
  const double freeHeight = building.FreeHeightI;

  Say(context, "Collecting columns' parameters...");
  Say(context, "Collecting columns' parameters. Looking for the neighbours...");
  const ColumnList& list = columns;
  if (results.size() < list.rows.size()) results.resize(list.rows.size());
  Say(context, "Collecting columns' parameters. Calculating fields...");
  Say(context, "Collecting columns' parameters. Calculating floor loads...");
  Say(context, "Collecting columns' parameters. Calculating cross section...");

  // Formulas 1 to 3 keep the earlier area rule; any other the EN 1992-1-1 design.
  const int formula = context.state.devOptions.concreteFormula;
  const bool eurocode = formula < 1 || formula > 3;
  std::vector<float> padWidths(list.rows.size(), 0.0F);
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const ColumnEntry& c = list.rows[r];
    if (!c.isAnalysed) continue;
    ConcreteColumnResult& result = results[r];
    ConcreteColumnResult fresh;
    fresh.floorLoad = result.floorLoad;
    result = fresh;

    const double area = c.tributaryArea;
    const double floorLoad = result.floorLoad;
    for (int j = 1; j <= n; ++j) {
      const auto load =
          static_cast<float>((kGammaG * kRoofPermanent * area + (n - j) * floorLoad) +
                             kGammaQ * (kRoofVariable * area + kColumnLineLoad * h * (n - j + 1)));
      float section = 0;
      float reinforcement = 0;
      if (eurocode) {
        const rc::ColumnDesign design = rc::DesignColumn(load, h);
        section = static_cast<float>(design.side * design.side);
        reinforcement = static_cast<float>(design.reinforcement);
        result.concreteVolume += static_cast<float>(section * h);
        // The designed bars and links, at least the least estimating rate of columns.
        const double designed =
            (design.reinforcement * kColumnLapAllowance + design.linksPerMetre) * h * kSteelDensity;
        const double least = rc::kColumnBarsLeastRate * design.side * design.side * h;
        result.reinforcementMass += static_cast<float>(std::max(designed, least));
      } else {
        section = ConcreteSectionArea(storeyHeight, load);
        reinforcement = static_cast<float>(kReinforcementRatio * base::DisplayedSingle(section));
        result.concreteVolume += static_cast<float>(base::DisplayedSingle(section) * h);
        result.reinforcementMass +=
            static_cast<float>(base::DisplayedSingle(reinforcement) * freeHeight * kSteelDensity);
      }
      if (j == 1) result.baseLoad = load;
      if (j <= kMaxLevels) {
        const auto at = static_cast<std::size_t>(j - 1);
        result.designLoad[at] = load;
        result.sectionArea[at] = section;
        result.reinforcementArea[at] = reinforcement;
      }
    }
    result.concreteCost =
        prices.Price(prices::PriceConcrete) * base::DisplayedSingle(result.concreteVolume);
    // The earlier rule priced the bars as S235 sections; the EN 1992 design as bars.
    result.reinforcementCost =
        prices.Price(eurocode ? prices::PriceConcreteReinforcement : prices::PriceSteelS235) *
        base::DisplayedSingle(result.reinforcementMass);

    totals.columnConcreteCost += static_cast<float>(result.concreteCost.ToDouble());
    totals.columnReinforcementMass += result.reinforcementMass;
    totals.columnMass += result.reinforcementMass;
    totals.columnCost += result.concreteCost + result.reinforcementCost;

    if (building.FoundationIncluded) {
      result.pad = ComputePad(context, result.baseLoad);
      padWidths[r] = result.pad.padWidth;
      AddPad(totals.foundation, result.pad);
    }
  }

  if (building.FoundationIncluded) {
    DecideFoundation(context, list, padWidths, floorArea, perimeterLength, totals.foundation,
                     flags);
  }
  return 0;
}

}  // namespace qel::building
