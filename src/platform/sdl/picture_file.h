// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "host/picture.h"

namespace augensumme {

// The folder a saved picture goes to: the XDG pictures folder when one is set and exists (as
// `xdg-user-dir PICTURES` reads it: user-dirs.dirs, else $XDG_PICTURES_DIR), else ~/Pictures
// when it exists, else the home folder. Nothing when there is no home folder either.
std::optional<std::string> PicturesFolder();

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with a leading $HOME
// replaced by `home`; nothing when the file does not set it.
std::optional<std::string> PicturesDirInUserDirs(const std::string& text, const std::string& home);

// Writes the picture as the PNG file augensumme-YYYY-MM-DD-HHMMSS.png for the local time
// `when` in `folder`, or with a suffix -2, -3, ... when that name is taken: never over an
// existing file, and whole or not at all. Returns its path, or nothing with the reason in
// `error`.
std::optional<std::string> SaveNewPicture(const std::string& folder, const std::tm& when,
                                          const PixelStore& store, const Palette& palette,
                                          std::string& error);

}  // namespace augensumme
