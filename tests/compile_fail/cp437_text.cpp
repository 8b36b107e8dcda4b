// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled by the test suite: with CP437_TEXT_GOOD it must compile, without it it must not,
// since the euro sign has no byte in code page 437.
#include "host/cp437_text.h"

#ifdef CP437_TEXT_GOOD
constexpr auto kText = augensumme::Cp437("Würfel");
#else
constexpr auto kText = augensumme::Cp437("5 €");
#endif

int main() {
  return static_cast<int>(kText.size);
}
