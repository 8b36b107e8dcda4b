// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/browser_shortcuts.h"

#include <array>
#include <string_view>

namespace augensumme {
namespace {

bool IsLetter(const BrowserKey& key, char upper) {
  if (key.code.size() == 4 && key.code.substr(0, 3) == "Key" && key.code[3] == upper) return true;
  return key.key.size() == 1 && (key.key[0] == upper || key.key[0] == upper - 'A' + 'a');
}

// Ctrl (with or without Shift) and a letter: reload, address bar, new tab or window, close,
// reopen, quit.
constexpr std::array<char, 6> kCtrlLetters = {'R', 'L', 'T', 'W', 'N', 'Q'};
// Ctrl+Shift and a letter: the developer tools.
constexpr std::array<char, 3> kCtrlShiftLetters = {'I', 'J', 'C'};

bool IsZoomKey(const BrowserKey& key) {
  constexpr std::array<std::string_view, 6> kCodes = {"Equal",     "Minus",          "Digit0",
                                                      "NumpadAdd", "NumpadSubtract", "Numpad0"};
  constexpr std::array<std::string_view, 4> kKeys = {"+", "=", "-", "0"};
  for (const auto code : kCodes) {
    if (key.code == code) return true;
  }
  for (const auto name : kKeys) {
    if (key.key == name) return true;
  }
  return false;
}

}  // namespace

bool IsBrowserShortcut(const BrowserKey& key) {
  const std::string_view code = key.code;
  // Reload (with Shift or Ctrl too), full screen, developer tools.
  if (code == "F5" && !key.alt) return true;
  if ((code == "F11" || code == "F12") && !key.ctrl && !key.alt) return true;
  if (key.key == "Tab" && !key.alt) return true;  // the focus, and Ctrl+Tab the tabs
  if (key.alt && !key.ctrl) {
    return key.key == "ArrowLeft" || key.key == "ArrowRight";  // history
  }
  if (!key.ctrl || key.alt) return false;
  if (key.key == "PageUp" || key.key == "PageDown") return true;
  for (const char letter : kCtrlLetters) {
    if (IsLetter(key, letter)) return true;
  }
  if (key.shift) {
    for (const char letter : kCtrlShiftLetters) {
      if (IsLetter(key, letter)) return true;
    }
  }
  return IsZoomKey(key);
}

}  // namespace augensumme
