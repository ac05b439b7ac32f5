// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Locale.h"
#include "base/NumberText.h"
#include "inputs/InputLimits.h"
#include "shell/Startup.h"
#include "unit/base/FilesNotToRead.h"
#include "unit/base/TempFolder.h"
#include "unit/project/ExampleProjects.h"

namespace qel::project {
namespace {

namespace fs = std::filesystem;
using test::ExampleProject;
using test::kExamplePlanHeight;
using test::kExamplePlanWidth;

const char* kTooOld =
    "The file you intend to open is too old to be analysed by the current version of QEL.";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// Opens `text` as a project file in a fresh project.
struct Opened {
  bool ok = false;
  ProjectState project;
  app::AppState state;
  platform::RecordingUi ui;
};

std::unique_ptr<Opened> Open(const test::TempFolder& temp, const std::string& text,
                             FileVersion version = FileVersion::Current) {
  auto o = std::make_unique<Opened>();
  app::SetDefaultSeriesLists(o->state);
  const fs::path file = temp.path() / "project.qel";
  WriteText(file, text);
  o->ok = OpenQELFile(o->project, o->state, file, o->ui, kExamplePlanWidth, kExamplePlanHeight,
                      version);
  return o;
}

fs::path ExampleFile(const ExampleProject& e) {
  return fs::path(QEL_EXAMPLES_DIR) / e.fileName;
}

// The examples are regenerated only on request (QEL_UPDATE_EXAMPLES=1), for a review of
// the difference before they are committed.
TEST(ExampleProjects, MatchTheirRecipes) {
  const bool update = std::getenv("QEL_UPDATE_EXAMPLES") != nullptr;
  for (const ExampleProject& e : test::BuildExampleProjects()) {
    const std::string text = ProjectFileText(e.project, e.state);
    if (update) {
      WriteText(ExampleFile(e), text);
      continue;
    }
    EXPECT_EQ(ReadText(ExampleFile(e)), text) << e.fileName;
  }
}

TEST(ProjectFile, ExamplesSurviveOpenAndSaveUnchanged) {
  test::TempFolder temp;
  for (const ExampleProject& e : test::BuildExampleProjects()) {
    const std::string original = ReadText(ExampleFile(e));
    ASSERT_FALSE(original.empty()) << e.fileName;
    auto o = Open(temp, original);
    ASSERT_TRUE(o->ok) << e.fileName;
    EXPECT_TRUE(o->ui.messages.empty());
    EXPECT_EQ(ProjectFileText(o->project, o->state), original) << e.fileName;

    const layout::Layout& l = o->project.layout;
    const layout::Layout& expected = e.project.layout;
    EXPECT_EQ(l.moduleCount, expected.moduleCount);
    EXPECT_EQ(l.beamSegments.size(), expected.beamSegments.size());
    EXPECT_EQ(o->state.taskKind, e.state.taskKind);
    EXPECT_EQ(o->state.bytNewState, 1);
    EXPECT_TRUE(o->state.modulesDefined);
    for (const layout::Intersection& in : l.intersections) EXPECT_EQ(in.stripMarks, "NNNN");
  }
}

TEST(ProjectFile, LayoutOfASingleModuleProject) {
  const ExampleProject e = test::BuildExampleProjects()[0];
  const std::vector<std::string> lines = Lines(ProjectFileText(e.project, e.state));
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[0], "1,8");
  EXPECT_EQ(lines[1], "1");
  const std::vector<std::string> head(lines.begin() + 2, lines.begin() + 10);
  EXPECT_EQ(head, (std::vector<std::string>{"\"#1\"", "\"2\"", "\"A|0\"", "\"B|12\"", "\"#2\"",
                                            "\"2\"", "\"1|0\"", "\"2|7.2\""}));
  EXPECT_EQ(lines[10], "\"#3\"");
  EXPECT_EQ(lines[11], "\"4\"");
  EXPECT_NE(lines[12].find("|1|0|1||A|1|N---|0000|0000"), std::string::npos) << lines[12];
  EXPECT_EQ(lines[16], "\"#5\"");
  EXPECT_EQ(lines.size() - 17, 97u);
  EXPECT_EQ(lines[17], "7.2");
  EXPECT_EQ(lines.back(), "\"A_B\"");
}

TEST(ProjectFile, OtherVersionsAreRefusedAndChangeNothing) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  const std::string current = ProjectFileText(office.project, office.state);
  for (const char* version : {"1,7", "1,9", "2,8", "1,5"}) {
    auto o = std::make_unique<Opened>();
    o->project = office.project;
    const fs::path file = temp.path() / "old.qel";
    WriteText(file, version + current.substr(3));
    EXPECT_FALSE(OpenQELFile(o->project, o->state, file, o->ui, 1100, 600));
    ASSERT_EQ(o->ui.messages.size(), 1u) << version;
    EXPECT_EQ(o->ui.messages[0].text, kTooOld);
    EXPECT_EQ(o->ui.messages[0].title, "QEL");
    EXPECT_EQ(o->project.layout.intersectionCount(), 20) << "an unsaved layout is not lost";
  }
  auto refused = Open(temp, current, FileVersion::V1dot5);
  EXPECT_FALSE(refused->ok);
  EXPECT_EQ(refused->ui.messages.at(0).text, kTooOld);
}

TEST(ProjectFile, Version1dot5OpensKeepsTheSeriesListsAndSavesAsCurrent) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  std::vector<std::string> lines = Lines(ProjectFileText(office.project, office.state));
  lines[0] = "1,5";
  lines.resize(lines.size() - 33);  // no series lists
  std::string old;
  for (const std::string& line : lines) old += line + "\r\n";

  auto o = std::make_unique<Opened>();
  app::SetDefaultSeriesLists(o->state);
  o->state.seriesLists[0] = {"-I", "A", "B", "M"};  // changed in this run of the program
  const fs::path file = temp.path() / "v15.qel";
  WriteText(file, old);
  ASSERT_TRUE(OpenQELFile_1dot5(o->project, o->state, file, o->ui, 1100, 600));
  EXPECT_EQ(o->state.seriesLists[0], (app::SeriesList{"-I", "A", "B", "M"}));
  EXPECT_EQ(o->project.layout.moduleCount, 12);

  const std::vector<std::string> saved = Lines(ProjectFileText(o->project, o->state));
  EXPECT_EQ(saved[0], "1,8");
  EXPECT_EQ(saved.size(), lines.size() + 33);
  EXPECT_EQ(saved[saved.size() - 33], "\"-I\"");

  auto refused = Open(temp, old);
  EXPECT_FALSE(refused->ok);
  EXPECT_EQ(refused->ui.messages.at(0).text, kTooOld);
}

TEST(ProjectFile, SectionFourAndItsValuesAreSkipped) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  std::string text = ProjectFileText(office.project, office.state);
  const std::size_t five = text.find("\"#5\"");
  text.insert(five, "\"#4\"\r\n\"anything\"\r\n12\r\n");
  auto o = Open(temp, text);
  EXPECT_TRUE(o->ok);
  EXPECT_TRUE(o->ui.messages.empty());
}

TEST(ProjectFile, UnexpectedValuesStopTheReadWithTheirDescription) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  const std::string text = ProjectFileText(office.project, office.state);
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    std::string file;
    std::string description;
  };
  const Case cases[] = {
      {replace("\"#1\"\r\n\"5\"", "\"#1\"\r\n\"101\""),
       "Number of X grid lines = 101 is outside 0 to 100."},
      {replace("\"#1\"\r\n\"5\"", "\"#1\"\r\n\"-1\""),
       "Number of X grid lines = -1 is outside 0 to 100."},
      {replace("\"#1\"\r\n\"5\"", "\"#1\"\r\n\"99999999999\""),
       "Number of X grid lines = 99999999999 is outside 0 to 100."},
      {replace("\"#1\"\r\n\"5\"", "\"#1\"\r\n\"five\""),
       "Number of X grid lines = five is outside 0 to 100."},
      {replace("\"#2\"\r\n\"4\"", "\"#2\"\r\n\" NaN \""),
       "Number of Y grid lines = NaN is outside 0 to 100."},
      {replace("\"#3\"\r\n\"20\"", "\"#3\"\r\n\"10001\""),
       "Number of intersections = 10001 is outside 0 to 10000."},
      {replace("\"#3\"\r\n\"20\"", "\"#3\"\r\n\"21\""), "Subscript out of range"},
      {replace("\"A|0\"", "\"A0\""), "Subscript out of range"},
      {replace("\r\n2\r\n\"#1\"", "\r\n2\r\n\"stray\"\r\n\"#1\""), "Unexpected value \"stray\""},
      {replace("\r\n2\r\n\"#1\"", "\r\n7\r\n\"#1\""), "Unexpected value \"7\""},
      {text.substr(0, text.find("\"#5\"")), "Input past end of file"},
      {text.substr(0, text.size() - 40), "Input past end of file"},
      {replace("\"#5\"\r\n6\r\n", "\"#5\"\r\nsix\r\n"),
       "Single module span Y = six m is outside 1 to 40 m."},
  };
  for (const Case& c : cases) {
    auto o = Open(temp, c.file);
    EXPECT_FALSE(o->ok) << c.description;
    ASSERT_EQ(o->ui.messages.size(), 1u) << c.description;
    EXPECT_EQ(o->ui.messages[0].text,
              c.description + " - file: " + (temp.path() / "project.qel").string());
    EXPECT_EQ(o->ui.messages[0].title, "Error! MainForm.OpenQELFile");
    EXPECT_EQ(o->ui.messages[0].icon, platform::Icon::Error);
    EXPECT_EQ(o->project.layout.intersectionCount(), 0);
  }
}

// A value of the project input that is no number of its field's type cannot be kept as
// it is written: the file is refused, and the message names the field, the value as
// written and the range, as the range checks do. Each numeric field at its place in the
// file, with every kind of value its type cannot hold.
TEST(ProjectFile, AValueNoFieldCanHoldIsRefusedWithItsFieldAndRange) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  const std::string text = ProjectFileText(office.project, office.state);
  const std::size_t inputStart = text.find("\"#5\"\r\n") + 6;
  // The value at `position` (from 1) of the project input replaced by `value`.
  auto withInput = [&](int position, const std::string& value) {
    std::size_t start = inputStart;
    for (int k = 1; k < position; ++k) start = text.find("\r\n", start) + 2;
    std::string t = text;
    t.replace(start, t.find("\r\n", start) - start, value);
    return t;
  };
  enum class Kind { Single, Double, Int, Money };
  const struct {
    int position;
    InputField field;
    Kind kind;
  } fields[] = {
      {1, InputField::SingleModuleSpanY, Kind::Single},
      {2, InputField::SingleModuleSpanX, Kind::Single},
      {5, InputField::BuildingType, Kind::Int},
      {6, InputField::PermanentLoad, Kind::Double},
      {7, InputField::VariableLoad, Kind::Double},
      {8, InputField::BeamFireClass, Kind::Int},
      {9, InputField::BeamFireProduct, Kind::Int},
      {10, InputField::ColumnFireClass, Kind::Int},
      {11, InputField::ColumnFireProduct, Kind::Int},
      {15, InputField::FloorCount, Kind::Int},
      {16, InputField::SpliceInterval, Kind::Int},
      {22, InputField::FacadeArea, Kind::Double},
      {23, InputField::FacadeLength, Kind::Double},
      {24, InputField::FacadePrice, Kind::Double},
      {26, InputField::FreeHeightI, Kind::Double},
      {27, InputField::ServiceHeightI, Kind::Double},
      {28, InputField::FinishingHeightI, Kind::Double},
      {29, InputField::FreeHeightZuv, Kind::Double},
      {30, InputField::ServiceHeightZuv, Kind::Double},
      {31, InputField::FinishingHeightZuv, Kind::Double},
      {32, InputField::FreeHeightSlim, Kind::Double},
      {33, InputField::ServiceHeightSlim, Kind::Double},
      {34, InputField::FinishingHeightSlim, Kind::Double},
      {35, InputField::SoilType, Kind::Int},
      {38, InputField::GroundFloorPrice, Kind::Double},
      {41, InputField::WaterproofingPrice, Kind::Double},
      {42, InputField::InternalFinishingPrice, Kind::Money},
      {43, InputField::ServicesPrice, Kind::Money},
      {44, InputField::PreliminariesMode, Kind::Int},
      {46, InputField::PreliminariesPrice, Kind::Money},
  };
  const fs::path path = temp.path() / "project.qel";
  auto expectRefused = [&](const std::string& file, const std::string& message) {
    auto o = Open(temp, file);
    EXPECT_FALSE(o->ok);
    ASSERT_EQ(o->ui.messages.size(), 1u);
    EXPECT_EQ(o->ui.messages[0].text, message + " - file: " + path.string());
    EXPECT_EQ(o->ui.messages[0].icon, platform::Icon::Error);
  };
  for (const auto& f : fields) {
    const InputLimit& limit = LimitOf(f.field);
    std::vector<std::string> values = {"NaN", "inf", "-Inf", "nine", "1e400", "\"3 m\""};
    if (f.kind == Kind::Single) values.push_back("1e308");
    if (f.kind == Kind::Int) values.insert(values.end(), {"1e10", "40000", "-32769"});
    if (f.kind == Kind::Money) values.insert(values.end(), {"1e20", "-1e300"});
    for (const std::string& value : values) {
      SCOPED_TRACE(std::string(limit.name) + " = " + value);
      const std::string written = value.front() == '"' ? value.substr(1, value.size() - 2) : value;
      const std::string unit = *limit.unit == '\0' ? "" : std::string(" ") + limit.unit;
      expectRefused(withInput(f.position, value), std::string(limit.name) + " = " + written + unit +
                                                      " is outside " + base::DoubleText(limit.low) +
                                                      " to " + base::DoubleText(limit.high) + unit +
                                                      ".");
    }
  }
  // The fraction of the preliminaries is held as a fraction, and so is its range.
  expectRefused(withInput(45, "NaN"), "Preliminaries = NaN is outside 0.0001 to 0.5.");
  // A Boolean has no range: it is named by its place in the project input.
  for (const int position : {3, 12, 18, 40, 64}) {
    for (const char* value : {"NaN", "yes", "1e400"}) {
      SCOPED_TRACE(std::to_string(position) + " = " + value);
      expectRefused(withInput(position, value),
                    "Project input " + std::to_string(position) + " = " + value +
                        " is not a Boolean (TRUE or FALSE) nor a number.");
    }
  }
  // A long word is cut in the message.
  expectRefused(withInput(7, std::string(60, 'x')), "Variable load q = " + std::string(40, 'x') +
                                                        "... kN/m2 is outside 0 to 30 kN/m2.");
  // A number a field holds, however far outside its range, still opens with the warning
  // of the range checks (what stored files rely on), and so does the largest double.
  for (const char* value : {"1E+308", "-1E+300"}) {
    SCOPED_TRACE(value);
    auto o = Open(temp, withInput(7, value));
    EXPECT_TRUE(o->ok);
    ASSERT_EQ(o->ui.messages.size(), 1u);
    EXPECT_EQ(o->ui.messages[0].icon, platform::Icon::Warning);
    EXPECT_NE(o->ui.messages[0].text.find("Variable load q = " + std::string(value) +
                                          " kN/m2 is outside 0 to 30 kN/m2."),
              std::string::npos);
  }
  // A value missing at the end is still the end of the file.
  expectRefused(text.substr(0, text.find("\r\n", inputStart) + 2), "Input past end of file");
}

// A grid coordinate with no number in it opens with the warning that names it as written
// (the plan draws it at 0); it is no 0 m bay.
TEST(ProjectFile, AGridCoordinateWithoutANumberIsNamedAsWritten) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  std::string text = ProjectFileText(office.project, office.state);
  const std::size_t b = text.find("\"B|");
  text.replace(b, text.find("\"", b + 1) - b, "\"B|NaN");
  auto o = Open(temp, text);
  EXPECT_TRUE(o->ok);
  ASSERT_EQ(o->ui.messages.size(), 1u);
  EXPECT_EQ(o->ui.messages[0].text,
            "These values of the project are outside their ranges; it cannot be run until they "
            "are corrected:\nGrid Coordinate X B = NaN m is outside 0 to 10000 m.");
}

TEST(ProjectFile, ARefusedFileLeavesTheOpenProjectAsItWas) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  const std::string text = ProjectFileText(office.project, office.state);
  for (const std::string& damaged :
       {text.substr(0, text.size() / 2), std::string("1,8\r\n1\r\n\"#1\"\r\n\"x\"\r\n"),
        std::string("1,5\r\n2\r\n")}) {
    ProjectState project = office.project;
    app::AppState state = office.state;
    platform::RecordingUi ui;
    const fs::path path = temp.path() / "damaged.qel";
    std::ofstream(path, std::ios::binary) << damaged;
    EXPECT_FALSE(OpenQELFile(project, state, path, ui, 1100, 600));
    EXPECT_EQ(ProjectFileText(project, state), text);
    EXPECT_EQ(state.taskKind, office.state.taskKind);
    EXPECT_EQ(project.layout.beamSegments.size(), office.project.layout.beamSegments.size());
  }
}

TEST(ProjectFile, GridsBeyondTheStorageAreRefused) {
  test::TempFolder temp;
  std::string text = "1,8\r\n2\r\n";
  for (const char* marker : {"\"#1\"", "\"#2\""}) {
    text += std::string(marker) + "\r\n\"72\"\r\n";
    for (int k = 0; k < 72; ++k) text += "\"L|" + std::to_string(3 * k) + "\"\r\n";
  }
  auto o = Open(temp, text + "\"#3\"\r\n\"0\"\r\n");
  EXPECT_FALSE(o->ok);
  ASSERT_EQ(o->ui.messages.size(), 1u);
  EXPECT_EQ(o->ui.messages[0].text.rfind("The grid of 72 x 72 lines is too large", 0), 0u);
}

TEST(ProjectFile, TruncatedAndMutatedFilesNeverCrashTheReader) {
  test::TempFolder temp;
  std::mt19937 random(20261215);
  for (const ExampleProject& e : test::BuildExampleProjects()) {
    const std::string text = ProjectFileText(e.project, e.state);
    std::vector<std::string> variants;
    for (std::size_t cut = 0; cut < text.size(); cut += 23) variants.push_back(text.substr(0, cut));
    const char garbage[] = {'"', ',', '|', '#', '\r', '\n', '-', '9', 'x', '\0'};
    for (int n = 0; n < 300; ++n) {
      std::string t = text;
      t[random() % t.size()] = garbage[random() % sizeof garbage];
      variants.push_back(t);
    }
    for (const std::string& v : variants) {
      auto o = Open(temp, v);
      if (o->ok) {
        const layout::Layout& l = o->project.layout;
        EXPECT_EQ(l.intersectionCount(), l.nX() * l.nY());
        // At most the warning about values outside their ranges.
        if (!o->ui.messages.empty()) {
          ASSERT_EQ(o->ui.messages.size(), 1u);
          EXPECT_EQ(o->ui.messages[0].icon, platform::Icon::Warning);
          EXPECT_EQ(o->ui.messages[0].text.rfind("These values of the project", 0), 0u);
        }
        continue;
      }
      ASSERT_EQ(o->ui.messages.size(), 1u);
      const auto& m = o->ui.messages[0];
      EXPECT_EQ(m.icon, platform::Icon::Error);
      if (m.text != kTooOld) {
        EXPECT_EQ(m.title, "Error! MainForm.OpenQELFile");
      }
      EXPECT_EQ(o->project.layout.intersectionCount(), 0);
    }
  }
}

TEST(ProjectFile, AFailedSaveReportsAndKeepsTheOldFile) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  app::AppState state = office.state;
  platform::RecordingUi ui;
  // The message names the file, what is wrong in the user's words and what to do; a
  // folder in the file's place is not "Is a directory".
  const fs::path missing = temp.path() / "missing" / "a.qel";
  const fs::path occupied = temp.path() / "occupied.qel";
  fs::create_directory(occupied);
  const std::string whatToDo =
      ".\nThe project is still open as it was: save it in another folder or under another "
      "name (File - Save as ...).";
  for (const auto& [path, why] : {std::pair{missing, "the folder does not exist"},
                                  std::pair{occupied, "a folder has this name"}}) {
    ui = {};
    EXPECT_FALSE(SaveQELFile(office.project, state, path, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Error!");
    EXPECT_EQ(ui.messages[0].text,
              "The project cannot be saved as " + path.string() + ": " + why + whatToDo);
  }
  EXPECT_TRUE(fs::is_directory(occupied));

  // In French, the same in French.
  app::AppState french = state;
  french.languageIndex = 2;
  const app::AppPaths installed = app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
  ASSERT_EQ(app::ReadLocaleDb(french.dictionary, app::DictionaryPath(installed, 2),
                              app::LanguageCodePage(2), ui),
            0);
  ui = {};
  EXPECT_FALSE(SaveQELFile(office.project, french, missing, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Le projet ne peut pas \u00eatre enregistr\u00e9 sous " + missing.string() +
                ": le dossier n'existe pas.\nLe projet reste ouvert tel quel : enregistrez-le "
                "dans un autre dossier ou sous un autre nom (Fichier - Enregistrer sous ...).");

  const fs::path file = temp.path() / "office.qel";
  WriteText(file, "old contents");
  EXPECT_TRUE(SaveQELFile(office.project, state, file, ui));
  EXPECT_EQ(ReadText(file), ProjectFileText(office.project, state));
}

// Whatever the task, what Save writes Open reads: a task without a project file writes
// nothing, and an older file of that name stays as it was.
TEST(ProjectFile, WhatSaveWritesOpenReadsWhateverTheTask) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  for (int task = 0; task <= 4; ++task) {
    SCOPED_TRACE(task);
    app::AppState state = office.state;
    state.taskKind = static_cast<std::int16_t>(task);
    platform::RecordingUi ui;
    const fs::path file = temp.path() / ("task" + std::to_string(task) + ".qel");
    WriteText(file, "older file");
    const bool saved = SaveQELFile(office.project, state, file, ui);
    EXPECT_EQ(saved, HasProjectFile(task));
    EXPECT_EQ(saved, task == 1 || task == 2);
    if (!saved) {
      EXPECT_EQ(ReadText(file), "older file");
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "Error!");
      continue;
    }
    auto o = Open(temp, ReadText(file));
    EXPECT_TRUE(o->ok);
    EXPECT_EQ(o->state.taskKind, task);
    EXPECT_EQ(ProjectFileText(o->project, o->state), ReadText(file));
  }
}

// A grid whose plan cannot be drawn (its last Y line far beyond what the plan holds) is
// refused with the value and its range, and the open project stays.
TEST(ProjectFile, AGridThePlanCannotHoldIsRefused) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  std::string text = ProjectFileText(office.project, office.state);
  const std::string lastY = "\" 4| 27\"";
  text.replace(text.find(lastY), lastY.size(), "\" 4| 40000\"");
  ProjectState project = office.project;
  app::AppState state = office.state;
  platform::RecordingUi ui;
  const fs::path file = temp.path() / "far.qel";
  WriteText(file, text);
  EXPECT_FALSE(OpenQELFile(project, state, file, ui, 1100, 600));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Grid Coordinate Y 4 = 40000 m is outside 0 to 10000 m. - file: " + file.string());
  EXPECT_EQ(ui.messages[0].title, "Error! MainForm.OpenQELFile");
  EXPECT_EQ(ProjectFileText(project, state), ProjectFileText(office.project, office.state));
}

TEST(ProjectFile, TextsHoldingADoubleQuoteSaveSoThatTheyReadBack) {
  test::TempFolder temp;
  ExampleProject office = test::BuildExampleProjects()[1];
  office.project.layout.xGrids[0].label = "A\"1";
  office.state.seriesLists[0][0] = "I\"PE";
  platform::RecordingUi ui;
  const fs::path file = temp.path() / "quoted.qel";
  ASSERT_TRUE(SaveQELFile(office.project, office.state, file, ui));

  auto o = Open(temp, ReadText(file));
  ASSERT_TRUE(o->ok) << o->ui.messages.at(0).text;
  EXPECT_EQ(o->project.layout.xGrids[0].label, "A'1");
  EXPECT_EQ(o->state.seriesLists[0][0], "I'PE");
  EXPECT_EQ(o->project.layout.xGrids.size(), office.project.layout.xGrids.size());
  EXPECT_EQ(o->project.layout.intersections.size(), office.project.layout.intersections.size());
}

TEST(ProjectFile, OnlyRegularFilesOfABoundedSizeAreRead) {
  test::TempFolder temp;
  for (const fs::path& path : test::FilesNotToRead(temp.path(), ".qel", "1,8")) {
    SCOPED_TRACE(path);
    const ExampleProject office = test::BuildExampleProjects()[1];
    ProjectState project = office.project;
    app::AppState state = office.state;
    platform::RecordingUi ui;
    EXPECT_FALSE(OpenQELFile(project, state, path, ui, 1100, 600));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Error! MainForm.OpenQELFile");
    EXPECT_EQ(ProjectFileText(project, state), ProjectFileText(office.project, office.state));
  }
}

TEST(ProjectFile, SavingOverALinkIsRefusedAndNothingIsWrittenThroughIt) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  app::AppState state = office.state;
  platform::RecordingUi ui;
  fs::create_directory(temp.path() / "real");
  const fs::path target = temp.path() / "real" / "office.qel";
  WriteText(target, "old contents");
  const fs::path link = temp.path() / "link.qel";
  fs::create_symlink("real/office.qel", link);

  EXPECT_FALSE(SaveQELFile(office.project, state, link, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("symbolic link"), std::string::npos) << ui.messages[0].text;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadText(target), "old contents");
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"link.qel", "real"}));
}

TEST(ProjectFile, SavingOverAReadOnlyFileAsksFirst) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  app::AppState state = office.state;
  const fs::path file = temp.path() / "kept.qel";
  WriteText(file, "read-only contents");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

  platform::RecordingUi ui;
  ui.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(SaveQELFile(office.project, state, file, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The file is read-only: " + file.string() + "\nDo you want to replace it?");
  EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(ReadText(file), "read-only contents");

  ui.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(SaveQELFile(office.project, state, file, ui));
  EXPECT_EQ(ReadText(file), ProjectFileText(office.project, state));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"kept.qel"});
}

TEST(ProjectFile, TemporaryFilesOfAnInterruptedSaveAreRemovedByTheNextSave) {
  test::TempFolder temp;
  const ExampleProject office = test::BuildExampleProjects()[1];
  app::AppState state = office.state;
  platform::RecordingUi ui;
  // A process that has ended: its id is free (a child that was reaped).
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string id = std::to_string(gone);
  WriteText(temp.path() / (".office.qel.tmp-" + id + "-0-12345"), "half a save");
  WriteText(temp.path() / (".other.qel.tmp-" + id + "-0-12345"), "another file's");
  WriteText(temp.path() / (".office.qel.tmp-" + std::to_string(::getppid()) + "-0-1"), "running");

  ASSERT_TRUE(SaveQELFile(office.project, state, temp.path() / "office.qel", ui));
  EXPECT_EQ(temp.Names(),
            (std::vector<std::string>{".office.qel.tmp-" + std::to_string(::getppid()) + "-0-1",
                                      ".other.qel.tmp-" + id + "-0-12345", "office.qel"}));
}

TEST(ProjectFile, AMissingFileIsReported) {
  test::TempFolder temp;
  ProjectState project;
  app::AppState state;
  platform::RecordingUi ui;
  EXPECT_FALSE(OpenQELFile(project, state, temp.path() / "none.qel", ui, 1100, 600));
  EXPECT_EQ(ui.messages.at(0).text,
            "File not found - file: " + (temp.path() / "none.qel").string());
}

}  // namespace
}  // namespace qel::project
