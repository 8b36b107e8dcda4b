// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/web/web_keymap.h"

namespace augensumme {

// Whether a key-down is one of the browser's own keys: reload, full screen, developer tools,
// the address bar, tabs and windows, history, zoom, and Tab for moving the focus between the
// page's controls. These go to the browser untouched, even where the program has a code for
// them (F5, F11, F12, Ctrl+R, Ctrl+PgUp, ...).
bool IsBrowserShortcut(const BrowserKey& key);

}  // namespace augensumme
