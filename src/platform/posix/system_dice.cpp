// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/system_dice.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace augensumme {
namespace {

// 252 is the largest multiple of 6 a byte can hold: bytes from it on are thrown away.
constexpr std::uint8_t kFairLimit = 252;

// Fills `bytes` from the generator; the error number when it cannot.
int Fill(std::array<std::uint8_t, 256>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got < 0 ? errno : EIO;
    filled += static_cast<std::size_t>(got);
  }
  return 0;
}

}  // namespace

bool SystemDice::Available(std::string& error) {
  if (next_ < bytes_.size()) return true;
  if (const int failure = Fill(bytes_); failure != 0) {
    error = std::string("the system's random generator: ") + std::strerror(failure);
    return false;
  }
  next_ = 0;
  return true;
}

std::uint8_t SystemDice::NextByte() {
  if (next_ == bytes_.size()) {
    if (const int failure = Fill(bytes_); failure != 0) {
      // It answered before (Available): only a broken kernel gets here, and no die may be faked.
      std::fprintf(stderr, "augensumme: the system's random generator: %s\n",
                   std::strerror(failure));
      std::abort();
    }
    next_ = 0;
  }
  return bytes_[next_++];
}

std::int16_t SystemDice::NextDie() {
  for (;;) {
    const std::uint8_t byte = NextByte();
    if (byte < kFairLimit) return static_cast<std::int16_t>(1 + byte % 6);
  }
}

}  // namespace augensumme
