// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/program_options.h"

namespace augensumme {
namespace {

using Action = ProgramOptions::Action;

// Turns lists of command-line arguments into a ProgramOptions through ParseProgramArguments,
// mostly with one table of cases per test. An accepted list gives options whose fields are
// compared with the row. A refused one gives nothing and leaves its message in the error string
// passed in, which the tests then search. The last test builds the help and version texts
// directly, without parsing anything.
TEST(ProgramArguments, KnownOptionsChooseWhatTheProgramDoes) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    bool fullscreen;
    // Has a default so that rows which leave it out expect false.
    bool fair_dice = false;
  };
  const std::vector<Case> cases = {
      {{}, Action::kRun, false},
      {{"--fullscreen"}, Action::kRun, true},
      {{"--help"}, Action::kHelp, false},
      {{"-h"}, Action::kHelp, false},
      {{"--version"}, Action::kVersion, false},
      {{"--version", "--help"}, Action::kHelp, false},  // help wins, whatever the order
      {{"--help", "--version"}, Action::kHelp, false},
      {{"--fullscreen", "--fullscreen"}, Action::kRun, true},
      {{"--fair-dice"}, Action::kRun, false, true},
      {{"--fair-dice", "--fullscreen"}, Action::kRun, true, true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = ParseProgramArguments(c.arguments, error);
    // ASSERT rather than EXPECT, because the lines below dereference options, which is empty after
    // a refusal. A failure here ends the test, so the later rows do not run.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, c.action);
    EXPECT_EQ(options->fullscreen, c.fullscreen);
    EXPECT_EQ(options->fair_dice, c.fair_dice);
  }
}

// Given alone, the switch leaves fullscreen off; given twice, it means the same as once.
TEST(ProgramArguments, WindowConsoleIsASwitchOfItsOwn) {
  struct Case {
    std::vector<std::string> arguments;
    bool window_console;
    bool fullscreen;
  };
  const std::vector<Case> cases = {
      {{}, false, false},
      {{"--window-console"}, true, false},
      {{"--window-console", "--fullscreen"}, true, true},
      {{"--fullscreen", "--window-console", "--window-console"}, true, true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = ParseProgramArguments(c.arguments, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, Action::kRun);
    EXPECT_EQ(options->window_console, c.window_console);
    EXPECT_EQ(options->fullscreen, c.fullscreen);
  }
  std::string error;
  // The switch takes no value, and a shortened name is not accepted in its place.
  EXPECT_FALSE(ParseProgramArguments({"--window-console=yes"}, error));
  EXPECT_FALSE(ParseProgramArguments({"--window"}, error));
}

// One bad argument refuses the whole list, even after a good one: "--fullscreen" followed by an
// empty argument fails. The message must also point the user to --help.
TEST(ProgramArguments, AnythingElseIsRefusedWithOneLine) {
  // Only the first row spells out its type. The loop deduces the element type from it, and the
  // bare braces that follow convert to that type.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--full"},
                                                    {"-f"},
                                                    {"--help=1"},
                                                    {"board.png"},
                                                    {"--fullscreen", ""},
                                                    {"--"},
                                                    {"--\x1b[2J"}}) {
    std::string error;
    EXPECT_FALSE(ParseProgramArguments(arguments, error)) << arguments.back();
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
    // One line, and nothing the terminal would take as a control sequence.
    for (const char c : error) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << error;
  }
}

// When the option is repeated, the last path wins: a.csv, then b.csv, leaves b.csv.
TEST(ProgramArguments, ThrowsTakesAFileInEitherForm) {
  struct Case {
    std::vector<std::string> arguments;
    // Empty means that the option was not given, which differs from any path.
    std::optional<std::string> throws_path;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt},
      {{"--throws", "w.csv"}, "w.csv"},
      {{"--throws=w.csv"}, "w.csv"},
      {{"--throws", "--fullscreen"}, "--fullscreen"},  // the value, as the replay tool takes it
      {{"--throws", "a.csv", "--throws", "b.csv"}, "b.csv"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = ParseProgramArguments(c.arguments, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->throws_path, c.throws_path);
  }
  // Nothing after the option, nothing after the equals sign and an empty next argument all count
  // as a missing file and get the same message.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--throws"}, {"--throws="}, {"--throws", ""}}) {
    std::string error;
    EXPECT_FALSE(ParseProgramArguments(arguments, error));
    EXPECT_NE(error.find("--throws needs a file"), std::string::npos) << error;
  }
}

// The argument is 1006 bytes long: six that hold an escape byte, then 1000 letters. The message
// must spell out the escape byte and cut the rest, so that it stays under 300 bytes.
TEST(ProgramArguments, MessagesShowNoRawBytes) {
  std::string error;
  EXPECT_FALSE(ParseProgramArguments({"--\x1b[2J" + std::string(1000, 'x')}, error));
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  // The doubled backslash makes this a search for the visible characters \x1B, not for the byte
  // itself.
  EXPECT_NE(error.find("--\\x1B[2J"), std::string::npos) << error;
  EXPECT_LT(error.size(), 300U) << error;
}

TEST(ProgramHelp, NamesTheOptionsTheKeysAndWherePicturesGo) {
  const std::string help = ProgramHelpText("/home/k/Bilder");
  for (const char* part :
       {"usage: augensumme", "--fullscreen", "--fair-dice", "--throws FILE", "--window-console",
        "--help", "--version", "Esc", "Alt+Enter", "PrtSc", "xdg-user-dir PICTURES", "~/Pictures",
        "augensumme-YYYY-MM-DD-HHMMSS.png"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // With no pictures folder known, the help must leave out the sentence that would name it.
  EXPECT_EQ(ProgramHelpText(std::nullopt).find("Here that is"), std::string::npos);
  EXPECT_EQ(ProgramVersionText(), std::string("augensumme ") + AUGENSUMME_TEST_VERSION + "\n");
}

}  // namespace
}  // namespace augensumme
