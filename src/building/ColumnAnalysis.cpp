// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/ColumnAnalysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Text.h"
#include "fire/FireCost.h"
#include "prices/CostModel.h"
#include "prices/PriceList.h"
#include "tables/Formulas.h"
#include "tables/SectionTable.h"

namespace qel::building {

namespace {

using base::Currency;

/// Pads closer than this clear distance (m) are replaced by a plate.
constexpr double kMinimumPadGap = 2.0;
/// Thickness of the plate foundation, m.
constexpr double kPlateThickness = 0.35;

/// Allowable soil stress (N/mm2) of sand, gravel and clay, used when the application
/// state has not been initialised with its constants.
constexpr float kStandardSoilStress[3] = {0.5F, 0.6F, 0.35F};

/// Distance between two grid coordinates, m, to a tenth of a millimetre.
double Distance(double a, double b) {
  return base::RoundHalfEven(std::fabs(a - b), 4);
}

std::int16_t ToInt16(double value) {
  return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

int LetterIndexOf(const std::string& xLabel) {
  return xLabel.empty() ? 0 : static_cast<unsigned char>(xLabel[0]) - 64;
}

using GridMap = std::vector<std::vector<std::int16_t>>;

void SetMap(GridMap& map, int number, int letter, std::int16_t value) {
  if (number < 0 || letter < 0) return;
  const auto y = static_cast<std::size_t>(number);
  const auto x = static_cast<std::size_t>(letter);
  if (map.size() <= y) map.resize(y + 1);
  const std::size_t width = std::max(x + 1, map.empty() ? 0 : map.front().size());
  for (auto& row : map) {
    if (row.size() < width) row.resize(width, 0);
  }
  map[y][x] = value;
}

std::int16_t MapAt(const GridMap& map, int number, int letter) {
  if (number < 0 || letter < 0) return 0;
  const auto y = static_cast<std::size_t>(number);
  const auto x = static_cast<std::size_t>(letter);
  if (y >= map.size() || x >= map[y].size()) return 0;
  return map[y][x];
}

bool Present(const NeighbourSlot& slot) {
  return slot.segment != 0;
}

void Say(const floor::DesignContext& context, const std::string& text) {
  context.ui.WaitText(app::Translate(context.state, text));
}

void SayNumbered(const floor::DesignContext& context, const std::string& text, std::size_t row) {
  context.ui.WaitText(app::Translate(context.state, text) + " " + std::to_string(row) + " ...");
}

/// The section of a column profile and its fire protection per metre.
struct PricedSection {
  tables::SectionRow row;
  floor::FirePerMetre fire;
};

/// Looks up the section of the profile `fullName` in its series table and prices its fire
/// protection per metre as the floor input asks. Empty when the section is missing from
/// its table (a profile that cannot be priced).
std::optional<PricedSection> PriceSection(const floor::DesignContext& context,
                                          const std::string& fullName) {
  const std::string code = tables::CodeOfFullName(fullName);
  tables::Read_Db_beam_info(
      context.sections, context.store,
      tables::SectionFilePath(context.paths.installDb, tables::SeriesOfFullName(fullName)),
      context.ui);
  const tables::SectionRow* row =
      context.sections.At(tables::FindSection(context.sections, tables::SizeOfCode(code)));
  if (row == nullptr) return std::nullopt;
  PricedSection section{*row, {}};

  const floor::FloorInput& input = context.floorInput;
  if (input.columnsFireProtected) {
    const std::int16_t product = input.columnFireProduct;
    if (product >= 0 && product <= 2) {
      tables::TableResult<floor::FirePerMetre> fire = floor::FireProtectionPerMetre(
          context, product, floor::FireMemberKind::Column, code, input.columnFireClass);
      if (!fire) return std::nullopt;
      section.fire = *fire;
    } else if (product == 3) {
      section.fire = floor::ColumnBoardsPerMetre(context, input.columnFireClass, 4, code);
    }
  }
  return section;
}

/// The first adequate profile (0-based) of `profiles` for a level group whose first level
/// carries `designLoad`; ColumnMemo::kNone when none resists it.
int FirstProfileOf(const std::vector<ColumnProfile>& profiles, float designLoad, int grade,
                   float storeyHeight, const app::PartialFactors& factors) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const std::optional<GradeValues> values = GradeValuesOf(profiles[i], grade);
    if (!values || values->fy <= 0) continue;
    const double u = static_cast<double>(designLoad) /
                     BucklingResistance(profiles[i].area, profiles[i].radius, values->fy,
                                        values->alpha, storeyHeight, factors);
    if (u <= 1.0) return static_cast<int>(i);  // a NaN (no area, no radius) never passes
  }
  return ColumnMemo::kNone;
}

/// The profile chosen for the levels j .. j + g - 1 of a column (taken from `memo` when
/// it holds the choice).
void ChooseProfiles(std::vector<ColumnLevel>& levels, const ColumnMemo::Profiles& list, int grade,
                    float storeyHeight, int spliceInterval, const app::PartialFactors& factors,
                    ColumnMemo* memo) {
  const std::vector<ColumnProfile>& profiles = *list;
  const int n = static_cast<int>(levels.size());
  for (int j = 1; j <= n; j += spliceInterval) {
    const float load = levels[static_cast<std::size_t>(j - 1)].designLoad;
    int chosen = ColumnMemo::kNone;
    if (const int* kept =
            memo != nullptr ? memo->Find(list, load, grade, storeyHeight, factors) : nullptr) {
      chosen = *kept;
    } else {
      chosen = FirstProfileOf(profiles, load, grade, storeyHeight, factors);
      if (memo != nullptr) memo->Keep(list, load, grade, storeyHeight, factors, chosen);
    }
    std::optional<GradeValues> values;
    if (chosen != ColumnMemo::kNone) {
      values = GradeValuesOf(profiles[static_cast<std::size_t>(chosen)], grade);
    }
    const int last = std::min(n, j + spliceInterval - 1);
    for (int k = j; k <= last; ++k) {
      ColumnLevel& target = levels[static_cast<std::size_t>(k - 1)];
      if (chosen != ColumnMemo::kNone) {
        const ColumnProfile& profile = profiles[static_cast<std::size_t>(chosen)];
        target.profileIndex = static_cast<std::int16_t>(chosen + 1);
        target.profileName = profile.name;
        target.profileMass = profile.mass;
        target.fy = values->fy;
        target.alpha = values->alpha;
      } else {
        target.profileIndex = 0;
        target.profileName.clear();
        target.profileMass = 0;
      }
    }
  }
}

}  // namespace

std::string ColumnMemo::KeyOf(float designLoad, int grade, float storeyHeight,
                              const app::PartialFactors& factors) {
  char bytes[sizeof designLoad + sizeof grade + sizeof storeyHeight + 2 * sizeof(double)];
  char* at = bytes;
  const auto put = [&at](const auto& value) {
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
  };
  put(designLoad);
  put(grade);
  put(storeyHeight);
  put(factors.gammaM0);
  put(factors.gammaM1);
  return std::string(bytes, sizeof bytes);
}

void ColumnMemo::Use(const Profiles& profiles) {
  if (profiles == profiles_) return;
  choices_.clear();
  profiles_ = profiles;
}

const int* ColumnMemo::Find(const Profiles& profiles, float designLoad, int grade,
                            float storeyHeight, const app::PartialFactors& factors) {
  Use(profiles);
  const auto found = choices_.find(KeyOf(designLoad, grade, storeyHeight, factors));
  return found == choices_.end() ? nullptr : &found->second;
}

void ColumnMemo::Keep(const Profiles& profiles, float designLoad, int grade, float storeyHeight,
                      const app::PartialFactors& factors, int choice) {
  Use(profiles);
  if (choices_.size() >= kMaxChoices) choices_.clear();
  choices_.emplace(KeyOf(designLoad, grade, storeyHeight, factors), choice);
}

int ColumnList::RowOfLabel(const std::string& label) const {
  if (rowOfLabel.size() == rows.size()) {
    const auto found = rowOfLabel.find(label);
    return found == rowOfLabel.end() ? 0 : found->second;
  }
  // A list filled by hand, or holding equal labels: read it row by row.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].label == label) return static_cast<int>(r + 1);
  }
  return 0;
}

ColumnList BuildColumnList(const layout::GridGeometry& grid) {
  const layout::Layout& layout = grid.layout();
  ColumnList list;
  list.rows.reserve(25);
  const auto mapRows = static_cast<std::size_t>(std::max(layout.nY(), 0) + 1);
  const auto mapColumns = static_cast<std::size_t>(std::max(layout.nX(), 0) + 1);
  list.codeMap.assign(mapRows, std::vector<std::int16_t>(mapColumns, 0));
  list.indexMap.assign(mapRows, std::vector<std::int16_t>(mapColumns, 0));

  // Row of the column standing on each intersection (1-based), -1 where none stands.
  std::vector<int> rowAt(static_cast<std::size_t>(layout.intersectionCount()) + 1, -1);
  for (int i = 1; i <= layout.intersectionCount(); ++i) {
    const layout::Intersection& s = layout.at(i);
    if (s.column != "1") continue;
    ColumnEntry entry;
    entry.posX = grid.X(i);
    entry.posY = grid.Y(i);
    entry.label = s.xLabel + base::Trim(s.yLabel);
    const int letter = LetterIndexOf(s.xLabel);
    const int number = static_cast<int>(std::lround(layout::TextValue(s.yLabel)));
    entry.letterIndex = ToInt16(letter);
    entry.labelNumber = ToInt16(number);
    entry.columnCode = ToInt16(letter * 10 + number);
    list.rows.push_back(entry);
    list.rowOfLabel.emplace(entry.label, static_cast<int>(list.rows.size()));
    const auto index = static_cast<std::int16_t>(list.rows.size());
    SetMap(list.codeMap, number, letter, entry.columnCode);
    SetMap(list.indexMap, number, letter, index);
    rowAt[static_cast<std::size_t>(i)] = static_cast<int>(list.rows.size()) - 1;
  }

  // A segment runs from a to b = a + 1 (the next Y line) or b = a + nY (the next X line).
  // Along X, b sees a as its left neighbour and a sees b as its right one. Along Y the
  // names follow the plan, where y grows downwards: b sees a (the lower label number) as
  // its high neighbour and a sees b as its low one.
  for (std::size_t k = 0; k < layout.beamSegments.size(); ++k) {
    const layout::BeamSegment& seg = layout.beamSegments[k];
    const auto marker = static_cast<float>(k + 1);
    const auto row = [&rowAt](int i) {
      const auto at = static_cast<std::size_t>(i);
      return i >= 1 && at < rowAt.size() ? rowAt[at] : -1;
    };
    const int low = row(seg.a);
    const int high = row(seg.b);
    if (low < 0 || high < 0) continue;
    ColumnEntry& first = list.rows[static_cast<std::size_t>(low)];
    ColumnEntry& second = list.rows[static_cast<std::size_t>(high)];
    if (seg.b == seg.a + 1) {
      second.neighbourHigh = {first.posY, marker};
      first.neighbourLow = {second.posY, marker};
    } else {
      second.neighbourLeft = {first.posX, marker};
      first.neighbourRight = {second.posX, marker};
    }
  }
  return list;
}

void ClassifyColumns(ColumnList& list, bool singleModule) {
  for (ColumnEntry& c : list.rows) {
    c.tributaryArea = 0;
    c.isPerimeter = false;
    c.isAnalysed = false;
  }
  if (singleModule) {
    for (std::size_t r = 0; r < std::min<std::size_t>(4, list.rows.size()); ++r) {
      list.rows[r].isPerimeter = true;
      list.rows[r].isAnalysed = true;
    }
    return;
  }
  for (ColumnEntry& c : list.rows) {
    int present = 0;
    const auto along = [&present](const NeighbourSlot& slot, double own) {
      if (!Present(slot)) return 0.0;
      ++present;
      return Distance(own, slot.coordinate);
    };
    const double dl = along(c.neighbourLeft, c.posX);
    const double dr = along(c.neighbourRight, c.posX);
    const double dlo = along(c.neighbourLow, c.posY);
    const double dhi = along(c.neighbourHigh, c.posY);
    c.tributaryArea = static_cast<float>((dl / 2 + dr / 2) * (dlo / 2 + dhi / 2));
    c.isAnalysed = present >= 2;
    c.isPerimeter = present == 2 || present == 3;
  }
}

ColumnList ClassifiedColumnList(const layout::GridGeometry& grid, bool singleModule) {
  ColumnList columns = BuildColumnList(grid);
  ClassifyColumns(columns, singleModule);
  return columns;
}

ErectionSchedule ScheduleErection(int levelCount, int spliceInterval) {
  const int n = levelCount;
  const int g = std::max(spliceInterval, 1);
  ErectionSchedule schedule;
  if (n < 1) return schedule;
  if (n < g) {
    schedule.pieces.push_back({1, n});
    return schedule;
  }
  for (int j = 1; j <= n; ++j) {
    if (j % g == 0) {
      schedule.pieces.push_back({j, g});
      if (g == 1) schedule.spliceLevels.push_back(j);
    }
    if (j > 1 && j % g == 1) {
      schedule.spliceLevels.push_back(j);
      if (j == n) schedule.pieces.push_back({j, 1});
    }
    if (j == n && n % g == 2) schedule.pieces.push_back({j, 2});
  }
  return schedule;
}

PadFoundation ComputePad(const floor::DesignContext& context, float baseLoad) {
  PadFoundation pad;
  const std::int16_t soil = context.buildingInput.SoilType;
  float sigma = context.state.SoilStress(soil);
  if (!(sigma > 0) && soil >= 0 && soil <= 2) sigma = kStandardSoilStress[soil];
  pad.padComputed = 1;
  if (!(sigma > 0) || !(baseLoad > 0)) return pad;

  const float b = static_cast<float>(std::sqrt(static_cast<double>(baseLoad) * 0.001 / sigma));
  const double bd = base::DisplayedSingle(b);
  const float d = static_cast<float>(0.35 * bd);
  const double dd = base::DisplayedSingle(d);
  pad.padWidth = b;
  pad.padHeight = d;
  pad.padConcrete = static_cast<float>(bd * bd * dd + (0.25 * bd) * (0.25 * bd) * dd);
  pad.padSoil = static_cast<float>(2.5 * bd * bd * dd);
  pad.padSteel = static_cast<float>(100.0 * base::DisplayedSingle(pad.padConcrete));
  pad.padCofrage = static_cast<float>(5.0 * bd * dd);

  const prices::PriceList& prices = context.prices;
  pad.items[0] = prices.Price(prices::PriceConcrete) * base::DisplayedSingle(pad.padConcrete);
  pad.items[4] =
      prices.Price(prices::PriceConcreteReinforcement) * base::DisplayedSingle(pad.padSteel);
  pad.items[6] =
      prices.Price(prices::PriceConcreteTimbering) * base::DisplayedSingle(pad.padCofrage);
  for (const Currency& item : pad.items) pad.total += item;
  return pad;
}

void AddPad(FoundationTotals& totals, const PadFoundation& pad) {
  totals.foundationConcrete += pad.padConcrete;
  totals.foundationSoil += pad.padSoil;
  totals.foundationSteel += pad.padSteel;
  totals.foundationCofrage += pad.padCofrage;
  for (std::size_t i = 0; i < totals.items.size(); ++i) totals.items[i] += pad.items[i];
  totals.foundationTotalCost += pad.total;
}

PadSpacing CheckPadSpacing(const ColumnList& list, const std::vector<float>& padWidths) {
  const auto widthOf = [&padWidths](std::size_t row) {
    return row < padWidths.size() ? static_cast<double>(padWidths[row]) : 0.0;
  };
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const ColumnEntry& c = list.rows[r];
    if (!c.isAnalysed) continue;
    struct Look {
      const NeighbourSlot& slot;
      int number;
      int letter;
      bool alongX;
    };
    const Look looks[] = {
        {c.neighbourLeft, c.labelNumber, c.letterIndex - 1, true},
        {c.neighbourRight, c.labelNumber, c.letterIndex + 1, true},
        // As on the plan, where y grows downwards: the low neighbour is on the next y line.
        {c.neighbourLow, c.labelNumber + 1, c.letterIndex, false},
        {c.neighbourHigh, c.labelNumber - 1, c.letterIndex, false},
    };
    const double b = widthOf(r);
    for (const Look& look : looks) {
      if (!Present(look.slot)) continue;
      const std::int16_t index = MapAt(list.indexMap, look.number, look.letter);
      if (index <= 0) continue;
      const auto other = static_cast<std::size_t>(index - 1);
      const ColumnEntry& n = list.rows[other];
      const double distance = look.alongX ? Distance(c.posX, n.posX) : Distance(c.posY, n.posY);
      const double gap = base::RoundHalfEven(distance - (b / 2 + widthOf(other) / 2), 4);
      if (gap < kMinimumPadGap) {
        return {true, static_cast<float>(kPlateThickness * 0.5 *
                                         base::DisplayedSingle(static_cast<float>(b)))};
      }
    }
  }
  return {};
}

void DecideFoundation(const floor::DesignContext& context, const ColumnList& list,
                      const std::vector<float>& padWidths, double floorArea, double perimeterLength,
                      FoundationTotals& foundation, ColumnRunFlags& flags) {
  const PadSpacing spacing = CheckPadSpacing(list, padWidths);
  flags.plateForced = spacing.tooClose;
  if (spacing.tooClose && !flags.plateMessageShown) {
    context.ui.Message(
        app::Translate(context.state,
                       "Note: The standard foundation not valid. The plate foundation will apply"),
        "QEL Multi Module", platform::Icon::Information, platform::Buttons::Ok);
    flags.plateMessageShown = true;
  }
  if (!spacing.tooClose && context.buildingInput.StandardFoundation) return;

  FoundationTotals plate;
  plate.foundationKind = 2;
  plate.plateThickness = spacing.plateThickness;
  plate.foundationConcrete = static_cast<float>(kPlateThickness * floorArea);
  plate.foundationSoil = static_cast<float>(1.1 * kPlateThickness * floorArea);
  plate.foundationCofrage = static_cast<float>(kPlateThickness * perimeterLength);
  plate.foundationSteel = static_cast<float>(100.0 * kPlateThickness * floorArea);
  const prices::PriceList& prices = context.prices;
  plate.items[0] =
      prices.Price(prices::PriceConcrete) * base::DisplayedSingle(plate.foundationConcrete);
  plate.items[4] = prices.Price(prices::PriceConcreteReinforcement) *
                   base::DisplayedSingle(plate.foundationSteel);
  plate.items[6] =
      prices.Price(prices::PriceConcreteTimbering) * base::DisplayedSingle(plate.foundationCofrage);
  for (const Currency& item : plate.items) plate.foundationTotalCost += item;
  foundation = plate;
}

std::int16_t AnalyseColumns(const floor::DesignContext& context, const ColumnList& columns,
                            float storeyHeight, const std::string& grade, double floorArea,
                            double perimeterLength, std::vector<ColumnResult>& results,
                            ColumnCaseTotals& totals, ColumnRunFlags& flags) {
  const BuildingInput& building = context.buildingInput;
  const prices::PriceList& prices = context.prices;
  flags.plateForced = false;
  totals = ColumnCaseTotals();

  Say(context, "Collecting columns' parameters...");
  Say(context, "Collecting columns' parameters. Looking for the neighbours...");
  const ColumnList& list = columns;
  if (results.size() < list.rows.size()) results.resize(list.rows.size());
  // The levels of each column of this case (the list itself is the run's, shared by its cases).
  std::vector<std::vector<ColumnLevel>> levels(list.rows.size());

  Say(context, "Collecting columns' parameters. Calculating fields...");

  Say(context, "Collecting columns' parameters. Calculating floor loads...");
  const int n = std::max(building.FloorCount + 1, 1);
  const double h = base::DisplayedSingle(storeyHeight);
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const ColumnEntry& c = list.rows[r];
    if (!c.isAnalysed) continue;
    const std::array<float, 9>& shares = results[r].loadShares;
    double floorLoad = 0;  // what one floor brings to the column, kN
    for (std::size_t s = 0; s < shares.size(); ++s) {
      const double share = shares[s];
      // Single-module shares go back to whole modules: halves (1, 2, 4, 6, 8) and
      // quarters (3, 5, 7, 9) of the module's load.
      const bool quarter = s == 2 || s == 4 || s == 6 || s == 8;
      floorLoad += context.singleModule ? (quarter ? 4.0 : 2.0) * share : share;
    }
    const double area = c.tributaryArea;
    const double modules = context.singleModule ? 4.0 : 1.0;
    std::vector<ColumnLevel>& cl = levels[r];
    cl.assign(static_cast<std::size_t>(n), ColumnLevel());
    for (int j = 1; j <= n; ++j) {
      cl[static_cast<std::size_t>(j - 1)].designLoad = static_cast<float>(
          modules * kGammaG * kRoofPermanent * area +
          kGammaQ * (modules * kRoofVariable * area + kColumnLineLoad * h * (n - j + 1)) +
          (n - j) * floorLoad);
    }
  }

  Say(context, "Collecting columns' parameters. Reading profiles' data...");
  ColumnMemo::Profiles profiles =
      ParsedColumnsProfiles(context.store, ColumnProfilesPath(context.paths.installDb), context.ui);
  if (profiles == nullptr) profiles = std::make_shared<const std::vector<ColumnProfile>>();
  int gradeNumber = 0;
  {
    const std::string text = base::Trim(grade);
    std::from_chars(text.data(), text.data() + text.size(), gradeNumber);
  }
  const int g = std::max<int>(building.SpliceInterval, 1);

  bool solved = true;
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    if (!list.rows[r].isAnalysed) continue;
    SayNumbered(context, "Determining column's profile for column nmb", r + 1);
    ChooseProfiles(levels[r], profiles, gradeNumber, storeyHeight, g, context.state.partialFactors,
                   context.columns);
    for (const ColumnLevel& level : levels[r]) {
      if (level.profileName.empty()) solved = false;
    }
  }
  if (!solved) {
    flags.noColumnSolution = true;
    return 1;
  }

  // Only the first column of a single module is priced.
  std::vector<std::size_t> priced;
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    if (!list.rows[r].isAnalysed) continue;
    priced.push_back(r);
    if (context.singleModule) break;
  }

  // The sections of the chosen profiles, looked up before anything is priced: a profile
  // whose section is missing from its series table leaves the case without a solution.
  std::map<std::int16_t, PricedSection> sections;
  for (std::size_t r : priced) {
    for (const ColumnLevel& level : levels[r]) {
      if (sections.count(level.profileIndex) != 0) continue;
      std::optional<PricedSection> section = PriceSection(context, level.profileName);
      if (!section) {
        flags.noColumnSolution = true;
        return 1;
      }
      sections.emplace(level.profileIndex, *section);
    }
  }

  const Currency steelPrice = prices::SteelMaterialPrice(prices, grade);
  const ErectionSchedule schedule = ScheduleErection(n, g);
  const float bracingFactor = floor::BracingFactor(building, static_cast<std::int16_t>(n));
  std::vector<float> padWidths(list.rows.size(), 0.0F);

  // Everything of a column but its label and loads follows from the profiles of its
  // levels: columns with the same profile at every level are priced once.
  const auto priceStack = [&](const std::vector<ColumnLevel>& stackLevels) {
    ColumnResult result;
    const auto sectionAt = [&](int level) -> const PricedSection& {
      return sections.at(stackLevels[static_cast<std::size_t>(level - 1)].profileIndex);
    };
    for (int j = 1; j <= n; ++j) {
      const ColumnLevel& level = stackLevels[static_cast<std::size_t>(j - 1)];
      if (j <= kMaxLevels) {
        ColumnResultLevel& out = result.levels[static_cast<std::size_t>(j - 1)];
        out.profileIndex = level.profileIndex;
        out.profileName = level.profileName;
        out.fy = level.fy;
        out.massPerMetre = sectionAt(j).row.massPerMetre;
      }
      const PricedSection& section = sectionAt(j);
      const tables::SectionRow& row = section.row;
      const float m = row.massPerMetre;
      const bool heavy = m >= 100;
      const double mass = base::DisplayedSingle(m) * h;
      result.totalWeight += m * storeyHeight;
      result.materialCost += steelPrice * mass;
      result.transportCost += prices::TransportCost(prices, mass);
      result.workshopCost += Currency::FromDouble(prices::WorkshopRate(prices, heavy) * mass);
      const float perimeter = floor::SectionPerimeter(row.height, row.flangeWidth, row.webThickness,
                                                      row.flangeThickness, row.rootRadius);
      result.corrosionCost +=
          prices::CorrosionCost(prices, heavy, base::DisplayedSingle(perimeter) * h);
      result.fireCost += section.fire.cost * h;
      result.fireMaterial += section.fire.material * h;
    }

    for (const ErectionPiece& piece : schedule.pieces) {
      const double length = piece.levels * h;
      const double mass = length * base::DisplayedSingle(sectionAt(piece.level).row.massPerMetre);
      result.erectionCost += Currency::FromDouble(mass * prices::CraneRate(prices, length));
      result.erectionLabourCost +=
          Currency::FromDouble(mass * prices::ErectionLabourRate(prices, length));
    }
    for (int level : schedule.spliceLevels) {
      const double height = sectionAt(level).row.height;
      result.connectionCost += prices::ConnectionMaterialCost(prices, 3, height);
      result.connectionLabourCost += prices::ConnectionLabourCost(prices, 3, height);
    }

    result.totalCost = result.materialCost + result.workshopCost + result.transportCost +
                       result.corrosionCost + result.connectionCost + result.connectionLabourCost +
                       result.erectionCost + result.erectionLabourCost;
    result.bracingCost = result.totalCost * base::DisplayedSingle(bracingFactor);
    result.bracingWeight = result.totalWeight * bracingFactor;
    result.totalCost += result.bracingCost;
    // The steel contractor's overhead covers the steelwork and bracing, not fire protection.
    result.overheadCost = prices::OverheadCost(prices, result.totalCost);
    result.totalCost += result.fireCost + result.overheadCost;
    result.totalWeight += result.bracingWeight;
    return result;
  };
  std::map<std::vector<std::int16_t>, ColumnResult> pricedStacks;
  double weight = 0;  // summed in double: the same for any order of the columns

  for (std::size_t r : priced) {
    const ColumnEntry& c = list.rows[r];
    const std::vector<ColumnLevel>& cl = levels[r];
    SayNumbered(context, "Calculating weight of column nmb", r + 1);
    std::vector<std::int16_t> stack;
    stack.reserve(cl.size());
    for (const ColumnLevel& level : cl) stack.push_back(level.profileIndex);
    auto stackPrice = pricedStacks.find(stack);
    if (stackPrice == pricedStacks.end()) {
      stackPrice = pricedStacks.emplace(std::move(stack), priceStack(cl)).first;
    }
    ColumnResult& result = results[r];
    const std::array<float, 9> loadShares = result.loadShares;
    result = stackPrice->second;
    result.loadShares = loadShares;
    result.label = c.label;
    result.baseLoad = cl.front().designLoad;
    for (std::size_t j = 0; j < cl.size() && j < result.levels.size(); ++j) {
      result.levels[j].designLoad = cl[j].designLoad;
    }

    if (building.FoundationIncluded) {
      result.pad = ComputePad(context, result.baseLoad);
      padWidths[r] = result.pad.padWidth;
    }

    totals.columnMaterialCost += result.materialCost;
    totals.columnWorkshopCost += result.workshopCost;
    totals.columnConnectionCost += result.connectionCost;
    totals.columnConnectionLabourCost += result.connectionLabourCost;
    totals.columnErectionCost += result.erectionCost;
    totals.columnErectionLabourCost += result.erectionLabourCost;
    totals.columnTransportCost += result.transportCost;
    totals.columnCorrosionCost += result.corrosionCost;
    totals.columnFireCost += result.fireCost;
    totals.columnFireMaterial += result.fireMaterial;
    totals.bracingCost += result.bracingCost;
    totals.columnOverheadCost += result.overheadCost;
    totals.columnTotalCost += result.totalCost;
    weight += result.totalWeight;
    totals.columnWeight = static_cast<float>(weight);
    totals.bracingWeight += Currency::FromDouble(base::DisplayedSingle(result.bracingWeight));
    if (building.FoundationIncluded) AddPad(totals.foundation, result.pad);
  }

  if (building.FoundationIncluded) {
    DecideFoundation(context, list, padWidths, floorArea, perimeterLength, totals.foundation,
                     flags);
  }
  return 0;
}

}  // namespace qel::building
