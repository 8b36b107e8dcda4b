// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace augensumme {

// What to do when the file to be written exists already.
enum class ExistingFile {
  kReplace,  // put the new file in its place
  kRefuse,   // fail, and leave it alone (whatever it is: a file, a link, a folder)
};

// Writes `bytes` as the whole file `path`, or nothing at all: they go to an unnamed file in the
// same folder, which takes the file's name only once it is complete (where the file system has
// no unnamed files, to a hidden temporary one). A signal that ends the program at any step
// leaves the whole file or none, and no temporary one. On any failure an existing file at
// `path` is left as it was, and `error` says why (errno too). The file gets the permissions a newly
// created file gets (0666 less the umask).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing,
                         std::string& error);

// Gives the file `from` the name `to` in the same folder, failing (EEXIST) rather than replace
// whatever has that name.
bool RenameWithoutReplacing(const std::string& from, const std::string& to, std::string& error);

}  // namespace augensumme
