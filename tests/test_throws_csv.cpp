// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

}  // namespace
}  // namespace augensumme
