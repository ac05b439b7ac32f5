// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The column profile list (db/profile-column.txt) and the flexural buckling check the
// column analysis makes with it.
//
// File layout: one section per line, in the order of trial (the first section that
// resists a load is the one chosen), twelve fields separated by single TAB characters:
//   1 full section name (HE 300 B, JW 400 x 990)
//   2 mass per metre, kg/m
//   3 area A, cm2
//   4 radius of gyration about the minor axis i, cm
//   5, 6, 7 imperfection factor alpha for grades 235/275/355, 420 and 460
//   8 to 12 yield strength fy, N/mm2, for grades 235, 275, 355, 420, 460; 0 for a grade
//           in which the section is not used (class 4 in compression)
// Numbers have a point as decimal separator; an empty or missing field reads as 0.
// A record ends at a comma or a line end, so a name holds no comma.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PartialFactors.h"
#include "platform/Ui.h"
#include "tables/TableStore.h"

namespace qel::building {

/// The grades a column list carries, in the order of the fy fields.
inline constexpr int kColumnGrades[5] = {235, 275, 355, 420, 460};

struct ColumnProfile {
  std::string name;     ///< full section name
  float mass = 0.0F;    ///< kg/m
  float area = 0.0F;    ///< A, cm2
  float radius = 0.0F;  ///< minor-axis radius of gyration, cm
  float alpha[3] = {};  ///< imperfection factor: 235/275/355, 420, 460
  float fy[5] = {};     ///< N/mm2 for 235, 275, 355, 420, 460
};

/// fy (rounded to an integer) and alpha of `profile` for a grade; empty for a grade
/// other than 235, 275, 355, 420, 460.
struct GradeValues {
  std::int16_t fy = 0;
  float alpha = 0.0F;
};
std::optional<GradeValues> GradeValuesOf(const ColumnProfile& profile, int grade);

/// Non-dimensional slenderness of a pin-ended member of buckling length `length` (m),
/// radius of gyration `radiusCm` (cm) and yield strength `fy`:
/// (L / i) / (93.9 sqrt(235 / fy)).
double RelativeSlenderness(double length, double radiusCm, double fy);

/// Reduction factor chi of a buckling curve with imperfection factor `alpha` at the
/// slenderness `lambda`: 1 / (phi + sqrt(phi^2 - lambda^2)), phi = 0.5 (1 + alpha
/// (lambda - 0.2) + lambda^2), not above 1.
double BucklingReduction(double lambda, double alpha);

/// Design resistance in compression in kN (area cm2, radius cm, fy N/mm2, length m): the
/// smaller of the buckling resistance chi A fy / gamma_M1 (EN 1993-1-1 6.3.1.1) and the
/// cross-section resistance A fy / gamma_M0 (6.2.4). 0 when fy is not positive.
double BucklingResistance(double areaCm2, double radiusCm, double fy, double alpha, double length,
                          const app::PartialFactors& factors = app::kRecommendedFactors);

/// Utilisation N / BucklingResistance of `profile` under the design load `load` (kN)
/// over the buckling length `length` (m, the storey height) in `grade`; empty for an
/// unknown grade or one the profile is not used in (fy 0).
std::optional<double> ColumnUtilisation(
    const ColumnProfile& profile, int grade, double load, double length,
    const app::PartialFactors& factors = app::kRecommendedFactors);

/// Index (0-based) of the first profile in list order with utilisation <= 1; empty when
/// none resists the load.
std::optional<std::size_t> FirstAdequateProfile(
    const std::vector<ColumnProfile>& profiles, int grade, double load, double length,
    const app::PartialFactors& factors = app::kRecommendedFactors);

/// The path of the list in the installed db folder: dbFolder / "profile-column.txt".
std::filesystem::path ColumnProfilesPath(const std::filesystem::path& dbFolder);

/// Clears `profiles` and reads the file at `path` into it, one profile per record in
/// file order (a blank record is skipped). Returns true when the file was read. A file
/// that cannot be read shows "<description> - file: <path>" titled
/// "Error! ColumnsAnalyzis.ReadColumnsProfiles" with an error icon and returns false;
/// the profiles read so far stay.
bool ReadColumnsProfiles(std::vector<ColumnProfile>& profiles, tables::TableStore& store,
                         const std::filesystem::path& path, platform::Ui& ui);

/// The profiles of the file at `path` as ReadColumnsProfiles reads them, parsed once by
/// `store` while the file is unchanged (and shared with every caller); nullptr, with the
/// message of ReadColumnsProfiles shown on `ui`, when the file cannot be read.
std::shared_ptr<const std::vector<ColumnProfile>> ParsedColumnsProfiles(
    tables::TableStore& store, const std::filesystem::path& path, platform::Ui& ui);

}  // namespace qel::building
