// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

}  // namespace
}  // namespace augensumme
