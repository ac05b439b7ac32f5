// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/ColumnProfiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"

namespace qel::building {

namespace {

constexpr const char* kReadTitle = "Error! ColumnsAnalyzis.ReadColumnsProfiles";

// The leading decimal number of a field ("12.5", "-.5", "1E+03"); 0 for an empty field
// or one that does not start with a number.
double FieldNumber(std::string_view field) {
  const std::string text = base::Trim(field);
  if (text.empty()) return 0.0;
  std::string_view rest = text;
  if (rest.front() == '+') rest.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (result.ec != std::errc()) return 0.0;
  return value;
}

std::vector<std::string_view> SplitAtTabs(std::string_view record) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = record.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(record.substr(start));
      return fields;
    }
    fields.push_back(record.substr(start, tab - start));
    start = tab + 1;
  }
}

ColumnProfile ProfileOfRecord(std::string_view record) {
  const std::vector<std::string_view> fields = SplitAtTabs(record);
  auto number = [&fields](std::size_t field) {
    return field <= fields.size() ? static_cast<float>(FieldNumber(fields[field - 1])) : 0.0F;
  };
  ColumnProfile p;
  p.name = base::Trim(fields[0]);
  p.mass = number(2);
  p.area = number(3);
  p.radius = number(4);
  for (std::size_t k = 0; k < 3; ++k) p.alpha[k] = number(5 + k);
  for (std::size_t k = 0; k < 5; ++k) p.fy[k] = number(8 + k);
  return p;
}

}  // namespace

std::optional<GradeValues> GradeValuesOf(const ColumnProfile& profile, int grade) {
  int fyField = -1;
  int alphaField = 0;
  switch (grade) {
    case 235:
      fyField = 0;
      break;
    case 275:
      fyField = 1;
      break;
    case 355:
      fyField = 2;
      break;
    case 420:
      fyField = 3;
      alphaField = 1;
      break;
    case 460:
      fyField = 4;
      alphaField = 2;
      break;
    default:
      return std::nullopt;
  }
  GradeValues values;
  values.fy = static_cast<std::int16_t>(std::nearbyint(profile.fy[fyField]));
  values.alpha = profile.alpha[alphaField];
  return values;
}

double RelativeSlenderness(double length, double radiusCm, double fy) {
  return (length / (radiusCm * 0.01)) / (93.9 * std::sqrt(235.0 / fy));
}

double BucklingReduction(double lambda, double alpha) {
  const double phi = 0.5 * (1.0 + alpha * (lambda - 0.2) + lambda * lambda);
  const double chi = 1.0 / (phi + std::sqrt(phi * phi - lambda * lambda));
  return std::min(chi, 1.0);
}

double BucklingResistance(double areaCm2, double radiusCm, double fy, double alpha, double length,
                          const app::PartialFactors& factors) {
  if (!(fy > 0.0)) return 0.0;
  const double chi = BucklingReduction(RelativeSlenderness(length, radiusCm, fy), alpha);
  const double squash = areaCm2 * 0.0001 * 1000.0 * fy;  // kN
  return std::min(chi * squash / factors.gammaM1, squash / factors.gammaM0);
}

std::optional<double> ColumnUtilisation(const ColumnProfile& profile, int grade, double load,
                                        double length, const app::PartialFactors& factors) {
  const std::optional<GradeValues> values = GradeValuesOf(profile, grade);
  if (!values || values->fy <= 0) return std::nullopt;
  return load / BucklingResistance(profile.area, profile.radius, values->fy, values->alpha, length,
                                   factors);
}

std::optional<std::size_t> FirstAdequateProfile(const std::vector<ColumnProfile>& profiles,
                                                int grade, double load, double length,
                                                const app::PartialFactors& factors) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const std::optional<double> u = ColumnUtilisation(profiles[i], grade, load, length, factors);
    if (u && *u <= 1.0) return i;
  }
  return std::nullopt;
}

std::filesystem::path ColumnProfilesPath(const std::filesystem::path& dbFolder) {
  return dbFolder / "profile-column.txt";
}

namespace {

/// Every profile of a file's content, one per record in file order (blank records skipped).
std::vector<ColumnProfile> ParseColumnsProfiles(const std::string& content) {
  std::vector<ColumnProfile> profiles;
  base::FieldReader reader(content);
  std::string record;
  while (!reader.AtEnd()) {
    if (!reader.ReadText(record)) break;
    if (base::Trim(record).empty()) continue;
    profiles.push_back(ProfileOfRecord(record));
  }
  return profiles;
}

}  // namespace

std::shared_ptr<const std::vector<ColumnProfile>> ParsedColumnsProfiles(
    tables::TableStore& store, const std::filesystem::path& path, platform::Ui& ui) {
  std::string description;
  int number = 0;
  auto profiles = store.Parsed(path, &ParseColumnsProfiles, description, number);
  if (profiles == nullptr) {
    ui.Message(description + " - file: " + path.string(), kReadTitle, platform::Icon::Error);
  }
  return profiles;
}

bool ReadColumnsProfiles(std::vector<ColumnProfile>& profiles, tables::TableStore& store,
                         const std::filesystem::path& path, platform::Ui& ui) {
  profiles.clear();
  const auto parsed = ParsedColumnsProfiles(store, path, ui);
  if (parsed == nullptr) return false;
  profiles = *parsed;
  return true;
}

}  // namespace qel::building
