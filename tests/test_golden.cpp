// SPDX-License-Identifier: GPL-2.0-or-later
// Whole pictures of sessions, made by the replay tool, against the golden pictures that were
// looked at by eye once. tests/golden/README.md says how to make them anew.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png/png_file.h"
#include "services/default_palette.h"
#include "support/scratch.h"

namespace augensumme {
namespace {

namespace fs = std::filesystem;

// Each line of a scenario table becomes one test, which runs the replay tool as a separate process
// and compares the PNG files it leaves with the stored ones. ReadScenarios supplies the parameters
// while gtest registers the tests, before any of them runs. The test body builds the shell
// command, waits for the tool and hands each pair of files to SamePicture. On a mismatch that
// function has WriteDiff leave two pictures in kDiffs for inspection.
const fs::path kGolden = fs::path(AUGENSUMME_SOURCE_DIR) / "tests" / "golden";
const fs::path kDiffs = fs::path(AUGENSUMME_BINARY_DIR) / "golden-diff";
const std::string kTool = AUGENSUMME_BINARY_DIR "/augensumme-replay";

struct Scenario {
  std::string name, keys, clock, tick;
  bool frames;
};

// gtest finds this overload by argument lookup and prints the scenario's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

std::vector<Scenario> ReadScenarios() {
  std::ifstream in(kGolden / "scenarios.tsv");
  std::vector<Scenario> scenarios;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t')) fields.push_back(field);
    // An empty field between two tabs still counts, but getline yields nothing after a tab that
    // ends the line, so the last field has to hold some text.
    if (fields.size() != 5) {
      ADD_FAILURE() << "bad scenario line: " << line;
      continue;
    }
    scenarios.push_back({fields[0], fields[1], fields[2], fields[3], fields[4] == "yes"});
  }
  return scenarios;
}

// Makes the text one literal word for the shell that std::system starts. A quote inside closes the
// quoting, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The differing pixels in colour 12 over the expected picture dimmed to dark grey.
void WriteDiff(const PixelStore& expected, const PixelStore& actual, const fs::path& stem) {
  fs::create_directories(kDiffs);
  PixelStore diff;
  for (std::size_t i = 0; i < diff.pixels.size(); ++i) {
    diff.pixels[i] = expected.pixels[i] != actual.pixels[i] ? 12 : expected.pixels[i] != 0 ? 8 : 0;
  }
  std::string error;
  WritePng((kDiffs / (stem.string() + ".actual.png")).string(),
           PalettedPicture(actual, DefaultPalette), error);
  WritePng((kDiffs / (stem.string() + ".diff.png")).string(), PalettedPicture(diff, DefaultPalette),
           error);
}

::testing::AssertionResult SamePicture(const fs::path& golden, const fs::path& actual_path,
                                       const std::string& stem) {
  PixelStore expected, actual;
  std::string error;
  // The second file is read only if the first succeeded, so error describes the first failure. No
  // diff is written then.
  if (!ReadPalettedPng(golden.string(), expected, error) ||
      !ReadPalettedPng(actual_path.string(), actual, error)) {
    return ::testing::AssertionFailure() << error;
  }
  if (expected.pixels == actual.pixels) return ::testing::AssertionSuccess();
  WriteDiff(expected, actual, stem);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    differing += expected.pixels[i] != actual.pixels[i] ? 1 : 0;
  }
  return ::testing::AssertionFailure()
         << stem << ": " << differing << " pixels differ; see " << kDiffs.string();
}

class GoldenPicture : public ::testing::TestWithParam<Scenario> {};

TEST_P(GoldenPicture, MatchesPixelForPixel) {
  const Scenario& s = GetParam();
  const fs::path out = testing::ScratchPath("out");
  // Files left from an earlier run would show up in the frame list below, so the directory starts
  // empty.
  fs::remove_all(out);
  fs::create_directories(out);
  std::string command =
      kTool + " --keys " + Quoted(s.keys) + " --clock " + s.clock + " --tick-ms " + s.tick;
  command += s.frames ? " --frames " + out.string() : " --png " + (out / "picture.png").string();
  const int status = std::system(command.c_str());
  // The status also encodes death by a signal, hence both checks. Stopping here keeps a failed run
  // from being judged by its pictures.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

  if (!s.frames) {
    EXPECT_TRUE(SamePicture(kGolden / (s.name + ".png"), out / "picture.png", s.name));
    return;
  }
  std::vector<std::string> golden_frames, actual_frames;
  for (const auto& e : fs::directory_iterator(kGolden / s.name)) {
    golden_frames.push_back(e.path().filename().string());
  }
  for (const auto& e : fs::directory_iterator(out)) {
    actual_frames.push_back(e.path().filename().string());
  }
  // Directory iteration has no fixed order, so both lists are sorted before they are compared.
  // Equal lists mean no frame is lacking or extra, and the loop below can open every name on both
  // sides.
  std::sort(golden_frames.begin(), golden_frames.end());
  std::sort(actual_frames.begin(), actual_frames.end());
  ASSERT_EQ(actual_frames, golden_frames);
  for (const std::string& frame : golden_frames) {
    // The frame's stem goes into the diff name so that frames of one scenario don't overwrite each
    // other's diffs: 0003.png of scenario x gives x_0003.diff.png.
    EXPECT_TRUE(SamePicture(kGolden / s.name / frame, out / frame,
                            s.name + "_" + fs::path(frame).stem().string()));
  }
}

// The scenario name becomes part of the test name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sessions, GoldenPicture, ::testing::ValuesIn(ReadScenarios()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace augensumme
