// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workbook of a run (Office Open XML spreadsheet, written by libxlsxwriter): a sheet
// "Cases" of the ranked cases with their price items, one sheet "Case N" per case of rank
// N with its bill (beams, slabs and columns of one level, then the totals), and a sheet
// "Concrete" of the concrete alternative. Numbers are numbers, with their units in the
// column headers; docs/formats/xlsx.md lists the columns. The bytes are the same in every
// locale and at every time: numbers are written in the "C" locale and the document's
// creation date is fixed.

#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "floor/DesignCases.h"
#include "prices/CarbonFactors.h"
#include "reports/CaseCarbon.h"
#include "reports/ReportFunctions.h"
#include "run/RunFloorDesign.h"

namespace qel::workbook {

/// The workbook's bytes; empty with `error` when the writer fails. The library assembles
/// the archive in a folder of its own made in `scratch` (the system's temporary folder
/// when empty) and removed afterwards.
std::string RunWorkbook(app::AppState& state, const reports::ReportBasis& basis,
                        const floor::RunResults& results, const prices::CarbonFactors* carbon,
                        reports::RankBy rankBy, std::string& error,
                        const std::filesystem::path& scratch = {});

/// RunWorkbook written to `path` atomically (base/AtomicFile.h).
bool WriteRunWorkbook(app::AppState& state, const reports::ReportBasis& basis,
                      const floor::RunResults& results, const prices::CarbonFactors* carbon,
                      reports::RankBy rankBy, const std::filesystem::path& path, std::string& error,
                      const std::filesystem::path& scratch = {});

}  // namespace qel::workbook
