// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/RunJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/CodePage.h"
#include "base/Rounding.h"
#include "base/Text.h"
#include "floor/BeamFrequency.h"

namespace qel::reports {

namespace {

using base::Currency;

/// Appends `text` as a JSON string (see JsonString): plain printable ASCII as it is.
void AppendString(std::string& out, std::string_view text) {
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte >= 0x80 || ch == '"' || ch == '\\') {
      out += JsonString(text);
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendWhole(std::string& out, long long value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

void AppendNumber(std::string& out, double value, int decimals) {
  AppendJsonNumber(out, value, decimals);
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

/// An object written field by field, in the order given, straight into `out`; End()
/// closes it.
class Object {
 public:
  explicit Object(std::string& out) : out_(out) {}

  /// Starts field `name` (a plain identifier, written as it is): its value is written to
  /// the text returned, next.
  std::string& Key(std::string_view name) {
    out_ += first_ ? "{\"" : ", \"";
    first_ = false;
    out_ += name;
    out_ += "\": ";
    return out_;
  }
  /// A field whose value is the JSON text `json`.
  Object& Add(const char* name, std::string_view json) {
    Key(name) += json;
    return *this;
  }
  Object& Add(const char* name, double value, int decimals) {
    AppendNumber(Key(name), value, decimals);
    return *this;
  }
  Object& Whole(const char* name, long long value) {
    AppendWhole(Key(name), value);
    return *this;
  }
  Object& Str(const char* name, std::string_view value) {
    AppendString(Key(name), value);
    return *this;
  }
  Object& Money(const char* name, Currency value) {
    AppendNumber(Key(name), value.ToDouble(), 2);
    return *this;
  }
  Object& Flag(const char* name, bool value) { return Add(name, Bool(value)); }
  /// A field whose value `write(out)` writes.
  template <typename Write>
  Object& Nested(const char* name, Write write) {
    write(Key(name));
    return *this;
  }
  void End() { out_ += first_ ? "{}" : "}"; }

 private:
  std::string& out_;
  bool first_ = true;
};

/// The items of `range` on one line each, indented by `indent`, each written by
/// `write(out, item)`.
template <typename Range, typename Write>
void Lines(std::string& out, const Range& range, std::string_view indent, Write write) {
  if (std::begin(range) == std::end(range)) {
    out += "[]";
    return;
  }
  out += '[';
  bool first = true;
  for (const auto& item : range) {
    out += first ? "\n" : ",\n";
    first = false;
    out += indent;
    out += "  ";
    write(out, item);
  }
  out += '\n';
  out += indent;
  out += ']';
}

/// The items of `range` on one line, each written by `write(out, item)`.
template <typename Range, typename Write>
void Inline(std::string& out, const Range& range, Write write) {
  out += '[';
  bool first = true;
  for (const auto& item : range) {
    if (!first) out += ", ";
    first = false;
    write(out, item);
  }
  out += ']';
}

/// The two grid intersections a grid beam joins ("A1-B1").
void Ends(std::string& out, std::string_view label) {
  const std::size_t dash = label.find('-');
  const std::string_view from = label.substr(0, dash);
  std::string_view to;
  if (dash != std::string_view::npos)
    to = label.substr(dash + 1, label.find('-', dash + 1) - dash - 1);
  Object(out).Str("from", from).Str("to", to).End();
}

const char* Role(std::int16_t beamKind) {
  if (beamKind == 1 || beamKind == 2) return "primary";
  if (beamKind == 3) return "secondary";
  if (beamKind == floor::kTieBeamKind) return "tie";
  if (beamKind == floor::kEdgeBeamKind) return "edge";
  return "intermediate";
}

void BeamJson(std::string& out, const floor::BillBeam& b) {
  double massPerMetre = 0;
  for (const floor::BillPart& part : b.parts) massPerMetre += part.massPerMetre;
  const bool pointLoads = b.beamKind == 1 || b.beamKind == 2;
  Object(out)
      .Whole("slot", b.slot)
      .Str("label", b.label)
      .Str("role", Role(b.beamKind))
      .Whole("kind", b.beamKind)
      .Str("direction", b.alongY ? "Y" : "X")
      .Nested("position",
              [&](std::string& o) {
                if (b.intermediateCount > 0) {
                  Object(o)
                      .Str("module", b.label)
                      .Whole("index", b.intermediateIndex)
                      .Whole("count", b.intermediateCount)
                      .End();
                } else {
                  Ends(o, b.label);
                }
              })
      .Str("type", b.beamType)
      .Add("length", b.length, 3)
      .Nested("parts",
              [&](std::string& o) {
                Inline(o, b.parts, [](std::string& p, const floor::BillPart& part) {
                  Object(p)
                      .Str("series", part.series)
                      .Str("size", part.size)
                      .Str("grade", part.grade)
                      .Add("massPerMetre", part.massPerMetre, 2)
                      .End();
                });
              })
      .Add("massPerMetre", massPerMetre, 2)
      .Add("mass", b.mass, 2)
      .Add("bracingMass", b.bracingMass, 2)
      .Whole("studs", b.studCount)
      .Flag("composite", b.composite)
      .Flag("propped", b.propped)
      .Flag("precambered", b.precambered)
      .Add("naturalFrequency", b.naturalFrequency, 2)
      .Nested("slab",
              [&](std::string& o) {
                Object(o)
                    .Add("thickness", b.slabThickness, 3)
                    .Nested("sides",
                            [&](std::string& sides) {
                              Inline(sides, b.sideSlabThickness,
                                     [](std::string& t, double v) { AppendNumber(t, v, 3); });
                            })
                    .End();
              })
      .Nested("governing",
              [&](std::string& o) {
                Object(o)
                    .Str("table", b.tableName)
                    .Str("check", b.check)
                    .Whole("procedureCase", b.procedureCase)
                    .Add("demand", b.demand, 2)
                    .Add("capacity", b.capacity, 2)
                    .Str("unit", pointLoads ? "kN" : "kN/m")
                    .End();
              })
      .Money("cost", b.cost)
      .End();
}

void SlabJson(std::string& out, const floor::BillSlab& s) {
  Object(out)
      .Whole("module", s.module)
      .Str("name", s.name)
      .Whole("kind", s.kind)
      .Add("thickness", s.thickness, 3)
      .Add("area", s.area, 2)
      .Add("mass", s.mass, 2)
      .Money("cost", s.cost)
      .End();
}

void ColumnJson(std::string& out, const floor::BillColumn& c) {
  Object(out)
      .Str("label", c.label)
      .Flag("perimeter", c.perimeter)
      .Nested("storeys",
              [&](std::string& o) {
                std::size_t j = 0;
                Inline(o, c.storeys, [&j](std::string& t, const floor::BillStorey& s) {
                  Object(t)
                      .Whole("storey", static_cast<long long>(++j))
                      .Str("section", s.section)
                      .Add("massPerMetre", s.massPerMetre, 2)
                      .Add("designLoad", s.designLoad, 1)
                      .End();
                });
              })
      .Nested("splices",
              [&](std::string& o) {
                Inline(o, c.spliceLevels, [](std::string& t, int level) { AppendWhole(t, level); });
              })
      .Add("mass", c.mass, 2)
      .Add("bracingMass", c.bracingMass, 2)
      .Money("cost", c.cost)
      .End();
}

void CaseBillJson(std::string& out, const ReportBasis& basis, const floor::CaseResult& e,
                  const std::string& indent) {
  const floor::CaseBill& bill = e.bill;
  const std::string inner = indent + "  ";
  out += "{\n" + inner + "\"beams\": ";
  Lines(out, bill.beams, inner, BeamJson);
  out += ",\n" + inner + "\"slabs\": ";
  Lines(out, bill.slabs, inner, SlabJson);
  out += ",\n" + inner + "\"columns\": ";
  Lines(out, bill.columns, inner, ColumnJson);
  out += ",\n" + inner + "\"totals\": ";
  Object(out)
      .Nested("level",
              [&](std::string& o) {
                Object(o)
                    .Whole("beams", e.beamCount)
                    .Add("beamLength", e.beamLengthTotal, 3)
                    .Add("beamMass", e.floorSteelMass, 2)
                    .Add("beamBracingMass", e.bracingMass, 2)
                    .Whole("studs", e.studTotal)
                    .Money("beamCost", e.floorTotalCost)
                    .Add("slabArea", e.levelArea, 2)
                    .Add("slabMass", e.floorSlabMass, 2)
                    .Money("slabCost", e.slabTotalCost)
                    .End();
              })
      .Nested("building",
              [&](std::string& o) {
                Object(o)
                    .Whole("floors", basis.Floors())
                    .Whole("levels", basis.Levels())
                    .Add("usableArea", basis.TotalUsableArea(), 2)
                    .Add("columnStoreyHeight", e.columnStoreyHeight, 3)
                    .Add("beamMass", CaseSteelWeight(basis, e, "beams"), 2)
                    .Add("columnMass", CaseSteelWeight(basis, e, "columns"), 2)
                    .Add("bracingMass", CaseSteelWeight(basis, e, "windbracing"), 2)
                    .Add("roofMass", CaseSteelWeight(basis, e, "roof"), 2)
                    .Add("steelMass", CaseSteelWeight(basis, e, "total"), 2)
                    .End();
              })
      .End();
  out += "\n" + indent + "}";
}

void ConcreteBeamJson(std::string& out, const floor::ConcreteBillBeam& b) {
  Object(out)
      .Str("label", b.label)
      .Str("direction", b.alongY ? "Y" : "X")
      .Nested("position", [&](std::string& o) { Ends(o, b.label); })
      .Add("length", b.length, 3)
      .Add("width", b.width, 3)
      .Add("height", b.height, 3)
      .Add("slabThickness", b.slabThickness, 3)
      .Add("slabArea", b.slabArea, 2)
      .Add("concreteVolume", b.concreteVolume, 3)
      .Add("reinforcementMass", b.reinforcementMass, 2)
      .Money("cost", b.cost)
      .End();
}

void ConcreteColumnJson(std::string& out, const floor::ConcreteBillColumn& c) {
  Object(out)
      .Str("label", c.label)
      .Nested("storeys",
              [&](std::string& o) {
                o += '[';
                for (std::size_t j = 0; j < c.sectionArea.size(); ++j) {
                  if (j > 0) o += ", ";
                  Object(o)
                      .Whole("storey", static_cast<long long>(j + 1))
                      .Add("sectionArea", c.sectionArea[j], 4)
                      .Add("designLoad", c.designLoad[j], 1)
                      .End();
                }
                o += ']';
              })
      .Add("concreteVolume", c.concreteVolume, 3)
      .Add("reinforcementMass", c.reinforcementMass, 2)
      .Money("cost", c.cost)
      .End();
}

void ConcreteBillJson(std::string& out, const floor::ConcreteBill& bill,
                      const floor::ConcreteSolution& s, const std::string& indent) {
  const std::string inner = indent + "  ";
  out += "{\n" + inner + "\"beams\": ";
  Lines(out, bill.beams, inner, ConcreteBeamJson);
  out += ",\n" + inner + "\"slab\": ";
  Object(out)
      .Add("area", s.slabArea, 2)
      .Add("volume", s.slabVolume, 3)
      .Add("reinforcementMass", s.slabReinforcement, 2)
      .Money("cost", s.slabConcreteCost + s.slabReinforcementCost)
      .End();
  out += ",\n" + inner + "\"columns\": ";
  Lines(out, bill.columns, inner, ConcreteColumnJson);
  out += ",\n" + inner + "\"totals\": ";
  Object(out)
      .Nested("level",
              [&](std::string& o) {
                Object(o)
                    .Add("beamConcreteVolume", s.beamConcreteVolume, 3)
                    .Add("beamReinforcementMass", s.beamReinforcement, 2)
                    .Add("slabArea", s.slabArea, 2)
                    .Add("concreteVolume", s.concreteVolume, 3)
                    .Add("concreteMass", s.concreteMass, 2)
                    .Add("reinforcementMass", s.reinforcementMass, 2)
                    .Add("floorDepth", s.floorDepth, 3)
                    .Money("cost", s.totalCost)
                    .End();
              })
      .Nested("building",
              [&](std::string& o) {
                Object(o)
                    .Add("columnReinforcementMass", s.columns.columnReinforcementMass, 2)
                    .Money("columnCost", s.columns.columnCost)
                    .End();
              })
      .End();
  out += "\n" + indent + "}";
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
  json.Add("carbonKgPerM2", carbon.PerM2(basis), 2).Nested("carbon", [&](std::string& o) {
    Object items(o);
    for (std::size_t i = 0; i < kCarbonItemCount; ++i) {
      if (carbon.items[i] > 0.0) items.Add(kNames[i], carbon.items[i], 1);
    }
    items.End();
  });
}

/// One solved case of the ranking, `rank`th.
void CaseJson(std::string& out, app::AppState& state, const ReportBasis& basis,
              const floor::CaseResult& entry, int rank, const prices::CarbonFactors* factors,
              const std::string& indent) {
  const auto price = [&](const char* key) { return CasePricePerM2(basis, entry, key); };
  Object json(out);
  json.Whole("rank", rank)
      .Whole("number", entry.CaseNumberOf())
      .Str("code", CaseCodeText(state, entry))
      .Add("storeyHeight", entry.storeyHeight, 3)
      .Add("steelKgPerM2", CaseWeightPerM2(basis, entry, "total_w_bracing"), 2)
      .Add("lowestNaturalFrequency", entry.lowestFrequency, 2)
      .Flag("belowFrequencyLimit", entry.lowestFrequency < floor::kMinimumNaturalFrequency)
      .Money("totalPerM2", price("total"))
      .Nested("items",
              [&](std::string& o) {
                Object items(o);
                for (const auto& [name, key] : PriceKeys()) items.Money(name, price(key));
                items.End();
              })
      .Nested("bill", [&](std::string& o) { CaseBillJson(o, basis, entry, indent); });
  if (factors != nullptr) AddCarbon(json, basis, CaseCarbon(basis, entry, *factors));
  json.End();
}

/// The concrete alternative of orientation `o`.
void ConcreteJson(std::string& out, const ReportBasis& basis, const floor::RunResults& results,
                  int o, const prices::CarbonFactors* factors, const std::string& indent) {
  const floor::ConcreteSolution& solution = results.concreteSolutions[static_cast<std::size_t>(o)];
  const floor::ConcreteBill& bill = results.concreteBills[static_cast<std::size_t>(o)];
  const ConcreteReportValues v = ConcreteValues(basis, solution);
  Object json(out);
  json.Str("name", "C" + std::to_string(o + 1))
      .Whole("orientation", solution.orientation)
      .Add("storeyHeight", v.storeyHeight, 3)
      .Money("totalPerM2", v.total)
      .Nested("items",
              [&](std::string& i) {
                Object(i)
                    .Money("overhead", v.overhead)
                    .Money("slab", v.slab)
                    .Money("groundFloor", v.groundFloor)
                    .Money("foundations", v.foundations)
                    .Money("waterproofing", v.waterproofing)
                    .Money("facade", v.facade)
                    .Money("internalFinishing", v.internalFinishing)
                    .Money("services", v.services)
                    .Money("preliminaries", v.preliminaries)
                    .End();
              })
      .Nested("bill", [&](std::string& b) { ConcreteBillJson(b, bill, solution, indent); });
  if (factors != nullptr) AddCarbon(json, basis, ConcreteCarbon(basis, solution, bill, *factors));
  json.End();
}

}  // namespace

/// The digits of FormatDecimal, written from the value rounded half to even as a whole
/// number of 10^-decimals (both round the shortest decimal form of the value).
void AppendJsonNumber(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  static constexpr std::int64_t kLargest = 1'000'000'000'000;  // digits a double keeps
  const std::optional<std::int64_t> scaled =
      decimals >= 0 && decimals <= 4 ? base::ScaledHalfEven(value, decimals) : std::nullopt;
  if (!scaled || *scaled >= kLargest || *scaled <= -kLargest) {
    out += FormatDecimal(value, decimals);
    return;
  }
  const std::int64_t magnitude = *scaled < 0 ? -*scaled : *scaled;
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const auto count = static_cast<int>(end - digits);
  if (*scaled < 0) out += '-';
  if (count <= decimals) {  // 0.0ddd
    out += "0.";
    out.append(static_cast<std::size_t>(decimals - count), '0');
    out.append(digits, end);
    return;
  }
  const auto whole = static_cast<std::size_t>(count - decimals);
  out.append(digits, whole);
  if (decimals > 0) {
    out += '.';
    out.append(digits + whole, static_cast<std::size_t>(decimals));
  }
}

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
  const std::vector<int> ranked = RankedCases(basis, results, rankBy, factors);
  std::string out;
  // Room for the whole text at once (about 1 kB a beam, less a slab or a column), so that
  // it is never copied as it grows; what is left unused is never touched.
  std::size_t room = 4096;
  for (const int n : ranked) {
    const floor::CaseBill& bill = results.Entry(n).bill;
    room += 4096 + 1200 * bill.beams.size() + 256 * bill.slabs.size() + 512 * bill.columns.size();
  }
  for (const floor::ConcreteBill& bill : results.concreteBills) {
    room += 4096 + 512 * (bill.beams.size() + bill.columns.size());
  }
  out.reserve(room);
  out += "{\n  \"floorArea\": ";
  AppendNumber(out, basis.floorArea, 2);
  out += ",\n  \"levels\": ";
  AppendWhole(out, basis.Levels());
  out += ",\n  \"priceList\": ";
  Object(out).Str("name", results.priceListName).Str("date", results.priceListDate).End();
  out += ",\n  \"cases\": ";
  int rank = 0;
  Lines(out, ranked, "  ", [&](std::string& o, int n) {
    CaseJson(o, state, basis, results.Entry(n), ++rank, factors, indent);
  });
  out += ",\n  \"concrete\": ";
  Lines(out, PricedConcreteOrientations(results), "  ", [&](std::string& o, int orientation) {
    ConcreteJson(o, basis, results, orientation, factors, indent);
  });
  out += "\n}\n";
  return out;
}

}  // namespace qel::reports
