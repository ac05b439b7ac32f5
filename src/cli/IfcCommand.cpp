// SPDX-License-Identifier: GPL-3.0-or-later
// qel-cli ifc: the IFC model of a designed case, as "Export IFC ..." of the detailed report
// window writes it.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/InstallFolder.h"
#include "app/Locale.h"
#include "cli/Commands.h"
#include "cli/IfcCli.h"
#include "cli/RunCli.h"
#include "export/CaseExport.h"
#include "floor/DesignCases.h"
#include "platform/Ui.h"
#include "prices/PriceCheck.h"
#include "project/ProjectState.h"
#include "reports/CaseCarbon.h"
#include "reports/DetailedPage.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/Startup.h"

namespace qel::cli {

namespace fs = std::filesystem;

CommandHelp IfcHelp() {
  return {
      "ifc",
      "PROJECT.qel --case N OUT.ifc [--prices FILE.prc] [--carbon FILE.txt]",
      "Runs the project, analyses the case of rank N of the summary page again as the "
      "detailed report does and writes it as an IFC4 model (ISO 10303-21): storeys, "
      "grid, every beam, column and slab with its section, quantities and a property "
      "set of its design, the pad footings, and a cost schedule of the case's price "
      "items per m2 and in total (docs/formats/ifc.md).",
      {{"--case N", "the case of rank N of the summary page (price order)"},
       {"--prices FILE.prc", "the price list to use; default: db/prices.prc of the installation"},
       {"--carbon FILE.txt",
        "the embodied carbon factors giving each member's carbon; default: db/carbon.txt "
        "of the installation, without which no carbon is given"}},
      {{0, "the model was written"},
       {1, "no case is solved"},
       {2,
        "usage error, a case rank beyond the solved cases, a file that cannot be read "
        "or written, or a member whose section or place is not found"}}};
}

int Ifc(const std::vector<std::string>& args) {
  const auto usage = [](const std::string& problem) { return CommandUsage(IfcHelp(), problem); };
  if (args.empty() || args[0].starts_with("--")) return usage("no PROJECT.qel given");
  int rank = 0;
  fs::path out, pricesFile, carbonFile;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--case" && hasValue) {
      rank = std::atoi(args[++i].c_str());
      if (rank < 1) return usage("--case: a rank from 1, not '" + args[i] + "'");
    } else if (args[i] == "--prices" && hasValue) {
      pricesFile = args[++i];
    } else if (args[i] == "--carbon" && hasValue) {
      carbonFile = args[++i];
    } else if (!args[i].starts_with("--") && out.empty()) {
      out = args[i];
    } else {
      return usage(Unexpected(args[i]));
    }
  }
  if (rank == 0) return usage("--case N is needed");
  if (out.empty()) return usage("no OUT.ifc given");

  RunUi ui;
  app::AppState state;
  app::SetConstants(state);
  if (!CommandDesignBasis(state, "ifc")) return 2;
  const app::AppPaths paths = app::AppPaths::ForInstallFolder(app::InstallFolder());
  prices::PriceList priceList;
  if (pricesFile.empty()) pricesFile = paths.installDb / "prices.prc";
  if (!prices::LoadPriceList(priceList, pricesFile, ui)) return 2;
  std::optional<prices::CarbonFactors> factors;
  if (!CommandCarbonFactors(carbonFile, paths, "ifc", factors)) return 2;

  project::ProjectState project;
  if (!DesignProject(args[0], state, paths, priceList, project, ui)) return 2;
  const std::vector<reports::CaseListRow> rows = reports::CaseListRows(state, project);
  if (rows.empty()) {
    ui.Message(app::Translate(state, "There is no correct solution."), "QEL", platform::Icon::Error,
               platform::Buttons::Ok);
    return 1;
  }
  if (rank > static_cast<int>(rows.size())) {
    std::cerr << "qel-cli ifc: --case " << rank << ": there are " << rows.size()
              << " solved cases\n";
    return 2;
  }
  const reports::SelectedCase selected =
      AnalyseListedCase(state, paths, priceList, project, rows, rank, ui);
  std::string error;
  if (!caseexport::WriteDetailedCaseIfc(state, paths, project, selected,
                                        factors ? &*factors : nullptr, out, ui, error)) {
    std::cerr << "qel-cli ifc: " << out.string() << ": " << error << '\n';
    return 2;
  }
  return 0;
}

}  // namespace qel::cli
