// SPDX-License-Identifier: GPL-2.0-or-later
// Runs the built replay tool as a person would and checks its outputs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/png/png_file.h"
#include "support/scratch.h"

namespace augensumme {
namespace {

// Drives the built replay tool end to end: each test composes a command line, runs it in a shell,
// then judges the exit status, the captured streams and the files left on disk. Output paths come
// from the scratch helper, and files are read back only after the shell has ended. Across the
// tests the statuses keep fixed meanings: 0 for success, 1 for an output or memory failure, 2 for
// refused arguments or input, 3 for a clock on which a wait cannot end. Several tests run the tool
// twice and compare the bytes, which relies on equal keys and clock giving equal outputs.
const std::string kTool = AUGENSUMME_BINARY_DIR "/augensumme-replay";

std::string TempPath(const std::string& name) {
  return testing::ScratchPath(name);
}

// `status` is the shell's exit status, or -1 when the shell did not exit normally, for example
// when a signal ended it.
struct Result {
  int status;
  std::string error;
  std::string output;
};

// A file that is missing or cannot be opened reads as an empty string, just like an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool through the shell; `before` is shell text run first in the same shell (limits).
Result RunTool(const std::string& arguments, const std::string& before = "") {
  const std::string stderr_path = TempPath("stderr");
  const std::string stdout_path = TempPath("stdout");
  // The shell parses `arguments`, so callers quote what must stay one word and may use
  // redirections or `$(...)`. `before` is joined on with no separator and has to bring its own,
  // such as "; ". The redirections come last, so they apply to a whole group when `arguments`
  // closes one.
  const std::string command =
      before + kTool + " " + arguments + " 2>" + stderr_path + " >" + stdout_path;
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(stderr_path), ReadFile(stdout_path)};
}

// Counts line ends, not pieces of text: a message without its final newline counts as 0, so a
// check for 1 also demands the newline.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A folder of the test's own, empty.
std::string FreshDir(const std::string& name) {
  std::string dir = TempPath(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Sorted because directory iteration has no set order. Callers compare the full list, so a stray
// temporary file fails the test as surely as a missing output.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplayTool, ThrowsFileHoldsEachThrowOfTheClock) {
  const std::string throws = TempPath("throws.txt");
  // Mode 2 reads the clock once per throw, so throw n sees 09:30:00.00 + n * 1.37 s.
  const Result r =
      RunTool("--keys '2abcdefgh' --clock 09:30:00.00 --tick-ms 1370 --throws " + throws);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(ReadFile(throws),
            "1 3 6 9\n"
            "2 4 6 10\n"
            "3 3 1 4\n"
            "4 2 1 3\n"
            "5 5 2 7\n"
            "6 2 3 5\n"
            "7 1 2 3\n"
            "8 2 3 5\n");
}

// Past the on-screen counter's limit the log still numbers every throw by its true count.
TEST(ReplayTool, ThrowsFileNumbersEveryThrowPastTheCountersLimit) {
  constexpr int kThrows = 32'770;
  const std::string script = TempPath("long_script.txt");
  // The key 2 picks the mode and each space makes one throw. The unnamed stream closes at the end
  // of the statement, so the file is complete before the tool opens it.
  std::ofstream(script, std::ios::binary) << '2' << std::string(kThrows, ' ');
  const std::string throws = TempPath("long_throws.txt");
  const Result r = RunTool("--keys-file " + script + " --throws " + throws);
  ASSERT_EQ(r.status, 0) << r.error;
  std::istringstream lines(ReadFile(throws));
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    ++n;
    // The space after the number matters: without it, row 1 would also accept a line starting with
    // 10.
    ASSERT_TRUE(line.starts_with(std::to_string(n) + ' ')) << "row " << n << ": " << line;
  }
  // The loop checks only rows that exist; this catches a log that ends early.
  EXPECT_EQ(n, kThrows);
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
  // The raw file holds one byte per pixel and no header, so its size equals the pixel count.
  ASSERT_EQ(raw_bytes.size(), from_png.pixels.size());
  EXPECT_EQ(raw_bytes, std::string(from_png.pixels.begin(), from_png.pixels.end()));
  // Two blank pictures would pass the comparison above, hence this check.
  EXPECT_NE(raw_bytes, std::string(raw_bytes.size(), '\0')) << "the board is drawn";
}

TEST(ReplayTool, BadArgumentsGiveOneLineAndStatus2) {
  // The shell's printf turns the octal escapes into raw bytes. C0 B3 is an overlong UTF-8 form of
  // 0x33, the digit 3, and must not pass for that key; ESC [2J would clear a terminal if the
  // message echoed it unescaped.
  for (const char* arguments :
       {"", "--keys", "--keys 1 --clock 25:00:00.00", "--keys '\\x00'", "--keys 1 --wat 3",
        "--keys \"$(printf '\\300\\263')\"", "--keys 1 --clock \"$(printf '\\033[2J')\""}) {
    const Result r = RunTool(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(Lines(r.error), 1) << r.error;
    EXPECT_EQ(r.error.find('\033'), std::string::npos) << "no escape sequence reaches the terminal";
  }
}

TEST(ReplayTool, HelpAndVersionGoToStandardOutput) {
  const Result help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: augensumme-replay --keys SCRIPT")) << help.output;
  EXPECT_NE(help.output.find("--keys-file FILE"), std::string::npos);
  EXPECT_TRUE(help.error.empty()) << help.error;
  const Result version = RunTool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("augensumme-replay ")) << version.output;
  EXPECT_EQ(Lines(version.output), 1);
}

TEST(ReplayTool, ScriptsTooLongForTheCommandLineComeFromAFileOrStandardInput) {
  // 200,000 keys the menu ignores, then mode 3.
  const std::string script = TempPath("script.txt");
  // Linux allows a single argument at most 131,072 bytes, so these 200,001 could not be passed
  // with `--keys`.
  std::ofstream(script, std::ios::binary) << std::string(200'000, 'x') << '3';
  const std::string expected = TempPath("expected.txt");
  ASSERT_EQ(RunTool("--keys 3 --throws " + expected).status, 0);
  // In the second form the shell feeds the script to the tool's standard input, which `-` names.
  for (const std::string& source : {"--keys-file " + script, "--keys-file - <" + script}) {
    const std::string throws = TempPath("throws.txt");
    const Result r = RunTool(source + " --throws " + throws);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(ReadFile(throws), ReadFile(expected)) << source;
  }
  const Result missing = RunTool("--keys-file " + TempPath("missing"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
}

// A full disk, as the file size limit makes it (64 blocks: the 65,536 bytes of the report).
TEST(ReplayTool, AFullDiskLeavesTheEarlierOutputsWholeAndSaysSo) {
  const std::string dir = FreshDir("full");
  const std::string outputs = " --raw " + dir + "/board.raw --throws " + dir + "/throws.txt";
  ASSERT_EQ(RunTool("--keys 3" + outputs).status, 0);
  const std::string raw = ReadFile(dir + "/board.raw");
  const std::string throws = ReadFile(dir + "/throws.txt");
  ASSERT_EQ(raw.size(), 640U * 480U);

  // The picture's 307,200 bytes exceed the limit. A signal ignored in the shell stays ignored in
  // the programs it starts, so the write past the limit returns an error instead of SIGXFSZ
  // killing the tool.
  const Result r =
      RunTool("--keys 3 --clock 08:00:00.00" + outputs, "ulimit -f 64; trap '' XFSZ; ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.error), 1) << r.error;
  EXPECT_NE(r.error.find("board.raw"), std::string::npos) << r.error;
  EXPECT_EQ(ReadFile(dir + "/board.raw"), raw);
  // The error names only the picture, yet the list of throws must stay as it was too: one failed
  // output keeps the other from being replaced.
  EXPECT_EQ(ReadFile(dir + "/throws.txt"), throws);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"board.raw", "throws.txt"}));

  // A list of throws longer than the disk takes: the earlier list stays.
  const std::string many = "--keys-file " + dir + "/keys --throws " + dir + "/throws.txt";
  // The script lies in the same folder, which is why `keys` appears in the last listing.
  std::ofstream(dir + "/keys") << '3' << std::string(7000, ' ');
  const Result long_list = RunTool(many, "ulimit -f 64; trap '' XFSZ; ");
  EXPECT_EQ(long_list.status, 1) << long_list.error;
  EXPECT_EQ(ReadFile(dir + "/throws.txt"), throws);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"board.raw", "keys", "throws.txt"}));
}

TEST(ReplayTool, AnOutputThatCannotBeWrittenIsNamedInOneShortLine) {
  // The path comes to 5,016 bytes: 8 for the folders, 4 for the escape sequence, 5,000 zeros and 4
  // for the ending. Linux refuses a path over 4,096 bytes before looking up its folders, so the
  // reason is the length and not the missing folder.
  const Result r =
      RunTool("--keys 3 --png \"$(printf 'no/such/\\033[2J')$(printf '%05000d' 0).png\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.error), 1) << r.error;
  EXPECT_LT(r.error.size(), 300U) << r.error;
  EXPECT_TRUE(r.error.starts_with("augensumme-replay: no/such/\\x1B[2J0000")) << r.error;
  EXPECT_NE(r.error.find("more bytes): File name too long"), std::string::npos) << r.error;
}

TEST(ReplayTool, RunsWritingOnePictureAtOnceLeaveAWholeOne) {
  const std::string dir = FreshDir("crowd");
  const std::string expected = dir + "/expected.png";
  ASSERT_EQ(RunTool("--keys 3 --png " + expected).status, 0);
  // The two pieces close around the tool's path to form a loop that starts 30 runs in the
  // background. `wait` holds the shell until they have ended, so the files are read after the last
  // writer.
  const Result r =
      RunTool("--keys 3 --png " + dir + "/board.png & done; wait)", "(for i in $(seq 30); do ");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(ReadFile(dir + "/board.png"), ReadFile(expected));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"board.png", "expected.png"}));
}

TEST(ReplayTool, FramesMakeTheirFolderAndNeverMixWithAnEarlierRun) {
  const std::string dir = FreshDir("frames");
  // Neither `new` nor `frames` exists yet, so the tool has to create both levels.
  const std::string frames = dir + "/new/frames";
  const Result first = RunTool("--keys '2  ' --frames " + frames);
  ASSERT_EQ(first.status, 0) << first.error;
  const std::vector<std::string> made = Names(frames);
  ASSERT_GE(made.size(), 3U);
  EXPECT_EQ(made.front(), "frame-00001.png");

  // One key more than the first run, into the same folder; the refusal must leave the list of
  // frames unchanged.
  const Result again = RunTool("--keys '2   ' --frames " + frames);
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(Lines(again.error), 1) << again.error;
  EXPECT_NE(again.error.find("already holds frames"), std::string::npos) << again.error;
  EXPECT_EQ(Names(frames), made);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested first, while Clang answers through `__has_feature`. That query sits
// in an `#if` of its own because a compiler without it could not parse the call.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(ReplayTool, RunningOutOfMemoryEndsWithAMessage) {
  // AddressSanitizer reserves a huge range of addresses for its shadow memory at startup.
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer needs more address space than the limit";
  // The longest script, 16 MB of keys: more than 60 MB of address space once they are key
  // events.
  const std::string script = TempPath("huge.txt");
  std::ofstream(script, std::ios::binary) << std::string(16 << 20, 'x');
  // `ulimit -v` counts in units of 1,024 bytes, so the tool gets about 61 MB of address space.
  const Result r = RunTool("--keys-file " + script, "ulimit -v 60000; ");
  std::filesystem::remove(script);
  EXPECT_EQ(r.status, 1);
  // An exact match, so no text from an uncaught exception may accompany the message.
  EXPECT_EQ(r.error, "augensumme-replay: out of memory\n");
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

// On a clock that never moves the second throw waits for ever for another clock value.
TEST(ReplayTool, AClockThatNeverMovesStopsAtTheSecondThrowWithStatus3) {
  const std::string throws = TempPath("stuck_throws.txt");
  const Result r = RunTool("--keys 3 --tick-ms 0 --throws " + throws);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(std::count(r.error.begin(), r.error.end(), '\n'), 1) << r.error;
  const std::string lines = ReadFile(throws);
  // The first throw, made before the clock was needed again, must still be in the log.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

// Seeded sound dice never wait for the clock and repeat with their seed.
TEST(ReplayTool, FairDiceGiveTheSameThrowsForTheSameSeedOnAnyClock) {
  // Checks the status with EXPECT because ASSERT returns without a value, which a lambda returning
  // a string cannot do.
  const auto throws_of = [](const std::string& arguments, const std::string& name) {
    const std::string path = TempPath(name);
    const Result r = RunTool("--keys '3   ' " + arguments + " --throws " + path);
    EXPECT_EQ(r.status, 0) << r.error;
    return ReadFile(path);
  };
  const std::string a = throws_of("--fair-dice 17 --tick-ms 0", "fair_a.txt");
  // Pinning the count keeps the comparison below from passing on two empty or shortened logs.
  EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 183);
  EXPECT_EQ(throws_of("--fair-dice 17 --clock 08:30:00.00 --tick-ms 1", "fair_b.txt"), a);
  EXPECT_NE(throws_of("--fair-dice 18 --tick-ms 0", "fair_c.txt"), a);
}

TEST(ReplayTool, AThrowIsLoggedEvenWhenItsDisplayNeverEnds) {
  // One of the pauses in the display of mode 1's first throw cannot end on this clock.
  const std::string throws = TempPath("cut_short.txt");
  // A log left by an earlier run would otherwise hide that this one wrote nothing.
  std::filesystem::remove(throws);
  // In steps of 1.5 s from 56.38 the clock reads 57.88, 59.38, 00.88 and so on, so its hundredths
  // are only ever 38 or 88.
  const Result r = RunTool("--keys '1 ' --clock 12:00:56.38 --tick-ms 1500 --throws " + throws);
  EXPECT_EQ(r.status, 3) << r.error;
  const std::string logged = ReadFile(throws);
  int count = 0, die1 = 0, die2 = 0, sum = 0;
  ASSERT_EQ(Lines(logged), 1) << logged;
  ASSERT_EQ(std::sscanf(logged.c_str(), "%d %d %d %d", &count, &die1, &die2, &sum), 4) << logged;
  EXPECT_EQ(count, 1);
  // The dice themselves are not pinned; the row only has to be complete and add up.
  EXPECT_EQ(sum, die1 + die2);
}

}  // namespace
}  // namespace augensumme
