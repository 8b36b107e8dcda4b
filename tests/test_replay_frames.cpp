// SPDX-License-Identifier: GPL-2.0-or-later
// The frames of --frames: a folder of their own, names that sort in order at any count, and
// never a file replaced or a link followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay_frames.h"
#include "support/scratch.h"

namespace augensumme {
namespace {

namespace fs = std::filesystem;

// Writes each frame as the text of its first pixel, so the order can be read back.
class TextWriter final : public ReplayWriter {
 public:
  std::string_view tool() const override { return "test"; }
  bool WritesPng() const override { return true; }
  std::string PngBytes(const PixelStore& store) const override {
    return std::to_string(store.pixels[0]);
  }
};

class FrameFolder : public ::testing::Test {
 protected:
  // Only clears the path and does not create it, so that a test can see Prepare make the folder.
  void SetUp() override {
    dir_ = testing::ScratchPath("frames");
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A directory is listed in no fixed order, so the names are sorted here; this is the byte order
  // in which the frame names must also count upwards.
  std::vector<std::string> SortedNames(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  TextWriter writer_;
  // Kept between the writes of a test, so a step that sets no pixel offers the same picture again.
  PixelStore store_;
};

TEST_F(FrameFolder, MadeAsMkdirPDoesAndOnlyChangesMakeFrames) {
  FrameWriter frames((dir_ / "a" / "b").string(), writer_);
  std::string error;
  ASSERT_EQ(frames.Prepare(error), FrameWriter::Prepared::kReady) << error;
  for (int step = 0; step < 4; ++step) {
    // The pixel goes 1, 2, 2, 4: step 2 leaves it alone, and the second write of each step finds
    // nothing new. Eight calls therefore make three frames.
    if (step != 2) store_.Set(0, 0, static_cast<std::uint8_t>(step + 1));
    ASSERT_TRUE(frames.WriteIfChanged(store_, error)) << error;
    ASSERT_TRUE(frames.WriteIfChanged(store_, error)) << error;
  }
  // Drawn again the same: no new frame either.
  store_.Set(0, 0, 4);
  ASSERT_TRUE(frames.WriteIfChanged(store_, error)) << error;
  EXPECT_EQ(SortedNames(dir_ / "a" / "b"),
            (std::vector<std::string>{"frame-00001.png", "frame-00002.png", "frame-00003.png"}));
  // The third file holds the fourth step's pixel, so numbers count the frames written and not the
  // steps or calls.
  EXPECT_EQ(Read(dir_ / "a" / "b" / "frame-00003.png"), "4");
}

TEST_F(FrameFolder, NamesSortInOrderPastTheirWidth) {
  // One digit is too narrow from frame 10 on, and two from frame 100. In the end every name has
  // three digits, so the early frames must have been given wider names along the way.
  FrameWriter frames(dir_.string(), writer_, /*digits=*/1);
  std::string error;
  ASSERT_EQ(frames.Prepare(error), FrameWriter::Prepared::kReady) << error;
  for (int frame = 1; frame <= 120; ++frame) {
    store_.Set(0, 0, static_cast<std::uint8_t>(frame));
    ASSERT_TRUE(frames.WriteIfChanged(store_, error)) << error;
  }
  const std::vector<std::string> names = SortedNames(dir_);
  ASSERT_EQ(names.size(), 120U);
  EXPECT_EQ(names.front(), "frame-001.png");
  EXPECT_EQ(names.back(), "frame-120.png");
  // Names alone would not show a frame that ended up under another's number, so each file's text
  // is matched with its place: the tenth must be frame-010.png and hold 10.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(Read(dir_ / names[i]), std::to_string(i + 1)) << names[i];
  }
}

TEST_F(FrameFolder, AFolderWithFramesIsRefusedOtherFilesAreNot) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "notes.txt") << "mine";
  // Has the prefix and the ending of a frame but no number between them, so it does not block the
  // folder.
  std::ofstream(dir_ / "frame-x.png") << "not a frame's name";
  std::string error;
  EXPECT_EQ(FrameWriter(dir_.string(), writer_).Prepare(error), FrameWriter::Prepared::kReady)
      << error;
  // The test creates no file at the link's target. A check that followed links could take the name
  // for free; the name itself has to count as a frame.
  fs::create_symlink("../victim", dir_ / "frame-00003.png");
  EXPECT_EQ(FrameWriter(dir_.string(), writer_).Prepare(error),
            FrameWriter::Prepared::kHoldsFrames);
  EXPECT_NE(error.find("already holds frames (frame-00003.png)"), std::string::npos) << error;

  // A plain file where the folder should be is a failure of its own kind, not a folder with
  // frames.
  std::ofstream(dir_ / "file") << "x";
  EXPECT_EQ(FrameWriter((dir_ / "file").string(), writer_).Prepare(error),
            FrameWriter::Prepared::kFailed);
}

TEST_F(FrameFolder, ALinkPlantedDuringTheRunIsNeverFollowed) {
  FrameWriter frames((dir_ / "frames").string(), writer_);
  std::string error;
  ASSERT_EQ(frames.Prepare(error), FrameWriter::Prepared::kReady) << error;
  std::ofstream(dir_ / "victim") << "keep me";
  // Planted after Prepare has found the folder empty, so only the write itself can notice it. The
  // target is relative to the link's folder and leads to the victim file made above.
  fs::create_symlink("../victim", dir_ / "frames" / "frame-00002.png");
  store_.Set(0, 0, 1);
  ASSERT_TRUE(frames.WriteIfChanged(store_, error)) << error;
  store_.Set(0, 0, 2);
  // The first frame's name was free; the second meets the link and has to fail with the name in
  // its message.
  EXPECT_FALSE(frames.WriteIfChanged(store_, error));
  EXPECT_NE(error.find("frame-00002.png"), std::string::npos) << error;
  EXPECT_EQ(Read(dir_ / "victim"), "keep me");
}

}  // namespace
}  // namespace augensumme
