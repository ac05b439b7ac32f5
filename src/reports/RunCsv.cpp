// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/RunCsv.h"

#include <string_view>
#include <vector>

#include "reports/RunJson.h"
#include "reports/SelfChecks.h"

namespace qel::reports {

namespace {

/// A column of the summary's results table: its header and how a case fills it.
enum class Kind { Weight, Price };
struct Column {
  const char* header;
  Kind kind;
  std::string_view key;
};

// The columns after rank, code and floor height, in the page's order.
constexpr Column kColumns[] = {
    {"beams_steel_kg_m2", Kind::Weight, "floor and roof"},
    {"column_steel_kg_m2", Kind::Weight, "column"},
    {"bracing_steel_kg_m2", Kind::Weight, "total_bracing"},
    {"total_steel_kg_m2", Kind::Weight, "total_w_bracing"},
    {"steel_eur_kg", Kind::Price, ""},  // steel cost per kg of the whole building
    {"steel_beams_eur_m2", Kind::Price, "frame_beams"},
    {"steel_columns_eur_m2", Kind::Price, "frame_columns"},
    {"steel_eur_m2", Kind::Price, "frame"},
    {"overhead_eur_m2", Kind::Price, "overhead"},
    {"fire_protection_eur_m2", Kind::Price, "fire"},
    {"slab_eur_m2", Kind::Price, "concrete_slab"},
    {"ground_floor_eur_m2", Kind::Price, "groundfloor"},
    {"foundations_eur_m2", Kind::Price, "foundations"},
    {"waterproofing_eur_m2", Kind::Price, "waterproofing"},
    {"facade_eur_m2", Kind::Price, "facade"},
    {"internal_finishing_eur_m2", Kind::Price, "internal_finishing"},
    {"services_eur_m2", Kind::Price, "services"},
    {"preliminaries_eur_m2", Kind::Price, "preliminaries"},
    {"total_eur_m2", Kind::Price, "total"},
};

/// A field quoted when it holds a comma, a quote or a line break (quotes doubled).
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

void Row(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += Field(fields[i]);
  }
  out += "\r\n";
}

std::string Money(base::Currency value) {
  return FormatDecimal(value.ToDouble(), 2);
}

/// The two fields of the accuracy band of a total (reports/SelfChecks.h).
void AddBand(std::vector<std::string>& row, base::Currency total) {
  const AccuracyBand band = AccuracyOf(total.ToDouble());
  row.push_back(FormatDecimal(band.low, 2));
  row.push_back(FormatDecimal(band.high, 2));
}

std::vector<std::string> CaseRow(app::AppState& state, const ReportBasis& basis,
                                 const floor::CaseResult& entry, int rank) {
  std::vector<std::string> row = {std::to_string(rank), CaseCodeText(state, entry),
                                  FormatDecimal(entry.storeyHeight, 2)};
  for (const Column& column : kColumns) {
    if (column.kind == Kind::Weight) {
      row.push_back(FormatDecimal(CaseWeightPerM2(basis, entry, column.key), 2));
    } else if (column.key.empty()) {
      const double weight = CaseSteelWeight(basis, entry, "total");
      row.push_back(FormatDecimal(
          weight > 0.0 ? CaseSteelCost(basis, entry, "total").ToDouble() / weight : 0.0, 2));
    } else {
      row.push_back(Money(CasePricePerM2(basis, entry, column.key)));
    }
  }
  return row;
}

/// The concrete alternative has no steel, no fire protection and no waterproofing: those
/// fields stay empty, as the page shows dashes.
std::vector<std::string> ConcreteRow(const ReportBasis& basis,
                                     const floor::ConcreteSolution& solution, int orientation) {
  const ConcreteReportValues v = ConcreteValues(basis, solution);
  std::vector<std::string> row = {"", "C" + std::to_string(orientation + 1),
                                  FormatDecimal(v.storeyHeight, 2)};
  for (const Column& column : kColumns) {
    const std::string_view key = column.key;
    if (key == "overhead") {
      row.push_back(Money(v.overhead));
    } else if (key == "concrete_slab") {
      row.push_back(Money(v.slab));
    } else if (key == "groundfloor") {
      row.push_back(Money(v.groundFloor));
    } else if (key == "foundations") {
      row.push_back(Money(v.foundations));
    } else if (key == "facade") {
      row.push_back(Money(v.facade));
    } else if (key == "internal_finishing") {
      row.push_back(Money(v.internalFinishing));
    } else if (key == "services") {
      row.push_back(Money(v.services));
    } else if (key == "preliminaries") {
      row.push_back(Money(v.preliminaries));
    } else if (key == "total") {
      row.push_back(Money(v.total));
    } else {
      row.emplace_back();
    }
  }
  return row;
}

}  // namespace

std::string RunCsv(app::AppState& state, const ReportBasis& basis, const floor::RunResults& results,
                   const prices::CarbonFactors* factors, RankBy rankBy) {
  std::string out;
  std::vector<std::string> header = {"rank", "code", "floor_height_m"};
  for (const Column& column : kColumns) header.emplace_back(column.header);
  header.emplace_back("carbon_kgco2e_m2");
  header.emplace_back("total_low_eur_m2");
  header.emplace_back("total_high_eur_m2");
  Row(out, header);
  int rank = 0;
  for (const int n : RankedCases(basis, results, rankBy, factors)) {
    const floor::CaseResult& entry = results.Entry(n);
    std::vector<std::string> row = CaseRow(state, basis, entry, ++rank);
    row.push_back(factors != nullptr
                      ? FormatDecimal(CaseCarbon(basis, entry, *factors).PerM2(basis), 2)
                      : "");
    AddBand(row, CasePricePerM2(basis, entry, "total"));
    Row(out, row);
  }
  for (const int concrete : PricedConcreteOrientations(results)) {
    const floor::ConcreteSolution& solution =
        results.concreteSolutions[static_cast<std::size_t>(concrete)];
    const floor::ConcreteBill& bill = results.concreteBills[static_cast<std::size_t>(concrete)];
    std::vector<std::string> row = ConcreteRow(basis, solution, concrete);
    row.push_back(
        factors != nullptr
            ? FormatDecimal(ConcreteCarbon(basis, solution, bill, *factors).PerM2(basis), 2)
            : "");
    AddBand(row, ConcreteValues(basis, solution).total);
    Row(out, row);
  }
  return out;
}

}  // namespace qel::reports
