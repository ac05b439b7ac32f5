// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The beam calculator's input: the seven beam positions, the slab, the columns and what
// the dialog "Beam calculator" shows, with the commands of the dialog and its enabling
// rules. The window binds these to its controls and draws them; tests and qel-cli drive
// the same object without a window.
//
// Choices where the rules leave room:
//  - An import reads the file once and gives every position of the clicked group the same
//    beam. A read that fails leaves the whole group empty (no path, not imported), so the
//    group blocks Calculate and nothing half-read is ever priced; the message names the
//    file, the item and the reason.
//  - The primary positions take rolled-beam files only: another kind is refused with a
//    message. Names that are neither ".krt" nor ".clb" (slim-floor "XXX" names included)
//    are refused with the import command's message: no slim-floor beam is imported.
//  - The slab list on "none" hides the thickness box, at start, after a change of mode or
//    scheme and when the user picks "none", so that it never blocks Calculate.

#include <array>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "beamcalc/BeamCalcData.h"
#include "platform/Ui.h"

namespace qel::beamcalc {

enum class SlabList { User, FromFile };
enum class SlabChoice { Default, User, FromFile };
enum class ImportOutcome { Cancelled, Refused, Failed, Imported };

/// Entry of the roof structure in each slab list.
inline constexpr int kUserRoofEntry = 4;
inline constexpr int kFromFileRoofEntry = 2;

/// What the dialog shows.
struct BeamCalcForm {
  CalcMode mode = CalcMode::Module;
  int scheme = 1;  ///< the selected scheme option, 1..3
  bool schemesEnabled = true;
  std::string lengthText;
  bool lengthEnabled = true;
  int secondaryKind = 0;  ///< option "Secondary beams": 0 none, 1 I-profile, 2 cellular
  SlabList shownList = SlabList::User;
  bool userListEnabled = false;
  bool fromFileListEnabled = false;
  int userEntry = 0;             ///< 0 none, 1 steel deck, 2 precast, 3 hollow core, 4 roof
  int fromFileEntry = 0;         ///< 0 none, 1 the file's slab, 2 roof
  std::string fromFileSlabName;  ///< the text of entry 1 of the from-file list
  bool boxVisible = false;
  bool boxEnabled = false;
  bool boxIsPrice = false;  ///< labels "Price:" "[EUR/m2]" instead of "Thickness:" "[cm]"
  std::string boxText;
  bool includeColumns = false;
  bool includeColumnsEnabled = true;
  bool calculateEnabled = false;
  /// Why the length box keeps Calculate disabled, in the language of the calculator's
  /// state ("Length L1 = 0 m must be more than 0 m."); empty when it does not.
  std::string lengthProblem;
  /// The same for the thickness or roof price box.
  std::string boxProblem;
  /// What else keeps Calculate disabled: beams to import, columns to define.
  std::vector<std::string> drawingProblems;
};

/// Every reason Calculate is disabled, one per line; empty when it is enabled.
std::string CalculateRefusal(const BeamCalcForm& form);

class BeamCalculator {
 public:
  explicit BeamCalculator(app::AppState& state);

  /// Opening from the New Task dialog: everything reset, module mode with the scheme
  /// option as it was, Calculate disabled, columns not included.
  void Open();
  void SelectMode(CalcMode mode);
  void SelectScheme(int scheme);
  /// The import command after the file dialog of `position`; an empty path is a
  /// cancelled dialog. Messages go to `ui`.
  ImportOutcome ImportBeamFile(int position, const std::string& path, platform::Ui& ui);
  void SetIncludeColumns(bool include);
  /// Whether a click on a column symbol opens the column dialog.
  bool ColumnDialogAvailable() const { return form.includeColumns; }
  /// OK of the column dialog.
  void DefineColumns(const building::ColumnProfile& profile, const std::string& grade,
                     float floorHeight, int splices);
  /// A click on entry `entry` of the slab list that is shown.
  void SelectSlabEntry(int entry);
  void SetLengthText(const std::string& text);
  /// The permanent (or, with `variable`, the variable) floor load typed, kN/m2: its leading
  /// number, 0 for a text that is not a positive number. Only a beam export writes it.
  void SetLoadText(bool variable, const std::string& text);
  void SetBoxText(const std::string& text);

  /// The scheme the drawing shows: 1..3, or kSingleBeamScheme in single-beam mode.
  int CurrentScheme() const;
  /// The scheme option's number: 1, 2 or 3.
  int BC_GetScheme() const { return form.scheme; }
  bool PositionShown(int position) const;
  bool PositionHoldsFile(int position) const;
  /// The text beside an imported beam ("IPE 270; 7.75 m; S235; Non-comp."); "" when empty.
  std::string BeamLabel(int position) const;
  /// The comment line under the drawing.
  std::string CommentLine() const;
  /// The column label (the chosen section's name) once the columns are defined; "".
  std::string ColumnLabel() const;
  std::vector<std::string> UserSlabEntries() const;
  std::vector<std::string> FromFileSlabEntries() const;
  /// The numbers of the two boxes (their leading number; 0 when none).
  double LengthValue() const;
  double BoxValue() const;
  /// The roof entry of the list shown is selected.
  bool RoofSelected() const;
  /// "none" is selected in the list shown.
  bool NoSlabSelected() const;

  ImportedBeam& Beam(int position) { return beams[static_cast<std::size_t>(position)]; }
  const ImportedBeam& Beam(int position) const { return beams[static_cast<std::size_t>(position)]; }

  app::AppState& state;
  std::array<ImportedBeam, kPositionCount + 1> beams;  ///< positions 1..7; [0] unused
  BeamCalcSlab slab;
  BeamCalcColumns columns;
  SlabSource slabSource = SlabSource::Unchanged;
  ColumnState columnState = ColumnState::NotIncluded;
  bool nonCompositeMessageShown = false;
  BeamCalcForm form;

 private:
  void ResetBeamCalculator();
  /// What a change of mode or scheme does after the reset.
  void AfterModeOrScheme();
  void ShowImportedBeams();
  void SetSlabChoice(SlabChoice choice);
  void EnableCalculate();
  void ShowBox(bool price, bool enabled);
};

}  // namespace qel::beamcalc
