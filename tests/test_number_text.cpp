// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "services/number_text.h"

namespace augensumme {
namespace {

struct IntegerCase {
  std::int16_t value;
  const char* text;
};

TEST(FormatIntegerTest, WritesSignOrBlankThenDigits) {
  const IntegerCase cases[] = {
      {0, " 0"}, {7, " 7"}, {12, " 12"}, {-3, "-3"}, {32767, " 32767"}, {-32768, "-32768"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

struct SingleCase {
  float value;
  const char* text;
};

void ExpectTexts(const SingleCase* begin, const SingleCase* end) {
  for (const SingleCase* c = begin; c != end; ++c) {
    EXPECT_EQ(FormatNumber(c->value), c->text) << std::hexfloat << c->value;
  }
}

TEST(FormatSingleTest, WholeNumbersAndFractions) {
  const SingleCase cases[] = {
      {0.0f, " 0"},
      {1.0f, " 1"},
      {100.0f, " 100"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {-7.0f, "-7"},
      {-9999999.0f, "-9999999"},
      {-10000000.0f, "-1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {16777216.0f, " 1.677722E+07"},
      {0.5f, " .5"},
      {1.5f, " 1.5"},
      {-2.5f, "-2.5"},
      {-0.25f, "-.25"},
      {123.456f, " 123.456"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {0.0012345f, " .0012345"},
      {0.00012345f, " 1.2345E-04"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {1E20f, " 1E+20"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatSingleTest, NegativeZeroGetsABlank) {
  EXPECT_EQ(FormatNumber(-0.0f), " 0");
}

// Only the eighth significant digit decides the rounding, and it rounds half up.
TEST(FormatSingleTest, EighthDigitAloneDecidesRounding) {
  const SingleCase cases[] = {
      // 1.004845499992371: the digits behind the 4 do not carry into it.
      {1.0048455f, " 1.004845"},
      // Exactly 1048576.5: half goes up, not to the even neighbour.
      {1048576.5f, " 1048577"},
      // 9999999 followed by 9s: the carry turns it into a power of ten.
      {1E-23f, " 1E-23"},
      {9.99999968E-20f, " 1E-19"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// The exponent always has two digits for a single: its range ends at E+38 and, with the
// smallest denormal, at E-45, so the three-digit exponent never occurs.
TEST(FormatSingleTest, ExponentHasTwoDigitsOverTheWholeRange) {
  const SingleCase cases[] = {
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {-std::numeric_limits<float>::max(), "-3.402823E+38"},
      {std::numeric_limits<float>::min(), " 1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {1E-9f, " 1E-09"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatSingleTest, FixedFormBoundaries) {
  const SingleCase cases[] = {
      {0.1f, " .1"},         // no zero in front of the point
      {1234.5f, " 1234.5"},  // digits on both sides
      {999999.9f, " 999999.9"},
      {1024000.0f, " 1024000"},  // trailing zeros come back as zeros
      {0.2f, " .2"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatSingleTest, NonFiniteValuesGiveShortTexts) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(FormatNumber(std::nanf("")), " NAN");
}

}  // namespace
}  // namespace augensumme
