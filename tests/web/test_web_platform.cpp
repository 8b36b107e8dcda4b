#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/web_clock.h"
#include "platform/web/web_keymap.h"

namespace augensumme {
namespace {

struct KeyCase {
  const char* key;
  const char* code;
  bool shift, ctrl, alt, meta;
  std::optional<KeyEvent> expected;
};

constexpr KeyEvent Char(std::uint8_t c) {
  return KeyEvent::Character(c);
}
constexpr KeyEvent Scan(std::uint8_t s) {
  return KeyEvent::Scan(s);
}

class BrowserKeyMapping : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyMapping, GivesThePcKey) {
  const KeyCase& c = GetParam();
  BrowserKey key{c.key, c.code, c.shift, c.ctrl, c.alt, c.meta};
  EXPECT_EQ(MapBrowserKey(key), c.expected) << c.key << " / " << c.code;
}

// The layout decides printable characters; positions decide the rest.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeyMapping,
    testing::Values(
        // Characters from KeyboardEvent.key, as code page 437 bytes.
        KeyCase{"3", "Digit3", false, false, false, false, Char('3')},
        KeyCase{"J", "KeyJ", true, false, false, false, Char('J')},
        KeyCase{" ", "Space", false, false, false, false, Char(' ')},
        KeyCase{"\xC3\xA4", "Quote", false, false, false, false, Char(0x84)},       // ä
        KeyCase{"\xC3\x9F", "Minus", false, false, false, false, Char(0xE1)},       // ß
        KeyCase{"\xC3\x9C", "BracketLeft", true, false, false, false, Char(0x9A)},  // Ü
        KeyCase{"7", "Numpad7", false, false, false, false, Char('7')},
        // A German layout's "z" sits where QWERTY has Y: the character wins.
        KeyCase{"z", "KeyY", false, false, false, false, Char('z')},
        // AltGr as Ctrl + Alt with a character is typing.
        KeyCase{"@", "KeyQ", false, true, true, false, Char('@')},
        // A character without a code page 437 byte, and dead keys, give nothing.
        KeyCase{"\xE2\x82\xAC", "KeyE", false, true, true, false, std::nullopt},  // €
        KeyCase{"Dead", "Equal", false, false, false, false, std::nullopt},
        // Keys without a character.
        KeyCase{"Escape", "Escape", false, false, false, false, Char(27)},
        KeyCase{"Enter", "NumpadEnter", false, false, false, false, Char(13)},
        KeyCase{"Backspace", "Backspace", false, false, false, false, Char(8)},
        KeyCase{"Tab", "Tab", false, false, false, false, Char(9)},
        KeyCase{"Tab", "Tab", true, false, false, false, Scan(0x0F)},
        KeyCase{"a", "KeyA", false, true, false, false, Char(1)},
        KeyCase{"c", "KeyC", true, true, false, false, Char(3)},
        KeyCase{"2", "Digit2", false, true, false, false, Scan(0x03)},
        KeyCase{"x", "KeyX", false, false, true, false, Scan(0x2D)},
        KeyCase{"\xC3\xA5", "KeyA", false, false, true, false, Scan(0x1E)},  // Option+A
        KeyCase{"1", "Digit1", false, false, true, false, Scan(0x78)},
        KeyCase{"0", "Digit0", false, false, true, false, Scan(0x81)},
        KeyCase{"=", "Equal", false, false, true, false, Scan(0x83)},
        // Function keys, alone and with Shift, Ctrl, Alt.
        KeyCase{"F1", "F1", false, false, false, false, Scan(0x3B)},
        KeyCase{"F10", "F10", true, false, false, false, Scan(0x5D)},
        KeyCase{"F3", "F3", false, true, false, false, Scan(0x60)},
        KeyCase{"F10", "F10", false, false, true, false, Scan(0x71)},
        KeyCase{"F11", "F11", false, false, false, false, Scan(0x85)},
        KeyCase{"F12", "F12", false, true, false, false, Scan(0x8A)},
        KeyCase{"F13", "F13", false, false, false, false, std::nullopt},
        // Cursor keys, grey or on the keypad with NumLock off.
        KeyCase{"ArrowRight", "ArrowRight", false, false, false, false, Scan(0x4D)},
        KeyCase{"Home", "Numpad7", false, false, false, false, Scan(0x47)},
        KeyCase{"ArrowLeft", "ArrowLeft", false, true, false, false, Scan(0x73)},
        KeyCase{"PageUp", "PageUp", false, true, false, false, Scan(0x84)},
        KeyCase{"Delete", "Delete", false, false, false, false, Scan(0x53)},
        KeyCase{"ArrowUp", "ArrowUp", false, true, false, false, std::nullopt},
        KeyCase{"ArrowUp", "ArrowUp", false, false, true, false, std::nullopt},
        KeyCase{"PrintScreen", "PrintScreen", false, true, false, false, Scan(0x72)},
        // Modifier keys alone, and the system key's shortcuts, stay the browser's.
        KeyCase{"Shift", "ShiftLeft", true, false, false, false, std::nullopt},
        KeyCase{"r", "KeyR", false, false, false, true, std::nullopt},
        KeyCase{"Escape", "Escape", false, false, true, false, std::nullopt}));

TEST(BrowserClock, SplitsTheTimeOfDay) {
  const ClockReading r = ClockReadingAt(((13.0 * 60 + 5) * 60 + 9) * 1000 + 987.6);
  EXPECT_EQ(r.hours, 13);
  EXPECT_EQ(r.minutes, 5);
  EXPECT_EQ(r.seconds, 9);
  EXPECT_EQ(r.hundredths, 98);
  const ClockReading last = ClockReadingAt(kDayMs - 1);
  EXPECT_EQ(last.hours, 23);
  EXPECT_EQ(last.hundredths, 99);
  EXPECT_EQ(ClockReadingAt(kDayMs).hours, 0);
}

TEST(BrowserClock, RoundedSecondChangesAtEveryHalfSecond) {
  EXPECT_EQ(RoundedClockSecond(ClockReadingAt(10'499)), 10);
  EXPECT_EQ(RoundedClockSecond(ClockReadingAt(10'500)), 11);
  EXPECT_DOUBLE_EQ(MsUntilRoundedSecondChanges(10'000), 500);
  EXPECT_DOUBLE_EQ(MsUntilRoundedSecondChanges(10'499), 1);
  EXPECT_DOUBLE_EQ(MsUntilRoundedSecondChanges(10'500), 500);
  EXPECT_DOUBLE_EQ(MsUntilRoundedSecondChanges(10'750), 250);
}

}  // namespace
}  // namespace augensumme
