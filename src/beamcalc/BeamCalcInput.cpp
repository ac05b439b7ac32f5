// SPDX-License-Identifier: GPL-3.0-or-later
#include "beamcalc/BeamCalcInput.h"

#include <algorithm>

#include "base/Text.h"
#include "tables/SolutionTables.h"

namespace qel::beamcalc {

namespace {

constexpr const char* kSlabNames[] = {"none", "steel-deck", "precast", "hollow-core", "roof"};

bool IsNumber(const std::string& text) {
  const std::string t = base::Trim(text);
  if (t.empty()) return false;
  const double value = tables::LeadingNumber(t);
  return value != 0 || t.find_first_not_of("+-0.") == std::string::npos;
}

}  // namespace

std::optional<BeamCalcInput> ParseBeamCalcInput(const std::string& text,
                                                const std::filesystem::path& folder,
                                                std::string& error) {
  BeamCalcInput input;
  int lineNumber = 0;
  for (std::string line : base::Split(text, '\n')) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = base::Trim(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      error = where + "\"key = value\" expected";
      return std::nullopt;
    }
    const std::string key = base::Trim(line.substr(0, equals));
    const std::string value = base::Trim(line.substr(equals + 1));
    const auto bad = [&](const std::string& what) {
      error = where + what + " \"" + value + "\"";
      return std::nullopt;
    };
    if (key == "mode") {
      if (value == "module") {
        input.mode = CalcMode::Module;
      } else if (value == "single") {
        input.mode = CalcMode::SingleBeam;
      } else {
        return bad("mode is module or single, not");
      }
    } else if (key == "scheme") {
      if (value != "1" && value != "2" && value != "3") return bad("scheme is 1, 2 or 3, not");
      input.scheme = value[0] - '0';
    } else if (key == "length" || key == "thickness" || key == "roof-price") {
      if (!IsNumber(value)) return bad(key + " is a number, not");
      (key == "length"      ? input.length
       : key == "thickness" ? input.thickness
                            : input.roofPrice) = value;
    } else if (key == "secondary" || key == "primary") {
      const std::filesystem::path path(value);
      (key == "secondary" ? input.secondary : input.primary) =
          path.is_absolute() ? path : folder / path;
    } else if (key == "slab") {
      const bool known =
          value == "from-file" ||
          std::find(std::begin(kSlabNames), std::end(kSlabNames), value) != std::end(kSlabNames);
      if (!known) return bad("unknown slab");
      input.slab = value;
    } else if (key == "columns") {
      input.columns = value;
    } else if (key == "column-grade") {
      if (value != "S235" && value != "S355" && value != "S460") {
        return bad("column-grade is S235, S355 or S460, not");
      }
      input.columnGrade = value;
    } else if (key == "floor-height") {
      if (!IsNumber(value) || !(tables::LeadingNumber(value) > 0)) {
        return bad("floor-height is a number above 0, not");
      }
      input.floorHeight = static_cast<float>(tables::LeadingNumber(value));
    } else if (key == "permanent-load" || key == "variable-load") {
      if (!IsNumber(value) || tables::LeadingNumber(value) < 0) {
        return bad(key + " is a number of 0 or more, not");
      }
      (key == "permanent-load" ? input.permanentLoad : input.variableLoad) =
          tables::LeadingNumber(value);
    } else if (key == "splices") {
      if (value != "1" && value != "2" && value != "3") return bad("splices is 1, 2 or 3, not");
      input.splices = value[0] - '0';
    } else if (key == "development") {
      if (value != "yes" && value != "no") return bad("development is yes or no, not");
      input.development = value == "yes";
    } else {
      error = where + "unknown key \"" + key + "\"";
      return std::nullopt;
    }
  }
  return input;
}

std::string ApplyBeamCalcInput(BeamCalculator& calc, const BeamCalcInput& input,
                               const std::vector<building::ColumnProfile>& profiles,
                               platform::Ui& ui) {
  calc.Open();
  calc.SelectMode(input.mode);
  if (input.mode == CalcMode::Module) calc.SelectScheme(input.scheme);
  const int scheme = calc.CurrentScheme();

  if (input.secondary.empty()) return "no secondary beam file";
  if (calc.ImportBeamFile(SecondaryPositions(scheme).front(), input.secondary.string(), ui) !=
      ImportOutcome::Imported) {
    return "the secondary beams were not imported";
  }
  if (scheme == 2 || scheme == 3) {
    if (input.primary.empty())
      return "no primary beam file (scheme " + std::to_string(scheme) + ")";
    if (calc.ImportBeamFile(6, input.primary.string(), ui) != ImportOutcome::Imported) {
      return "the primary beams were not imported";
    }
  } else if (!input.primary.empty()) {
    return "the primary beam file is not used without primary beams";
  }
  calc.SetLengthText(input.length);

  const bool fromFile = calc.form.shownList == SlabList::FromFile;
  if (input.slab == "from-file" && !fromFile) {
    return "the slab is not given by the beam file (a non-composite secondary beam)";
  }
  if (!input.slab.empty() && input.slab != "from-file") {
    if (fromFile) return "the slab is given by the beam file of a composite secondary beam";
    const auto name = std::find(std::begin(kSlabNames), std::end(kSlabNames), input.slab);
    calc.SelectSlabEntry(static_cast<int>(name - std::begin(kSlabNames)));
    calc.SetBoxText(input.slab == "roof" ? input.roofPrice : input.thickness);
  }

  if (!input.columns.empty()) {
    const auto profile = std::find_if(
        profiles.begin(), profiles.end(),
        [&](const building::ColumnProfile& p) { return base::Trim(p.name) == input.columns; });
    if (profile == profiles.end()) return "the column section " + input.columns + " is not listed";
    calc.SetIncludeColumns(true);
    calc.DefineColumns(*profile, input.columnGrade, input.floorHeight, input.splices);
  }

  calc.slab.permanentLoad = input.permanentLoad;
  calc.slab.variableLoad = input.variableLoad;

  // What the dialog's disabled Calculate says.
  return calc.form.calculateEnabled ? std::string() : CalculateRefusal(calc.form);
}

}  // namespace qel::beamcalc
