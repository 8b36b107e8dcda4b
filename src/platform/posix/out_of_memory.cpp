// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/out_of_memory.h"

#include <unistd.h>

#include <cstring>
#include <new>

namespace augensumme {
namespace {

// Installs a new-handler that reports the failed allocation with plain system calls and ends the
// process, using only text that already exists.
const char* out_of_memory_tool = "";

void WriteAllOrGiveUp(const char* text, std::size_t size) {
  // write may take only part of the text, so the rest is tried again.
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, text, size);
    if (written <= 0) return;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Nothing that allocates: there is no memory left.
[[noreturn]] void EndOutOfMemory() {
  WriteAllOrGiveUp(out_of_memory_tool, std::strlen(out_of_memory_tool));
  constexpr char kMessage[] = ": out of memory\n";
  WriteAllOrGiveUp(kMessage, sizeof kMessage - 1);
  // Skips exit handlers and static destructors, which might allocate again.
  _exit(1);
}

}  // namespace

void EndOnOutOfMemory(const char* tool) {
  out_of_memory_tool = tool;
  std::set_new_handler(EndOutOfMemory);
}

}  // namespace augensumme
