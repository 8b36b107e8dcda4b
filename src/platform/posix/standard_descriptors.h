// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed, so that no
// file the program opens later (the display's connection, a picture) takes their place and
// gets what is written to standard error. Call first thing in main.
void OpenClosedStandardDescriptors();

}  // namespace augensumme
