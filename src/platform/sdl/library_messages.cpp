// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/library_messages.h"

#include <SDL2/SDL_loadso.h>

#include <cstdarg>
#include <cstdio>

namespace augensumme {
namespace {

// The libraries are SDL's own and already loaded by it; looking them up links nothing new.
void* LoadedFunction(const char* library, const char* name) {
  // The handle is not unloaded here, because the returned function, and a handler set through it,
  // need the library to stay loaded.
  void* handle = SDL_LoadObject(library);
  return handle == nullptr ? nullptr : SDL_LoadFunction(handle, name);
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

using WaylandLogHandler = void (*)(const char*, va_list);
using SetWaylandLogHandler = void (*)(WaylandLogHandler);

void IgnoreWaylandMessage(const char*, va_list) {}

// As libwayland-client's own handler does.
void WaylandMessageToStandardError(const char* format, va_list arguments) {
  std::vfprintf(stderr, format, arguments);
}

void SetWaylandHandler(WaylandLogHandler handler) {
  auto set = reinterpret_cast<SetWaylandLogHandler>(
      LoadedFunction("libwayland-client.so.0", "wl_log_set_handler_client"));
  // Without the library or the function nothing is set, and the messages go on as before.
  if (set != nullptr) set(handler);
}

}  // namespace

void SilenceSoundLibraryMessages() {
  auto set = reinterpret_cast<SetAlsaErrorHandler>(
      LoadedFunction("libasound.so.2", "snd_lib_error_set_handler"));
  // The handler is a plain function without state, so it stays valid however late the library
  // calls it.
  if (set != nullptr) set(IgnoreAlsaError);
}

QuietDisplaySearch::QuietDisplaySearch() {
  SetWaylandHandler(IgnoreWaylandMessage);
}

QuietDisplaySearch::~QuietDisplaySearch() {
  // The setter returns nothing, so the handler in force before the search is not known here; one
  // that writes to standard error is installed instead of restoring it.
  SetWaylandHandler(WaylandMessageToStandardError);
}

}  // namespace augensumme
