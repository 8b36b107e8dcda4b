// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace augensumme {

// A filled disc 11 x 11 in colour 12: one histogram marker, drawn from the bottom left.
inline constexpr std::string_view MarkerShape = "s4c12r4el6hr8el10ur10ul10ur10ul10er8hl6er4";

// A black block of 31 x 19 pixels that blanks a value field or the key-prompt sign.
inline constexpr std::string_view ValueEraser =
    "s4c0bu6brr30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30";

// A frame with a return-key arrow in colour 12; it sets no scale and relies on the one the
// lettering before it left.
inline constexpr std::string_view KeyPromptShape = "bu24br15c12l12d18r12u18bg3d9l6ed2fu4ed6";

}  // namespace augensumme
