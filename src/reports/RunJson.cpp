// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/RunJson.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/CodePage.h"
#include "base/Text.h"
#include "floor/BeamFrequency.h"
#include "reports/SelfChecks.h"
#include "reports/Sensitivity.h"

namespace qel::reports {

namespace {

using base::Currency;

/// A number at `decimals` decimals; null when it is not finite (JSON has no such number).
std::string Num(double value, int decimals) {
  return std::isfinite(value) ? FormatDecimal(value, decimals) : "null";
}

std::string Money(Currency value) {
  return Num(value.ToDouble(), 2);
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

/// An object written field by field in the order given.
class Object {
 public:
  Object& Add(const char* name, const std::string& json) {
    text_ += (text_.empty() ? "{" : ", ") + JsonString(name) + ": " + json;
    return *this;
  }
  Object& Add(const char* name, double value, int decimals) {
    return Add(name, Num(value, decimals));
  }
  Object& Whole(const char* name, long long value) { return Add(name, std::to_string(value)); }
  Object& Str(const char* name, const std::string& value) { return Add(name, JsonString(value)); }
  std::string Json() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

/// Items on one line each, indented by `indent`.
std::string Lines(const std::vector<std::string>& items, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += (i > 0 ? ",\n" : "\n") + indent + "  " + items[i];
  }
  return out + "\n" + indent + "]";
}

/// Items on one line.
std::string Inline(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? ", " : "") + items[i];
  return out + "]";
}

/// The two grid intersections a grid beam joins ("A1-B1").
std::string Ends(const std::string& label) {
  const std::vector<std::string> ends = base::Split(label, '-');
  return Object()
      .Str("from", ends.empty() ? std::string() : ends[0])
      .Str("to", ends.size() > 1 ? ends[1] : std::string())
      .Json();
}

const char* Role(std::int16_t beamKind) {
  if (beamKind == 1 || beamKind == 2) return "primary";
  if (beamKind == 3) return "secondary";
  if (beamKind == floor::kTieBeamKind) return "tie";
  if (beamKind == floor::kEdgeBeamKind) return "edge";
  return "intermediate";
}

std::string BeamJson(const floor::BillBeam& b) {
  const std::string position = b.intermediateCount > 0 ? Object()
                                                             .Str("module", b.label)
                                                             .Whole("index", b.intermediateIndex)
                                                             .Whole("count", b.intermediateCount)
                                                             .Json()
                                                       : Ends(b.label);
  std::vector<std::string> parts;
  double massPerMetre = 0;
  for (const floor::BillPart& part : b.parts) {
    parts.push_back(Object()
                        .Str("series", part.series)
                        .Str("size", part.size)
                        .Str("grade", part.grade)
                        .Add("massPerMetre", part.massPerMetre, 2)
                        .Json());
    massPerMetre += part.massPerMetre;
  }
  const bool pointLoads = b.beamKind == 1 || b.beamKind == 2;
  return Object()
      .Whole("slot", b.slot)
      .Str("label", b.label)
      .Str("role", Role(b.beamKind))
      .Whole("kind", b.beamKind)
      .Str("direction", b.alongY ? "Y" : "X")
      .Add("position", position)
      .Str("type", b.beamType)
      .Add("length", b.length, 3)
      .Add("parts", Inline(parts))
      .Add("massPerMetre", massPerMetre, 2)
      .Add("mass", b.mass, 2)
      .Add("bracingMass", b.bracingMass, 2)
      .Whole("studs", b.studCount)
      .Add("composite", Bool(b.composite))
      .Add("propped", Bool(b.propped))
      .Add("precambered", Bool(b.precambered))
      .Add("naturalFrequency", b.naturalFrequency, 2)
      .Add("slab", Object()
                       .Add("thickness", b.slabThickness, 3)
                       .Add("sides", Inline({Num(b.sideSlabThickness[0], 3),
                                             Num(b.sideSlabThickness[1], 3)}))
                       .Json())
      .Add("governing", Object()
                            .Str("table", b.tableName)
                            .Str("check", b.check)
                            .Whole("procedureCase", b.procedureCase)
                            .Add("demand", b.demand, 2)
                            .Add("capacity", b.capacity, 2)
                            .Str("unit", pointLoads ? "kN" : "kN/m")
                            .Json())
      .Add("cost", Money(b.cost))
      .Json();
}

std::string SlabJson(const floor::BillSlab& s) {
  return Object()
      .Whole("module", s.module)
      .Str("name", s.name)
      .Whole("kind", s.kind)
      .Add("thickness", s.thickness, 3)
      .Add("area", s.area, 2)
      .Add("mass", s.mass, 2)
      .Add("cost", Money(s.cost))
      .Json();
}

std::string ColumnJson(const floor::BillColumn& c) {
  std::vector<std::string> storeys;
  for (std::size_t j = 0; j < c.storeys.size(); ++j) {
    const floor::BillStorey& s = c.storeys[j];
    storeys.push_back(Object()
                          .Whole("storey", static_cast<long long>(j + 1))
                          .Str("section", s.section)
                          .Add("massPerMetre", s.massPerMetre, 2)
                          .Add("designLoad", s.designLoad, 1)
                          .Json());
  }
  std::vector<std::string> splices;
  for (const int level : c.spliceLevels) splices.push_back(std::to_string(level));
  return Object()
      .Str("label", c.label)
      .Add("perimeter", Bool(c.perimeter))
      .Add("storeys", Inline(storeys))
      .Add("splices", Inline(splices))
      .Add("mass", c.mass, 2)
      .Add("bracingMass", c.bracingMass, 2)
      .Add("cost", Money(c.cost))
      .Json();
}

std::string CaseBillJson(const ReportBasis& basis, const floor::CaseResult& e,
                         const std::string& indent) {
  const floor::CaseBill& bill = e.bill;
  std::vector<std::string> beams, slabs, columns;
  for (const floor::BillBeam& b : bill.beams) beams.push_back(BeamJson(b));
  for (const floor::BillSlab& s : bill.slabs) slabs.push_back(SlabJson(s));
  for (const floor::BillColumn& c : bill.columns) columns.push_back(ColumnJson(c));
  const std::string level = Object()
                                .Whole("beams", e.beamCount)
                                .Add("beamLength", e.beamLengthTotal, 3)
                                .Add("beamMass", e.floorSteelMass, 2)
                                .Add("beamBracingMass", e.bracingMass, 2)
                                .Whole("studs", e.studTotal)
                                .Add("beamCost", Money(e.floorTotalCost))
                                .Add("slabArea", e.levelArea, 2)
                                .Add("slabMass", e.floorSlabMass, 2)
                                .Add("slabCost", Money(e.slabTotalCost))
                                .Json();
  const std::string building = Object()
                                   .Whole("floors", basis.Floors())
                                   .Whole("levels", basis.Levels())
                                   .Add("usableArea", basis.TotalUsableArea(), 2)
                                   .Add("columnStoreyHeight", e.columnStoreyHeight, 3)
                                   .Add("beamMass", CaseSteelWeight(basis, e, "beams"), 2)
                                   .Add("columnMass", CaseSteelWeight(basis, e, "columns"), 2)
                                   .Add("bracingMass", CaseSteelWeight(basis, e, "windbracing"), 2)
                                   .Add("roofMass", CaseSteelWeight(basis, e, "roof"), 2)
                                   .Add("steelMass", CaseSteelWeight(basis, e, "total"), 2)
                                   .Json();
  const std::string inner = indent + "  ";
  return "{\n" + inner + "\"beams\": " + Lines(beams, inner) + ",\n" + inner +
         "\"slabs\": " + Lines(slabs, inner) + ",\n" + inner +
         "\"columns\": " + Lines(columns, inner) + ",\n" + inner +
         "\"totals\": " + Object().Add("level", level).Add("building", building).Json() + "\n" +
         indent + "}";
}

std::string ConcreteBillJson(const floor::ConcreteBill& bill, const floor::ConcreteSolution& s,
                             const std::string& indent) {
  std::vector<std::string> beams, columns;
  for (const floor::ConcreteBillBeam& b : bill.beams) {
    beams.push_back(Object()
                        .Str("label", b.label)
                        .Str("direction", b.alongY ? "Y" : "X")
                        .Add("position", Ends(b.label))
                        .Add("length", b.length, 3)
                        .Add("width", b.width, 3)
                        .Add("height", b.height, 3)
                        .Add("slabThickness", b.slabThickness, 3)
                        .Add("slabArea", b.slabArea, 2)
                        .Add("concreteVolume", b.concreteVolume, 3)
                        .Add("reinforcementMass", b.reinforcementMass, 2)
                        .Add("cost", Money(b.cost))
                        .Json());
  }
  for (const floor::ConcreteBillColumn& c : bill.columns) {
    std::vector<std::string> storeys;
    for (std::size_t j = 0; j < c.sectionArea.size(); ++j) {
      storeys.push_back(Object()
                            .Whole("storey", static_cast<long long>(j + 1))
                            .Add("sectionArea", c.sectionArea[j], 4)
                            .Add("designLoad", c.designLoad[j], 1)
                            .Json());
    }
    columns.push_back(Object()
                          .Str("label", c.label)
                          .Add("storeys", Inline(storeys))
                          .Add("concreteVolume", c.concreteVolume, 3)
                          .Add("reinforcementMass", c.reinforcementMass, 2)
                          .Add("cost", Money(c.cost))
                          .Json());
  }
  const std::string slab = Object()
                               .Add("area", s.slabArea, 2)
                               .Add("volume", s.slabVolume, 3)
                               .Add("reinforcementMass", s.slabReinforcement, 2)
                               .Add("cost", Money(s.slabConcreteCost + s.slabReinforcementCost))
                               .Json();
  const std::string level = Object()
                                .Add("beamConcreteVolume", s.beamConcreteVolume, 3)
                                .Add("beamReinforcementMass", s.beamReinforcement, 2)
                                .Add("slabArea", s.slabArea, 2)
                                .Add("concreteVolume", s.concreteVolume, 3)
                                .Add("concreteMass", s.concreteMass, 2)
                                .Add("reinforcementMass", s.reinforcementMass, 2)
                                .Add("floorDepth", s.floorDepth, 3)
                                .Add("cost", Money(s.totalCost))
                                .Json();
  const std::string building =
      Object()
          .Add("columnReinforcementMass", s.columns.columnReinforcementMass, 2)
          .Add("columnCost", Money(s.columns.columnCost))
          .Json();
  const std::string inner = indent + "  ";
  return "{\n" + inner + "\"beams\": " + Lines(beams, inner) + ",\n" + inner + "\"slab\": " + slab +
         ",\n" + inner + "\"columns\": " + Lines(columns, inner) + ",\n" + inner +
         "\"totals\": " + Object().Add("level", level).Add("building", building).Json() + "\n" +
         indent + "}";
}

/// The price items shown per case, by name and report key, in the order of the summary.
const std::vector<std::pair<const char*, const char*>>& PriceKeys() {
  static const std::vector<std::pair<const char*, const char*>> keys = {
      {"frame", "frame"},
      {"overhead", "overhead"},
      {"fire", "fire"},
      {"slab", "concrete_slab"},
      {"groundFloor", "groundfloor"},
      {"foundations", "foundations"},
      {"waterproofing", "waterproofing"},
      {"facade", "facade"},
      {"internalFinishing", "internal_finishing"},
      {"services", "services"},
      {"preliminaries", "preliminaries"},
  };
  return keys;
}

/// The carbon fields that end a case or the concrete alternative: kg CO2e per m2 of total
/// usable area, and kg CO2e of the whole building by item (the items it has).
void AddCarbon(Object& json, const ReportBasis& basis, const BuildingCarbon& carbon) {
  static constexpr const char* kNames[kCarbonItemCount] = {
      "beamSections", "beamPlates",     "columns",     "bracing",
      "studs",        "deck",           "concrete",    "rebar",
      "precastSlab",  "hollowCoreSlab", "foundations", "fireProtection"};
  Object items;
  for (std::size_t i = 0; i < kCarbonItemCount; ++i) {
    if (carbon.items[i] > 0.0) items.Add(kNames[i], carbon.items[i], 1);
  }
  json.Add("carbonKgPerM2", carbon.PerM2(basis), 2).Add("carbon", items.Json());
}

/// How sure a steel case's figures are: its accuracy band, its sensitivity to the cost
/// drivers (null when it was not examined) and its self-checks.
void AddCaseConfidence(Object& json, const ReportBasis& basis, const floor::RunResults& results,
                       int n) {
  const floor::CaseResult& entry = results.Entry(n);
  json.Add("accuracy", AccuracyJson(CasePricePerM2(basis, entry, "total").ToDouble()))
      .Add("sensitivity", SensitivityJson(results, n))
      .Add("checks", CaseChecksJson(basis, entry));
}

/// The accuracy band and the sensitivity of the concrete alternative of orientation `o`.
void AddConcreteConfidence(Object& json, const floor::RunResults& results, int o, Currency total) {
  json.Add("accuracy", AccuracyJson(total.ToDouble()))
      .Add("sensitivity", SensitivityJson(results, 0, o));
}

}  // namespace

std::string JsonString(std::string_view text, base::CodePage olderPage) {
  std::string out = "\"";
  // JSON is UTF-8: labels the older version wrote in a code page are converted.
  for (const char ch : base::AsUtf8(text, olderPage)) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(ch));
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::vector<int> PricedConcreteOrientations(const floor::RunResults& results) {
  std::vector<int> priced;
  if (!results.concreteSolved) return priced;
  for (int o = 0; o < 2; ++o) {
    if (results.concreteBills[static_cast<std::size_t>(o)].orientation == o) priced.push_back(o);
  }
  return priced;
}

int PricedConcreteOrientation(const floor::RunResults& results) {
  const std::vector<int> priced = PricedConcreteOrientations(results);
  return priced.empty() ? -1 : priced.front();
}

std::string RunJson(app::AppState& state, const ReportBasis& basis,
                    const floor::RunResults& results, const prices::CarbonFactors* factors,
                    RankBy rankBy) {
  const std::string indent = "    ";
  std::vector<std::string> cases;
  int rank = 0;
  for (const int n : RankedCases(basis, results, rankBy, factors)) {
    const floor::CaseResult& entry = results.Entry(n);
    const auto price = [&](const char* key) { return CasePricePerM2(basis, entry, key); };
    Object items;
    for (const auto& [name, key] : PriceKeys()) items.Add(name, Money(price(key)));
    Object json;
    json.Whole("rank", ++rank)
        .Whole("number", entry.CaseNumberOf())
        .Str("code", CaseCodeText(state, entry))
        .Add("storeyHeight", entry.storeyHeight, 3)
        .Add("steelKgPerM2", CaseWeightPerM2(basis, entry, "total_w_bracing"), 2)
        .Add("lowestNaturalFrequency", entry.lowestFrequency, 2)
        .Add("belowFrequencyLimit", Bool(entry.lowestFrequency < floor::kMinimumNaturalFrequency))
        .Add("totalPerM2", Money(price("total")))
        .Add("items", items.Json())
        .Add("bill", CaseBillJson(basis, entry, indent));
    if (factors != nullptr) AddCarbon(json, basis, CaseCarbon(basis, entry, *factors));
    AddCaseConfidence(json, basis, results, n);
    cases.push_back(json.Json());
  }

  std::vector<std::string> concrete;
  for (const int o : PricedConcreteOrientations(results)) {
    const floor::ConcreteSolution& solution =
        results.concreteSolutions[static_cast<std::size_t>(o)];
    const floor::ConcreteBill& bill = results.concreteBills[static_cast<std::size_t>(o)];
    const ConcreteReportValues v = ConcreteValues(basis, solution);
    const std::string items = Object()
                                  .Add("overhead", Money(v.overhead))
                                  .Add("slab", Money(v.slab))
                                  .Add("groundFloor", Money(v.groundFloor))
                                  .Add("foundations", Money(v.foundations))
                                  .Add("waterproofing", Money(v.waterproofing))
                                  .Add("facade", Money(v.facade))
                                  .Add("internalFinishing", Money(v.internalFinishing))
                                  .Add("services", Money(v.services))
                                  .Add("preliminaries", Money(v.preliminaries))
                                  .Json();
    Object json;
    json.Str("name", "C" + std::to_string(o + 1))
        .Whole("orientation", solution.orientation)
        .Add("storeyHeight", v.storeyHeight, 3)
        .Add("totalPerM2", Money(v.total))
        .Add("items", items)
        .Add("bill", ConcreteBillJson(bill, solution, indent));
    if (factors != nullptr) {
      AddCarbon(json, basis, ConcreteCarbon(basis, solution, bill, *factors));
    }
    AddConcreteConfidence(json, results, o, v.total);
    concrete.push_back(json.Json());
  }
  return "{\n  \"floorArea\": " + Num(basis.floorArea, 2) +
         ",\n  \"levels\": " + std::to_string(basis.Levels()) + ",\n  \"priceList\": " +
         Object().Str("name", results.priceListName).Str("date", results.priceListDate).Json() +
         ",\n  \"cases\": " + Lines(cases, "  ") + ",\n  \"concrete\": " + Lines(concrete, "  ") +
         ",\n  \"sensitivity\": " + BreakEvenJson(state, results) + "\n}\n";
}

}  // namespace qel::reports
