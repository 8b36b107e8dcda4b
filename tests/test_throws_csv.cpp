// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/throws_csv.h"

namespace augensumme {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(AUGENSUMME_SOURCE_DIR) + "/tests/fixtures/" + name,
                     std::ios::binary);
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The same fixture is what the page's CSV writer gives for these throws
// (tests/web/throws_csv.test.mjs): the program's --throws and the page's download are the same
// bytes, so a class's files pool alike.
TEST(ThrowsCsv, IsThePagesCsvByteForByte) {
  const std::string written = ThrowsCsvHeader() + ThrowsCsvLine(1, 1, 3, 4, 7, DiceSource::kClock) +
                              ThrowsCsvLine(1, 2, 6, 6, 12, DiceSource::kGenerator) +
                              ThrowsCsvLine(2, 1, 1, 1, 2, DiceSource::kClock) +
                              ThrowsCsvLine(2, 40000, 2, 5, 7, DiceSource::kGenerator);
  EXPECT_EQ(written, Fixture("throws_two_sessions.csv"));
}

// Files written before the Zufall column are still ours; nothing else is.
TEST(ThrowsCsv, KnowsItsHeaderWithAndWithoutTheSourceColumn) {
  const std::string without = Fixture("throws_two_sessions_without_source.csv");
  EXPECT_TRUE(IsThrowsCsvHeader(ThrowsCsvHeader()));
  EXPECT_TRUE(IsThrowsCsvHeader(without.substr(0, without.find('\n') + 1)));
  const struct {
    const char* line;
    bool ours;
  } cases[] = {
      {"Sitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe;Zufall", true},
      {"Sitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe\n", true},
      {"\xEF\xBB\xBFSitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe;Zufall\r\n", true},
      {"Sitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe;Zufal", false},
      {"Sitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe;Zufall;x", false},
      {"Sitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2", false},
      {"1;1;3;4;7;Uhr", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsThrowsCsvHeader(c.line), c.ours) << c.line;
}

// What the program makes of a file it is to add throws to: the file's last session, or a
// refusal (the reason's opening words).
TEST(ThrowsCsv, ReadsTheLastSessionOfAFileOfOursAndRefusesAnyOther) {
  const std::string header = ThrowsCsvHeader();
  const std::string bare = header.substr(3);  // no byte order mark
  // This program's header with the dice's source and without it: the one not written now.
  const std::string base = "Sitzung;Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe";
  const std::string other = bare.starts_with(base + ";Zufall") ? base : base + ";Zufall";
  struct Case {
    const char* what;
    std::string file;
    std::optional<long long> last_session;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"the header alone", header, 0, ""},
      {"two sessions",
       header + ThrowsCsvLine(1, 1, 3, 4, 7, DiceSource::kClock) +
           ThrowsCsvLine(2, 1, 1, 1, 2, DiceSource::kClock),
       2, ""},
      {"saved again: LF, no byte order mark",
       bare.substr(0, bare.size() - 2) + "\n7;3;6;6;12;Uhr\n", 7, ""},
      {"a session of nine digits", header + "123456789;1;1;2;3;Zufallsgenerator\r\n", 123456789,
       ""},
      {"this program's other header", other + "\r\n1;1;3;4;7\r\n1;2;3;4;7\r\n", std::nullopt,
       "its columns are"},
      {"the page's older header", "Wurf;W\xC3\xBCrfel 1;W\xC3\xBCrfel 2;Summe\r\n1;3;4;7\r\n",
       std::nullopt, "it is no throws file"},
      {"a spreadsheet's", "a;b;c\r\n1;2;3\r\n", std::nullopt, "it is no throws file"},
      {"one line without a line end", "Sitzung;Wurf", std::nullopt, "it is no throws file"},
      {"a last line cut short", header + ThrowsCsvLine(1, 1, 3, 4, 7, DiceSource::kClock) + "1;47",
       std::nullopt, "its last line has no line end"},
      {"an empty last line", header + ThrowsCsvLine(1, 1, 3, 4, 7, DiceSource::kClock) + "\r\n",
       std::nullopt, "its last line is no throw"},
      {"a wrong sum", header + "1;1;3;4;8;Uhr\r\n", std::nullopt, "its last line is no throw"},
      {"a die of 7", header + "1;1;7;1;8;Uhr\r\n", std::nullopt, "its last line is no throw"},
      {"session 0", header + "0;1;3;4;7;Uhr\r\n", std::nullopt, "its last line is no throw"},
      {"a column too many", header + "1;1;3;4;7;Uhr;2\r\n", std::nullopt,
       "its last line is no throw"},
  };
  for (const Case& c : cases) {
    const ThrowsCsvEnd end = ReadThrowsCsvEnd(c.file, c.file, true);
    EXPECT_EQ(end.last_session, c.last_session) << c.what;
    EXPECT_TRUE(end.refusal.starts_with(c.refusal)) << c.what << ": " << end.refusal;
  }
}

// A long file is read by its first and last bytes only.
TEST(ThrowsCsv, ReadsALongFileByItsHeadAndTail) {
  std::string file = ThrowsCsvHeader();
  for (int n = 1; file.size() < 3 * kThrowsCsvProbeBytes; ++n)
    file += ThrowsCsvLine(4, n, 2, 3, 5, DiceSource::kClock);
  file += ThrowsCsvLine(5, 1, 6, 5, 11, DiceSource::kClock);
  const std::string head = file.substr(0, kThrowsCsvProbeBytes);
  const std::string tail = file.substr(file.size() - kThrowsCsvProbeBytes);
  EXPECT_EQ(ReadThrowsCsvEnd(head, tail, false).last_session, 5);
  // A last line longer than the bytes read is no throw of ours.
  const std::string long_line =
      ThrowsCsvHeader() + std::string(2 * kThrowsCsvProbeBytes, '1') + "\r\n";
  const ThrowsCsvEnd end =
      ReadThrowsCsvEnd(long_line.substr(0, kThrowsCsvProbeBytes),
                       long_line.substr(long_line.size() - kThrowsCsvProbeBytes), false);
  EXPECT_FALSE(end.last_session);
  EXPECT_EQ(end.refusal, "its last line is too long to be a throw");
}

// The run of tests/fixtures/throws_sessions.txt numbered by the program's sessions, as the page
// numbers them too (tests/web/throws_csv.test.mjs), is the same CSV.
TEST(ThrowsCsv, SessionsOfTheSharedRun) {
  const std::string fixtures = std::string(AUGENSUMME_SOURCE_DIR) + "/tests/fixtures/";
  std::ifstream events(fixtures + "throws_sessions.txt");
  std::ifstream csv(fixtures + "throws_two_sessions.csv", std::ios::binary);
  ASSERT_TRUE(events && csv);
  SessionNumbers sessions;
  std::string written = ThrowsCsvHeader();
  for (std::string line; std::getline(events, line);) {
    std::istringstream fields(line);
    std::string what;
    fields >> what;
    if (what == "title") {
      sessions.TitleShown();
    } else if (what == "throw") {
      long long number = 0;
      int die1 = 0;
      int die2 = 0;
      std::string source;
      fields >> number >> die1 >> die2 >> source;
      ASSERT_TRUE(fields) << line;
      ASSERT_TRUE(source == "Uhr" || source == "Zufallsgenerator") << line;
      written += ThrowsCsvLine(sessions.ThrowShown(), number, die1, die2, die1 + die2,
                               source == "Uhr" ? DiceSource::kClock : DiceSource::kGenerator);
    }
  }
  const std::string expected((std::istreambuf_iterator<char>(csv)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace augensumme
