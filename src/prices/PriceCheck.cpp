// SPDX-License-Identifier: GPL-3.0-or-later
#include "prices/PriceCheck.h"

#include <chrono>
#include <cmath>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "prices/PriceListFile.h"
#include "prices/PriceUpdate.h"

namespace qel::prices {

namespace chr = std::chrono;

namespace {

// Ceilings far above any market price yet far below what spoils a total: a tenfold
// margin over the dearest installed country list. No price is negative.
constexpr ItemRange kPerKg{0, 100, "EUR/kg"};
constexpr ItemRange kPerTonne{0, 100000, "EUR/t"};
constexpr ItemRange kPerUnit{0, 1000, "EUR/unit"};
constexpr ItemRange kPerBeam{0, 10000, "EUR/beam"};
constexpr ItemRange kPerM2{0, 10000, "EUR/m2"};
constexpr ItemRange kPerM{0, 10000, "EUR/m"};
constexpr ItemRange kPerM3{0, 100000, "EUR/m3"};
constexpr ItemRange kPerDay{0, 100000, "EUR/day"};
constexpr ItemRange kPerHour{0, 10000, "EUR/h"};
constexpr ItemRange kPercent{0, 100, "%"};
constexpr ItemRange kRate{0, 100, ""};
constexpr ItemRange kFraction{0, 1, ""};
// The fabrication polynomial's terms, in EUR per tonne and its powers of kg/m.
constexpr ItemRange kPolynomial{0, 100000, ""};

}  // namespace

std::optional<ItemRange> RangeOfLine(int line) {
  switch (line) {
    case PriceSteelS235:
    case PriceSteelS355:
    case PriceSteelS460:
    case PriceSteelAngles:
    case PriceTransport:
    case PriceConcreteReinforcement:
    case PricePrecastReinforcement:
    case PriceFirePaint:
    case PriceFireSpray:
      return kPerKg;
    case TvrFabricationC0:
    case TvrFabricationC1:
    case TvrFabricationC2:
    case TvrFabricationC3:
      return kPolynomial;
    case PriceTvsFabrication:
    case PriceZuvFabrication36:
    case PriceZuvFabrication60:
    case PriceZuvFabrication155:
    case PriceZuvFabrication349:
      return kPerTonne;
    case PriceStudsOnSite:
    case PriceBoltM16:
    case PriceBoltM20:
    case PriceBoltM22:
      return kPerUnit;
    case PricePrecamberLight:
    case PricePrecamberHeavy:
      return kPerBeam;
    case PriceProppingBeam:
    case PriceBoardFixedA:
    case PriceBoardFixedB:
      return kPerM;
    case PriceCrane40:
    case PriceCrane100:
      return kPerDay;
    case PriceTowerWaggon:
    case PriceManpower:
      return kPerHour;
    case OverheadPercent:
      return kPercent;
    case PriceConcrete:
    case PriceConcreteChape:
    case PriceBoardVolume:
      return kPerM3;
    case BoardSurfaceRate:
      return kRate;
    case BoardWaste:
      return kFraction;
    default:
      break;
  }
  const bool perM2 = line == PriceProppingSlab ||
                     (line >= PriceCorrosionLightPrimer && line <= PriceCorrosionHeavyFinish) ||
                     (line >= PricePrecastSlab5 && line <= PriceSteelDecking) ||
                     line == PriceConcreteTimbering || line == PriceBoardDepth ||
                     line == PriceBoardSurface || line == PriceFireBoard15;
  if (perM2) return kPerM2;
  return std::nullopt;
}

std::string ItemProblem(app::AppState& state, int line, double value) {
  const std::optional<ItemRange> range = RangeOfLine(line);
  const std::string lineText = app::Translate(state, "line") + " " + std::to_string(line);
  if (!range) {
    // A reserved line only has to be a number.
    if (std::isfinite(value)) return {};
    return lineText + " " + app::Translate(state, "is not a number");
  }
  if (value >= range->low && value <= range->high) return {};
  const std::string unit = *range->unit == '\0' ? std::string() : std::string(" ") + range->unit;
  return lineText + " = " + base::DoubleText(value) + unit + " " +
         app::Translate(state, "is outside") + " " + base::DoubleText(range->low) + " " +
         app::Translate(state, "to") + " " + base::DoubleText(range->high) + unit;
}

std::string ItemProblem(int line, double value) {
  app::AppState english;
  return ItemProblem(english, line, value);
}

std::vector<std::string> PriceListProblems(app::AppState& state, const PriceList& list) {
  std::vector<std::string> problems;
  for (int line = kFirstItemLine; line <= kLastItemLine; ++line) {
    const auto at = static_cast<std::size_t>(line);
    const double value =
        IsSingleLine(line) ? static_cast<double>(list.single[at]) : list.money[at].ToDouble();
    if (std::string problem = ItemProblem(state, line, value); !problem.empty()) {
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

std::string ChangeDateProblem(std::string_view changeDate, CalendarDate today) {
  const std::optional<chr::year_month_day> date = ParseChangeDate(changeDate);
  if (!date) return "the change date \"" + std::string(changeDate) + "\" is not a date";
  const chr::year_month_day now{chr::year{today.year},
                                chr::month{static_cast<unsigned>(today.month)},
                                chr::day{static_cast<unsigned>(today.day)}};
  const chr::year_month_day tomorrow{chr::sys_days{now} + chr::days{1}};
  if (chr::sys_days{*date} > chr::sys_days{tomorrow}) {
    return "the change date " + std::string(changeDate) + " lies in the future";
  }
  return {};
}

std::optional<PriceList> CheckedPriceList(app::AppState& state, const std::filesystem::path& path,
                                          std::string& reason) {
  PriceList list;
  PriceReadFailure failure;
  if (!ReadFilePrices(list, path, failure)) {
    reason = PriceReadFailureText(state, path, failure);
    return std::nullopt;
  }
  const std::vector<std::string> problems = PriceListProblems(state, list);
  if (!problems.empty()) {
    reason = app::Translate(state, "The price list") + " " + path.string() + " " +
             app::Translate(state, "holds implausible prices:");
    for (const std::string& problem : problems) reason += "\n" + problem;
    return std::nullopt;
  }
  return list;
}

std::optional<PriceList> CheckedPriceList(const std::filesystem::path& path, std::string& reason) {
  app::AppState english;
  return CheckedPriceList(english, path, reason);
}

bool LoadPriceList(app::AppState& state, PriceList& list, const std::filesystem::path& path,
                   platform::Ui& ui) {
  std::string reason;
  std::optional<PriceList> checked = CheckedPriceList(state, path, reason);
  if (!checked) {
    ui.Message(reason + "\n" +
                   app::Translate(state,
                                  "The price list in use stays as it was. Load another list "
                                  "(Prices - Load predefined price list ...), or replace this "
                                  "file with a good copy."),
               "QEL prices.ReadFilePrices", platform::Icon::Error, platform::Buttons::Ok);
    return false;
  }
  list = std::move(*checked);
  return true;
}

bool LoadPriceList(PriceList& list, const std::filesystem::path& path, platform::Ui& ui) {
  app::AppState english;
  return LoadPriceList(english, list, path, ui);
}

bool IsUsablePriceList(const PriceList& list) {
  return !list.FilePath.empty();
}

std::string RunPriceListProblem(app::AppState& state, const PriceList& list) {
  if (IsUsablePriceList(list)) return {};
  return app::Translate(state,
                        "No usable price list is loaded. Load a price list (Prices menu) before "
                        "running.");
}

}  // namespace qel::prices
