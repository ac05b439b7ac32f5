// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/Sensitivity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "app/Locale.h"
#include "floor/DesignCases.h"
#include "platform/Ui.h"
#include "reports/RunJson.h"
#include "run/RunTables.h"

namespace qel::reports {

namespace {

using floor::SensitivityDriver;

constexpr std::array<SensitivityDriver, floor::kSensitivityDriverCount> kDrivers = {
    SensitivityDriver::SteelMaterial,      SensitivityDriver::ConcreteReinforcement,
    SensitivityDriver::LabourErection,     SensitivityDriver::FireProtection,
    SensitivityDriver::FacadeStoreyHeight, SensitivityDriver::FireClassUp};

std::vector<prices::PriceItem> DriverItems(SensitivityDriver driver) {
  using namespace prices;
  switch (driver) {
    case SensitivityDriver::SteelMaterial:
      return {PriceSteelS235, PriceSteelS355, PriceSteelS460, PriceSteelAngles};
    case SensitivityDriver::ConcreteReinforcement:
      return {PriceConcrete, PriceConcreteReinforcement, PriceConcreteChape,
              PricePrecastReinforcement};
    case SensitivityDriver::LabourErection:
      return {PriceManpower, PriceCrane40, PriceCrane100, PriceConcreteTimbering};
    case SensitivityDriver::FireProtection:
      return {PriceBoardVolume,  PriceBoardFixedA, PriceBoardDepth, PriceBoardFixedB,
              PriceBoardSurface, PriceFireBoard15, PriceFirePaint,  PriceFireSpray};
    default:
      return {};
  }
}

/// R30, R60, R120 as FloorInput keeps them.
constexpr std::array<std::int16_t, 3> kFireClasses = {0, 1, 3};

/// The class `step` classes from `fireClass` among those the floor input offers for
/// `product`: paint (0) reaches R60 at most, the other products R120.
std::optional<std::int16_t> StepClass(std::int16_t fireClass, std::int16_t product, int step) {
  const std::size_t offered = product == 0 ? 2 : kFireClasses.size();
  const auto end = kFireClasses.begin() + static_cast<long>(offered);
  const auto at = std::find(kFireClasses.begin(), end, fireClass);
  if (at == end) return std::nullopt;
  const auto index = (at - kFireClasses.begin()) + step;
  if (index < 0 || index >= static_cast<long>(offered)) return std::nullopt;
  return kFireClasses[static_cast<std::size_t>(index)];
}

/// The variants' interface: their messages repeat the run's and are not shown; the
/// window, when there is one, keeps its events and its progress bar going.
class QuietUi : public platform::Ui {
 public:
  explicit QuietUi(platform::Ui* window) : window_(window) {}
  platform::Answer Message(const std::string&, const std::string&, platform::Icon,
                           platform::Buttons buttons) override {
    return platform::DefaultAnswer(buttons);
  }
  void WaitText(const std::string&) override {}
  void WaitProgress(int percent) override {
    if (window_ != nullptr) window_->WaitProgress(percent);
  }
  void ProcessPendingEvents() override {
    if (window_ != nullptr) window_->ProcessPendingEvents();
  }

 private:
  platform::Ui* window_;
};

/// The variants' runs, one after the other on one set of tables (the run's own when it
/// hands them over): the files are read and parsed once for every variant, each variant a
/// new run of them (RunTables::NewRun) priced with its own list, so that no lookup, section
/// choice or beam design of one variant is taken over by another.
class VariantRuns {
 public:
  explicit VariantRuns(const SensitivityInputs& in) : in_(in), quiet_(in.progress) {
    if (in.tables != nullptr) {
      tables_ = in.tables;
      runPrices_ = &in.tables->Prices();
      runUi_ = &in.tables->RunUi();
    } else {
      own_ = std::make_unique<floor::RunTables>(in.paths, prices_, quiet_);
      tables_ = own_.get();
    }
  }
  VariantRuns(const VariantRuns&) = delete;
  VariantRuns& operator=(const VariantRuns&) = delete;
  /// The run's tables are handed back for a new run as they were given.
  ~VariantRuns() {
    if (runUi_ != nullptr) tables_->NewRun(*runPrices_, *runUi_);
  }

  /// A run of the design cases `keep` alone (a case's result does not depend on the other
  /// cases of its run) with `prices` and the inputs given, its messages kept from the user.
  floor::RunResults Run(const prices::PriceList& prices, const floor::FloorInput& floorInput,
                        const building::BuildingInput& buildingInput,
                        const std::vector<int>& keep) {
    prices_ = prices;
    if (own_ == nullptr || started_) tables_->NewRun(prices_, quiet_);
    started_ = true;
    const floor::DesignContext context =
        tables_->Context(in_.state, floorInput, buildingInput, in_.singleModule);
    floor::CaseTable cases;
    floor::BuildDesignCases(floorInput, cases);
    for (int j = 1; j <= floor::CaseTable::kCaseCount; ++j) {
      if (std::find(keep.begin(), keep.end(), j) == keep.end()) cases[j].active = false;
    }
    floor::RunResults results;
    floor::RunFloorDesign(context, in_.layout, cases, results);
    return results;
  }

 private:
  const SensitivityInputs& in_;
  QuietUi quiet_;
  prices::PriceList prices_;  ///< the list of the variant running; the tables price with it
  std::unique_ptr<floor::RunTables> own_;
  floor::RunTables* tables_ = nullptr;
  const prices::PriceList* runPrices_ = nullptr;  ///< the run's, to hand its tables back with
  platform::Ui* runUi_ = nullptr;
  bool started_ = false;
};

/// The total per m2 of examined case `c` in `variant`: the entry of the same design case,
/// orientation and schemes; none when the variant has no solution for it.
std::optional<double> VariantTotal(const floor::CaseSensitivity& c, const floor::RunResults& base,
                                   const floor::RunResults& variant,
                                   const building::BuildingInput& building, bool singleModule) {
  const ReportBasis basis{building, singleModule, variant.floorArea};
  if (c.entry > 0) {
    const floor::CaseResult& was = base.Entry(c.entry);
    for (int n = 1; n <= variant.resultCount; ++n) {
      const floor::CaseResult& now = variant.Entry(n);
      if (now.CaseNumberOf() != was.CaseNumberOf() || now.schemesUsed != was.schemesUsed) continue;
      if (!(now.floorTotalCost > base::Currency())) return std::nullopt;
      return CasePricePerM2(basis, now, "total").ToDouble();
    }
    return std::nullopt;
  }
  const std::vector<int> priced = PricedConcreteOrientations(variant);
  if (std::find(priced.begin(), priced.end(), c.concreteOrientation) == priced.end()) {
    return std::nullopt;
  }
  return ConcreteValues(basis,
                        variant.concreteSolutions[static_cast<std::size_t>(c.concreteOrientation)])
      .total.ToDouble();
}

/// The total at change `x` (%) on the lines through (-range, low), (0, base), (range, high).
double Along(const floor::CaseSensitivity& c, const floor::SensitivityBar& bar, double x,
             double range) {
  return x < 0 ? c.base + (c.base - bar.low) * x / range : c.base + (bar.high - c.base) * x / range;
}

std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f", value);
  return text;
}

}  // namespace

std::string_view DriverKey(SensitivityDriver driver) {
  switch (driver) {
    case SensitivityDriver::SteelMaterial:
      return "steel";
    case SensitivityDriver::ConcreteReinforcement:
      return "concrete";
    case SensitivityDriver::LabourErection:
      return "labour";
    case SensitivityDriver::FireProtection:
      return "fireProtection";
    case SensitivityDriver::FacadeStoreyHeight:
      return "facade";
    case SensitivityDriver::FireClassUp:
      return "fireClass";
  }
  return "";
}

std::string_view DriverLabel(SensitivityDriver driver) {
  switch (driver) {
    case SensitivityDriver::SteelMaterial:
      return "Steel material";
    case SensitivityDriver::ConcreteReinforcement:
      return "Concrete and reinforcement";
    case SensitivityDriver::LabourErection:
      return "Labour and erection";
    case SensitivityDriver::FireProtection:
      return "Fire protection";
    case SensitivityDriver::FacadeStoreyHeight:
      return "Facade of the storey height";
    case SensitivityDriver::FireClassUp:
      return "Fire class one step";
  }
  return "";
}

prices::PriceList ScaledPriceList(const prices::PriceList& prices, SensitivityDriver driver,
                                  double factor) {
  prices::PriceList scaled = prices;
  for (const prices::PriceItem item : DriverItems(driver)) {
    auto& money = scaled.money[static_cast<std::size_t>(item)];
    money = base::Currency::FromDouble(money.ToDouble() * factor);
  }
  return scaled;
}

std::optional<floor::FloorInput> FireClassStep(const floor::FloorInput& input, int step) {
  floor::FloorInput moved = input;
  bool any = false;
  if (input.beamsFireProtected) {
    if (const auto c = StepClass(input.beamFireClass, input.beamFireProduct, step)) {
      moved.beamFireClass = *c;
      any = true;
    }
  }
  if (input.columnsFireProtected) {
    if (const auto c = StepClass(input.columnFireClass, input.columnFireProduct, step)) {
      moved.columnFireClass = *c;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return moved;
}

std::vector<floor::BreakEven> BreakEvensOf(const std::vector<floor::CaseSensitivity>& cases,
                                           double rangePercent) {
  std::vector<floor::BreakEven> evens;
  if (cases.empty()) return evens;
  std::size_t steelCases = 0;
  while (steelCases < cases.size() && cases[steelCases].entry > 0) ++steelCases;
  for (std::size_t d = 0; d < cases[0].bars.size(); ++d) {
    floor::BreakEven even;
    even.driver = cases[0].bars[d].driver;
    const floor::CaseSensitivity& best = cases[0];
    const floor::SensitivityBar& bestBar = best.bars[d];
    for (std::size_t r = 1; r < steelCases && bestBar.applies; ++r) {
      const floor::CaseSensitivity& rival = cases[r];
      const floor::SensitivityBar& bar = rival.bars[d];
      if (even.driver == SensitivityDriver::FireClassUp) {
        // A class step is not a continuous change: the rival leads or not at each step.
        for (const int step : {1, -1}) {
          const double mine = step > 0 ? bestBar.high : bestBar.low;
          const double theirs = step > 0 ? bar.high : bar.low;
          if (theirs < mine && (!even.found || (step > 0 && even.percent < 0))) {
            even =
                floor::BreakEven{even.driver, true, static_cast<double>(step), static_cast<int>(r)};
          }
        }
        continue;
      }
      // The gap (rival - best) is straight on each side of 0, where it is at or above 0.
      const double gap0 = rival.base - best.base;
      for (const int sign : {1, -1}) {
        const double x = sign * rangePercent;
        const double gapEnd =
            Along(rival, bar, x, rangePercent) - Along(best, bestBar, x, rangePercent);
        if (!(gapEnd < 0)) continue;
        const double at = gap0 <= 0 ? 0.0 : x * gap0 / (gap0 - gapEnd);
        if (!even.found || std::fabs(at) < std::fabs(even.percent)) {
          even = floor::BreakEven{even.driver, true, at, static_cast<int>(r)};
        }
      }
    }
    evens.push_back(even);
  }
  return evens;
}

void ComputeSensitivity(const SensitivityInputs& in, floor::RunResults& results) {
  floor::RunSensitivity& out = results.sensitivity;
  out = floor::RunSensitivity{};
  out.rangePercent = kSensitivityRange;
  const ReportBasis basis{in.buildingInput, in.singleModule, results.floorArea};
  const std::vector<int> ranking = SortedCases(basis, results);
  if (ranking.empty()) return;
  for (std::size_t k = 0; k < ranking.size() && k < kSensitivityCaseCount; ++k) {
    floor::CaseSensitivity c;
    c.entry = ranking[k];
    c.base = CasePricePerM2(basis, results.Entry(c.entry), "total").ToDouble();
    out.cases.push_back(c);
  }
  for (const int o : PricedConcreteOrientations(results)) {
    floor::CaseSensitivity c;
    c.concreteOrientation = o;
    c.base = ConcreteValues(basis, results.concreteSolutions[static_cast<std::size_t>(o)])
                 .total.ToDouble();
    out.cases.push_back(c);
  }
  for (floor::CaseSensitivity& c : out.cases) c.bars.resize(kDrivers.size());
  // The design cases of the steel cases examined (in both orientations and, for a single
  // module, every scheme, as the run analyses them); the concrete alternatives come with
  // any of them.
  std::vector<int> keep;
  for (const floor::CaseSensitivity& c : out.cases) {
    if (c.entry > 0) keep.push_back(results.Entry(c.entry).CaseNumberOf() % 40);
  }

  const double range = kSensitivityRange / 100.0;
  VariantRuns runs(in);
  for (std::size_t d = 0; d < kDrivers.size(); ++d) {
    const SensitivityDriver driver = kDrivers[d];
    std::array<std::optional<floor::RunResults>, 2> variants;  // lowered, raised
    std::array<building::BuildingInput, 2> buildings{in.buildingInput, in.buildingInput};
    for (int side = 0; side < 2; ++side) {
      if (in.cancel != nullptr && *in.cancel) {
        out = floor::RunSensitivity{};
        return;
      }
      const int sign = side == 0 ? -1 : 1;
      const double factor = 1.0 + sign * range;
      if (driver == SensitivityDriver::FireClassUp) {
        if (const auto moved = FireClassStep(in.floorInput, sign)) {
          variants[side] = runs.Run(in.prices, *moved, in.buildingInput, keep);
        }
      } else if (driver == SensitivityDriver::FacadeStoreyHeight) {
        if (in.buildingInput.FacadeIncluded) {
          buildings[side].FacadePrice = in.buildingInput.FacadePrice * factor;
          variants[side] = runs.Run(in.prices, in.floorInput, buildings[side], keep);
        }
      } else {
        variants[side] = runs.Run(ScaledPriceList(in.prices, driver, factor), in.floorInput,
                                  in.buildingInput, keep);
      }
    }
    for (floor::CaseSensitivity& c : out.cases) {
      floor::SensitivityBar& bar = c.bars[d];
      bar.driver = driver;
      bar.applies = variants[0].has_value() || variants[1].has_value();
      double* ends[2] = {&bar.low, &bar.high};
      for (int side = 0; side < 2; ++side) {
        *ends[side] = c.base;
        if (!variants[side]) continue;
        const std::optional<double> total =
            VariantTotal(c, results, *variants[side], buildings[side], in.singleModule);
        if (total) {
          *ends[side] = *total;
        } else {
          c.solvedInEveryVariant = false;
        }
      }
    }
  }

  out.breakEven = BreakEvensOf(out.cases, kSensitivityRange);
  out.computed = true;
}

std::string SensitivityCaseLabel(app::AppState& state, const floor::RunResults& results,
                                 std::size_t index) {
  const floor::CaseSensitivity& c = results.sensitivity.cases.at(index);
  if (c.entry > 0) return CaseCodeText(state, results.Entry(c.entry));
  return "C" + std::to_string(c.concreteOrientation + 1);
}

int DecisiveDriver(const floor::RunSensitivity& sensitivity) {
  int decisive = -1;
  for (std::size_t d = 0; d < sensitivity.breakEven.size(); ++d) {
    const floor::BreakEven& e = sensitivity.breakEven[d];
    if (!e.found) continue;
    // A fire class step counts after every change in % that stays within the range.
    const double size = e.driver == SensitivityDriver::FireClassUp ? sensitivity.rangePercent + 1
                                                                   : std::fabs(e.percent);
    if (decisive < 0) {
      decisive = static_cast<int>(d);
      continue;
    }
    const floor::BreakEven& was = sensitivity.breakEven[static_cast<std::size_t>(decisive)];
    const double wasSize = was.driver == SensitivityDriver::FireClassUp
                               ? sensitivity.rangePercent + 1
                               : std::fabs(was.percent);
    if (size < wasSize) decisive = static_cast<int>(d);
  }
  return decisive;
}

std::string SensitivityJson(const floor::RunResults& results, int entry, int orientation) {
  const floor::RunSensitivity& s = results.sensitivity;
  for (const floor::CaseSensitivity& c : s.cases) {
    if (entry > 0 ? c.entry != entry : (c.entry != 0 || c.concreteOrientation != orientation)) {
      continue;
    }
    std::string out = "[";
    for (std::size_t d = 0; d < c.bars.size(); ++d) {
      const floor::SensitivityBar& bar = c.bars[d];
      out += (d > 0 ? ", " : "") + std::string("{\"driver\": ") +
             JsonString(DriverKey(bar.driver)) + ", \"low\": " + FormatDecimal(bar.low, 2) +
             ", \"high\": " + FormatDecimal(bar.high, 2) +
             (bar.applies ? "" : ", \"applies\": false") + "}";
    }
    return out + "]";
  }
  return "null";
}

std::string BreakEvenJson(app::AppState& state, const floor::RunResults& results) {
  const floor::RunSensitivity& s = results.sensitivity;
  if (!s.computed || s.cases.empty()) return "null";
  std::string drivers = "[";
  for (std::size_t d = 0; d < s.breakEven.size(); ++d) {
    const floor::BreakEven& e = s.breakEven[d];
    drivers +=
        (d > 0 ? ", " : "") + std::string("{\"driver\": ") + JsonString(DriverKey(e.driver)) +
        ", \"changePercent\": " + (e.found ? FormatDecimal(e.percent, 1) : "null") +
        ", \"rival\": " +
        (e.found
             ? JsonString(SensitivityCaseLabel(state, results, static_cast<std::size_t>(e.rival)))
             : "null") +
        "}";
  }
  drivers += "]";
  const int decisive = DecisiveDriver(s);
  return "{\"rangePercent\": " + FormatDecimal(s.rangePercent, 1) +
         ", \"bestCase\": " + JsonString(SensitivityCaseLabel(state, results, 0)) +
         ", \"drivers\": " + drivers + ", \"decisive\": " +
         (decisive < 0
              ? "null"
              : JsonString(DriverKey(s.breakEven[static_cast<std::size_t>(decisive)].driver))) +
         "}";
}

std::string DecisiveDriverText(app::AppState& state, const floor::RunResults& results) {
  const floor::RunSensitivity& s = results.sensitivity;
  const int decisive = DecisiveDriver(s);
  if (decisive < 0) {
    return app::Translate(state, "No driver changes the best case within") + " ±" +
           FormatDecimal(s.rangePercent, 0) + " %";
  }
  const floor::BreakEven& e = s.breakEven[static_cast<std::size_t>(decisive)];
  const std::string change =
      e.driver == SensitivityDriver::FireClassUp
          ? app::Translate(state, e.percent > 0 ? "one class up" : "one class down")
          : Percent(e.percent) + " %";
  return app::Translate(state, std::string(DriverLabel(e.driver))) + " " + change + ": " +
         SensitivityCaseLabel(state, results, static_cast<std::size_t>(e.rival)) + " " +
         app::Translate(state, "becomes the cheapest case");
}

}  // namespace qel::reports
