#include <cstdint>
#include <string>

#include "services/number_text.h"

namespace augensumme {

std::string FormatNumber(std::int16_t value) {
  // The magnitude in 32 bits, so that -32768 has one.
  const std::int32_t wide = value;
  const std::int32_t magnitude = wide < 0 ? -wide : wide;
  std::string text(1, wide < 0 ? '-' : ' ');
  text += std::to_string(magnitude);
  return text;
}

}  // namespace augensumme
