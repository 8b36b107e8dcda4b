#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay_options.h"

namespace augensumme {
namespace {

TEST(KeyScript, PlainCharactersAndEscapes) {
  std::string error;
  const auto keys = ParseKeyScript("2a\\e\\r\\\\\\x41\\k3B\xC3\xA4\xC3\x9F", error);
  ASSERT_TRUE(keys) << error;
  const std::vector<KeyEvent> expected = {
      KeyEvent::Character('2'), KeyEvent::Character('a'),  KeyEvent::Character(27),
      KeyEvent::Character(13),  KeyEvent::Character('\\'), KeyEvent::Character(0x41),
      KeyEvent::Scan(0x3B),     KeyEvent::Character(0x84), KeyEvent::Character(0xE1)};
  EXPECT_EQ(*keys, expected);
}

TEST(KeyScript, RejectsBadEscapesAndCharactersWithoutAByte) {
  for (const char* bad : {"\\x00", "\\x4", "\\xZZ", "\\k", "\\q", "ab\\", "\xE2\x82\xAC"}) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ClockArgument, ReadsHoursToHundredths) {
  EXPECT_EQ(ParseClock("12:34:56.78"), ((12 * 60 + 34) * 60 + 56) * 1000 + 780U);
  EXPECT_EQ(ParseClock("23:59:58"), (23 * 3600 + 59 * 60 + 58) * 1000U);
  EXPECT_EQ(ParseClock("00:00:00.00"), 0U);
  for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:00:00.00", "12:00:00.",
                          "12-00-00.00", "12:00:00.5x", "+1:00:00.00"}) {
    EXPECT_FALSE(ParseClock(bad)) << bad;
  }
}

TEST(ReplayArguments, NeedKeysAndKnowEveryOption) {
  std::string error;
  const auto options =
      ParseReplayArguments({"--keys", "3", "--clock", "09:30:00.25", "--tick-ms", "0", "--png",
                            "a.png", "--raw", "a.raw", "--throws", "t.txt", "--frames", "f"},
                           error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->clock_start_ms, 9 * 3600 * 1000U + 30 * 60 * 1000 + 250);
  EXPECT_EQ(options->tick_ms, 0U);
  EXPECT_EQ(options->png_path, "a.png");
  EXPECT_EQ(options->frames_dir, "f");

  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--clock", "12:00:00.00"},
      {"--keys"},
      {"--keys", "1", "--tick-ms", "-1"},
      {"--keys", "1", "--tick-ms", "ten"},
      {"--keys", "1", "--bogus", "x"},
      {"--keys", "1", "stray"},
      {"--keys", "1", "--png", ""},
  };
  for (const auto& arguments : bad) {
    std::string message;
    EXPECT_FALSE(ParseReplayArguments(arguments, message));
    EXPECT_FALSE(message.empty());
  }
}

}  // namespace
}  // namespace augensumme
