// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "app/FileProblems.h"
#include "app/FileUtils.h"
#include "app/Locale.h"
#include "base/AtomicFile.h"
#include "base/Fields.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "inputs/InputLimits.h"
#include "layout/GridLimits.h"
#include "project/InputProblems.h"

namespace qel::project {

namespace fs = std::filesystem;

namespace {

/// Visits the values of section 5 in file order (the series lists are not included), each
/// number with the field whose range it has.
template <typename Visitor>
void VisitInputs(Visitor& v, floor::FloorInput& f, building::BuildingInput& b) {
  using F = InputField;
  v.Single(f.singleModuleSpanY, F::SingleModuleSpanY);
  v.Single(f.singleModuleSpanX, F::SingleModuleSpanX);
  v.Bool(f.beamsFireProtected);
  v.Bool(f.columnsFireProtected);
  v.Int(f.buildingType, F::BuildingType);
  v.Double(f.permanentLoad, F::PermanentLoad);
  v.Double(f.variableLoad, F::VariableLoad);
  v.Int(f.beamFireClass, F::BeamFireClass);
  v.Int(f.beamFireProduct, F::BeamFireProduct);
  v.Int(f.columnFireClass, F::ColumnFireClass);
  v.Int(f.columnFireProduct, F::ColumnFireProduct);
  for (bool& grade : f.gradeSelected) v.Bool(grade);
  v.Int(b.FloorCount, F::FloorCount);
  v.Int(b.SpliceInterval, F::SpliceInterval);
  v.Bool(f.beamsAlongX);
  v.Bool(f.beamsAlongY);
  v.Bool(b.BracingChoice[0]);
  v.Bool(b.BracingChoice[1]);
  v.Bool(b.FacadeIncluded);
  v.Double(b.FacadeArea, F::FacadeArea);
  v.Double(b.FacadeLength, F::FacadeLength);
  v.Double(b.FacadePrice, F::FacadePrice);
  v.Bool(b.FoundationIncluded);
  const std::pair<double*, F> heights[] = {{&b.FreeHeightI, F::FreeHeightI},
                                           {&b.ServiceHeightI, F::ServiceHeightI},
                                           {&b.FinishingHeightI, F::FinishingHeightI},
                                           {&b.FreeHeightZuv, F::FreeHeightZuv},
                                           {&b.ServiceHeightZuv, F::ServiceHeightZuv},
                                           {&b.FinishingHeightZuv, F::FinishingHeightZuv},
                                           {&b.FreeHeightSlim, F::FreeHeightSlim},
                                           {&b.ServiceHeightSlim, F::ServiceHeightSlim},
                                           {&b.FinishingHeightSlim, F::FinishingHeightSlim}};
  for (const auto& [height, field] : heights) v.Double(*height, field);
  v.Int(b.SoilType, F::SoilType);
  v.Bool(b.StandardFoundation);
  v.Bool(b.PlateFoundation);
  v.Double(b.GroundFloorPrice, F::GroundFloorPrice);
  v.Bool(b.GroundFloorIncluded);
  v.Bool(b.RoofIncluded);
  v.Double(b.WaterproofingPrice, F::WaterproofingPrice);
  v.Money(b.InternalFinishingPrice, F::InternalFinishingPrice);
  v.Money(b.ServicesPrice, F::ServicesPrice);
  v.Int(b.PreliminariesMode, F::PreliminariesMode);
  v.Fraction(b.PreliminariesFraction);
  v.Money(b.PreliminariesPrice, F::PreliminariesPrice);
  for (int family = 1; family <= 3; ++family) {
    for (int option = 0; option <= 5; ++option) {
      v.Bool(f.floorOptions[static_cast<std::size_t>(4 * option + family)]);
    }
  }
}

struct InputWriter {
  base::FieldWriter& w;
  void Single(float& x, InputField) { w.Single(x).EndLine(); }
  void Fraction(float& x) { w.Single(x).EndLine(); }
  void Double(double& x, InputField) { w.Number(x).EndLine(); }
  void Int(std::int16_t& x, InputField) { w.Int(x).EndLine(); }
  void Bool(bool& x) { w.Bool(x).EndLine(); }
  void Money(base::Currency& x, InputField) { w.Number(x.ToDouble()).EndLine(); }
};

/// Why reading stopped: the description shown before " - file: ".
struct ReadError {
  std::string description;
};

constexpr const char* kSubscriptOutOfRange = "Subscript out of range";

class ProjectReader {
 public:
  ProjectReader(std::string content, app::AppState& state)
      : reader_(std::move(content)), state_(state) {}

  bool AtEnd() const { return reader_.AtEnd(); }

  std::string Text() {
    std::string value;
    if (!reader_.ReadText(value)) Fail();
    return value;
  }

  std::int16_t Int16() {
    std::int16_t value = 0;
    if (!reader_.ReadInt16(value)) Fail();
    return value;
  }

  /// A count written as a quoted text: a whole number from 0 to `limit`, named `name`
  /// (English, translated) when it is not.
  int Count(const char* name, int limit) {
    const std::string text = base::Trim(Text());
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 ||
        value > limit) {
      throw ReadError{
          RangeTextProblem(state_, app::Translate(state_, name), ShownText(text), "", 0, limit)};
    }
    return value;
  }

  // The values of the project input. One that is no number of its field's type (a word,
  // NaN, a number beyond the type's range) stops the read with the field, the value as
  // written and the field's range.
  void Single(float& x, InputField field) {
    ++inputPosition_;
    if (!reader_.ReadSingle(x)) Unreadable(field);
  }
  void Fraction(float& x) {
    ++inputPosition_;
    if (reader_.ReadSingle(x)) return;
    StopAtEnd();
    // The file holds the fraction the percentage of the range is made of.
    const InputLimit& percent = LimitOf(InputField::PreliminariesPercent);
    throw ReadError{RangeTextProblem(state_, app::Translate(state_, percent.name),
                                     ShownText(reader_.LastField()), "", percent.low / 100,
                                     percent.high / 100)};
  }
  void Double(double& x, InputField field) {
    ++inputPosition_;
    if (!reader_.ReadDouble(x)) Unreadable(field);
  }
  void Int(std::int16_t& x, InputField field) {
    ++inputPosition_;
    if (!reader_.ReadInt16(x)) Unreadable(field);
  }
  void Bool(bool& x) {
    ++inputPosition_;
    if (reader_.ReadBool(x)) return;
    StopAtEnd();
    throw ReadError{app::Translate(state_, "Project input") + " " + std::to_string(inputPosition_) +
                    " = " + ShownText(reader_.LastField()) + " " +
                    app::Translate(state_, "is not a Boolean (TRUE or FALSE) nor a number.")};
  }
  void Money(base::Currency& x, InputField field) {
    ++inputPosition_;
    double value = 0;
    if (!reader_.ReadDouble(value)) Unreadable(field);
    const auto money = base::Currency::TryFromDouble(value);
    if (!money) Unreadable(field);
    x = *money;
  }

 private:
  [[noreturn]] void Fail() { throw ReadError{reader_.ErrorDescription()}; }
  /// A value missing at the end of the file is no value of any field.
  void StopAtEnd() {
    if (reader_.LastError() == base::FieldReader::Error::InputPastEnd) Fail();
  }
  [[noreturn]] void Unreadable(InputField field) {
    StopAtEnd();
    throw ReadError{UnreadableProblem(state_, field, reader_.LastField())};
  }

  base::FieldReader reader_;
  app::AppState& state_;
  int inputPosition_ = 0;  // of the last value of the project input read, from 1
};

std::vector<layout::GridLine> ReadGridLines(ProjectReader& in, char direction) {
  const int count = in.Count(direction == 'X' ? "Number of X grid lines" : "Number of Y grid lines",
                             layout::kMaxGridLines);
  std::vector<layout::GridLine> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const std::string text = in.Text();
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) throw ReadError{kSubscriptOutOfRange};
    lines.push_back({text.substr(0, bar), text.substr(bar + 1), ""});
  }
  return lines;
}

/// Fields 1 to 8, 10 and 11 end at the first ten bars; field 12 is the rest.
layout::Intersection ParseIntersection(const std::string& text) {
  layout::Intersection in;
  std::string* fields[] = {&in.drawX,       &in.drawY,     &in.column, &in.picked,
                           &in.active,      &in.fenceCode, &in.xLabel, &in.yLabel,
                           &in.moduleFlags, &in.schemeX,   &in.schemeY};
  std::size_t start = 0;
  for (int k = 0; k < 10; ++k) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) throw ReadError{kSubscriptOutOfRange};
    *fields[k] = text.substr(start, bar - start);
    start = bar + 1;
  }
  *fields[10] = text.substr(start);
  return in;
}

std::vector<layout::Intersection> ReadIntersections(ProjectReader& in) {
  const int count = in.Count("Number of intersections", layout::kMaxIntersections);
  std::vector<layout::Intersection> table;
  table.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) table.push_back(ParseIntersection(in.Text()));
  return table;
}

void ReadInputs(ProjectReader& in, ProjectState& project, app::AppState& state,
                FileVersion version) {
  VisitInputs(in, project.floorInput, project.buildingInput);
  if (version == FileVersion::V1dot5) return;
  for (app::SeriesList& list : state.seriesLists) {
    for (std::string& entry : list) entry = in.Text();
  }
}

/// The sections after the task kind; returns when the file ends after a complete layout.
void ReadSections(ProjectReader& in, ProjectState& project, app::AppState& state,
                  FileVersion version) {
  layout::Layout& layout = project.layout;
  std::string section;
  bool seen[6] = {};
  while (!in.AtEnd()) {
    const std::string value = base::Trim(in.Text());
    if (value.size() == 2 && value[0] == '#' && value[1] >= '1' && value[1] <= '5') {
      section = value;
    } else if (section != "#4") {
      throw ReadError{"Unexpected value \"" + value + "\""};
    }
    const int s = section[1] - '0';
    seen[s] = true;
    switch (s) {
      case 1:
      case 2:
        (s == 1 ? layout.xGrids : layout.yGrids) = ReadGridLines(in, s == 1 ? 'X' : 'Y');
        if (const std::string problem = layout::GridCapacityProblem(layout.nX(), layout.nY());
            !problem.empty()) {
          throw ReadError{problem};
        }
        break;
      case 3:
        layout.intersections = ReadIntersections(in);
        break;
      case 5:
        ReadInputs(in, project, state, version);
        break;
      default:
        break;
    }
  }
  if (!seen[1] || !seen[2] || !seen[3] || !seen[5]) throw ReadError{"Input past end of file"};
  if (layout.intersectionCount() != layout.nX() * layout.nY()) {
    throw ReadError{kSubscriptOutOfRange};
  }
}

/// The field writer with every text made safe to quote: the convention has no escape
/// for a '"' inside a text, so it is written as "'" and the file always reads back.
class QuotedTextWriter : public base::FieldWriter {
 public:
  QuotedTextWriter& Text(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    base::FieldWriter::Text(text);
    return *this;
  }
};

/// The project file's text; without `planFields` the fields the plan derives from the
/// grid (plan positions, the labels of the intersections, the pick marks) are left
/// empty and the labels of the lines are trimmed.
std::string FileText(const ProjectState& project, const app::AppState& state, bool planFields) {
  QuotedTextWriter w;
  w.Int(app::kVersionMajor).Int(app::kVersionMinor).EndLine();
  w.Int(state.taskKind).EndLine();
  const layout::Layout& layout = project.layout;
  auto lines = [&w, planFields](const char* marker, const std::vector<layout::GridLine>& grid) {
    w.Text(marker).EndLine();
    w.Text(std::to_string(grid.size())).EndLine();
    for (const layout::GridLine& line : grid) {
      w.Text((planFields ? line.label : base::Trim(line.label)) + "|" + line.coordinate).EndLine();
    }
  };
  lines("#1", layout.xGrids);
  lines("#2", layout.yGrids);
  w.Text("#3").EndLine();
  w.Text(std::to_string(layout.intersections.size())).EndLine();
  const std::string none;
  for (const layout::Intersection& in : layout.intersections) {
    const auto plan = [&](const std::string& field) -> const std::string& {
      return planFields ? field : none;
    };
    std::string text;
    for (const std::string* field :
         {&plan(in.drawX), &plan(in.drawY), &in.column, &plan(in.picked), &in.active, &in.fenceCode,
          &plan(in.xLabel), &plan(in.yLabel), &in.moduleFlags, &in.schemeX}) {
      text += *field + "|";
    }
    w.Text(text + in.schemeY).EndLine();
  }
  w.Text("#5").EndLine();
  floor::FloorInput floorInput = project.floorInput;
  building::BuildingInput buildingInput = project.buildingInput;
  InputWriter writer{w};
  VisitInputs(writer, floorInput, buildingInput);
  for (const app::SeriesList& list : state.seriesLists) {
    for (const std::string& entry : list) w.Text(entry).EndLine();
  }
  return w.str();
}

void TooOld(app::AppState& state, platform::Ui& ui) {
  ui.Message(
      app::Translate(
          state,
          "The file you intend to open is too old to be analysed by the current version of QEL."),
      app::kAppTitle, platform::Icon::Error);
}

}  // namespace

bool HasProjectFile(int taskKind) {
  return taskKind == 1 || taskKind == 2;
}

std::string ProjectFileText(const ProjectState& project, const app::AppState& state) {
  return FileText(project, state, true);
}

std::string ProjectContent(const ProjectState& project, const app::AppState& state) {
  return FileText(project, state, false);
}

bool SaveQELFile(const ProjectState& project, app::AppState& state, const fs::path& path,
                 platform::Ui& ui) {
  if (!HasProjectFile(state.taskKind)) {
    ui.Message(app::Translate(state, "This task has no project file to save."),
               app::Translate(state, "Error!"), platform::Icon::Error);
    return false;
  }
  if (!app::MayReplaceFile(state, path, ui)) return false;
  base::RemoveStaleTemporariesOf(path);
  std::string error;
  if (!base::WriteFileAtomically(path, ProjectFileText(project, state), error)) {
    ui.Message(app::Translate(state, "The project cannot be saved as") + " " + path.string() +
                   ": " + app::WriteReasonWords(state, error) + ".\n" +
                   app::Translate(state,
                                  "The project is still open as it was: save it in another "
                                  "folder or under another name (File - Save as ...)."),
               app::Translate(state, "Error!"), platform::Icon::Error);
    return false;
  }
  return true;
}

bool OpenQELFile(ProjectState& project, app::AppState& state, const fs::path& path,
                 platform::Ui& ui, float width, float height, FileVersion version) {
  const std::string title = version == FileVersion::Current ? "Error! MainForm.OpenQELFile"
                                                            : "Error! MainForm.OpenQELFile_1dot5";
  auto fail = [&](const std::string& description) {
    ui.Message(description + " - file: " + path.string(), title, platform::Icon::Error);
    return false;
  };

  std::string content;
  std::string error;
  std::error_code ec;
  if (!fs::exists(path, ec)) return fail("File not found");
  if (!base::ReadWholeFile(path, content, error)) return fail(error);

  // The file is read into a copy: a file that is refused, at any point of its reading,
  // leaves the open project and its task exactly as they were.
  ProjectState read = project;
  app::AppState readState = state;
  ProjectReader in(std::move(content), readState);
  try {
    const int major = in.Int16();
    const int minor = in.Int16();
    const bool expected = version == FileVersion::Current
                              ? major == app::kVersionMajor && minor == app::kVersionMinor
                              : major == 1 && minor == 5;
    if (!expected) {
      TooOld(state, ui);
      return false;
    }
    read.results = floor::RunResults{};  // results belong to the project they came from
    read.layout.intersections.clear();
    read.layout.beamSegments.clear();
    read.layout.moduleCount = 0;

    const std::string task = base::Trim(in.Text());
    double kind = 0;
    const auto [end, parseError] = std::from_chars(task.data(), task.data() + task.size(), kind);
    if (parseError != std::errc() || end != task.data() + task.size() ||
        !HasProjectFile(static_cast<int>(std::lround(kind)))) {
      throw ReadError{"Unexpected value \"" + task + "\""};
    }
    readState.taskKind = static_cast<std::int16_t>(std::lround(kind));
    ReadSections(in, read, readState, version);
  } catch (const ReadError& e) {
    return fail(e.description);
  }

  layout::Layout& layout = read.layout;
  if (!layout::BuildGrid(layout, 2, width, height)) {
    std::string problems;
    for (const std::string& p : layout::GridCoordinateProblems(readState, layout)) {
      problems += (problems.empty() ? "" : " ") + p;
    }
    return fail(problems.empty() ? "Overflow" : problems);
  }
  layout::DrawModules(layout);
  readState.bytNewState = 1;
  layout::RedrawLayout(layout, readState.modulesDefined);
  project = std::move(read);
  state = std::move(readState);
  // Values outside their ranges open as they are, so they can be corrected in the
  // dialogs; the user learns of them now rather than at the Run command's refusal.
  const std::vector<std::string> problems = InputProblems(
      state, project.floorInput, project.buildingInput, project.layout, state.taskKind == 1);
  if (!problems.empty()) {
    std::string text = app::Translate(
        state,
        "These values of the project are outside their ranges; it cannot be run until "
        "they are corrected:");
    for (const std::string& problem : problems) text += "\n" + problem;
    ui.Message(text, app::kAppTitle, platform::Icon::Warning);
  }
  return true;
}

}  // namespace qel::project
