// SPDX-License-Identifier: GPL-3.0-or-later
// qel-cli tables generate [--catalogue DIR] OUTDIR: reads the section catalogue, prints
// for every checked property the worst relative difference between the value computed
// from the dimensions and the catalogue's, and writes the section, column, fire-protection
// and legacy files into OUTDIR/db and OUTDIR/db-new, the hall frame and manpower tables
// into OUTDIR/db-new, then the beam solution and slab
// tables into OUTDIR/db-new (a count line for those, as there are many), and the floor
// scheme pictures of the detailed report and the hall frame pictures into OUTDIR/res.
// The families of solution tables are made on threads of their own, side by side.
// Without --catalogue the catalogue is the installed "catalogue" folder.
// Usage errors and catalogue or write errors go to stderr with exit status 2.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppPaths.h"
#include "app/InstallFolder.h"
#include "cli/TablesCli.h"
#include "tablegen/ColumnListGen.h"
#include "tablegen/FireTablesGen.h"
#include "tablegen/HallFramesGen.h"
#include "tablegen/HallPictures.h"
#include "tablegen/LegacySlabGridGen.h"
#include "tablegen/ReportPictures.h"
#include "tablegen/SectionCatalogue.h"
#include "tablegen/SolutionTablesGen.h"

namespace qel::cli {

CommandHelp TablesGenerateHelp() {
  return {"tables generate",
          "[--catalogue DIR] OUTDIR",
          "Makes every installed engineering table from the section catalogue and the design "
          "rules: the section, column, fire-protection and legacy files into OUTDIR/db and "
          "OUTDIR/db-new, the beam solution and slab tables into OUTDIR/db-new and the floor "
          "scheme pictures of the detailed report into OUTDIR/res. Prints, for every checked "
          "section property, the worst relative difference between the value computed from "
          "the dimensions and the catalogue's.",
          {{"--catalogue DIR",
            "the folder of the section catalogue; default: the installed catalogue folder"}},
          UsualExitStatus("every table was written")};
}

int TablesGenerate(const std::vector<std::string>& args) {
  std::filesystem::path catalogue;
  std::filesystem::path outDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--catalogue") {
      if (i + 1 >= args.size()) return CommandUsage(TablesGenerateHelp());
      catalogue = args[++i];
    } else if (outDir.empty() && !args[i].starts_with("--")) {
      outDir = args[i];
    } else {
      return CommandUsage(TablesGenerateHelp(), Unexpected(args[i]));
    }
  }
  if (outDir.empty()) return CommandUsage(TablesGenerateHelp(), "no OUTDIR given");
  if (catalogue.empty()) catalogue = app::InstallFolder() / "catalogue";

  try {
    const auto sections = tablegen::ReadCatalogue(catalogue);
    for (const tablegen::PropertyCheck& check : tablegen::CheckCatalogue(sections)) {
      if (check.compared == 0) continue;
      char percent[32];
      std::snprintf(percent, sizeof percent, "%.3f", check.worst * 100.0);
      std::cout << "check " << check.property << ": " << check.compared
                << " sections, worst difference " << percent << " % (" << check.worstSection
                << ")\n";
    }
    // The tables are made side by side (the hall frames, the fire tables and each family
    // of solution tables on a thread of its own, the small ones here), each reading only
    // the catalogue and writing files of its own; they are listed in their usual order.
    // (A folder that cannot be made is reported by the writer that needs it.)
    for (const char* folder : {"db", "db-new", "res"}) {
      std::error_code ignored;
      std::filesystem::create_directories(outDir / folder, ignored);
    }
    const auto aside = [](auto make) { return std::async(std::launch::async, std::move(make)); };
    auto halls =
        aside([&] { return tablegen::halls::WriteHallTables(catalogue, outDir / "db-new"); });
    auto fire = aside(
        [&] { return tablegen::WriteFireTables(catalogue, outDir / "db", outDir / "db-new"); });
    std::vector<std::future<std::vector<tablegen::GeneratedFile>>> families;
    for (auto& family : tablegen::SolutionTableFamilies(sections))
      families.push_back(aside(std::move(family)));

    std::vector<std::filesystem::path> written =
        tablegen::WriteSectionFiles(catalogue, outDir / "db");
    const std::filesystem::path columnList = tablegen::WriteColumnList(catalogue, outDir / "db");
    const std::filesystem::path legacySlabGrid = tablegen::WriteLegacySlabGrid(outDir / "db");
    const auto reportPictures = tablegen::WriteReportPictures(outDir / "res");
    const auto hallPictures = tablegen::WriteHallPictures(outDir / "res");
    for (const auto& path : fire.get()) written.push_back(path);
    written.push_back(columnList);
    written.push_back(legacySlabGrid);
    for (const auto& path : halls.get()) written.push_back(path);
    for (const auto& path : reportPictures) written.push_back(path);
    for (const auto& path : hallPictures) written.push_back(path);
    for (const auto& path : written) std::cout << "wrote " << path.string() << '\n';
    std::vector<tablegen::GeneratedFile> files;
    for (auto& family : families) {
      for (tablegen::GeneratedFile& file : family.get()) files.push_back(std::move(file));
    }
    const auto solutions = tablegen::WriteGeneratedFiles(files, outDir / "db-new");
    std::cout << "wrote " << solutions.size() << " beam solution and slab tables in "
              << (outDir / "db-new").string() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "tables generate: " << e.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace qel::cli
