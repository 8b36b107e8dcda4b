// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/web/browser_shortcuts.h"

namespace augensumme {
namespace {

// Checks, row by row, which key presses IsBrowserShortcut leaves to the browser and which go to
// the program. Each row of the table becomes one test: its fields are copied into a BrowserKey and
// the answer is compared with the expected flag. The rows come in contrasting groups, where the
// same key changes sides with its modifiers, so a rule that looks at the key alone fails.
struct ShortcutCase {
  const char* key;
  const char* code;
  // The order in each row is shift, ctrl, alt, which differs from the Ctrl, Alt, Shift order of
  // the printed name.
  bool shift, ctrl, alt;
  // True when the browser should keep the key, false when the program gets it.
  bool browsers;
};

// "Ctrl+Shift+KeyI", not a dump of the case's bytes.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
  *out << (c.ctrl ? "Ctrl+" : "") << (c.alt ? "Alt+" : "") << (c.shift ? "Shift+" : "") << c.code;
}

class BrowserShortcut : public testing::TestWithParam<ShortcutCase> {};

TEST_P(BrowserShortcut, BelongsToTheBrowserOrThePage) {
  const ShortcutCase& c = GetParam();
  // The last flag is the Meta key, held false here, so these rows say nothing about shortcuts with
  // it.
  const BrowserKey key{c.key, c.code, c.shift, c.ctrl, c.alt, false};
  // The printed case shows only the code, so the message adds the key: with Ctrl, "-" can come
  // from Slash or from NumpadSubtract.
  EXPECT_EQ(IsBrowserShortcut(key), c.browsers) << c.key << " / " << c.code;
}

// Rows are best added in pairs that mark a boundary. F11 alone is the browser's but Ctrl+F11 is
// not; Ctrl+Digit0 is the browser's but Ctrl+Digit2 is not; Alt+ArrowLeft is the browser's but
// Ctrl+ArrowLeft is not. The zoom rows need the key as well as the code, since "+" arrives with
// the code BracketRight. Adding Alt to Ctrl+KeyQ turns "q" into "@" and the answer from true to
// false.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserShortcut,
    testing::Values(
        // The browser's, although the program would take most of them as a throw.
        ShortcutCase{"F5", "F5", false, false, false, true},
        ShortcutCase{"F5", "F5", false, true, false, true},
        ShortcutCase{"r", "KeyR", false, true, false, true},
        ShortcutCase{"R", "KeyR", true, true, false, true},
        ShortcutCase{"F11", "F11", false, false, false, true},
        ShortcutCase{"F12", "F12", false, false, false, true},
        ShortcutCase{"I", "KeyI", true, true, false, true},
        ShortcutCase{"J", "KeyJ", true, true, false, true},
        ShortcutCase{"l", "KeyL", false, true, false, true},
        ShortcutCase{"t", "KeyT", false, true, false, true},
        ShortcutCase{"T", "KeyT", true, true, false, true},
        ShortcutCase{"w", "KeyW", false, true, false, true},
        ShortcutCase{"n", "KeyN", false, true, false, true},
        ShortcutCase{"q", "KeyQ", false, true, false, true},
        ShortcutCase{"Tab", "Tab", false, true, false, true},
        ShortcutCase{"Tab", "Tab", false, false, false, true},
        ShortcutCase{"Tab", "Tab", true, false, false, true},
        ShortcutCase{"PageUp", "PageUp", false, true, false, true},
        ShortcutCase{"PageDown", "PageDown", false, true, false, true},
        ShortcutCase{"ArrowLeft", "ArrowLeft", false, false, true, true},
        ShortcutCase{"ArrowRight", "ArrowRight", false, false, true, true},
        ShortcutCase{"+", "BracketRight", false, true, false, true},  // German layout
        ShortcutCase{"-", "Slash", false, true, false, true},         // German layout
        ShortcutCase{"=", "Equal", false, true, false, true},
        ShortcutCase{"-", "NumpadSubtract", false, true, false, true},
        ShortcutCase{"0", "Digit0", false, true, false, true},
        // The program's: the keys it asks for, and codes the browser has no use for.
        ShortcutCase{"3", "Digit3", false, false, false, false},
        ShortcutCase{" ", "Space", false, false, false, false},
        ShortcutCase{"Escape", "Escape", false, false, false, false},
        ShortcutCase{"j", "KeyJ", false, false, false, false},
        ShortcutCase{"n", "KeyN", false, false, false, false},
        ShortcutCase{"F1", "F1", false, false, false, false},
        ShortcutCase{"F11", "F11", false, true, false, false},
        ShortcutCase{"F12", "F12", false, false, true, false},
        ShortcutCase{"c", "KeyC", false, true, false, false},
        ShortcutCase{"a", "KeyA", false, true, false, false},
        ShortcutCase{"2", "Digit2", false, true, false, false},
        ShortcutCase{"ArrowLeft", "ArrowLeft", false, true, false, false},
        ShortcutCase{"PageUp", "PageUp", false, false, false, false},
        ShortcutCase{"r", "KeyR", false, false, true, false},
        // AltGr (Ctrl + Alt) types characters, never a shortcut.
        ShortcutCase{"@", "KeyQ", false, true, true, false},
        ShortcutCase{"}", "Digit0", false, true, true, false}));

}  // namespace
}  // namespace augensumme
