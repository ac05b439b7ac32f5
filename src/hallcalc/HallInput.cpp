// SPDX-License-Identifier: GPL-3.0-or-later
#include "hallcalc/HallInput.h"

#include <cmath>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Text.h"
#include "inputs/InputLimits.h"
#include "tables/SolutionTables.h"

namespace qel::hallcalc {

namespace {

constexpr double kMaxPrice = 1000;
constexpr int kMaxSpacings = 1000;

bool Within(double value, double low, double high) {
  return value >= low && value <= high;
}

}  // namespace

double TextValue(std::string_view text) {
  const double value = tables::LeadingNumber(text);
  return std::isfinite(value) ? value : 0.0;
}

int RoundedSpacings(std::string_view text) {
  const double rounded = base::RoundHalfEven(TextValue(text));
  if (!(rounded > 0)) return 0;
  return rounded > 1e6 ? 1000000 : static_cast<int>(rounded);
}

HallLimits LimitsOf(HallType type) {
  if (type == HallType::Pitched) return {4, 8, 12, 30};
  return {5, 10, 10, 24};
}

std::array<std::string, kHallFieldCount> FieldProblems(app::AppState& state, const HallTexts& t) {
  std::array<std::string, kHallFieldCount> problems;
  const auto check = [&](HallField field, const std::string& name, const std::string& text,
                         double low, double high, const char* unit) {
    const double value = TextValue(text);
    if (Within(value, low, high)) return;
    problems[static_cast<std::size_t>(field)] =
        project::RangeProblem(state, base::Trim(name), value, unit, low, high);
  };
  const HallLimits limits = LimitsOf(t.type);
  check(HallField::Height, app::Translate(state, "Column height H"), t.height, limits.minHeight,
        limits.maxHeight, "m");
  check(HallField::Span, app::Translate(state, "Frame span L"), t.span, limits.minSpan,
        limits.maxSpan, "m");
  const int n = RoundedSpacings(t.spacings);
  if (n < 1 || n > kMaxSpacings) {
    problems[static_cast<std::size_t>(HallField::Spacings)] =
        project::RangeProblem(state, app::Translate(state, "Number of spacings"),
                              TextValue(t.spacings), "", 1, kMaxSpacings);
  }
  check(HallField::Roofing, app::Translate(state, "Roofing"), t.roofing, 0, kMaxPrice, "EUR/m2");
  check(HallField::Facade, app::Translate(state, "Facade"), t.facade, 0, kMaxPrice, "EUR/m2");
  check(HallField::Foundation, app::Translate(state, "Foudation/ground floor"), t.foundation, 0,
        kMaxPrice, "EUR/m2");
  check(HallField::Finishing, app::Translate(state, "Finishing"), t.finishing, 0, kMaxPrice,
        "EUR/m2");
  check(HallField::Services, app::Translate(state, "Services"), t.services, 0, kMaxPrice, "EUR/m2");
  return problems;
}

std::string RefusalText(const HallTexts& texts) {
  app::AppState english;
  std::string out;
  for (const std::string& problem : FieldProblems(english, texts)) {
    if (!problem.empty()) out += problem + "\n";
  }
  return out;
}

bool CalculateEnabled(const HallTexts& texts) {
  return RefusalText(texts).empty();
}

std::string TotalLengthText(const HallTexts& texts) {
  const int n = RoundedSpacings(texts.spacings);
  if (n == 0) return "";
  return base::SingleText(static_cast<float>(TextValue(texts.spacing) * n));
}

HallInput InputOf(const HallTexts& t) {
  HallInput in;
  in.type = t.type;
  in.hallColumnHeight = static_cast<float>(TextValue(t.height));
  in.hallSpan = static_cast<float>(TextValue(t.span));
  in.frameSpacing = static_cast<float>(TextValue(t.spacing));
  in.spacingCount = RoundedSpacings(t.spacings);
  in.hallLength = static_cast<float>(TextValue(TotalLengthText(t)));
  in.roofingPrice = TextValue(t.roofing);
  in.facadePrice = TextValue(t.facade);
  in.foundationPrice = TextValue(t.foundation);
  in.finishingPrice = TextValue(t.finishing);
  in.servicesPrice = TextValue(t.services);
  in.fire = t.fire;
  in.snowLoad = TextValue(t.snow) >= 0.75 ? 1.0F : 0.5F;
  return in;
}

}  // namespace qel::hallcalc
