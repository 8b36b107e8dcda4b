// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL2/SDL_video.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "host/picture.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/window_layout.h"

namespace augensumme {

// The window that shows the PixelStore: our own scaling and palette lookup into the window's
// surface. SDL video must be initialised while it is open.
class SdlPresenter {
 public:
  // The window's title when it has nothing else to say, as its menu entry is named.
  static constexpr const char* kTitle = "Augensumme";
  // The window's class, which the desktop entry names (StartupWMClass) to link the two.
  static constexpr const char* kWindowClass = "augensumme";

  SdlPresenter() = default;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;
  ~SdlPresenter() { Close(); }

  // Creates the window at the largest whole-number scale the display allows, or fullscreen.
  // Nothing is shown before the first Present. False when the window cannot be made, or
  // cannot be painted: a window without a surface would stay black.
  bool Open(const PixelStore& store, const Palette& palette, bool fullscreen);
  void Close();
  bool is_open() const { return window_ != nullptr; }
  Uint32 window_id() const { return window_id_; }

  // Fullscreen on the window's display, or back to the window.
  void ToggleFullscreen();
  // Makes a new window smaller, once its frame is known, where window and frame do not fit
  // the usable display area (a 640 x 480 screen). Call on the window's events.
  void FitNewWindowToItsFrame();
  bool is_fullscreen() const;
  void SetTitle(const std::string& title);

  // The window's contents were lost or its size changed: the next Present repaints it all.
  void Invalidate() { full_repaint_ = true; }
  // Whether the program drew since the store was last shown.
  bool StoreChanged() const { return store_->version != shown_version_; }
  // Whether Present has something to do.
  bool NeedsPresent() const { return full_repaint_ || StoreChanged(); }
  // Shows the store as it is now and remembers its version: only the rows that differ from
  // what the window shows are painted. When the window cannot be painted just now, it is
  // painted whole at a later Present.
  void Present();

  // Time between two frames of the window's display.
  std::chrono::nanoseconds frame_interval() const { return frame_interval_; }

 private:
  // How long after opening the frame may still come.
  static constexpr std::chrono::seconds kFrameWait{5};
  SDL_Rect fit_area_{};
  bool fit_pending_ = false;
  std::chrono::steady_clock::time_point fit_until_{};
  // Paints what changed after the store's version `shown_before`, or everything.
  bool PaintInto(SDL_Surface* surface, bool full, std::uint64_t shown_before);
  bool PrepareSurface(SDL_Surface* surface);

  SDL_Window* window_ = nullptr;
  Uint32 window_id_ = 0;
  const PixelStore* store_ = nullptr;
  // The store's version when it was last taken for the window.
  std::uint64_t shown_version_ = 0;
  std::chrono::nanoseconds frame_interval_{};
  // What the window shows, to find the rows a present has to touch.
  PixelStore shown_;
  bool full_repaint_ = true;
  // The surface painted last and its format's colours; a new surface is painted whole.
  SDL_Surface* last_surface_ = nullptr;
  int last_width_ = 0;
  int last_height_ = 0;
  PictureColours colours_{};
  std::uint32_t mapped_black_ = 0;
  // Bits set in every pixel: an opaque alpha where the window's visual has one SDL ignores.
  std::uint32_t opaque_bits_ = 0;
  // For window surfaces that are not 8 bits per colour in 32-bit pixels: painted here, then
  // converted.
  SDL_Surface* staging_ = nullptr;
};

}  // namespace augensumme
