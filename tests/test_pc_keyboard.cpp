// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/pc_keyboard.h"
#include "services/console_keys.h"
#include "support/keys.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

constexpr Held kNone{};
constexpr Held kShift{true, false, false};
constexpr Held kCtrl{false, true, false};
constexpr Held kAlt{false, false, true};
constexpr Held kCtrlShift{true, true, false};
constexpr Held kCtrlAlt{false, true, true};

struct PcKeyCase {
  PcKey key;
  Held held;
  std::optional<KeyEvent> expected;
};

std::string CaseName(const PcKeyCase& c) {
  std::string name;
  if (c.held.ctrl) name += "Ctrl";
  if (c.held.alt) name += "Alt";
  if (c.held.shift) name += "Shift";
  return name + PcKeyName(c.key);
}

void PrintTo(const PcKeyCase& c, std::ostream* out) {
  *out << CaseName(c);
}

class PcKeyboard : public ::testing::TestWithParam<PcKeyCase> {};

TEST_P(PcKeyboard, GivesTheConsolesCode) {
  const PcKeyCase& c = GetParam();
  EXPECT_EQ(PcKeyEvent(c.key, PcModifiers{c.held.shift, c.held.ctrl, c.held.alt}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PcKeyboard,
    ::testing::Values(
        // Letters: their characters come as text; Alt gives the scan code of the key's place
        // on a QWERTY keyboard, Ctrl the control character; both at once give nothing.
        PcKeyCase{PcKey::kX, kNone, std::nullopt}, PcKeyCase{PcKey::kX, kShift, std::nullopt},
        PcKeyCase{PcKey::kA, kAlt, Scan(0x1E)}, PcKeyCase{PcKey::kQ, kAlt, Scan(0x10)},
        PcKeyCase{PcKey::kM, kAlt, Scan(0x32)}, PcKeyCase{PcKey::kX, kAlt, Scan(0x2D)},
        PcKeyCase{PcKey::kZ, kAlt, Scan(0x2C)}, PcKeyCase{PcKey::kA, kCtrl, Char(1)},
        PcKeyCase{PcKey::kC, kCtrlShift, Char(3)}, PcKeyCase{PcKey::kZ, kCtrl, Char(26)},
        PcKeyCase{PcKey::kX, kCtrlAlt, std::nullopt},
        // The top row: Alt + 1 ... 0, -, = count up from 78; Ctrl + 2 is the NUL key.
        PcKeyCase{PcKey::kDigit1, kNone, std::nullopt}, PcKeyCase{PcKey::kDigit1, kAlt, Scan(0x78)},
        PcKeyCase{PcKey::kDigit9, kAlt, Scan(0x80)}, PcKeyCase{PcKey::kDigit0, kAlt, Scan(0x81)},
        PcKeyCase{PcKey::kMinus, kAlt, Scan(0x82)}, PcKeyCase{PcKey::kEquals, kAlt, Scan(0x83)},
        PcKeyCase{PcKey::kDigit2, kCtrl, Scan(0x03)},
        PcKeyCase{PcKey::kDigit1, kCtrl, std::nullopt},
        PcKeyCase{PcKey::kDigit2, kCtrlAlt, std::nullopt},
        // Function keys: a base per modifier, Alt over Ctrl over Shift.
        PcKeyCase{PcKey::kF1, kNone, Scan(0x3B)}, PcKeyCase{PcKey::kF10, kNone, Scan(0x44)},
        PcKeyCase{PcKey::kF1, kShift, Scan(0x54)}, PcKeyCase{PcKey::kF10, kShift, Scan(0x5D)},
        PcKeyCase{PcKey::kF1, kCtrl, Scan(0x5E)}, PcKeyCase{PcKey::kF10, kCtrl, Scan(0x67)},
        PcKeyCase{PcKey::kF1, kAlt, Scan(0x68)}, PcKeyCase{PcKey::kF10, kAlt, Scan(0x71)},
        PcKeyCase{PcKey::kF1, kCtrlShift, Scan(0x5E)}, PcKeyCase{PcKey::kF1, kCtrlAlt, Scan(0x68)},
        PcKeyCase{PcKey::kF11, kNone, Scan(0x85)}, PcKeyCase{PcKey::kF12, kNone, Scan(0x86)},
        PcKeyCase{PcKey::kF11, kShift, Scan(0x87)}, PcKeyCase{PcKey::kF12, kShift, Scan(0x88)},
        PcKeyCase{PcKey::kF11, kCtrl, Scan(0x89)}, PcKeyCase{PcKey::kF12, kCtrl, Scan(0x8A)},
        PcKeyCase{PcKey::kF11, kAlt, Scan(0x8B)}, PcKeyCase{PcKey::kF12, kAlt, Scan(0x8C)},
        // Cursor keys: Shift changes nothing, Ctrl has codes for six of them, Alt for none.
        PcKeyCase{PcKey::kHome, kNone, Scan(0x47)}, PcKeyCase{PcKey::kUp, kNone, Scan(0x48)},
        PcKeyCase{PcKey::kPageUp, kNone, Scan(0x49)}, PcKeyCase{PcKey::kLeft, kNone, Scan(0x4B)},
        PcKeyCase{PcKey::kRight, kNone, Scan(0x4D)}, PcKeyCase{PcKey::kEnd, kNone, Scan(0x4F)},
        PcKeyCase{PcKey::kDown, kNone, Scan(0x50)}, PcKeyCase{PcKey::kPageDown, kNone, Scan(0x51)},
        PcKeyCase{PcKey::kInsert, kNone, Scan(0x52)}, PcKeyCase{PcKey::kDelete, kNone, Scan(0x53)},
        PcKeyCase{PcKey::kRight, kShift, Scan(0x4D)}, PcKeyCase{PcKey::kLeft, kCtrl, Scan(0x73)},
        PcKeyCase{PcKey::kRight, kCtrl, Scan(0x74)}, PcKeyCase{PcKey::kEnd, kCtrl, Scan(0x75)},
        PcKeyCase{PcKey::kPageDown, kCtrl, Scan(0x76)}, PcKeyCase{PcKey::kHome, kCtrl, Scan(0x77)},
        PcKeyCase{PcKey::kPageUp, kCtrl, Scan(0x84)}, PcKeyCase{PcKey::kUp, kCtrl, std::nullopt},
        PcKeyCase{PcKey::kDown, kCtrl, std::nullopt},
        PcKeyCase{PcKey::kInsert, kCtrl, std::nullopt},
        PcKeyCase{PcKey::kDelete, kCtrl, std::nullopt}, PcKeyCase{PcKey::kLeft, kAlt, std::nullopt},
        // Esc, Enter and Backspace are their control characters except with Alt (Alt+Enter is
        // the window's); Tab with Shift is a scan code, with Ctrl or Alt nothing.
        PcKeyCase{PcKey::kEscape, kNone, Char(27)}, PcKeyCase{PcKey::kEscape, kCtrl, Char(27)},
        PcKeyCase{PcKey::kEscape, kAlt, std::nullopt}, PcKeyCase{PcKey::kEnter, kNone, Char(13)},
        PcKeyCase{PcKey::kEnter, kShift, Char(13)}, PcKeyCase{PcKey::kEnter, kAlt, std::nullopt},
        PcKeyCase{PcKey::kBackspace, kNone, Char(8)},
        PcKeyCase{PcKey::kBackspace, kAlt, std::nullopt}, PcKeyCase{PcKey::kTab, kNone, Char(9)},
        PcKeyCase{PcKey::kTab, kShift, Scan(0x0F)}, PcKeyCase{PcKey::kTab, kCtrl, std::nullopt},
        PcKeyCase{PcKey::kTab, kAlt, std::nullopt},
        // PrtSc alone has no code (the window saves a picture); Ctrl+PrtSc has one.
        PcKeyCase{PcKey::kPrintScreen, kNone, std::nullopt},
        PcKeyCase{PcKey::kPrintScreen, kCtrl, Scan(0x72)},
        PcKeyCase{PcKey::kPrintScreen, kCtrlAlt, std::nullopt}),
    [](const ::testing::TestParamInfo<PcKeyCase>& info) { return CaseName(info.param); });

// The two tables agree: every code the keyboard gives, for every key and modifiers, is one the
// console passes on to the program, so no key that has a code is lost on the way.
TEST(PcKeyboardAndConsole, EveryCodeGivenIsPassedOn) {
  std::vector<KeyEvent> given;
  for (int k = 0; k <= static_cast<int>(PcKey::kPrintScreen); ++k) {
    for (int held = 0; held < 8; ++held) {
      const PcModifiers m{(held & 1) != 0, (held & 2) != 0, (held & 4) != 0};
      if (auto key = PcKeyEvent(static_cast<PcKey>(k), m)) given.push_back(*key);
    }
  }
  auto options = testing::TestMachine::NoKeysOptions();
  options.keys = given;
  testing::TestMachine t(options);
  for (const KeyEvent& key : given) {
    const std::string text = PollKey(t.m);
    if (key.character != 0) {
      EXPECT_EQ(text, std::string(1, static_cast<char>(key.character)))
          << ::testing::PrintToString(key);
    } else {
      EXPECT_EQ(text, std::string({'\0', static_cast<char>(key.scan_code)}))
          << ::testing::PrintToString(key);
    }
  }
}

}  // namespace
}  // namespace augensumme
