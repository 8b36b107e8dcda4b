// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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
