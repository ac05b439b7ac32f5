// SPDX-License-Identifier: GPL-3.0-or-later
// The folders of src/ are rooms stacked in one order: a file includes headers of its own
// room and of rooms below it, never of a room above or beside it. An include that runs
// upwards is the only way a cycle between folders can start, so with every include
// pointing down the folders' include graph has no cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "unit/base/TempFolder.h"

namespace qel::test {
namespace {

namespace fs = std::filesystem;

// From the bottom. Rooms on one line share a level and include none of each other.
const std::vector<std::vector<std::string>> kRoomLevels = {
    {"base"},                  // numbers, currency, texts, fields, atomic files
    {"platform"},              // messages and questions, HTTP, programs on the PATH
    {"app"},                   // state, paths, configuration, dictionary
    {"inputs"},                // floor and building input records, allowed ranges
    {"prices"},                // price list, cost model, carbon factors, update
    {"layout"},                // grid, columns, modules, schemes, plan
    {"tables"},                // installed tables, shared formulas, design context
    {"tablegen"},              // the generator of the installed tables
    {"fire"},                  // fire protection quantities and cost
    {"building"},              // columns, foundations, concrete columns
    {"floor"},                 // module collection, beams, concrete floor, cases
    {"run"},                   // run driver, case bills
    {"project"},               // the project file and its checks
    {"reports"},               // pages, JSON, CSV, carbon
    {"explore", "ranking"},    // the search of a footprint's column grid; the live ranking
    {"beamcalc", "hallcalc"},  // the two calculators
    {"export"},                // beam files for the sibling tools
    {"shell"},                 // start-up, new project, main window commands
    {"gui", "cli", "helpdocs"},
};

// Every include of a room of `srcRoot` that does not point into the file's own room or a
// room below it, and every folder of `srcRoot` that has no place in `levels`, one
// message each.
std::vector<std::string> RoomProblems(const fs::path& srcRoot,
                                      const std::vector<std::vector<std::string>>& levels) {
  std::map<std::string, std::size_t> levelOf;
  for (std::size_t level = 0; level < levels.size(); ++level) {
    for (const std::string& room : levels[level]) levelOf[room] = level;
  }
  std::set<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(srcRoot)) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  std::vector<std::string> problems;
  for (const std::string& room : folders) {
    if (levelOf.count(room) == 0) problems.push_back(room + "/ has no place in the order");
  }
  const std::regex include(R"(^\s*#\s*include\s*"([^"]*)\")");
  for (const std::string& room : folders) {
    if (levelOf.count(room) == 0) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(srcRoot / room)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1].str();
        const std::string where =
            fs::relative(entry.path(), srcRoot).string() + ":" + std::to_string(number) + " ";
        if (target.find("..") != std::string::npos) {
          problems.push_back(where + "climbs out of its folder: " + target);
          continue;
        }
        const std::string targetRoom = target.substr(0, target.find('/'));
        if (target.find('/') == std::string::npos || targetRoom == room ||
            folders.count(targetRoom) == 0 || levelOf.count(targetRoom) == 0) {
          continue;
        }
        if (levelOf[targetRoom] >= levelOf[room]) {
          problems.push_back(where + room + "/ includes " + target +
                             (levelOf[targetRoom] == levelOf[room] ? " beside it" : " above it"));
        }
      }
    }
  }
  return problems;
}

TEST(SourceRooms, EveryIncludeOfTheSourcesPointsDown) {
  const std::vector<std::string> problems = RoomProblems(QEL_SOURCE_DIR, kRoomLevels);
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(SourceRooms, UpwardSidewaysAndUnplacedAreFound) {
  TempFolder temp;
  const fs::path src = temp.path() / "src";
  auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((src / file).parent_path());
    std::ofstream(src / file) << text;
  };
  write("low/A.h", "#pragma once\n#include \"low/B.h\"\n#include <vector>\n");
  write("low/B.cpp", "  #  include \"high/C.h\"\n");
  write("high/C.h", "#include \"low/A.h\"\n#include \"../low/A.h\"\n#include \"side/D.h\"\n");
  write("high/sub/E.cpp", "#include \"side/D.h\"\n");
  write("side/D.h", "#include \"low/A.h\"\n");
  write("loose/F.h", "#include \"high/C.h\"\n");
  const std::vector<std::vector<std::string>> levels = {{"low"}, {"high", "side"}};
  std::vector<std::string> problems = RoomProblems(src, levels);
  std::sort(problems.begin(), problems.end());
  const std::vector<std::string> expected = {
      "high/C.h:2 climbs out of its folder: ../low/A.h",
      "high/C.h:3 high/ includes side/D.h beside it",
      "high/sub/E.cpp:1 high/ includes side/D.h beside it",
      "loose/ has no place in the order",
      "low/B.cpp:1 low/ includes high/C.h above it",
  };
  EXPECT_EQ(problems, expected);
}

}  // namespace
}  // namespace qel::test
