// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/throw_log_file.h"

#include <cerrno>
#include <cstring>

#include "app/command_line.h"

namespace augensumme {

// Keeps one C stream open from construction to destruction, with a null file_ as the only failure
// state. The first failed open or write reports itself and closes the stream.
ThrowLogFile::ThrowLogFile(std::string path) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) Fail(errno);
}

ThrowLogFile::~ThrowLogFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ThrowLogFile::Write(std::string_view text) {
  if (file_ == nullptr) return;
  // Cleared so that a failure that sets no errno reads "write failed", not an older error.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    Fail(errno);
  }
}

void ThrowLogFile::Fail(int error_number) {
  std::fprintf(stderr, "augensumme: the throws are not written to %s: %s\n",
               ShownArgument(path_).c_str(),
               error_number != 0 ? std::strerror(error_number) : "write failed");
  // The null pointer silences later writes and prevents a second close.
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace augensumme
