// Runs the built replay tool as a person would and checks its outputs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/png/png_file.h"

namespace augensumme {
namespace {

const std::string kTool = AUGENSUMME_BINARY_DIR "/augensumme-replay";

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "replay_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

struct Result {
  int status;
  std::string error;
};

Result RunTool(const std::string& arguments) {
  const std::string stderr_path = TempPath("stderr");
  const std::string command = kTool + " " + arguments + " 2>" + stderr_path;
  const int raw = std::system(command.c_str());
  std::ifstream in(stderr_path);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The generator and its reseed, written down again from their definition.
struct Generator {
  std::uint32_t state = 0x050000;

  void Reseed(std::uint32_t hundredths) {
    const auto seconds = static_cast<float>(static_cast<double>(hundredths) / 100.0);
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seconds));
    const auto w2 = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    const auto w3 = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
    state = (state & 0xFF) | ((w2 ^ w3) << 8);
  }
  int Die() {
    state = static_cast<std::uint32_t>((std::uint64_t{state} * 0xFD43FD + 0xC39EC3) & 0xFFFFFF);
    return 1 + static_cast<int>((6 * std::uint64_t{state}) >> 24);
  }
};

TEST(ReplayTool, ThrowsFileAgreesWithTheGenerator) {
  const std::string throws = TempPath("throws.txt");
  // Mode 2 reads the clock once per throw, so throw n sees 09:30:00.00 + n * 1.37 s.
  const Result r =
      RunTool("--keys '2abcdefgh' --clock 09:30:00.00 --tick-ms 1370 --throws " + throws);
  ASSERT_EQ(r.status, 0) << r.error;
  Generator g;
  std::string expected;
  for (int n = 0; n < 8; ++n) {
    g.Reseed((9 * 3600 + 30 * 60) * 100 + n * 137);
    const int d1 = g.Die();
    const int d2 = g.Die();
    expected += std::to_string(n + 1) + ' ' + std::to_string(d1) + ' ' + std::to_string(d2) + ' ' +
                std::to_string(d1 + d2) + '\n';
  }
  EXPECT_EQ(ReadFile(throws), expected);
}

TEST(ReplayTool, PngAndRawHoldTheSamePicture) {
  const std::string png = TempPath("board.png");
  const std::string raw = TempPath("board.raw");
  const Result r = RunTool("--keys '3' --png " + png + " --raw " + raw);
  ASSERT_EQ(r.status, 0) << r.error;
  PixelStore from_png;
  std::string error;
  ASSERT_TRUE(ReadPalettedPng(png, from_png, error)) << error;
  const std::string raw_bytes = ReadFile(raw);
  ASSERT_EQ(raw_bytes.size(), from_png.pixels.size());
  EXPECT_EQ(raw_bytes, std::string(from_png.pixels.begin(), from_png.pixels.end()));
  EXPECT_NE(raw_bytes, std::string(raw_bytes.size(), '\0')) << "the board is drawn";
}

TEST(ReplayTool, BadArgumentsGiveOneLineAndStatus2) {
  for (const char* arguments :
       {"", "--keys", "--keys 1 --clock 25:00:00.00", "--keys '\\x00'", "--keys 1 --wat 3"}) {
    const Result r = RunTool(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(std::count(r.error.begin(), r.error.end(), '\n'), 1) << r.error;
  }
}

TEST(ReplayTool, APauseThatCannotEndStopsWithStatus3) {
  const std::string png = TempPath("stuck.png");
  const Result r = RunTool("--keys 1 --tick-ms 0 --png " + png);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(std::count(r.error.begin(), r.error.end(), '\n'), 1) << r.error;
  PixelStore picture;
  std::string error;
  EXPECT_TRUE(ReadPalettedPng(png, picture, error)) << "the outputs are still written";
}

}  // namespace
}  // namespace augensumme
