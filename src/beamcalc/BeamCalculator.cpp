// SPDX-License-Identifier: GPL-3.0-or-later
#include "beamcalc/BeamCalculator.h"

#include <algorithm>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "beamcalc/BeamFiles.h"
#include "tables/SolutionTables.h"

namespace qel::beamcalc {

namespace {

constexpr const char* kImportError =
    "An error occurred. File is corrupted or file format is incorrect.";

/// The name of a slab code in the from-file list.
const char* FileSlabName(std::int16_t code) {
  switch (code) {
    case 1:
      return "Steel deck";
    case 2:
      return "Precast slab";
    case 3:
      return "Hollow core slab";
    default:
      return "";
  }
}

}  // namespace

BeamCalculator::BeamCalculator(app::AppState& appState) : state(appState) {
  SetSlabChoice(SlabChoice::Default);
}

void BeamCalculator::ResetBeamCalculator() {
  for (ImportedBeam& beam : beams) ClearImportedBeam(beam, true);
  ClearBeamCalcSlab(slab, true);
  ClearBeamCalcColumns(columns, true);
  slabSource = SlabSource::Unchanged;
}

void BeamCalculator::Open() {
  ResetBeamCalculator();
  // The scheme option keeps its choice from the last opening.
  const int scheme = form.scheme;
  form = BeamCalcForm();
  form.scheme = scheme;
  SetSlabChoice(SlabChoice::Default);
  columnState = ColumnState::NotIncluded;
  ShowImportedBeams();
  EnableCalculate();
}

void BeamCalculator::SelectMode(CalcMode mode) {
  ResetBeamCalculator();
  form.mode = mode;
  form.schemesEnabled = mode == CalcMode::Module;
  AfterModeOrScheme();
}

void BeamCalculator::SelectScheme(int scheme) {
  if (scheme < 1 || scheme > 3) return;
  ResetBeamCalculator();
  form.scheme = scheme;
  AfterModeOrScheme();
}

void BeamCalculator::AfterModeOrScheme() {
  columnState = ColumnState::NotIncluded;
  form.includeColumns = false;
  form.secondaryKind = 0;
  ShowImportedBeams();
  SetSlabChoice(SlabChoice::Default);
  form.boxText.clear();
  form.lengthText.clear();
  EnableCalculate();
}

ImportOutcome BeamCalculator::ImportBeamFile(int position, const std::string& path,
                                             platform::Ui& ui) {
  nonCompositeMessageShown = false;
  if (path.empty() || !PositionShown(position)) return ImportOutcome::Cancelled;
  const std::optional<BeamFileKind> kind = BeamFileKindOf(path);
  if (!kind) {
    ui.Message(app::Translate(state, kImportError), "QEL", platform::Icon::Error,
               platform::Buttons::Ok);
    return ImportOutcome::Refused;
  }
  const bool primary = form.mode == CalcMode::Module && IsPrimaryPosition(position);
  if (primary && *kind != BeamFileKind::Krt) {
    ui.Message(app::Translate(state, "Primary beams can be imported from KRT files (*.krt) only."),
               "QEL", platform::Icon::Error, platform::Buttons::Ok);
    return ImportOutcome::Refused;
  }
  if (!primary) form.secondaryKind = *kind == BeamFileKind::Krt ? 1 : 2;

  const std::vector<int> targets =
      primary ? std::vector<int>{6, 7} : SecondaryPositions(CurrentScheme());
  const BeamRead read = ReadBeamFile(path, *kind, !primary);
  const auto clearTargets = [&] {
    for (const int p : targets) ClearImportedBeam(Beam(p), true);
    ShowImportedBeams();
    EnableCalculate();
  };

  if (!read.ok) {
    std::string text =
        *kind == BeamFileKind::Krt
            ? app::Translate(state, "An error occurred - file ") + path +
                  app::Translate(state, " is corrupted or file format is incorrect.")
            : "An error ocurred! File " + path + " is corrupted or file format is incorrect.";
    text += "\n";
    if (read.failedItem >= 0) {
      text += app::Translate(state, "Item") + " " + std::to_string(read.failedItem) + ": ";
    }
    text += read.reason + ".";
    ui.Message(text, "QEL", platform::Icon::Error, platform::Buttons::Ok);
    clearTargets();
    return ImportOutcome::Failed;
  }
  if (primary && read.beam.composite) {
    if (!nonCompositeMessageShown) {
      ui.Message(app::Translate(state, "Only non-composite primary beams are allowed!"), "QEL",
                 platform::Icon::Error, platform::Buttons::Ok);
      nonCompositeMessageShown = true;
    }
    clearTargets();
    return ImportOutcome::Failed;
  }

  for (const int p : targets) {
    ImportedBeam& beam = Beam(p);
    beam = read.beam;
    beam.filePath = path;
    beam.schemeNumber =
        static_cast<std::int16_t>(form.mode == CalcMode::SingleBeam ? 2 : form.scheme);
    beam.kind = *kind == BeamFileKind::Krt ? "I" : "ZUV";
    beam.imported = true;
  }
  const SlabFromFile& fromFile = read.slab;
  if (fromFile.hasCode) slab.slabCode = fromFile.slabCode;
  if (fromFile.hasThickness) slab.slabThickness = fromFile.slabThickness;
  if (fromFile.hasConcreteClass) slab.concreteClass = fromFile.concreteClass;
  if (fromFile.hasDeckFlag) slab.deckFlag = fromFile.deckFlag;
  if (primary) {
    slabSource = SlabSource::Unchanged;
  } else {
    slabSource = read.beam.composite ? SlabSource::FromFile : SlabSource::UserChoice;
  }
  ShowImportedBeams();
  EnableCalculate();
  return ImportOutcome::Imported;
}

void BeamCalculator::SetIncludeColumns(bool include) {
  form.includeColumns = include;
  columnState = include ? ColumnState::IncludedUndefined : ColumnState::NotIncluded;
  EnableCalculate();
}

void BeamCalculator::DefineColumns(const building::ColumnProfile& profile, const std::string& grade,
                                   float floorHeight, int splices) {
  columns.profile = profile;
  columns.columnGrade = grade;
  columns.columnFloorHeight = floorHeight;
  columns.columnSplices = static_cast<std::int16_t>(splices);
  columnState = ColumnState::Defined;
  EnableCalculate();
}

void BeamCalculator::SelectSlabEntry(int entry) {
  const bool user = form.shownList == SlabList::User;
  if (user ? !form.userListEnabled : !form.fromFileListEnabled) return;
  const int roof = user ? kUserRoofEntry : kFromFileRoofEntry;
  if (entry < 0 || entry > roof) return;
  (user ? form.userEntry : form.fromFileEntry) = entry;
  if (entry == 0) {
    form.boxVisible = false;
    slab.slabThickness = 0.0F;
    slab.slabName = app::Translate(state, "none");
  } else {
    ShowBox(entry == roof, entry == roof || user);
  }
  EnableCalculate();
}

void BeamCalculator::ShowBox(bool price, bool enabled) {
  form.boxVisible = true;
  form.boxIsPrice = price;
  form.boxEnabled = enabled;
}

void BeamCalculator::SetLengthText(const std::string& text) {
  form.lengthText = text;
  EnableCalculate();
}

void BeamCalculator::SetLoadText(bool variable, const std::string& text) {
  const double value = tables::LeadingNumber(text);
  (variable ? slab.variableLoad : slab.permanentLoad) = value > 0 ? value : 0.0;
}

void BeamCalculator::SetBoxText(const std::string& text) {
  form.boxText = text;
  EnableCalculate();
}

int BeamCalculator::CurrentScheme() const {
  return form.mode == CalcMode::SingleBeam ? kSingleBeamScheme : form.scheme;
}

bool BeamCalculator::PositionShown(int position) const {
  const std::vector<int>& used = SchemePositions(CurrentScheme());
  return std::find(used.begin(), used.end(), position) != used.end();
}

bool BeamCalculator::PositionHoldsFile(int position) const {
  if (position < 1 || position > kPositionCount) return false;
  const ImportedBeam& beam = Beam(position);
  return !beam.filePath.empty() && beam.imported;
}

std::string BeamCalculator::BeamLabel(int position) const {
  if (!PositionShown(position) || !PositionHoldsFile(position)) return {};
  const ImportedBeam& beam = Beam(position);
  const std::string composite = beam.composite ? "Comp." : "Non-comp.";
  const std::string span = base::SingleText(beam.span);
  if (beam.kind == "ZUV") {
    return beam.series + beam.size + "/" + beam.bottomSeries + beam.bottomSize + "; " + span +
           " m; " + beam.steelGrade + "/" + beam.bottomSteelGrade + "; " + composite;
  }
  return beam.series + " " + beam.size + "; " + span + " m; " + beam.steelGrade + "; " + composite;
}

std::string BeamCalculator::CommentLine() const {
  return app::Translate(state, columnState == ColumnState::NotIncluded
                                   ? "Connections included - columns not included"
                                   : "Connections included");
}

std::string BeamCalculator::ColumnLabel() const {
  return columnState == ColumnState::Defined ? columns.profile.name : std::string();
}

std::vector<std::string> BeamCalculator::UserSlabEntries() const {
  std::vector<std::string> entries;
  for (const char* text :
       {"none", "Steel deck", "Precast slab", "Hollow core slab", "Roof structure"}) {
    entries.push_back(app::Translate(state, text));
  }
  return entries;
}

std::vector<std::string> BeamCalculator::FromFileSlabEntries() const {
  return {app::Translate(state, "none"),
          form.fromFileSlabName.empty() ? app::Translate(state, "from beam file")
                                        : form.fromFileSlabName,
          app::Translate(state, "Roof structure")};
}

double BeamCalculator::LengthValue() const {
  return tables::LeadingNumber(form.lengthText);
}

double BeamCalculator::BoxValue() const {
  return tables::LeadingNumber(form.boxText);
}

bool BeamCalculator::RoofSelected() const {
  return form.shownList == SlabList::User ? form.userEntry == kUserRoofEntry
                                          : form.fromFileEntry == kFromFileRoofEntry;
}

bool BeamCalculator::NoSlabSelected() const {
  return (form.shownList == SlabList::User ? form.userEntry : form.fromFileEntry) == 0;
}

void BeamCalculator::ShowImportedBeams() {
  const int scheme = CurrentScheme();
  for (int p = 1; p <= kPositionCount; ++p) {
    if (!PositionShown(p) || Beam(p).filePath.empty()) continue;
    if (slabSource == SlabSource::FromFile) {
      SetSlabChoice(SlabChoice::FromFile);
    } else if (slabSource == SlabSource::UserChoice) {
      SetSlabChoice(SlabChoice::User);
    }
  }
  form.lengthEnabled = scheme == 1 || scheme == kSingleBeamScheme;
  form.includeColumnsEnabled = true;
}

void BeamCalculator::SetSlabChoice(SlabChoice choice) {
  switch (choice) {
    case SlabChoice::Default:
      form.shownList = SlabList::User;
      form.userListEnabled = false;
      form.userEntry = 0;
      form.fromFileListEnabled = false;
      form.fromFileEntry = 0;
      form.boxVisible = false;
      form.boxEnabled = false;
      slab.slabThickness = 0.0F;
      slab.slabName = app::Translate(state, "none");
      break;
    case SlabChoice::User:
      form.shownList = SlabList::User;
      form.userListEnabled = true;
      form.fromFileListEnabled = false;
      // The box follows the entry kept in the user list.
      if (form.userEntry == 0) {
        form.boxVisible = false;
      } else {
        ShowBox(form.userEntry == kUserRoofEntry, true);
      }
      break;
    case SlabChoice::FromFile:
      form.lengthEnabled = false;
      form.boxText = base::SingleText(slab.slabThickness * 100.0F);
      form.fromFileSlabName = app::Translate(state, FileSlabName(slab.slabCode));
      form.shownList = SlabList::FromFile;
      form.fromFileEntry = 1;
      form.fromFileListEnabled = false;
      form.userListEnabled = false;
      ShowBox(false, false);
      break;
  }
}

void BeamCalculator::EnableCalculate() {
  const int scheme = CurrentScheme();
  form.lengthProblem.clear();
  form.boxProblem.clear();
  form.drawingProblems.clear();
  // A value that must be above 0: named with what was typed, or missing.
  const auto positive = [this](const std::string& name, const std::string& text, const char* unit) {
    if (base::Trim(text).empty()) return name + " " + app::Translate(state, "is missing") + ".";
    return name + " = " + base::Trim(text) + " " + unit + " " +
           app::Translate(state, "must be more than") + " 0 " + unit + ".";
  };
  bool secondaryMissing = false;
  bool primaryMissing = false;
  for (const int p : SchemePositions(scheme)) {
    if (PositionHoldsFile(p)) continue;
    (form.mode == CalcMode::Module && IsPrimaryPosition(p) ? primaryMissing : secondaryMissing) =
        true;
  }
  if (secondaryMissing) {
    form.drawingProblems.push_back(app::Translate(
        state, "No secondary beam imported: click a secondary beam symbol in the drawing."));
  }
  if (primaryMissing) {
    form.drawingProblems.push_back(app::Translate(
        state, "No primary beam imported: click a primary beam symbol in the drawing."));
  }
  if ((scheme == 1 || scheme == kSingleBeamScheme) && !(LengthValue() > 0)) {
    form.lengthProblem = positive(app::Translate(state, scheme == 1 ? "Length L1" : "Spacing a"),
                                  form.lengthText, "m");
  }
  if (form.boxVisible && !(BoxValue() > 0)) {
    form.boxProblem = form.boxIsPrice
                          ? positive(app::Translate(state, "Roof price"), form.boxText, "EUR/m2")
                          : positive(app::Translate(state, "Slab thickness"), form.boxText, "cm");
  }
  if (columnState == ColumnState::IncludedUndefined) {
    form.drawingProblems.push_back(app::Translate(
        state, "The columns are not defined: click a column symbol in the drawing."));
  }
  form.calculateEnabled =
      form.drawingProblems.empty() && form.lengthProblem.empty() && form.boxProblem.empty();
}

std::string CalculateRefusal(const BeamCalcForm& form) {
  std::string out;
  const auto add = [&out](const std::string& line) {
    if (line.empty()) return;
    if (!out.empty()) out += "\n";
    out += line;
  };
  for (const std::string& line : form.drawingProblems) add(line);
  add(form.lengthProblem);
  add(form.boxProblem);
  return out;
}

}  // namespace qel::beamcalc
