// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace augensumme {

// Writes `bytes` as a tool's output `path`. "-" and /dev/stdout are standard output, as
// /dev/stderr and /dev/fd/N are their descriptors. A character device, a FIFO or a pipe is
// written to as it is; a missing or regular file is replaced whole or not at all (see
// WriteFileAtomically); anything else (a folder, a socket, a block device) is refused. On
// failure `error` says why, naming the path.
bool WriteOutput(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace augensumme
