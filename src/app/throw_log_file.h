// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace augensumme {

// The program's --throws file, written while the game runs: each line goes to the file at
// once and whole, so a game ended any way leaves every throw shown in it.
//  - A new or empty file gets the header; a file of ours (its header, whole lines) keeps what
//    it holds and gets the new sessions after it, numbered on. Nothing is ever emptied.
//  - Refused (refusal(), before the game starts): a file that is not ours, a symbolic link at
//    the name, a file another program holds locked, standard output or the file it goes to
//    while it is redirected (the console's text would go into the CSV, unless the window is
//    the console), or anything but a
//    regular file, a character device or a FIFO.
//  - "-" is standard output. A FIFO is opened without waiting for a reader.
//  - A file that cannot be opened, or a write that fails (a full disk), is said once on
//    standard error and the game goes on without it; a regular file is cut back to its last
//    whole line first. failed() then says so.
class ThrowLogFile {
 public:
  // `console_in_window`: the console's text goes to the window whatever standard output is,
  // so standard output may take the throws.
  explicit ThrowLogFile(std::string path, bool console_in_window = false);
  ThrowLogFile(const ThrowLogFile&) = delete;
  ThrowLogFile& operator=(const ThrowLogFile&) = delete;
  ~ThrowLogFile();

  // Why the file is not taken, as one line naming it; nothing when it is (or could not be
  // opened, which is said already).
  const std::optional<std::string>& refusal() const { return refusal_; }
  // The number of the file's last session before this run: new sessions follow it.
  long long last_session() const { return last_session_; }
  // Writes one throw's line, whole.
  void Write(std::string_view line);
  // Whether any throw of this run is missing from the file.
  bool failed() const { return failed_; }

 private:
  void Open();
  void TakeRegularFile();
  bool WriteWhole(std::string_view text);
  void Refuse(const std::string& reason);
  void Fail(const std::string& reason);
  void Close();

  std::string path_;
  bool console_in_window_ = false;
  int fd_ = -1;
  bool regular_ = false;
  long long last_session_ = 0;
  long long lines_written_ = 0;
  bool failed_ = false;
  std::optional<std::string> refusal_;
};

}  // namespace augensumme
