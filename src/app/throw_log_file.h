// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace augensumme {

// The program's --throws file, written while the game runs: each line goes to the file at
// once, so a game ended any way leaves every throw shown in it. A file that cannot be opened
// or written is said once on standard error, and the game goes on without it.
class ThrowLogFile {
 public:
  // Creates or empties `path`.
  explicit ThrowLogFile(std::string path);
  ThrowLogFile(const ThrowLogFile&) = delete;
  ThrowLogFile& operator=(const ThrowLogFile&) = delete;
  ~ThrowLogFile();

  void Write(std::string_view text);
  bool failed() const { return file_ == nullptr; }

 private:
  void Fail(int error_number);

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace augensumme
