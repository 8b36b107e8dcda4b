// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/fatal_error.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::RowShows;
using testing::TestMachine;

// Ends the program on purpose and checks what is left behind: reason and error code, report text,
// key prompt and keys used. The host options are set first, because they decide where a report
// goes: the picture and standard error, the redirected output, or the terminal when no picture
// could be opened. The ending call then runs inside ExpectProgramEnd, which hands back how it
// ended; the host and the pixel store are read after that.
const std::string kMessage5 = "Unzul\x84ssiger Funktionsaufruf";
// The literal is cut after \x81 because a hex escape takes in every hex digit that follows: the
// "c" would become part of the number instead of the next letter. The same goes for \x9A before
// "berlauf".
const std::string kPrompt =
    "Beliebige Taste zum Fortsetzen dr\x81"
    "cken";

// "<message> in Modul AUGENSUM an Adresse SSSS:OOOO", the address in upper-case hex.
::testing::AssertionResult IsReportLine(const std::string& line, const std::string& message) {
  const std::string head = message + " in Modul AUGENSUM an Adresse ";
  // Nine characters follow the head: four digits, the colon, four digits. With the length settled
  // first, index 4 below is the colon's place, and a short address or text after it fails here.
  if (line.size() != head.size() + 9 || line.compare(0, head.size(), head) != 0) {
    return ::testing::AssertionFailure() << "report line is \"" << line << '"';
  }
  const std::string address = line.substr(head.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    const bool ok = i == 4 ? c == ':' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (!ok) return ::testing::AssertionFailure() << "bad address " << address;
  }
  return ::testing::AssertionSuccess();
}

TEST(EndProgram, ClosesThePictureWithoutPrompt) {
  TestMachine t;
  const ProgramEnd end = testing::ExpectProgramEnd([&] { EndProgram(t.m); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kEndProgram);
  EXPECT_EQ(end.error_code, 0);
  EXPECT_FALSE(t.host.picture_open());
  EXPECT_FALSE(IsGraphicsMode(t.m));
  EXPECT_EQ(t.host.key_polls(), 0U);
  EXPECT_TRUE(t.host.error_log().empty());
}

TEST(ErrorMessage, CoversTheTableAndUnknownCodes) {
  EXPECT_EQ(ErrorMessage(5), kMessage5);
  EXPECT_EQ(ErrorMessage(6),
            "\x9A"
            "berlauf");
  EXPECT_EQ(ErrorMessage(13), "Unvertr\x84gliche Datentypen");
  EXPECT_EQ(ErrorMessage(99), "Fehler kann nicht ausgegeben werden");
}

TEST(ReportFatalError, OnThePictureWritesReportAndPromptThenWaitsForOneFreshKey) {
  auto options = TestMachine::NoKeysOptions();
  options.keys = testing::Keys("xy");  // typed before the prompt: must not answer it
  TestMachine t(options);
  bool answered = false;
  t.host.on_key_poll = [&] {
    // The first poll comes after the buffer was emptied; then one key is typed.
    if (!answered && t.host.keys_left() == 0) {
      t.host.AddKeys(testing::Keys("k"));
      answered = true;
    }
  };
  SetCursor(t.m, 10, 1);
  const ProgramEnd end = testing::ExpectProgramEnd([&] { SetTextColour(t.m, 16); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kFatalError);
  EXPECT_EQ(end.error_code, 5);
  // Had the "x" answered the prompt, the run would have ended before a poll found the buffer
  // empty, and this would still be false.
  EXPECT_TRUE(answered);
  EXPECT_EQ(t.host.keys_left(), 0U);
  EXPECT_FALSE(t.host.picture_open());

  // Line end, the report on row 11, line end, line end, the prompt on row 13.
  const PixelStore& screen = t.m.console.Pixels;
  EXPECT_TRUE(RowShows(screen, 11, 1, kMessage5 + " in Modul AUGENSUM an Adresse ", 15));
  EXPECT_TRUE(testing::CellBlank(screen, 12, 1));
  EXPECT_TRUE(RowShows(screen, 13, 1, kPrompt, 15));
  // From row 10: one line end to 11, two more to 13, and one after the prompt to 14.
  EXPECT_EQ(t.m.console.CursorRow, 14);

  // The report outlives the window on standard error.
  const std::string& log = t.host.error_log();
  const auto first = log.find(kMessage5);
  // Must stop the test here: substr with npos as its start would throw std::out_of_range.
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_TRUE(IsReportLine(log.substr(first, log.find("\r\n", first) - first), kMessage5));
  EXPECT_NE(log.find(kPrompt), std::string::npos);
}

// The two SetTextColour calls stand on different lines here and pass different values, yet must
// report the same address: it belongs to the place that raises the error, not to the caller or the
// argument.
TEST(ReportFatalError, EachCallSiteHasItsOwnFixedAddress) {
  auto report_of = [](int which) {
    auto options = TestMachine::NoKeysOptions();
    options.output_redirected = true;
    TestMachine t(options);
    testing::ExpectProgramEnd([&] {
      if (which == 0) SetTextColour(t.m, 16);
      if (which == 1) SetCursor(t.m, 0, 0);
      if (which == 2) SetTextColour(t.m, -5);
    });
    return t.host.output();
  };
  EXPECT_EQ(report_of(0), report_of(2));
  EXPECT_NE(report_of(0), report_of(1));
}

TEST(ReportFatalError, WithRedirectedOutputWritesThereAndEndsAtOnce) {
  auto options = TestMachine::NoKeysOptions();
  options.output_redirected = true;
  options.keys = testing::Keys("a");
  TestMachine t(options);
  const ProgramEnd end = testing::ExpectProgramEnd([&] { ReportFatalError(t.m, 6); });
  EXPECT_EQ(end.error_code, 6);
  const std::string& out = t.host.output();
  // Guards the unsigned arithmetic below: with fewer than four characters, out.size() - 4 would
  // wrap round to a huge length.
  ASSERT_GE(out.size(), 4U);
  EXPECT_EQ(out.substr(0, 2), "\r\n");
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  EXPECT_TRUE(IsReportLine(out.substr(2, out.size() - 4),
                           "\x9A"
                           "berlauf"));
  EXPECT_EQ(t.host.key_polls(), 0U) << "no key prompt";
  EXPECT_EQ(t.host.keys_left(), 1U);
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 0), kScreenWidth * kScreenHeight);
}

TEST(ReportFatalError, WithRedirectedInputSkipsThePromptButShowsTheReport) {
  auto options = TestMachine::NoKeysOptions();
  options.redirected_input = "abc";
  TestMachine t(options);
  testing::ExpectProgramEnd([&] { ReportFatalError(t.m, 13); });
  EXPECT_TRUE(RowShows(t.m.console.Pixels, 2, 1, "Unvertr\x84gliche Datentypen in Modul", 15));
  // On a picture the prompt stands two rows under the report, so after a report on row 2 it would
  // begin here.
  EXPECT_TRUE(testing::CellBlank(t.m.console.Pixels, 4, 1)) << "no prompt";
}

TEST(ReportFatalError, RefusedPictureReportsOnTheTerminal) {
  auto options = TestMachine::NoKeysOptions();
  options.refuse_picture = true;
  TestMachine t(options, /*graphics=*/false);
  const ProgramEnd end = testing::ExpectProgramEnd([&] { SetGraphicsMode(t.m); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kFatalError);
  EXPECT_EQ(end.error_code, 5);
  EXPECT_FALSE(IsGraphicsMode(t.m));
  const std::string& out = t.host.terminal();
  const std::string tail = "\r\n\r\n" + kPrompt + "\r\n";
  // The report line lies between the leading line end and the tail; this keeps its length,
  // out.size() - 2 - tail.size(), above zero.
  ASSERT_GT(out.size(), tail.size() + 2);
  EXPECT_EQ(out.substr(0, 2), "\r\n");
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_TRUE(IsReportLine(out.substr(2, out.size() - 2 - tail.size()), kMessage5));
  EXPECT_EQ(t.host.terminal_key_waits(), 1);
  EXPECT_TRUE(t.host.error_log().empty()) << "the report is still on the terminal";
}

TEST(ReportFatalError, AKeyPromptNobodyAnswersCannotHangATest) {
  auto options = TestMachine::NoKeysOptions();
  options.empty_poll_limit = 1000;
  TestMachine t(options);
  const ProgramEnd end = testing::ExpectProgramEnd([&] { ReportFatalError(t.m, 5); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kPauseLimit);
  // The limit lets 1,000 empty polls pass; the next one ends the run.
  EXPECT_EQ(t.host.key_polls(), 1001U);
}

// The address names the raising file and line, whichever folder the file was compiled in: the
// same source gives the same report in every clone and every package build.
TEST(ReportFatalError, AddressIsTheSameFromAnyBuildFolder) {
  for (const char* file : {"/home/a/augensumme/src/services/console_text.cpp",
                           "/build/augensumme-0.1.0/src/services/console_text.cpp",
                           "./src/services/console_text.cpp", "console_text.cpp"}) {
    SCOPED_TRACE(file);
    TestMachine t(TestMachine::ReportElsewhereOptions());
    testing::ExpectProgramEnd([&] { ReportFatalError(t.m, 5, file, 163); });
    EXPECT_EQ(t.host.output(), "\r\n" + kMessage5 + " in Modul AUGENSUM an Adresse 3ED6:00A3\r\n");
  }
}

}  // namespace
}  // namespace augensumme
