// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/picture_file.h"

#include "platform/png/png_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

namespace augensumme {
namespace {

// Enough suffixes for many pictures in one second; past them the save fails.
constexpr int kMostSuffixes = 999;
// A user-dirs.dirs holds a few lines; more than this is not one, and is read no further.
constexpr std::size_t kMostUserDirsBytes = 64 * 1024;

// Only absolute folders count: a relative one would be taken from the working folder.
bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      IsAbsolute(found->pw_dir)) {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

// The start of a regular file; nothing from anything else (a FIFO would block, a device
// never end). Opened without waiting, so that a FIFO's open returns at once.
std::string ReadStartOfRegularFile(const std::string& path, std::size_t most) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.resize(most);
    std::size_t got = 0;
    while (got < most) {
      const ssize_t n = read(fd, text.data() + got, most - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  close(fd);
  return text;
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

// Why a file could not be written, in the words of the program's screen.
std::string GermanReason(int error_number, const std::string& folder) {
  switch (error_number) {
    case 0:
      return "das Bild l\u00e4sst sich nicht als PNG schreiben";
    case ENOSPC:
      return "kein Platz auf dem Datentr\u00e4ger";
    case EDQUOT:
      return "der zugeteilte Platz ist aufgebraucht";
    case EFBIG:
      return "die Datei w\u00e4re zu gro\u00df";
    case EACCES:
    case EPERM:
      return "keine Erlaubnis, in " + ShownPicturePath(folder) + " zu schreiben";
    case EROFS:
      return "der Datentr\u00e4ger ist schreibgesch\u00fctzt";
    case ENOENT:
      return "den Ordner " + ShownPicturePath(folder) + " gibt es nicht";
    case ENOTDIR:
      return ShownPicturePath(folder) + " ist kein Ordner";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case EIO:
      return "Fehler beim Schreiben auf den Datentr\u00e4ger";
    default:
      return "Fehler beim Schreiben (Nummer " + std::to_string(error_number) + ")";
  }
}

}  // namespace

std::string ShownPicturePath(const std::string& path) {
  const std::optional<std::string> home = HomeFolder();
  if (!home || *home == "/") return path;
  const std::string folder = home->ends_with('/') ? *home : *home + "/";
  if (path + "/" == folder) return "~";
  if (path.starts_with(folder)) return "~/" + path.substr(folder.size());
  return path;
}

std::optional<std::string> PicturesDirInUserDirs(const std::string& text, const std::string& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  std::optional<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with('\r')) line.pop_back();
    std::string_view rest(line);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.starts_with(kKey)) continue;
    std::string value = Unquote(rest.substr(kKey.size()));
    bool homeless = false;
    for (const std::string_view name : {"$HOME", "${HOME}"}) {
      if (value == name || (value.starts_with(name) && value[name.size()] == '/')) {
        homeless = home.empty();
        value.replace(0, name.size(), home);
        break;
      }
    }
    if (homeless) continue;
    // The last setting wins, as when the shell reads the file; a relative one counts for
    // nothing.
    if (IsAbsolute(value.c_str())) found = value;
  }
  return found;
}

std::optional<std::string> PicturesFolder() {
  std::optional<std::string> home = HomeFolder();
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  std::string config;
  if (IsAbsolute(config_home)) {
    config = config_home;
  } else if (home) {
    config = *home + "/.config";
  }
  std::optional<std::string> xdg;
  if (!config.empty()) {
    xdg = PicturesDirInUserDirs(
        ReadStartOfRegularFile(config + "/user-dirs.dirs", kMostUserDirsBytes), home.value_or(""));
  }
  if (!xdg) {
    const char* from_environment = std::getenv("XDG_PICTURES_DIR");
    if (IsAbsolute(from_environment)) xdg = from_environment;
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
    error = "keine Uhrzeit f\u00fcr den Namen";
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
    if (errno != EEXIST) {
      error = GermanReason(errno, folder);
      return std::nullopt;
    }
  }
  error = "alle Namen bis -" + std::to_string(kMostSuffixes) + " sind vergeben";
  return std::nullopt;
}

}  // namespace augensumme
