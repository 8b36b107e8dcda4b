// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/web_clock.h"
#include "platform/web/web_keymap.h"
#include "support/keys.h"

namespace augensumme {
namespace {

struct KeyCase {
  const char* name;  // a test name: letters, digits and underscores
  const char* key;
  const char* code;
  bool shift, ctrl, alt, meta;
  std::optional<KeyEvent> expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class BrowserKeyMapping : public testing::TestWithParam<KeyCase> {};

// The rules of the codes are the PC keyboard's (test_pc_keyboard); these cases check which
// character or PC key a browser key is.
TEST_P(BrowserKeyMapping, GivesThePcKey) {
  const KeyCase& c = GetParam();
  BrowserKey key{c.key, c.code, c.shift, c.ctrl, c.alt, c.meta};
  EXPECT_EQ(MapBrowserKey(key), c.expected);
}

// The layout decides printable characters and letters; positions decide the rest.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeyMapping,
    testing::Values(
        // Characters from KeyboardEvent.key, as code page 437 bytes.
        KeyCase{"Digit3", "3", "Digit3", false, false, false, false, Char('3')},
        KeyCase{"ShiftJ", "J", "KeyJ", true, false, false, false, Char('J')},
        KeyCase{"Space", " ", "Space", false, false, false, false, Char(' ')},
        KeyCase{"Umlaut_a", "\xC3\xA4", "Quote", false, false, false, false, Char(0x84)},
        KeyCase{"Sharp_s", "\xC3\x9F", "Minus", false, false, false, false, Char(0xE1)},
        KeyCase{"ShiftUmlaut_U", "\xC3\x9C", "BracketLeft", true, false, false, false, Char(0x9A)},
        KeyCase{"Numpad7Digit", "7", "Numpad7", false, false, false, false, Char('7')},
        // A German layout's "z" sits where QWERTY has Y: the character wins.
        KeyCase{"GermanZ", "z", "KeyY", false, false, false, false, Char('z')},
        // AltGr as Ctrl + Alt with a character is typing.
        KeyCase{"AltGrAt", "@", "KeyQ", false, true, true, false, Char('@')},
        // A character without a code page 437 byte, and dead keys, give nothing.
        KeyCase{"AltGrEuro", "\xE2\x82\xAC", "KeyE", false, true, true, false, std::nullopt},
        KeyCase{"DeadKey", "Dead", "Equal", false, false, false, false, std::nullopt},
        // Keys without a character, by their names.
        KeyCase{"Escape", "Escape", "Escape", false, false, false, false, Char(27)},
        KeyCase{"NumpadEnter", "Enter", "NumpadEnter", false, false, false, false, Char(13)},
        KeyCase{"Backspace", "Backspace", "Backspace", false, false, false, false, Char(8)},
        KeyCase{"ShiftTab", "Tab", "Tab", true, false, false, false, Scan(0x0F)},
        KeyCase{"ArrowRight", "ArrowRight", "ArrowRight", false, false, false, false, Scan(0x4D)},
        KeyCase{"CtrlPageUp", "PageUp", "PageUp", false, true, false, false, Scan(0x84)},
        // The keypad with NumLock off is named like the grey keys.
        KeyCase{"Numpad7Home", "Home", "Numpad7", false, false, false, false, Scan(0x47)},
        KeyCase{"CtrlPrintScreen", "PrintScreen", "PrintScreen", false, true, false, false,
                Scan(0x72)},
        KeyCase{"CtrlPrintScreenByCode", "Unidentified", "PrintScreen", false, true, false, false,
                Scan(0x72)},
        // Letters with Ctrl or Alt: by the layout's letter, else by position.
        KeyCase{"CtrlA", "a", "KeyA", false, true, false, false, Char(1)},
        KeyCase{"CtrlShiftC", "C", "KeyC", true, true, false, false, Char(3)},
        KeyCase{"AltX", "x", "KeyX", false, false, true, false, Scan(0x2D)},
        KeyCase{"OptionA", "\xC3\xA5", "KeyA", false, false, true, false, Scan(0x1E)},
        // The top row and function keys by position.
        KeyCase{"Ctrl2", "2", "Digit2", false, true, false, false, Scan(0x03)},
        KeyCase{"Alt0", "0", "Digit0", false, false, true, false, Scan(0x81)},
        KeyCase{"AltEqual", "=", "Equal", false, false, true, false, Scan(0x83)},
        KeyCase{"F1", "F1", "F1", false, false, false, false, Scan(0x3B)},
        KeyCase{"ShiftF10", "F10", "F10", true, false, false, false, Scan(0x5D)},
        KeyCase{"CtrlF12", "F12", "F12", false, true, false, false, Scan(0x8A)},
        KeyCase{"F13", "F13", "F13", false, false, false, false, std::nullopt},
        // Modifier keys alone, and the system key's shortcuts, stay the browser's.
        KeyCase{"ShiftAlone", "Shift", "ShiftLeft", true, false, false, false, std::nullopt},
        KeyCase{"MetaR", "r", "KeyR", false, false, false, true, std::nullopt},
        KeyCase{"AltEscape", "Escape", "Escape", false, false, true, false, std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(BrowserClock, SplitsTheTimeOfDay) {
  const LocalTime t = LocalTimeAt(((13.0 * 60 + 5) * 60 + 9) * 1000 + 987.6);
  EXPECT_EQ(t.reading.hours, 13);
  EXPECT_EQ(t.reading.minutes, 5);
  EXPECT_EQ(t.reading.seconds, 9);
  EXPECT_EQ(t.reading.hundredths, 98);
  EXPECT_EQ(t.into_second, std::chrono::milliseconds(987));
  const LocalTime last = LocalTimeAt(kDayMs - 1.0);
  EXPECT_EQ(last.reading.hours, 23);
  EXPECT_EQ(last.reading.hundredths, 99);
  EXPECT_EQ(LocalTimeAt(kDayMs).reading.hours, 0);
  EXPECT_EQ(LocalTimeAt(-1000.0).reading.hours, 23);
}

}  // namespace
}  // namespace augensumme
