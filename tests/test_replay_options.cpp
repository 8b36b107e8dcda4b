// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/replay_options.h"

namespace augensumme {
namespace {

// Covers the replay command line from single values up to whole argument lists. ParseKeyScript
// turns text into key events and ParseClock turns a time of day into milliseconds;
// ParseReplayArguments delivers such values together with the other options. Script files come
// through a reader that each test passes in, so these tests need no real file. A refused script or
// argument list gives nothing and leaves a message in error, which the tests compare or search.
// The last tests check the helpers that make text fit for a terminal and split options from their
// values.
TEST(KeyScript, PlainCharactersAndEscapes) {
  std::string error;
  // Doubled backslashes reach the parser as single ones, so it sees the escapes \e, \r, \\, \x41
  // and \k3B. The last four bytes are real UTF-8 for two letters, ä and ß, and each becomes one
  // key with its code page 437 byte, 0x84 and 0xE1. \k gives a scan code where \x gives a
  // character.
  const auto keys = ParseKeyScript("2a\\e\\r\\\\\\x41\\k3B\xC3\xA4\xC3\x9F", error);
  ASSERT_TRUE(keys) << error;
  const std::vector<KeyEvent> expected = {
      KeyEvent::Character('2'), KeyEvent::Character('a'),  KeyEvent::Character(27),
      KeyEvent::Character(13),  KeyEvent::Character('\\'), KeyEvent::Character(0x41),
      KeyEvent::Scan(0x3B),     KeyEvent::Character(0x84), KeyEvent::Character(0xE1)};
  EXPECT_EQ(*keys, expected);
}

struct BadScript {
  const char* script;
  const char* says;  // part of the message
};

// Positions count bytes from 1 and point at the start of the refused escape or character: in ab\q
// the backslash is byte 3. A well-formed \x00 is refused as well, and a valid character outside
// code page 437 gets a different message from broken UTF-8.
TEST(KeyScript, RefusesWhatIsNoKeyAndSaysWhere) {
  const BadScript cases[] = {
      {"\\x00", "\\x00 at byte 1"},
      {"\\x4", "two hexadecimal digits at byte 1"},
      {"\\xZZ", "two hexadecimal digits"},
      {"\\k", "two hexadecimal digits"},
      {"ab\\q", "unknown escape \\q at byte 3"},
      {"ab\\", "lone backslash"},
      {"\xE2\x82\xAC", "U+20AC at byte 1 has no code page 437 byte"},
      // Overlong forms ("3", "/"), stray continuation bytes, a cut sequence, a surrogate and
      // a value past U+10FFFF are no UTF-8.
      {"12\xC0\xB3", "byte 0xC0 at byte 3 is not UTF-8"},
      {"\xE0\x80\xAF", "byte 0xE0 at byte 1"},
      {"a\x80", "byte 0x80 at byte 2"},
      {"a\xC3", "byte 0xC3 at byte 2"},
      {"\xED\xA0\x80", "byte 0xED at byte 1"},
      {"\xF4\x90\x80\x80", "byte 0xF4 at byte 1"},
      {"\xFF", "byte 0xFF at byte 1"},
  };
  for (const BadScript& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ClockArgument, ReadsHoursToHundredths) {
  // 12:34:56.78 is 45296 seconds and 78 hundredths, so 45296780 milliseconds. The next case shows
  // that the hundredths may be left out.
  EXPECT_EQ(ParseClock("12:34:56.78"), ((12 * 60 + 34) * 60 + 56) * 1000 + 780U);
  EXPECT_EQ(ParseClock("23:59:58"), (23 * 3600 + 59 * 60 + 58) * 1000U);
  EXPECT_EQ(ParseClock("00:00:00.00"), 0U);
  // Hours, minutes and seconds each stand one past their limit in turn. The rest break the form: a
  // one-digit hour, a point with no digits after it, wrong separators, a letter, and a sign in
  // place of a digit.
  for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:00:00.00", "12:00:00.",
                          "12-00-00.00", "12:00:00.5x", "+1:00:00.00"}) {
    EXPECT_FALSE(ParseClock(bad)) << bad;
  }
}

// A reader that fails for every name. Tests that need no script file pass it, and its message
// shows whether the parser hands a reader's error on.
std::optional<std::string> NoFiles(const std::string& file, std::string& error) {
  error = "cannot read " + file;
  return std::nullopt;
}

// Runs the same options once as two arguments and once joined by an equals sign, with the same
// result expected. The value t=1.txt holds an equals sign itself, so the joined form must split at
// the first one only. The seed is 2^53 - 1, the largest the parser takes, and a tick of 0 is
// allowed.
TEST(ReplayArguments, KnowEveryOptionInBothForms) {
  for (const bool equals : {false, true}) {
    std::vector<std::string> arguments;
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"--keys", "3"},
                                                          {"--clock", "09:30:00.25"},
                                                          {"--tick-ms", "0"},
                                                          {"--png", "a.png"},
                                                          {"--raw", "a.raw"},
                                                          {"--throws", "t=1.txt"},
                                                          {"--frames", "f"},
                                                          {"--fair-dice", "9007199254740991"}}) {
      if (equals) {
        arguments.push_back(name + "=" + value);
      } else {
        arguments.insert(arguments.end(), {name, value});
      }
    }
    std::string error;
    const auto command = ParseReplayArguments(arguments, error, NoFiles);
    ASSERT_TRUE(command) << error;
    const ReplayOptions& options = command->options;
    EXPECT_EQ(command->action, ReplayCommand::Action::kRun);
    EXPECT_EQ(options.keys, std::vector<KeyEvent>{KeyEvent::Character('3')});
    // 09:30:00.25 is 34200250 milliseconds after midnight.
    EXPECT_EQ(options.clock_start_ms, 9 * 3600 * 1000U + 30 * 60 * 1000 + 250);
    EXPECT_EQ(options.tick_ms, 0U);
    EXPECT_EQ(options.png_path, "a.png");
    EXPECT_EQ(options.raw_path, "a.raw");
    EXPECT_EQ(options.throws_path, "t=1.txt");
    EXPECT_EQ(options.frames_dir, "f");
    EXPECT_EQ(options.fair_dice_seed, 9007199254740991U);
  }
}

TEST(ReplayArguments, KeysComeFromAFileOrStandardInput) {
  std::vector<std::string> asked;
  // Notes each name it is asked for and returns a script of two keys, the character 2 and Escape.
  const ScriptReader reader = [&](const std::string& file, std::string&) {
    asked.push_back(file);
    return std::optional<std::string>("2\\e");
  };
  std::string error;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--keys-file", "script.txt"}, {"--keys-file=-"}}) {
    const auto command = ParseReplayArguments(arguments, error, reader);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->options.keys,
              (std::vector<KeyEvent>{KeyEvent::Character('2'), KeyEvent::Character(27)}));
  }
  // Each file is read once, and "-" arrives like any other name, so reading standard input is left
  // to the reader.
  EXPECT_EQ(asked, (std::vector<std::string>{"script.txt", "-"}));

  EXPECT_FALSE(ParseReplayArguments({"--keys-file", "x"}, error, NoFiles));
  // The reader's own message comes back unchanged.
  EXPECT_EQ(error, "cannot read x");
  // Uses the reader that succeeds, so the refusal can only come from giving the keys twice.
  EXPECT_FALSE(ParseReplayArguments({"--keys", "1", "--keys-file", "x"}, error, reader));
  EXPECT_NE(error.find("given already"), std::string::npos) << error;
}

// Keys are otherwise required, but not for these two actions. Help wins over version even when it
// comes second.
TEST(ReplayArguments, HelpAndVersionNeedNoKeys) {
  std::string error;
  EXPECT_EQ(ParseReplayArguments({"--help"}, error, NoFiles)->action, ReplayCommand::Action::kHelp);
  EXPECT_EQ(ParseReplayArguments({"--version"}, error, NoFiles)->action,
            ReplayCommand::Action::kVersion);
  EXPECT_EQ(ParseReplayArguments({"--version", "-h"}, error, NoFiles)->action,
            ReplayCommand::Action::kHelp);
}

struct BadArguments {
  std::vector<std::string> arguments;
  std::string says;
};

// Most rows include valid keys, so that the message is about the other argument and not about
// missing keys. The space after --bogus in the fifth row checks that the message names the option
// without its value.
TEST(ReplayArguments, BadOnesGetAMessageThatNamesTheFault) {
  const std::vector<BadArguments> cases = {
      {{}, "--keys SCRIPT or --keys-file FILE is required"},
      {{"--clock", "12:00:00.00"}, "is required"},
      {{"--keys"}, "--keys needs a value"},
      {{"--keys", "3", "--bogus"}, "unknown option --bogus"},
      {{"--bogus=1", "--keys", "3"}, "unknown option --bogus "},
      {{"--keys", "1", "stray"}, "unexpected argument stray"},
      {{"--keys", "1", "--tick-ms", "-1"}, "--tick-ms wants"},
      {{"--keys", "1", "--tick-ms", "ten"}, "not ten"},
      // Every seed must be exact in a JavaScript number, so that the page's build takes it too.
      {{"--keys", "1", "--fair-dice", "9007199254740992"}, "--fair-dice wants a whole number"},
      {{"--keys", "1", "--fair-dice", "-1"}, "--fair-dice wants"},
      {{"--keys", "1", "--fair-dice", "1.5"}, "not 1.5"},
      {{"--keys", "1", "--fair-dice="}, "--fair-dice wants"},
      {{"--keys", "1", "--png", ""}, "--png needs a path"},
      {{"--keys", "1", "--png="}, "--png needs a path"},
      {{"--help=yes"}, "--help takes no value"},
  };
  for (const BadArguments& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseReplayArguments(c.arguments, error, NoFiles));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ReplayArguments, MessagesShowNoRawBytesAndStayShort) {
  std::string error;
  EXPECT_FALSE(
      ParseReplayArguments({"--keys", "1", "--clock", "\x1b]0;owned\x07"}, error, NoFiles));
  // Compared in full: the escape and bell bytes appear as written-out codes, the printable
  // characters as they are.
  EXPECT_EQ(error, "--clock wants HH:MM:SS.cc, not \\x1B]0;owned\\x07");
  EXPECT_FALSE(
      ParseReplayArguments({"--keys", "1", "--tick-ms", std::string(131000, '9')}, error, NoFiles));
  EXPECT_LT(error.size(), 300U) << error;
  // Of the 131000 digits, 160 are shown and the other 130840 only counted.
  EXPECT_NE(error.find("(130840 more bytes)"), std::string::npos) << error;
  // These bytes are valid UTF-8 for a text direction override, yet they must be escaped.
  EXPECT_FALSE(ParseReplayArguments({"--\xE2\x80\xAE"}, error, NoFiles));
  EXPECT_NE(error.find("--\\xE2\\x80\\xAE"), std::string::npos) << error;
}

// One literal below is written in two pieces because a C++ hex escape takes every hex digit after
// it: joined, the 1 would become part of \x9B.
TEST(CommandLine, ShownTextKeepsLettersAndEscapesWhatCouldSteerATerminal) {
  EXPECT_EQ(ShownText("W\xC3\xBCrfel.png", 100), "W\xC3\xBCrfel.png");
  EXPECT_EQ(ShownText("a\x1B[2Jb\x7F", 100), "a\\x1B[2Jb\\x7F");
  // A C1 control (CSI), a byte that is no UTF-8, a direction override.
  EXPECT_EQ(ShownText("\xC2\x9B"
                      "1m\xC0\xE2\x80\xAE",
                      100),
            "\\xC2\\x9B1m\\xC0\\xE2\\x80\\xAE");
  EXPECT_EQ(ShownText("abcdef", 4), "abcd... (2 more bytes)");
  // The limit of 3 falls inside the two-byte ü, so the whole letter is kept, 4 bytes in all.
  // Nothing is left over, so no count follows.
  EXPECT_EQ(ShownText("ab\xC3\xBC", 3), "ab\xC3\xBC") << "a character is never split";
}

TEST(CommandLine, SplitsTheEqualsFormOfLongOptionsOnly) {
  EXPECT_EQ(SplitLongOption("--keys=3\\e=").name, "--keys");
  // The split is at the first equals sign. Later ones and the backslash stay in the value
  // untouched.
  EXPECT_EQ(SplitLongOption("--keys=3\\e=").value, "3\\e=");
  // An empty value is not the same as none: this form has a value of length zero, the next has no
  // value at all.
  EXPECT_EQ(SplitLongOption("--keys=").value, "");
  EXPECT_FALSE(SplitLongOption("--keys").value);
  EXPECT_FALSE(SplitLongOption("-k=3").value);
}

}  // namespace
}  // namespace augensumme
