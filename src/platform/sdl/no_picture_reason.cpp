// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/no_picture_reason.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

namespace augensumme {
namespace {

// Values from the environment and the library, kept to one short line of plain text.
constexpr std::size_t kMostShownBytes = 200;

// Works on bytes: control characters become '?', so a line break inside a value cannot split the
// message, while bytes from 0x80 up pass, which keeps UTF-8 letters. A text of 250 bytes comes out
// as its first 200 and "...".
std::string Shown(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, kMostShownBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  if (text.size() > kMostShownBytes) out += "...";
  return out;
}

// A variable set to nothing counts the same as one that is not set.
bool IsSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

std::string Quoted(std::string_view text) {
  return "\u201e" + Shown(text) + "\u201c";
}

std::string WithReason(std::string line, std::string_view error) {
  if (!error.empty()) line += ": " + Shown(error);
  return line;
}

}  // namespace

std::string NoPictureReason(const DisplaySearch& search) {
  const std::string start = "augensumme: kein Bild: ";
  // A driver that shows nothing was SDL's last resort unless it was asked for: then the
  // display is what is missing.
  if (!search.driver.empty() && (!search.driver_shows_nothing || IsSet(search.requested))) {
    // A driver that shows nothing gets this far only if SDL_VIDEODRIVER was set.
    if (search.driver_shows_nothing) {
      return start + "der Videotreiber " + Quoted(search.driver) + " zeigt kein Fenster";
    }
    return WithReason(start + "das Fenster l\u00e4sst sich mit dem Videotreiber " +
                          Quoted(search.driver) + " nicht \u00f6ffnen",
                      search.error);
  }
  // With a request set, this is reached only when SDL took no driver at all, so the requested one
  // is named.
  if (IsSet(search.requested)) {
    return WithReason(start + "der Videotreiber " + Quoted(search.requested) +
                          " aus SDL_VIDEODRIVER l\u00e4sst sich nicht starten",
                      search.error);
  }
  const bool x = IsSet(search.display);
  const bool wayland = IsSet(search.wayland_display);
  if (!x && !wayland) {
    return start + "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt, also gibt es keinen " +
           "Bildschirm f\u00fcr das Fenster";
  }
  std::string names;
  if (x) names = "DISPLAY=" + Shown(search.display);
  if (wayland) {
    names += (x ? " und WAYLAND_DISPLAY=" : "WAYLAND_DISPLAY=") + Shown(search.wayland_display);
  }
  // The later assignment wins: the X reason goes before the Wayland one, and SDL's own error
  // remains only when neither is known. With both displays set, both are named but just one reason
  // is given.
  std::string_view reason = search.error;
  if (wayland && !search.wayland_error.empty()) reason = search.wayland_error;
  if (x && !search.display_error.empty()) reason = search.display_error;
  // Two displays need the plural verb, one the singular.
  const std::string what = x && wayland ? "die Bildschirme " + names + " lassen"
                                        : "der Bildschirm " + names + " l\u00e4sst";
  return WithReason(start + what + " sich nicht \u00f6ffnen", reason);
}

std::string WaylandDisplayFailure(const char* wayland_display, const char* runtime_dir) {
  if (!IsSet(wayland_display)) return {};
  std::string socket = wayland_display;
  // An absolute value is the socket's path itself; any other is looked up in the runtime folder,
  // so "wayland-0" with "/run/user/1000" gives "/run/user/1000/wayland-0".
  if (socket[0] != '/') {
    if (!IsSet(runtime_dir)) return "XDG_RUNTIME_DIR ist nicht gesetzt";
    socket = std::string(runtime_dir) + "/" + socket;
  }
  struct stat info {};
  // Only the path's existence is checked, not whether a compositor answers there.
  if (stat(socket.c_str(), &info) != 0) {
    return "kein Wayland-Compositor, " + Shown(socket) + " fehlt";
  }
  return {};
}

std::string XDisplayFailure(const char* display) {
  // The library SDL's X11 driver itself connects through; loaded only for this one try.
  void* xcb = SDL_LoadObject("libxcb.so.1");
  // Empty also stands for "not known" here; NoPictureReason then falls back to another reason.
  if (xcb == nullptr) return {};
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(SDL_LoadFunction(xcb, "xcb_connect"));
  const auto has_error =
      reinterpret_cast<HasError>(SDL_LoadFunction(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(SDL_LoadFunction(xcb, "xcb_disconnect"));
  std::string reason;
  if (connect != nullptr && has_error != nullptr && disconnect != nullptr) {
    // xcb_connect returns a connection object even when it fails, so the failure has to be asked
    // for with has_error, and disconnect must follow in either case to free the object.
    void* connection = connect(display, nullptr);
    // The codes of xcb.h's XCB_CONN_* values.
    switch (has_error(connection)) {
      case 0:
        break;
      case 1:
        reason =
            "keine Verbindung zum X-Server (er l\u00e4uft nicht, oder er l\u00e4sst diesen "
            "Benutzer nicht zu)";
        break;
      case 5:
        reason = "das ist kein Name eines Bildschirms";
        break;
      case 6:
        reason = "diesen Bildschirm hat der X-Server nicht";
        break;
      default:
        reason = "die Verbindung zum X-Server bricht ab";
        break;
    }
    disconnect(connection);
  }
  // Comes after the disconnect, as the three function pointers are invalid once the library is
  // unloaded; the reason is a string of its own and outlives it.
  SDL_UnloadObject(xcb);
  return reason;
}

}  // namespace augensumme
