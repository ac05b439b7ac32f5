// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The industrial hall calculator's input and result records, and the dialog's rules on
// its texts (leading numbers, the number of spacings, the enabling of Calculate), which
// the window and qel-cli share.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "base/Currency.h"

namespace qel::hallcalc {

enum class HallType { Flat, Pitched };

/// Fire protection of the frames: none, intumescent paint R30 or R60.
enum class HallFire { None, PaintR30, PaintR60 };

struct HallInput {
  HallType type = HallType::Flat;
  float hallColumnHeight = 5;  ///< H, m
  float hallSpan = 12;         ///< L, m
  float frameSpacing = 5;      ///< S, m: 5, 7 or 8 (flat), 6 (pitched)
  int spacingCount = 5;        ///< n; the hall has n + 1 frames
  float hallLength = 25;       ///< S × n, m
  double roofingPrice = 20;    ///< EUR/m2
  double facadePrice = 20;
  double foundationPrice = 50;
  double finishingPrice = 50;
  double servicesPrice = 50;
  HallFire fire = HallFire::None;
  float snowLoad = 0.5F;  ///< kN/m2, pitched roof: 0.5 or 1.0
};

struct HallResult {
  std::string rafterSection, columnSection;  ///< as in the frame table ("IPE400", "HE300A")
  float haunch1 = 0, haunch2 = 0;            ///< m, pitched roof
  float rafterMass = 0, columnsMass = 0, frameExtraMass = 0;  ///< kg
  float secondaryMass = 0, hallMass = 0;                      ///< kg
  base::Currency steelCost, boltsCost, connectionsCost, hallManpowerCost, hallTransportCost,
      hallErectionCost, hallCorrosionCost, hallFireCost, roofingCost, facadeCost, foundationCost,
      finishingCost, servicesCost, engineeringCost, hallTotalCost;
  /// Why the hall was not priced (a frame table refused, a section not found); empty
  /// when it was.
  std::string refusal;
};

/// The leading number of a text as the dialog reads it: "12.5 m" 12.5, "" and "x" 0.
double TextValue(std::string_view text);

/// The number of spacings the box keeps after an edit: the value rounded to a whole
/// number (halves to even); 0 when that is 0 or less (the box is then emptied).
int RoundedSpacings(std::string_view text);

/// The texts of the dialog, as typed.
struct HallTexts {
  HallType type = HallType::Flat;
  std::string height = "5", span = "12", spacing = "5", spacings = "5";
  std::string roofing = "20", facade = "20", foundation = "50", finishing = "50", services = "50";
  HallFire fire = HallFire::None;
  std::string snow = "0.5";
};

/// Limits of the hall type, m.
struct HallLimits {
  double minHeight, maxHeight, minSpan, maxSpan;
};
HallLimits LimitsOf(HallType type);

/// The fields of the dialog that can keep Calculate disabled.
enum class HallField { Height, Span, Spacings, Roofing, Facade, Foundation, Finishing, Services };
inline constexpr int kHallFieldCount = 8;

/// Why each field keeps Calculate disabled, in the language of `state`: "Column height H
/// = 12 m is outside 5 to 10 m."; empty for a field whose value is within its range.
/// Each price lies in 0 to 1000, the number of spacings in 1 to 1000 and H and L within
/// the limits of the hall type.
std::array<std::string, kHallFieldCount> FieldProblems(app::AppState& state,
                                                       const HallTexts& texts);

/// True exactly when no field has a problem.
bool CalculateEnabled(const HallTexts& texts);

/// Why Calculate is refused, in English (one line per wrong value); empty when it is
/// enabled.
std::string RefusalText(const HallTexts& texts);

/// The total hall length the dialog shows: spacing × the rounded number of spacings, as
/// text ("25"); "" when the number of spacings is 0.
std::string TotalLengthText(const HallTexts& texts);

/// The input Calculate reads from the texts.
HallInput InputOf(const HallTexts& texts);

}  // namespace qel::hallcalc
