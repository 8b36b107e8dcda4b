// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "host/key_event.h"

namespace augensumme {

// A browser key-down event: KeyboardEvent.key (the character or the key's name, from the
// user's layout), KeyboardEvent.code (the key's position) and the modifiers held.
struct BrowserKey {
  std::string_view key;
  std::string_view code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The key event a browser key stands for, or nothing when the program has no use for it.
// Printable characters come from `key` as code page 437 bytes; the other keys from their
// names and positions as the PC keyboard would give them. Each key-down gives at most one key.
std::optional<KeyEvent> MapBrowserKey(const BrowserKey& key);

}  // namespace augensumme
