// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/RunWorkbook.h"

#include <locale.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "base/AtomicFile.h"
#include "reports/RunJson.h"

namespace qel::workbook {

namespace fs = std::filesystem;

namespace {

/// The document's creation date: fixed, so the same run gives the same bytes.
constexpr time_t kCreated = 946684800;  // 2000-01-01 00:00:00 UTC

/// Cells written row by row.
class Sheet {
 public:
  Sheet(lxw_worksheet* sheet, lxw_format* bold) : sheet_(sheet), bold_(bold) {}
  void Header(const std::vector<std::string>& titles) {
    for (std::size_t c = 0; c < titles.size(); ++c) {
      worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(c), titles[c].c_str(), bold_);
    }
    ++row_;
  }
  void Title(const std::string& title) {
    worksheet_write_string(sheet_, row_++, 0, title.c_str(), bold_);
  }
  Sheet& Str(const std::string& text) {
    worksheet_write_string(sheet_, row_, col_++, text.c_str(), nullptr);
    return *this;
  }
  Sheet& Num(double value) {
    worksheet_write_number(sheet_, row_, col_++, value, nullptr);
    return *this;
  }
  /// A single-precision value as the shortest decimal of the float (3.83f gives 3.83).
  Sheet& Num(float value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return Num(ec == std::errc() ? std::strtod(std::string(buffer.data(), end).c_str(), nullptr)
                                 : static_cast<double>(value));
  }
  Sheet& Num(int value) { return Num(static_cast<double>(value)); }
  Sheet& Num(std::int16_t value) { return Num(static_cast<double>(value)); }
  void End() {
    ++row_;
    col_ = 0;
  }
  void Blank() { ++row_; }

 private:
  lxw_worksheet* sheet_;
  lxw_format* bold_;
  lxw_row_t row_ = 0;
  lxw_col_t col_ = 0;
};

struct ItemKey {
  const char* key;
  const char* header;
};
constexpr ItemKey kItems[] = {
    {"frame", "Frame [EUR/m2]"},
    {"overhead", "Overhead [EUR/m2]"},
    {"fire", "Fire protection [EUR/m2]"},
    {"concrete_slab", "Slab [EUR/m2]"},
    {"groundfloor", "Ground floor [EUR/m2]"},
    {"foundations", "Foundations [EUR/m2]"},
    {"waterproofing", "Waterproofing [EUR/m2]"},
    {"facade", "Facade [EUR/m2]"},
    {"internal_finishing", "Internal finishing [EUR/m2]"},
    {"services", "Services [EUR/m2]"},
    {"preliminaries", "Preliminaries [EUR/m2]"},
};

void CasesSheet(Sheet& s, app::AppState& state, const reports::ReportBasis& basis,
                const floor::RunResults& results, const std::vector<int>& ranking,
                const prices::CarbonFactors* carbon) {
  std::vector<std::string> header = {"Rank", "Case number", "Code", "Storey height [m]",
                                     "Steel [kg/m2]"};
  for (const ItemKey& k : kItems) header.push_back(k.header);
  header.push_back("Total [EUR/m2]");
  header.push_back("Carbon [kgCO2e/m2]");
  s.Header(header);
  int rank = 0;
  for (const int n : ranking) {
    const floor::CaseResult& e = results.Entry(n);
    s.Num(++rank).Num(e.CaseNumberOf()).Str(reports::CaseCodeText(state, e)).Num(e.storeyHeight);
    s.Num(reports::CaseWeightPerM2(basis, e, "total_w_bracing"));
    for (const ItemKey& k : kItems) s.Num(reports::CasePricePerM2(basis, e, k.key).ToDouble());
    s.Num(reports::CasePricePerM2(basis, e, "total").ToDouble());
    if (carbon != nullptr) s.Num(reports::CaseCarbon(basis, e, *carbon).PerM2(basis));
    s.End();
  }
}

void BillSheet(Sheet& s, const reports::ReportBasis& basis, const floor::CaseResult& e) {
  const floor::CaseBill& bill = e.bill;
  s.Title("Beams of one level");
  s.Header({"Slot",
            "Label",
            "Index",
            "Direction",
            "Type",
            "Length [m]",
            "Series",
            "Size",
            "Grade",
            "Mass per metre [kg/m]",
            "Mass [kg]",
            "Bracing mass [kg]",
            "Studs",
            "Composite",
            "Governing table",
            "Check",
            "Demand [kN or kN/m]",
            "Capacity [kN or kN/m]",
            "Natural frequency [Hz]",
            "Cost [EUR]"});
  for (const floor::BillBeam& b : bill.beams) {
    std::string series, size, grade;
    double massPerMetre = 0;
    for (const floor::BillPart& p : b.parts) {
      const std::string sep = series.empty() ? "" : " / ";
      series += sep + p.series;
      size += sep + p.size;
      grade += sep + p.grade;
      massPerMetre += p.massPerMetre;
    }
    s.Num(b.slot).Str(b.label).Num(b.intermediateIndex).Str(b.alongY ? "Y" : "X").Str(b.beamType);
    s.Num(b.length).Str(series).Str(size).Str(grade).Num(massPerMetre).Num(b.mass);
    s.Num(b.bracingMass).Num(b.studCount).Str(b.composite ? "yes" : "no").Str(b.tableName);
    s.Str(b.check).Num(b.demand).Num(b.capacity).Num(b.naturalFrequency).Num(b.cost.ToDouble());
    s.End();
  }
  s.Blank();
  s.Title("Slabs of one level");
  s.Header({"Module", "Name", "Kind", "Thickness [m]", "Area [m2]", "Mass [kg]", "Cost [EUR]"});
  for (const floor::BillSlab& b : bill.slabs) {
    s.Num(b.module).Str(b.name).Num(b.kind).Num(b.thickness).Num(b.area).Num(b.mass);
    s.Num(b.cost.ToDouble());
    s.End();
  }
  s.Blank();
  s.Title("Columns");
  s.Header({"Label", "Perimeter", "Storeys", "Sections from storey 1", "Mass [kg]",
            "Bracing mass [kg]", "Cost [EUR]"});
  for (const floor::BillColumn& c : bill.columns) {
    std::string sections;
    for (const floor::BillStorey& st : c.storeys)
      sections += (sections.empty() ? "" : ", ") + st.section;
    s.Str(c.label).Str(c.perimeter ? "yes" : "no").Num(static_cast<double>(c.storeys.size()));
    s.Str(sections).Num(c.mass).Num(c.bracingMass).Num(c.cost.ToDouble());
    s.End();
  }
  s.Blank();
  s.Title("Totals");
  s.Header({"Item", "Value", "Unit"});
  const auto row = [&](const char* item, double value, const char* unit) {
    s.Str(item).Num(value).Str(unit);
    s.End();
  };
  row("Beams of one level", e.beamCount, "");
  row("Beam length of one level", e.beamLengthTotal, "m");
  row("Beam mass of one level", e.floorSteelMass, "kg");
  row("Beam bracing mass of one level", e.bracingMass, "kg");
  row("Studs of one level", static_cast<double>(e.studTotal), "");
  row("Beam cost of one level", e.floorTotalCost.ToDouble(), "EUR");
  row("Slab area of one level", e.levelArea, "m2");
  row("Slab mass of one level", e.floorSlabMass, "kg");
  row("Slab cost of one level", e.slabTotalCost.ToDouble(), "EUR");
  row("Floors", basis.Floors(), "");
  row("Levels", basis.Levels(), "");
  row("Total usable area", basis.TotalUsableArea(), "m2");
  row("Beam mass of the building", reports::CaseSteelWeight(basis, e, "beams"), "kg");
  row("Column mass of the building", reports::CaseSteelWeight(basis, e, "columns"), "kg");
  row("Bracing mass of the building", reports::CaseSteelWeight(basis, e, "windbracing"), "kg");
  row("Roof mass of the building", reports::CaseSteelWeight(basis, e, "roof"), "kg");
  row("Steel mass of the building", reports::CaseSteelWeight(basis, e, "total"), "kg");
  row("Total per m2", reports::CasePricePerM2(basis, e, "total").ToDouble(), "EUR/m2");
  row("Total of the building",
      reports::CasePricePerM2(basis, e, "total").ToDouble() * basis.TotalUsableArea(), "EUR");
}

void ConcreteSheet(Sheet& s, const reports::ReportBasis& basis, const floor::RunResults& results) {
  const std::vector<int> priced = reports::PricedConcreteOrientations(results);
  s.Header({"Alternative", "Storey height [m]", "Overhead [EUR/m2]", "Slab [EUR/m2]",
            "Ground floor [EUR/m2]", "Foundations [EUR/m2]", "Waterproofing [EUR/m2]",
            "Facade [EUR/m2]", "Internal finishing [EUR/m2]", "Services [EUR/m2]",
            "Preliminaries [EUR/m2]", "Total [EUR/m2]"});
  for (const int o : priced) {
    const reports::ConcreteReportValues v =
        reports::ConcreteValues(basis, results.concreteSolutions[static_cast<std::size_t>(o)]);
    s.Str("C" + std::to_string(o + 1)).Num(v.storeyHeight).Num(v.overhead.ToDouble());
    s.Num(v.slab.ToDouble()).Num(v.groundFloor.ToDouble()).Num(v.foundations.ToDouble());
    s.Num(v.waterproofing.ToDouble()).Num(v.facade.ToDouble());
    s.Num(v.internalFinishing.ToDouble()).Num(v.services.ToDouble());
    s.Num(v.preliminaries.ToDouble()).Num(v.total.ToDouble());
    s.End();
  }
  for (const int o : priced) {
    const floor::ConcreteBill& bill = results.concreteBills[static_cast<std::size_t>(o)];
    const std::string name = "C" + std::to_string(o + 1);
    s.Blank();
    s.Title(name + ": beams of one level");
    s.Header({"Label", "Direction", "Length [m]", "Width [m]", "Height [m]", "Slab thickness [m]",
              "Slab area [m2]", "Concrete [m3]", "Reinforcement [kg]", "Cost [EUR]"});
    for (const floor::ConcreteBillBeam& b : bill.beams) {
      s.Str(b.label).Str(b.alongY ? "Y" : "X").Num(b.length).Num(b.width).Num(b.height);
      s.Num(b.slabThickness).Num(b.slabArea).Num(b.concreteVolume).Num(b.reinforcementMass);
      s.Num(b.cost.ToDouble());
      s.End();
    }
    s.Blank();
    s.Title(name + ": columns");
    s.Header({"Label", "Storeys", "Concrete [m3]", "Reinforcement [kg]", "Cost [EUR]"});
    for (const floor::ConcreteBillColumn& c : bill.columns) {
      s.Str(c.label).Num(static_cast<double>(c.sectionArea.size())).Num(c.concreteVolume);
      s.Num(c.reinforcementMass).Num(c.cost.ToDouble());
      s.End();
    }
  }
}

/// Sets the "C" numeric conventions of this thread while it lives: the library writes
/// numbers with the C library's printf, which follows the locale.
class CNumbers {
 public:
  CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (c_ != static_cast<locale_t>(nullptr)) previous_ = uselocale(c_);
  }
  ~CNumbers() {
    if (c_ == static_cast<locale_t>(nullptr)) return;
    uselocale(previous_);
    freelocale(c_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t c_;
  locale_t previous_ = LC_GLOBAL_LOCALE;
};

}  // namespace

std::string RunWorkbook(app::AppState& state, const reports::ReportBasis& basis,
                        const floor::RunResults& results, const prices::CarbonFactors* carbon,
                        reports::RankBy rankBy, std::string& error, const fs::path& scratch) {
  std::error_code ec;
  const fs::path base = scratch.empty() ? fs::temp_directory_path(ec) : scratch;
  std::string pattern = (base / "qel-xlsx-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot create a temporary folder";
    return {};
  }
  const fs::path folder = pattern;
  const fs::path file = folder / "run.xlsx";
  std::string bytes;
  {
    const CNumbers cNumbers;
    std::string tmpdir = folder.string();
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(file.string().c_str(), &options);
    if (book == nullptr) {
      error = "the workbook cannot be made";
    } else {
      lxw_doc_properties properties{};
      std::string title = "QEL run";
      properties.title = title.data();
      properties.created = kCreated;
      workbook_set_properties(book, &properties);
      lxw_format* bold = workbook_add_format(book);
      format_set_bold(bold);
      const std::vector<int> ranking = reports::RankedCases(basis, results, rankBy, carbon);
      Sheet cases(workbook_add_worksheet(book, "Cases"), bold);
      CasesSheet(cases, state, basis, results, ranking, carbon);
      int rank = 0;
      for (const int n : ranking) {
        const std::string name = "Case " + std::to_string(++rank);
        Sheet sheet(workbook_add_worksheet(book, name.c_str()), bold);
        BillSheet(sheet, basis, results.Entry(n));
      }
      Sheet concrete(workbook_add_worksheet(book, "Concrete"), bold);
      ConcreteSheet(concrete, basis, results);
      const lxw_error closed = workbook_close(book);
      if (closed != LXW_NO_ERROR) {
        error = std::string("the workbook cannot be written: ") + lxw_strerror(closed);
      } else {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        bytes = content.str();
        if (bytes.empty()) error = "the workbook is empty";
      }
    }
  }
  fs::remove_all(folder, ec);
  return error.empty() ? bytes : std::string();
}

bool WriteRunWorkbook(app::AppState& state, const reports::ReportBasis& basis,
                      const floor::RunResults& results, const prices::CarbonFactors* carbon,
                      reports::RankBy rankBy, const fs::path& path, std::string& error,
                      const fs::path& scratch) {
  error.clear();
  const std::string bytes = RunWorkbook(state, basis, results, carbon, rankBy, error, scratch);
  if (bytes.empty()) return false;
  return base::WriteOutputFile(path, bytes, error);
}

}  // namespace qel::workbook
