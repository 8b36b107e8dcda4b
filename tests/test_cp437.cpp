// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/cp437.h"
#include "host/cp437_text.h"

namespace augensumme {
namespace {

// Made at compile time: a wrong byte fails the build, not the run.
static_assert(Cp437("Würfel").view() == "W\x81rfel");
// The literal is split because a hex escape takes in all hex digits that follow: "\x9Abe" would be
// read as one escape. In "\x81rfel" above, the r already ends it.
static_assert(Cp437("Überlauf").view() ==
              "\x9A"
              "berlauf");
static_assert(Cp437("").view().empty());

TEST(Cp437Text, GivesTheBytesOfTheGermanLettersAndPassesControlsThrough) {
  struct Case {
    std::string_view made;
    std::string_view bytes;
  };
  static constexpr auto kUmlauts = Cp437("äöüÄÖÜß");
  static constexpr auto kControls = Cp437("\x1b\t\r\n");
  static constexpr auto kBoxAndGreek = Cp437("╔═╗ αβπ ½°²");
  const Case cases[] = {
      {kUmlauts, "\x84\x94\x81\x8E\x99\x9A\xE1"},
      {kControls, "\x1b\t\r\n"},
      {kBoxAndGreek, "\xC9\xCD\xBB \xE0\xE1\xE3 \xAB\xF8\xFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.bytes) << Cp437ToUtf8(c.bytes);
}

TEST(Cp437, EveryShownByteRoundTripsThroughUnicode) {
  // The counter is wider than a byte, since a std::uint8_t would wrap from 0xFF to 0 and never end
  // the loop.
  for (unsigned byte = 0x20; byte <= 0xFF; ++byte) {
    const char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    ASSERT_EQ(UnicodeToCp437(c), byte) << "byte " << byte;
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  // Unlike Cp437(), which passes ESC through, the single-character lookup has no byte for it.
  EXPECT_EQ(UnicodeToCp437(0x1B), std::nullopt);
}

TEST(Cp437, Utf8ToCp437DropsWhatHasNoByteAndWhatIsNoUtf8) {
  EXPECT_EQ(Utf8ToCp437("W\xC3\xBCrfel \xE2\x82\xAC!"), "W\x81rfel !");
  // C0 B3 is an overlong form of '3', ED A0 80 encodes a surrogate, and the last C3 lacks its
  // second byte.
  EXPECT_EQ(Utf8ToCp437("a\xC0\xB3"
                        "b\xED\xA0\x80"
                        "c\xC3"),
            "abc");
  EXPECT_EQ(Cp437ToUtf8("W\x81rfel"), "W\xC3\xBCrfel");
}

}  // namespace
}  // namespace augensumme
