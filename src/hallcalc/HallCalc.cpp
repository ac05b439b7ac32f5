// SPDX-License-Identifier: GPL-3.0-or-later
#include "hallcalc/HallCalc.h"

#include <algorithm>
#include <cmath>

#include "app/FileProblems.h"
#include "base/Fields.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "fire/FireCost.h"
#include "prices/PriceItems.h"
#include "tables/Formulas.h"
#include "tables/SectionTable.h"

namespace qel::hallcalc {

namespace fs = std::filesystem;
using base::Currency;

namespace {

constexpr double kSecondaryShare = 0.35;

Currency Ccur(double x) {
  return Currency::FromDouble(x);
}

/// The decimal value of a single-precision quantity, as it enters a money product.
double D(float value) {
  return base::SingleDecimal(value);
}

}  // namespace

// --- Tables ----------------------------------------------------------------------------------

namespace {

/// The fields of a frame row that name sections: column and rafter of a flat-roof row;
/// rafter and column of both snow blocks of a pitched-roof row.
std::vector<std::size_t> SectionFields(int fieldsPerRow) {
  if (fieldsPerRow == 5) return {3, 4};
  if (fieldsPerRow == 20) return {2, 3, 11, 12};
  return {};
}

/// What is wrong with line `number` of a frame table, empty when it is a whole row.
std::string RowProblem(const std::string& line, int number, int fieldsPerRow, FrameRow& row) {
  base::FieldReader fields(line);
  row.clear();
  std::string field;
  while (!fields.AtEnd() && fields.ReadText(field)) row.push_back(field);
  const std::string where = "line " + std::to_string(number) + ": ";
  if (row.size() != static_cast<std::size_t>(fieldsPerRow)) {
    return where + std::to_string(row.size()) + " fields, not " + std::to_string(fieldsPerRow) +
           " (a row cut short or run together)";
  }
  for (const std::size_t k : SectionFields(fieldsPerRow)) {
    const SectionName s = ParseSectionName(row[k]);
    if (s.series.empty() || s.size.empty()) {
      return where + "field " + std::to_string(k + 1) + " \"" + row[k] +
             "\" is no section name (IPE and the size, or HE, the size and A, B or M)";
    }
  }
  return {};
}

}  // namespace

std::string CorruptTableText(const fs::path& path) {
  return "An error ocurred! The database file " + path.string() + " is corrupted.";
}

std::vector<FrameRow> ReadFrameTable(const fs::path& path, int fieldsPerRow, platform::Ui& ui,
                                     std::string* problem) {
  std::vector<FrameRow> rows;
  std::string error, reason;
  std::optional<base::FieldReader> reader = base::FieldReader::FromFile(path, error);
  if (!reader) {
    reason = error.empty() ? "the file cannot be read" : error;
  } else {
    // One row per line: a row cut short would otherwise take its fields from the next line
    // and every later row would be read shifted.
    std::string line;
    int number = 0;
    while (!reader->AtEnd() && reader->ReadLine(line)) {
      ++number;
      if (base::Trim(line).empty()) continue;
      FrameRow row;
      reason = RowProblem(line, number, fieldsPerRow, row);
      if (!reason.empty()) break;
      rows.push_back(std::move(row));
    }
  }
  if (!reason.empty()) {
    const std::string text = CorruptTableText(path) + "\n" + reason;
    ui.Message(text, "QEL", platform::Icon::Error);
    if (problem != nullptr) *problem = text;
  }
  return rows;
}

void ReadPitchRoofMampowerDatabase(const fs::path& path, std::array<prices::TablePoint, 3>& points,
                                   platform::Ui& ui) {
  std::string error;
  std::optional<base::FieldReader> reader = base::FieldReader::FromFile(path, error);
  if (reader) {
    for (prices::TablePoint& p : points) {
      double x = 0, y = 0;
      if (!reader->ReadDouble(x) || !reader->ReadDouble(y)) break;
      p = {x, y};
    }
    if (reader->Failed()) {
      app::AppState english;
      error = app::ReadErrorWords(english, reader->ErrorNumber());
      if (error.empty()) error = reader->ErrorDescription();
    }
  }
  if (!error.empty()) {
    // The table comes with the program: the user can only have it installed again.
    ui.Message("The table " + path.string() + " cannot be read: " + error +
                   ".\nInstall the program again to restore its tables.",
               "Error! frameCalc.ReadPitchRoofMampowerDatabase", platform::Icon::Error);
  }
}

HallTables ReadHallTables(const app::AppPaths& paths, platform::Ui& ui) {
  HallTables t;
  t.flatPath = paths.installDbNew / "fc-fr.txt";
  t.pitchedPath = paths.installDbNew / "fc-pr.txt";
  t.flat = ReadFrameTable(t.flatPath, 5, ui, &t.flatProblem);
  t.pitched = ReadFrameTable(t.pitchedPath, 20, ui, &t.pitchedProblem);
  ReadPitchRoofMampowerDatabase(paths.installDbNew / "fc-pr-mp-b.txt", t.rafterManpower, ui);
  ReadPitchRoofMampowerDatabase(paths.installDbNew / "fc-pr-mp-c.txt", t.columnManpower, ui);
  return t;
}

FrameChoice LookUpFrame(const HallTables& tables, const HallInput& input) {
  FrameChoice choice;
  const double h = D(input.hallColumnHeight);
  const double l = D(input.hallSpan);
  const auto value = [](const std::string& text) { return TextValue(text); };
  if (input.type == HallType::Flat) {
    for (const FrameRow& row : tables.flat) {
      if (value(row[0]) >= h && value(row[1]) >= D(input.frameSpacing) && value(row[2]) >= l) {
        choice.columnSection = row[3];
        choice.rafterSection = row[4];
        choice.row = static_cast<int>(&row - tables.flat.data()) + 1;
        break;
      }
    }
    return choice;
  }
  const std::size_t block = input.snowLoad > 0.75F ? 11 : 2;
  for (const FrameRow& row : tables.pitched) {
    if (value(row[0]) >= l && value(row[1]) >= h) {
      choice.rafterSection = row[block];
      choice.columnSection = row[block + 1];
      choice.haunch1 = static_cast<float>(value(row[block + 2]));
      choice.haunch2 = static_cast<float>(value(row[block + 3]));
      choice.rafterPieceMass = static_cast<float>(value(row[block + 4]));
      choice.partMass = static_cast<float>(value(row[block + 5]));
      choice.columnPieceMass = static_cast<float>(value(row[block + 6]));
      choice.row = static_cast<int>(&row - tables.pitched.data()) + 1;
      break;
    }
  }
  return choice;
}

SectionName ParseSectionName(const std::string& name) {
  SectionName s;
  if (name.starts_with("IPE")) {
    s.series = "IPE";
    s.size = name.substr(3);
    s.code = "I" + s.size;
  } else if (name.starts_with("HE") && name.size() > 3) {
    const char letter = name.back();
    s.series = std::string("HE") + letter;
    s.size = name.substr(2, name.size() - 3);
    s.code = std::string(1, letter) + s.size;
  }
  return s;
}

double ErectionDivisor(double massPerMetre) {
  return std::clamp(-0.022 * massPerMetre + 46.3, 18.8, 43.6);
}

float HallArea(const HallInput& input) {
  return input.hallSpan * input.frameSpacing * static_cast<float>(input.spacingCount);
}

// --- Calculation -----------------------------------------------------------------------------

HallCalculator::HallCalculator(app::AppState& state, const app::AppPaths& paths,
                               const prices::PriceList& prices, platform::Ui& ui)
    : state_(state),
      paths_(paths),
      prices_(prices),
      ui_(ui),
      tables_(paths, prices, ui, tables::TableChecks::kEveryRequest) {}

HallCalculator::Member HallCalculator::MemberOf(const std::string& name) {
  Member member;
  const SectionName s = ParseSectionName(name);
  member.code = s.code;
  if (s.series.empty()) return member;
  floor::DesignContext context = tables_.Context(state_, floorInput_, buildingInput_, false);
  tables::Read_Db_beam_info(context.sections, context.store,
                            tables::SectionFilePath(paths_.installDb, s.series), ui_);
  if (const tables::SectionRow* row =
          context.sections.At(tables::FindSection(context.sections, s.size))) {
    member.found = true;
    member.massPerMetre = row->massPerMetre;
    member.perimeter = floor::SectionPerimeter(row->height, row->flangeWidth, row->webThickness,
                                               row->flangeThickness, row->rootRadius);
  }
  return member;
}

Currency HallCalculator::FireCost(const Member& member, bool column, HallFire fire) {
  if (fire == HallFire::None || member.code.empty()) return Currency();
  floor::DesignContext context = tables_.Context(state_, floorInput_, buildingInput_, false);
  const tables::TableResult<Currency> cost = floor::FireCostPerMetre(
      context, 0, column ? floor::FireMemberKind::Column : floor::FireMemberKind::Beam, member.code,
      fire == HallFire::PaintR30 ? 0 : 1);
  if (!cost) {
    ui_.Message(cost.Error().description, "Error! frameCalc.CalculateHall", platform::Icon::Error);
    return Currency();
  }
  return *cost;
}

HallResult HallCalculator::CalculateHall(const HallTables& tables, const HallInput& input) {
  HallResult r;
  const bool flat = input.type == HallType::Flat;
  const auto refuse = [&](const std::string& text) {
    ui_.Message(text, "QEL", platform::Icon::Error);
    HallResult refused;
    refused.refusal = text;
    return refused;
  };
  const std::string& tableProblem = flat ? tables.flatProblem : tables.pitchedProblem;
  if (!tableProblem.empty()) return refuse(tableProblem);
  const FrameChoice frame = LookUpFrame(tables, input);
  if (frame.columnSection.empty()) {
    ui_.Message("Error", "QEL", platform::Icon::None);
    return r;
  }
  r.rafterSection = frame.rafterSection;
  r.columnSection = frame.columnSection;
  const Member rafter = MemberOf(frame.rafterSection);
  const Member column = MemberOf(frame.columnSection);
  for (const auto& [member, name] :
       {std::pair{&rafter, &frame.rafterSection}, std::pair{&column, &frame.columnSection}}) {
    if (member->found) continue;
    // A member of no known section would be priced as weighing nothing.
    const SectionName s = ParseSectionName(*name);
    return refuse(
        CorruptTableText(flat ? tables.flatPath : tables.pitchedPath) + "\nrow " +
        std::to_string(frame.row) + ": the section " + *name + " is not in " +
        tables::SectionFilePath(paths_.installDb, s.series.empty() ? "?" : s.series).string());
  }

  const prices::PriceList& p = prices_;
  const Currency steelPrice = prices::SteelMaterialPrice(p, "235");
  const Currency transport = p.Price(prices::PriceTransport);
  const Currency manpower = p.Price(prices::PriceManpower);
  const auto corrosion = [&p](const Member& m) {
    const bool heavy = m.massPerMetre >= 100;
    return std::array<double, 2>{
        p.Price(heavy ? prices::PriceCorrosionHeavyPrimer : prices::PriceCorrosionLightPrimer)
            .ToDouble(),
        p.Price(heavy ? prices::PriceCorrosionHeavyFinish : prices::PriceCorrosionLightFinish)
            .ToDouble()};
  };
  const auto [primerR, finishR] = corrosion(rafter);
  const auto [primerC, finishC] = corrosion(column);
  const double mr = D(rafter.massPerMetre), mc = D(column.massPerMetre);
  const double pr = D(rafter.perimeter), pc = D(column.perimeter);
  const double h = D(input.hallColumnHeight), l = D(input.hallSpan);
  const double frames = input.spacingCount + 1.0;
  const double length = D(input.hallLength);
  const Currency fr = FireCost(rafter, false, input.fire);
  const Currency fc = FireCost(column, true, input.fire);

  if (input.type == HallType::Flat) {
    r.rafterMass = static_cast<float>(mr * l * frames);
    const float rafterAllowance = static_cast<float>(kSecondaryShare * r.rafterMass);
    r.columnsMass = static_cast<float>(2 * h * mc * frames);
    const float columnAllowance = static_cast<float>(kSecondaryShare * r.columnsMass);
    r.secondaryMass = rafterAllowance + columnAllowance;
    r.hallMass = r.rafterMass + r.columnsMass + r.secondaryMass;
    const double rafterSteel = D(r.rafterMass + rafterAllowance);
    const double columnSteel = D(r.columnsMass + columnAllowance);
    r.steelCost = steelPrice * rafterSteel + steelPrice * columnSteel;
    r.hallTransportCost = transport * rafterSteel + transport * columnSteel;
    r.hallCorrosionCost = Ccur((primerR + finishR) * pr * l) * frames +
                          Ccur(h * (primerC + finishC) * pc) * frames * 2.0;
    const Currency e =
        manpower * 24.0 + p.Price(prices::PriceTowerWaggon) * 16.0 + p.Price(prices::PriceCrane40);
    r.hallErectionCost = e * (frames * (1.0 / ErectionDivisor(mr) + 2.0 / ErectionDivisor(mc)));
    const double a = std::clamp(Ccur(0.0111 * mr + 0.4335).ToDouble(), 0.7, 2.65);
    const double b =
        std::clamp(Ccur(0.0002 * mc * mc + 0.0135 * mc + 0.1975).ToDouble(), 0.7, 10.9);
    r.connectionsCost = manpower * (frames * (2 * a + 2 * b));
    r.hallFireCost = Ccur(fr.ToDouble() * l * frames + fc.ToDouble() * 2 * h * frames);
    r.boltsCost = Ccur(D(r.hallMass) / 1000 * 15);
  } else {
    r.haunch1 = frame.haunch1;
    r.haunch2 = frame.haunch2;
    r.rafterMass = 2 * frame.rafterPieceMass;
    r.columnsMass = 2 * frame.columnPieceMass;
    r.frameExtraMass = 2 * frame.partMass;
    const float f = (r.rafterMass + r.columnsMass + r.frameExtraMass) * static_cast<float>(frames);
    r.secondaryMass = static_cast<float>(kSecondaryShare * f);
    r.hallMass = f + r.secondaryMass;
    const double hallMass = D(r.hallMass);
    r.steelCost = steelPrice * hallMass;
    r.boltsCost = p.HallBoltRate * hallMass;
    r.hallTransportCost = transport * hallMass;
    const double rafterPiece = D(frame.rafterPieceMass), columnPiece = D(frame.columnPieceMass);
    const double tr =
        prices::Interpolate3(tables.rafterManpower, rafterPiece) / 1000 * rafterPiece * frames * 2;
    const double tc =
        prices::Interpolate3(tables.columnManpower, columnPiece) / 1000 * columnPiece * frames * 2;
    const Currency w = manpower * ((tr + tc) * 1.35);
    r.hallErectionCost = w * 0.15;
    r.hallManpowerCost = w - r.hallErectionCost;
    const double haunches = D(r.haunch1) + D(r.haunch2);
    r.hallCorrosionCost = Ccur((primerR + finishR) * pr * l * frames +
                               (primerR * pr * 0.5 + finishR * pr * 0.5) * haunches * frames * 2) +
                          Ccur(h * (primerC + finishC) * pc * frames * 2);
    r.hallFireCost = Ccur(fr.ToDouble() * l * frames + fr.ToDouble() * haunches * frames * 2 +
                          fc.ToDouble() * h * frames * 2);
  }
  r.roofingCost = Ccur(input.roofingPrice * l * length);
  r.facadeCost = Ccur(input.facadePrice * (2 * l + 2 * length) * h);
  r.foundationCost = Ccur(input.foundationPrice * l * length);
  r.finishingCost = Ccur(input.finishingPrice * l * length);
  r.servicesCost = Ccur(input.servicesPrice * l * length);
  r.engineeringCost = Ccur(D(r.hallMass) * 0.05);
  r.hallTotalCost = r.steelCost + r.boltsCost + r.connectionsCost + r.hallManpowerCost +
                    r.hallErectionCost + r.hallTransportCost + r.hallCorrosionCost +
                    r.hallFireCost + r.roofingCost + r.facadeCost + r.foundationCost +
                    r.finishingCost + r.servicesCost + r.engineeringCost;
  return r;
}

}  // namespace qel::hallcalc
