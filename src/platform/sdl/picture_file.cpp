// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/picture_file.h"

#include "platform/png/png_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace augensumme {
namespace {

// Enough suffixes for many pictures in one second; past them the save fails.
constexpr int kMostSuffixes = 999;

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A shell word as user-dirs.dirs writes it: in double quotes with \ escapes, or bare.
std::string Unquote(std::string_view value) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && i + 1 < value.size()) {
      out += value[++i];
    } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
      break;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> PicturesDirInUserDirs(const std::string& text, const std::string& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  std::optional<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string_view rest(line);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.starts_with(kKey)) continue;
    std::string value = Unquote(rest.substr(kKey.size()));
    if (value == "$HOME" || value.starts_with("$HOME/")) value.replace(0, 5, home);
    // The last setting wins, as when the shell reads the file.
    found = value;
  }
  return found;
}

std::optional<std::string> PicturesFolder() {
  std::optional<std::string> home = HomeFolder();
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  std::string config;
  if (config_home != nullptr && config_home[0] != '\0') {
    config = config_home;
  } else if (home) {
    config = *home + "/.config";
  }
  std::optional<std::string> xdg;
  if (!config.empty()) {
    xdg = PicturesDirInUserDirs(ReadFile(config + "/user-dirs.dirs"), home.value_or(""));
  }
  if (!xdg) {
    if (const char* from_environment = std::getenv("XDG_PICTURES_DIR")) xdg = from_environment;
  }
  if (xdg && IsFolder(*xdg)) return xdg;
  if (home && IsFolder(*home + "/Pictures")) return *home + "/Pictures";
  return home;
}

std::optional<std::string> SaveNewPicture(const std::string& folder, const std::tm& when,
                                          const PixelStore& store, const Palette& palette,
                                          std::string& error) {
  char stamp[32];
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &when) == 0) {
    error = "no time for the name";
    return std::nullopt;
  }
  const std::string base = folder + (folder.ends_with('/') ? "" : "/") + "augensumme-" + stamp;
  const PngPicture picture = PalettedPicture(store, palette);
  for (int n = 1; n <= kMostSuffixes; ++n) {
    std::string path = base;
    if (n > 1) path.append("-").append(std::to_string(n));
    path.append(".png");
    struct stat existing {};
    if (lstat(path.c_str(), &existing) == 0) continue;
    if (WritePng(path, picture, error, ExistingFile::kRefuse)) return path;
    // Taken meanwhile by another writer: try the next name.
    if (lstat(path.c_str(), &existing) != 0) return std::nullopt;
  }
  error = base + ".png: every suffix up to " + std::to_string(kMostSuffixes) + " is taken";
  return std::nullopt;
}

}  // namespace augensumme
