// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "host/picture.h"

namespace augensumme {

// The folder a saved picture goes to: the XDG pictures folder when one is set and exists (as
// `xdg-user-dir PICTURES` reads it: user-dirs.dirs when it is a regular file, its first 64 KB,
// else $XDG_PICTURES_DIR), else ~/Pictures when it exists, else the home folder. Relative
// folders in the environment count for nothing. Nothing when there is no home folder either.
std::optional<std::string> PicturesFolder();

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file (lines may end in CRLF),
// with a leading $HOME or ${HOME} replaced by `home`; nothing when the file does not set it to
// an absolute folder.
std::optional<std::string> PicturesDirInUserDirs(const std::string& text, const std::string& home);

// The path as the title shows it: "~/" for the home folder.
std::string ShownPicturePath(const std::string& path);

// Writes the picture as the PNG file augensumme-YYYY-MM-DD-HHMMSS.png for the local time
// `when` in `folder`, or with a suffix -2, -3, ... when that name is taken: never over an
// existing file, and whole or not at all. Returns its path, or nothing with the reason in
// `error`, in German as the title shows it.
std::optional<std::string> SaveNewPicture(const std::string& folder, const std::tm& when,
                                          const PixelStore& store, const Palette& palette,
                                          std::string& error);

}  // namespace augensumme
