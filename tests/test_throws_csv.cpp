// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/throws_csv.h"

namespace augensumme {
namespace {

// The same fixture is what the page's CSV writer gives for these throws
// (tests/web/throws_csv.test.mjs): the program's --throws and the page's download are the same
// bytes, so a class's files pool alike.
TEST(ThrowsCsv, IsThePagesCsvByteForByte) {
  std::ifstream file(std::string(AUGENSUMME_SOURCE_DIR) + "/tests/fixtures/throws_two_sessions.csv",
                     std::ios::binary);
  ASSERT_TRUE(file);
  const std::string expected((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  const std::string written = ThrowsCsvHeader() + ThrowsCsvLine(1, 1, 3, 4, 7) +
                              ThrowsCsvLine(1, 2, 6, 6, 12) + ThrowsCsvLine(2, 1, 1, 1, 2) +
                              ThrowsCsvLine(2, 40000, 2, 5, 7);
  EXPECT_EQ(written, expected);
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
      fields >> number >> die1 >> die2;
      ASSERT_TRUE(fields) << line;
      written += ThrowsCsvLine(sessions.ThrowShown(), number, die1, die2, die1 + die2);
    }
  }
  const std::string expected((std::istreambuf_iterator<char>(csv)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace augensumme
