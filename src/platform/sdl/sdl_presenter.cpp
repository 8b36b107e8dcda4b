// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_presenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/host_log.h"
#include "platform/sdl/x11_visual.h"

namespace augensumme {
namespace {

constexpr int kDefaultRefreshHz = 60;

int DisplayRefreshHz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kDefaultRefreshHz;
  }
  return mode.refresh_rate;
}

// 32-bit pixels with 8 bits for each colour: painted directly.
bool PaintsDirectly(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

// The rows written since version `since` whose pixels differ from what the window shows: a
// row lettered again with the same text needs no paint.
RowSet RowsToPaint(const PixelStore& now, std::uint64_t since, const PixelStore& shown) {
  RowSet rows;
  const PictureRows written = now.RowsChangedSince(since);
  for (int y = written.first; y < written.end; ++y) {
    const auto row = static_cast<std::size_t>(y);
    if (now.row_versions[row] <= since) continue;
    const std::size_t offset = row * kScreenWidth;
    if (std::memcmp(&now.pixels[offset], &shown.pixels[offset], kScreenWidth) != 0) rows.set(row);
  }
  return rows;
}

}  // namespace

bool SdlPresenter::Open(const PixelStore& store, const Palette& palette, bool fullscreen) {
  Close();
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  }
  const int scale = InitialWindowScale(usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const auto create = [&] {
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kScreenWidth * scale, kScreenHeight * scale, flags);
  };
  window_ = create();
  if (window_ == nullptr) return false;
  opaque_bits_ = 0;
  if (SDL_GetWindowSurface(window_) == nullptr) {
    // No surface on the display's own visual (depth 30 or 8): made again on one that has. SDL's
    // software renderer is no way out, as it draws into this same surface.
    const std::optional<X11Visual> visual = SurfaceVisual(window_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (!visual) return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual->id).c_str());
    window_ = create();
    SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (window_ == nullptr) return false;
    if (SDL_GetWindowSurface(window_) == nullptr) {
      Close();
      return false;
    }
    // On a 32-bit visual the top byte is alpha, which a compositor would honour.
    if (visual->depth == 32) opaque_bits_ = 0xFF000000u;
    if (visual->indexed && !UseIndexedColours(window_, palette)) {
      Close();
      return false;
    }
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
  fit_area_ = usable;
  fit_pending_ = !fullscreen;
  fit_until_ = std::chrono::steady_clock::now() + kFrameWait;
  FitNewWindowToItsFrame();
  window_id_ = SDL_GetWindowID(window_);
  store_ = &store;
  colours_.rgb = palette;
  shown_version_ = store.version;
  frame_interval_ = std::chrono::nanoseconds(1'000'000'000 / DisplayRefreshHz(window_));
  full_repaint_ = true;
  last_surface_ = nullptr;
  return true;
}

void SdlPresenter::FitNewWindowToItsFrame() {
  if (!fit_pending_) return;
  // The window manager frames the window after it is shown; the window is fitted once, as
  // soon as the frame is known, and never again once the user may have moved it.
  if (std::chrono::steady_clock::now() > fit_until_) {
    fit_pending_ = false;
    return;
  }
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
          0 ||
      frame == WindowFrame{}) {
    return;
  }
  fit_pending_ = false;
  if (is_fullscreen()) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const SDL_Rect& usable = fit_area_;
  const WindowSize fitting = FittingWindowSize(usable.w, usable.h, frame);
  if (fitting.width >= width && fitting.height >= height) return;
  SDL_SetWindowSize(window_, fitting.width, fitting.height);
  const int room_width = usable.w - frame.left - frame.right;
  const int room_height = usable.h - frame.top - frame.bottom;
  SDL_SetWindowPosition(window_,
                        usable.x + frame.left + std::max(0, room_width - fitting.width) / 2,
                        usable.y + frame.top + std::max(0, room_height - fitting.height) / 2);
  Invalidate();
}

void SdlPresenter::Close() {
  if (staging_ != nullptr) {
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  window_id_ = 0;
  store_ = nullptr;
  last_surface_ = nullptr;
}

bool SdlPresenter::is_fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPresenter::ToggleFullscreen() {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, is_fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Invalidate();
}

void SdlPresenter::SetTitle(const std::string& title) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlPresenter::PrepareSurface(SDL_Surface* surface) {
  last_surface_ = surface;
  last_width_ = surface->w;
  last_height_ = surface->h;
  if (staging_ != nullptr) {
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  }
  if (surface->format->palette != nullptr) {
    // Pixel value i shows colour i (see UseIndexedColours): the conversion from the staging
    // surface picks for each colour the nearest of these.
    std::array<SDL_Color, 256> cells{};
    for (std::size_t i = 0; i < colours_.rgb.size(); ++i) {
      cells[i] = SDL_Color{colours_.rgb[i].red, colours_.rgb[i].green, colours_.rgb[i].blue, 255};
    }
    const int count = std::min(surface->format->palette->ncolors, static_cast<int>(cells.size()));
    for (int i = static_cast<int>(colours_.rgb.size()); i < count; ++i) {
      cells[static_cast<std::size_t>(i)] = SDL_Color{0, 0, 0, 255};
    }
    if (SDL_SetPaletteColors(surface->format->palette, cells.data(), 0, count) != 0) {
      last_surface_ = nullptr;
      return false;
    }
  }
  if (!PaintsDirectly(*surface->format)) {
    staging_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (staging_ == nullptr) {
      last_surface_ = nullptr;
      return false;
    }
  }
  const SDL_PixelFormat* format = staging_ != nullptr ? staging_->format : surface->format;
  colours_.packing =
      PixelPacking{format->Rshift, format->Gshift, format->Bshift, format->Amask | opaque_bits_};
  mapped_black_ = colours_.packing.Pack(0, 0, 0);
  return true;
}

void SdlPresenter::Present() {
  if (window_ == nullptr) return;
  // The surface is replaced after a resize, so it is fetched anew for every present.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // The drawing so far is taken either way, so that a window that cannot be painted does not
  // keep the program from sleeping; it is repainted whole once it can be.
  const bool repaint_wanted = full_repaint_;
  const std::uint64_t shown_before = shown_version_;
  shown_version_ = store_->version;
  full_repaint_ = true;
  if (surface == nullptr) return;
  const bool new_surface =
      surface != last_surface_ || surface->w != last_width_ || surface->h != last_height_;
  if (new_surface && !PrepareSurface(surface)) return;
  if (PaintInto(surface, repaint_wanted || new_surface, shown_before)) {
    full_repaint_ = false;
    LogHostMoment("present");
  }
}

bool SdlPresenter::PaintInto(SDL_Surface* surface, bool full, std::uint64_t shown_before) {
  RowSet rows;
  if (full) {
    rows.set();
  } else {
    rows = RowsToPaint(*store_, shown_before, shown_);
    if (rows.none()) return true;
  }
  SDL_Surface* target_surface = staging_ != nullptr ? staging_ : surface;
  if (SDL_MUSTLOCK(target_surface) && SDL_LockSurface(target_surface) != 0) return false;
  const TargetPixels target{static_cast<std::uint32_t*>(target_surface->pixels),
                            target_surface->pitch / 4, target_surface->w, target_surface->h};
  const PictureRect rect = is_fullscreen() ? PlaceFullscreenPicture(target.width, target.height)
                                           : PlacePicture(target.width, target.height);
  if (full) FillAroundPicture(target, rect, mapped_black_);
  std::vector<RowSpan> spans = PaintPicture(*store_, colours_, rect, target, rows);
  if (SDL_MUSTLOCK(target_surface)) SDL_UnlockSurface(target_surface);
  if (full) spans.assign(1, RowSpan{0, target.height});
  if (full) {
    shown_.pixels = store_->pixels;
  } else {
    for (std::size_t y = 0; y < rows.size(); ++y) {
      if (!rows.test(y)) continue;
      std::memcpy(&shown_.pixels[y * kScreenWidth], &store_->pixels[y * kScreenWidth],
                  kScreenWidth);
    }
  }

  std::vector<SDL_Rect> changed;
  changed.reserve(spans.size());
  for (const RowSpan& span : spans) {
    if (span.end <= span.first) continue;
    changed.push_back(SDL_Rect{0, span.first, target.width, span.end - span.first});
    if (staging_ != nullptr &&
        SDL_BlitSurface(staging_, &changed.back(), surface, &changed.back()) != 0) {
      return false;
    }
  }
  if (changed.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size())) ==
         0;
}

}  // namespace augensumme
