// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

// ALSA writes its errors straight onto standard error: on a machine without a sound card,
// eight lines ("cannot find card '0'", ...) at the first bell. The bell is silent there by
// design, so these say nothing to the user. Silences them for the rest of the run; does
// nothing where there is no ALSA library.
void SilenceSoundLibraryMessages();

// While SDL looks for a display, libwayland-client reports a missing XDG_RUNTIME_DIR on
// standard error, although an X display or none at all is the answer. Quiet during the
// search; afterwards its messages reach standard error again.
class QuietDisplaySearch {
 public:
  QuietDisplaySearch();
  ~QuietDisplaySearch();
  QuietDisplaySearch(const QuietDisplaySearch&) = delete;
  QuietDisplaySearch& operator=(const QuietDisplaySearch&) = delete;
};

}  // namespace augensumme
