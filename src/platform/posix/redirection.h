// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace augensumme {

// Whether the file descriptor is redirected: a regular file or a pipe. A terminal, a socket
// or a device such as /dev/null is not.
bool IsRedirected(int fd);

// Waits up to `timeout_ms` for `fd` to have a byte or its end ready; true when it has.
bool WaitReadable(int fd, int timeout_ms);

// The next byte of `fd`, waiting for it; nothing at the end of the input or on a read error.
std::optional<std::uint8_t> ReadByte(int fd);

// Writes every byte, retrying after interruptions and short writes. False on an error (a
// full disk, a pipe whose reader is gone), with errno telling which.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace augensumme
