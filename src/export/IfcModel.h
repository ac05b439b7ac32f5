// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The IFC4 model (ISO 16739-1:2018, written as an ISO 10303-21 file by export/StepFile) of
// one designed case: the project (SI units, the price list's currency), the site, the
// building and one storey per level, the grid with the project's axis labels, every beam,
// slab and column of the case's bill on every floor, the pad footings, the standard
// quantity sets, a property set "QEL_Member" per member and a cost schedule (ESTIMATE)
// of the case's price items. docs/formats/ifc.md describes what goes where.
//
// The model is made from the case's bill (run/CaseBill.h) and the figures of its detailed
// page, handed in as an IfcCase, so the numbers agree with the page; the placement of a
// member comes from its label: a grid beam "A1-B1" joins two grid intersections, an
// intermediate beam k of n of module "A1-A2-B2-B1" divides the module in n + 1 equal
// strips, a column "B3" stands at its intersection.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run/CaseBill.h"

namespace qel::ifcexport {

/// The dimensions of a rolled I section, mm (tables/SectionTable.h).
struct IShape {
  double height = 0, width = 0, webThickness = 0, flangeThickness = 0, rootRadius = 0;
};

/// The section of `series` and `size` ("IPE", "300"); none when the tables do not have it.
using SectionLookup =
    std::function<std::optional<IShape>(const std::string& series, const std::string& size)>;

struct GridAxis {
  std::string label;      ///< "A", "1"
  double coordinate = 0;  ///< m
};

struct PadFooting {
  std::string column;   ///< the column it carries, "B3"
  double width = 0;     ///< m, square
  double height = 0;    ///< m
  double concrete = 0;  ///< m3
  double steel = 0;     ///< kg
};

/// One price item of the case: per m2 of total usable area and for the whole building.
struct CostLine {
  std::string key;   ///< "frame", "overhead", ...
  std::string name;  ///< "Frame"
  double perM2 = 0;
  double total = 0;
};

struct IfcCase {
  std::string projectName;  ///< the project file's name without its folder
  std::string caseCode;     ///< "-2-ICP3-X"
  int rank = 0;             ///< the case's rank on the summary page
  std::string priceListName, priceListDate;
  std::string currency = "EUR";
  std::string timeStamp;  ///< of the file's header, ISO 8601

  std::vector<GridAxis> xAxes, yAxes;
  int floors = 0;           ///< suspended floors, each with the bill's beams and slabs
  double storeyHeight = 0;  ///< m, of every storey and column length
  double usableArea = 0;    ///< m2, total usable area
  floor::CaseBill bill;
  std::string columnGrade;  ///< "355", the case's grade the columns are designed in
  /// The overall depth (mm) of each cellular beam by its slot: its I profile is drawn this
  /// deep with its upper tee's flanges and web, the openings left out.
  std::map<int, double> cellularDepth;
  std::vector<PadFooting> footings;  ///< empty without foundations
  std::vector<CostLine> costs;       ///< the items that make the total
  double totalPerM2 = 0, total = 0;
  /// kg CO2e per kg of rolled sections and of plates; without factors no carbon is given.
  std::optional<double> sectionCarbon, plateCarbon;
  SectionLookup section;
};

/// The series and size of a full column section name: "HE 300 A" -> {"HEA", "300"},
/// "JW 400 x 990" -> {"JW", "400x990"}, "JK 1000 R" -> {"JKR", "1000"}; empty parts for a
/// name of another series.
std::pair<std::string, std::string> ColumnSeriesAndSize(const std::string& fullName);

/// The ISO 10303-21 text of the model, or empty with `error` naming the first member whose
/// place or section is not found.
std::string IfcModelText(const IfcCase& input, std::string& error);

}  // namespace qel::ifcexport
