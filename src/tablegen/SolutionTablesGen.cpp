// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablegen/SolutionTablesGen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "tablegen/CellularBeamDesign.h"
#include "tablegen/CompositeBeamDesign.h"
#include "tablegen/DesignBasis.h"
#include "tablegen/RolledBeamDesign.h"
#include "tablegen/SlimFloorDesign.h"
#include "tables/SolutionTables.h"

namespace qel::tablegen {

namespace fs = std::filesystem;
using design::Beam;
using design::TableCell;

namespace {

constexpr std::array<int, 3> kGrades = {235, 355, 460};
constexpr std::array<const char*, 4> kRolledEntries = {"I", "A", "B", "M"};
constexpr std::array<const char*, 4> kCompositeSlabs = {"S12", "S14", "S20", "S25"};
constexpr std::array<const char*, 6> kCellularClassic = {"I_I", "A_A", "IA_IA",
                                                         "B_B", "M_M", "JK_JK"};
constexpr std::array<const char*, 3> kCellularComposite = {"I_A", "I_B", "A_B"};
constexpr std::array<const char*, 2> kCellularSlabs = {"S12", "S14"};
constexpr std::array<int, 2> kCellularGrades = {355, 460};
constexpr std::array<const char*, 3> kSlimEntries = {"A", "B", "I"};
constexpr std::array<const char*, 2> kSlimTypes = {"TVR", "TVS"};

constexpr const char* kLineEnd = "\r\n";

/// One section's row in every table of a stem.
struct Row {
  std::string label;      ///< section code (pair for cellular beams)
  std::string massLabel;  ///< row label of the mass table (the grades of a hybrid beam)
  /// main[k][s]: table k of the stem at span s, already cut to the table step.
  std::vector<std::vector<double>> main;
  /// companions[k][s]: companion k at span s.
  std::vector<std::vector<std::string>> companions;
  /// kg/m of the beam, which orders the rows (slim floor: the mass the lookup prices).
  double mass = 0.0;
};

/// The tables of one stem: main tables (by name ending) and companions.
struct Stem {
  std::string stem;                      ///< common start of the names
  std::vector<std::string> mainEndings;  ///< "profile-2.txt", "profile.txt", ...
  std::vector<std::string> companionEndings;
  std::vector<Row> rows;
  /// Slim-floor rows (a section once per plate): a row that is nowhere stronger than a
  /// lighter one is left out (KeepLightestFirstRows). Otherwise every row that carries
  /// something is kept (KeepEveryRowLightestFirst).
  bool slimFloor = false;
};

/// Keeps every capacity of a row at most the one at the shorter span before it: a longer
/// beam never carries more. (The models may let it, where a longer span brings enough
/// studs for composite action that a shorter one lacks.)
void CapBySpan(Row& row) {
  for (auto& table : row.main) {
    for (std::size_t s = 1; s < table.size(); ++s) table[s] = std::min(table[s], table[s - 1]);
  }
}

/// Caps the rows by span, leaves out the rows that carry nothing and orders the rest by
/// mass, lightest first (equal masses keep their order). No other row is left out: the
/// lookup's first adequate row is then the lightest adequate section, whichever lighter
/// or heavier section happens to be stronger at another span.
void KeepEveryRowLightestFirst(Stem& stem) {
  std::vector<Row> rows;
  for (Row& row : stem.rows) {
    CapBySpan(row);
    bool carries = false;
    for (const auto& table : row.main) {
      for (const double v : table) carries = carries || v > 0.0;
    }
    if (carries) rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.mass < b.mass; });
  stem.rows = std::move(rows);
}

/// Caps the rows by span, orders them by mass (lightest first; equal masses keep their
/// order) and leaves out every row that can never be the first adequate one: a row that,
/// at every span of every table, carries no more than some lighter row kept before it. The
/// first adequate row of a lookup is then the lightest adequate row of the stem. A row
/// that carries nothing is left out with them.
void KeepLightestFirstRows(Stem& stem) {
  for (Row& row : stem.rows) CapBySpan(row);
  std::stable_sort(stem.rows.begin(), stem.rows.end(),
                   [](const Row& a, const Row& b) { return a.mass < b.mass; });
  std::vector<Row> kept;
  std::vector<std::vector<double>> strongest;  // [table][span] over the rows kept so far
  for (Row& row : stem.rows) {
    if (strongest.empty()) {
      for (const auto& table : row.main) strongest.emplace_back(table.size(), 0.0);
    }
    bool firstSomewhere = false;
    for (std::size_t k = 0; k < row.main.size(); ++k) {
      for (std::size_t s = 0; s < row.main[k].size(); ++s) {
        if (row.main[k][s] > strongest[k][s]) {
          strongest[k][s] = row.main[k][s];
          firstSomewhere = true;
        }
      }
    }
    if (firstSomewhere) kept.push_back(std::move(row));
  }
  stem.rows = std::move(kept);
}

std::string GridHeader(const std::vector<double>& spans) {
  std::string text = "span";
  for (const double span : spans) text += ";" + FixedText(span, 1);
  return text + kLineEnd;
}

void AddStemFiles(Stem stem, const std::vector<double>& spans, std::vector<GeneratedFile>& out) {
  if (stem.slimFloor) {
    KeepLightestFirstRows(stem);
  } else {
    KeepEveryRowLightestFirst(stem);
  }
  const std::string header = GridHeader(spans);
  for (std::size_t k = 0; k < stem.mainEndings.size(); ++k) {
    std::string text = header;
    for (const Row& row : stem.rows) {
      text += row.label;
      for (const double v : row.main[k]) text += ";" + FixedText(v, 1);
      text += kLineEnd;
    }
    out.push_back({stem.stem + stem.mainEndings[k], std::move(text)});
  }
  for (std::size_t k = 0; k < stem.companionEndings.size(); ++k) {
    const bool massTable = stem.companionEndings[k] == "mass.txt";
    std::string text = header;
    for (const Row& row : stem.rows) {
      text += massTable ? row.massLabel : row.label;
      for (const std::string& v : row.companions[k]) text += ";" + v;
      text += kLineEnd;
    }
    out.push_back({stem.stem + stem.companionEndings[k], std::move(text)});
  }
}

std::string Whole(int value) {
  return std::to_string(value);
}

// ---------------------------------------------------------------------------------------
// Families

void RolledClassic(const std::vector<CatalogueSection>& catalogue,
                   std::vector<GeneratedFile>& out) {
  const auto& spans = design::BeamSpans();
  for (const int grade : kGrades) {
    for (const char* entry : kRolledEntries) {
      Stem stem{std::to_string(grade) + "-" + entry + "-Sxx-Cxx-classic-",
                {"profile-2.txt", "profile-3.txt"},
                {},
                {}};
      for (const Beam& beam : design::SeriesBeams(catalogue, entry)) {
        Row row{beam.code, beam.code, {{}, {}}, {}, beam.mass};
        for (const double span : spans) {
          row.main[0].push_back(TableCell(design::UniformUlsCapacity(beam, grade, span)));
          row.main[1].push_back(TableCell(design::UniformDeflectionCapacity(beam, span)));
        }
        stem.rows.push_back(std::move(row));
      }
      AddStemFiles(std::move(stem), spans, out);
    }
  }
}

void RolledPrimary(const std::vector<CatalogueSection>& catalogue,
                   std::vector<GeneratedFile>& out) {
  const auto& spans = design::BeamSpans();
  for (const int grade : kGrades) {
    for (const char* entry : kRolledEntries) {
      for (const int points : {1, 2}) {
        const std::string kind = "point" + std::to_string(points + 1) + "-";
        Stem stem{std::to_string(grade) + "-" + entry + "-Sxx-Cxx-classic-",
                  {kind + "2.txt", kind + "3.txt"},
                  {},
                  {}};
        for (const Beam& beam : design::SeriesBeams(catalogue, entry)) {
          Row row{beam.code, beam.code, {{}, {}}, {}, beam.mass};
          for (const double span : spans) {
            row.main[0].push_back(TableCell(design::PointUlsCapacity(beam, grade, span, points)));
            row.main[1].push_back(TableCell(design::PointDeflectionCapacity(beam, span, points)));
          }
          stem.rows.push_back(std::move(row));
        }
        AddStemFiles(std::move(stem), spans, out);
      }
    }
  }
}

void RolledComposite(const std::vector<CatalogueSection>& catalogue,
                     std::vector<GeneratedFile>& out) {
  const auto& spans = design::BeamSpans();
  for (const int grade : kGrades) {
    for (const char* entry : kRolledEntries) {
      const std::vector<Beam> beams = design::SeriesBeams(catalogue, entry);
      for (const char* slab : kCompositeSlabs) {
        Stem stem{
            std::to_string(grade) + "-" + entry + "-" + slab + "-C30-composite-",
            {"profile-1.txt", "profile-2.txt", "profile-3.txt", "profile-4.txt", "profile-5.txt"},
            {"studs1.txt", "studs2.txt", "studs3.txt"},
            {}};
        for (const Beam& beam : beams) {
          Row row{beam.code, beam.code, std::vector<std::vector<double>>(5),
                  std::vector<std::vector<std::string>>(3), beam.mass};
          for (const double span : spans) {
            const design::CompositeCell cell = design::CompositeCapacities(beam, grade, span, slab);
            for (std::size_t k = 0; k < 5; ++k) row.main[k].push_back(TableCell(cell.capacity[k]));
            row.companions[0].push_back(Whole(cell.studsTotal));
            row.companions[1].push_back(Whole(cell.studsPerRow));
            row.companions[2].push_back(FixedText(cell.studSpacing, 1));
          }
          stem.rows.push_back(std::move(row));
        }
        AddStemFiles(std::move(stem), spans, out);
      }
    }
  }
}

void CellularStem(const std::vector<CatalogueSection>& catalogue, int grade, const char* entry,
                  bool composite, const char* slab, std::vector<GeneratedFile>& out) {
  const auto& spans = design::BeamSpans();
  const bool hybrid = composite && grade == 460;
  const int gradeTop = hybrid ? 355 : grade;
  const std::string mode = composite ? "-C30-composite-" : "-Cxx-classic-";
  Stem stem{std::to_string(grade) + "-" + entry + "-" + slab + mode,
            {"profile.txt"},
            {"Ht.txt", "mass.txt", "a0.txt", "w.txt", "n.txt"},
            {}};
  if (composite) {
    for (const char* ending : {"studs1.txt", "studs2.txt", "studs3.txt"}) {
      stem.companionEndings.emplace_back(ending);
    }
  }
  for (const design::CellularPair& pair : design::CellularPairs(catalogue, entry)) {
    Row row{pair.label, pair.label, std::vector<std::vector<double>>(1),
            std::vector<std::vector<std::string>>(stem.companionEndings.size())};
    if (hybrid) row.massLabel = "S" + std::to_string(gradeTop) + "/S" + std::to_string(grade);
    for (const double span : spans) {
      const design::CellularCell cell =
          design::CellularCapacity(pair, gradeTop, grade, span, composite, slab);
      row.main[0].push_back(TableCell(cell.capacity));
      row.mass = cell.massTop + cell.massBottom;  // the pair's, the same at every span
      row.companions[0].push_back(FixedText(std::round(cell.height), 0));
      row.companions[1].push_back(hybrid ? FixedText(cell.massTop, 1) + "/" +
                                               FixedText(cell.massBottom, 1)
                                         : FixedText(cell.massTop + cell.massBottom, 1));
      row.companions[2].push_back(FixedText(cell.a0, 1));
      row.companions[3].push_back(FixedText(cell.w, 1));
      row.companions[4].push_back(Whole(cell.n));
      if (composite) {
        row.companions[5].push_back(Whole(cell.studsTotal));
        row.companions[6].push_back(Whole(cell.studsPerRow));
        row.companions[7].push_back(FixedText(cell.studSpacing, 1));
      }
    }
    stem.rows.push_back(std::move(row));
  }
  AddStemFiles(std::move(stem), spans, out);
}

void Cellular(const std::vector<CatalogueSection>& catalogue, std::vector<GeneratedFile>& out) {
  for (const int grade : kCellularGrades) {
    for (const char* entry : kCellularClassic) {
      CellularStem(catalogue, grade, entry, false, "Sxx", out);
    }
    for (const char* entry : kCellularComposite) {
      for (const char* slab : kCellularSlabs)
        CellularStem(catalogue, grade, entry, true, slab, out);
    }
  }
}

/// One row per section and plate that fit the slab, ordered by the beam's mass (section
/// and plate) as the weight table gives it, which is the mass the lookup prices.
void SlimFloor(const std::vector<CatalogueSection>& catalogue, const design::SlabTable& hollowCore,
               std::vector<GeneratedFile>& out) {
  const auto& spans = design::BeamSpans();
  for (const int grade : kGrades) {
    for (const char* type : kSlimTypes) {
      for (const char* entry : kSlimEntries) {
        const std::vector<Beam> beams = design::SeriesBeams(catalogue, entry);
        for (const int depth : hollowCore.depthsCm) {
          const std::string slab = tables::SlimFloorSlabCode(static_cast<float>(depth) / 100.0F);
          Stem stem{std::to_string(grade) + "-" + type + "-" + entry + "-" + slab + "-",
                    {"profile.txt"},
                    {"plate.txt", "weight.txt"},
                    {},
                    true};
          for (const Beam& beam : beams) {
            for (const double plate : design::SlimFloorPlates(beam, type, depth)) {
              Row row{beam.code, beam.code, std::vector<std::vector<double>>(1),
                      std::vector<std::vector<std::string>>(2)};
              for (const double span : spans) {
                const design::SlimFloorCell cell =
                    design::SlimFloorCapacity(beam, grade, type, span, plate);
                row.main[0].push_back(TableCell(cell.capacity));
                row.companions[0].push_back(FixedText(cell.plateWidth, 0) + "x" +
                                            FixedText(cell.plateThickness, 0));
                row.companions[1].push_back(FixedText(cell.weight, 1));
              }
              row.mass = tables::LeadingNumber(row.companions[1].front());
              stem.rows.push_back(std::move(row));
            }
          }
          AddStemFiles(std::move(stem), spans, out);
        }
      }
    }
  }
}

}  // namespace

std::string FixedText(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  if (std::round(value * scale) == 0.0) return "0";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string SlabTableText(const design::SlabTable& table) {
  std::string text = "span";
  for (const int depth : table.depthsCm) text += ";" + std::to_string(depth);
  text += kLineEnd;
  text += "weight";
  for (const double weight : table.ownWeights) text += ";" + FixedText(weight, 2);
  text += kLineEnd;
  for (std::size_t s = 0; s < table.spans.size(); ++s) {
    text += FixedText(table.spans[s], 1);
    for (const double v : table.cells[s]) text += ";" + FixedText(TableCell(v), 1);
    text += kLineEnd;
  }
  return text;
}

std::vector<std::function<std::vector<GeneratedFile>()>> SolutionTableFamilies(
    const std::vector<CatalogueSection>& catalogue) {
  using Family = void (*)(const std::vector<CatalogueSection>&, std::vector<GeneratedFile>&);
  std::vector<std::function<std::vector<GeneratedFile>()>> families;
  families.emplace_back([] {
    std::vector<GeneratedFile> out;
    out.push_back({tables::SlabTableName(1), SlabTableText(design::DeckSlabTable())});
    out.push_back({tables::SlabTableName(2), SlabTableText(design::PrecastSlabTable())});
    out.push_back({tables::SlabTableName(3), SlabTableText(design::HollowCoreTable())});
    return out;
  });
  for (const Family family :
       {Family{RolledClassic}, Family{RolledComposite}, Family{RolledPrimary}, Family{Cellular}}) {
    families.emplace_back([family, &catalogue] {
      std::vector<GeneratedFile> out;
      family(catalogue, out);
      return out;
    });
  }
  families.emplace_back([&catalogue] {
    std::vector<GeneratedFile> out;
    SlimFloor(catalogue, design::HollowCoreTable(), out);
    return out;
  });
  return families;
}

std::vector<GeneratedFile> SolutionTableFiles(const std::vector<CatalogueSection>& catalogue) {
  std::vector<GeneratedFile> out;
  for (const auto& family : SolutionTableFamilies(catalogue)) {
    for (GeneratedFile& file : family()) out.push_back(std::move(file));
  }
  return out;
}

std::vector<fs::path> WriteSolutionTables(const fs::path& catalogueDir, const fs::path& outDbNew) {
  return WriteGeneratedFiles(SolutionTableFiles(ReadCatalogue(catalogueDir)), outDbNew);
}

std::vector<fs::path> WriteGeneratedFiles(const std::vector<GeneratedFile>& files,
                                          const fs::path& outDbNew) {
  std::error_code error;
  fs::create_directories(outDbNew, error);
  if (error) {
    throw std::runtime_error("cannot create " + outDbNew.string() + ": " + error.message());
  }
  std::vector<fs::path> written;
  for (const GeneratedFile& file : files) {
    const fs::path path = outDbNew / file.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    written.push_back(path);
  }
  return written;
}

}  // namespace qel::tablegen
