#include "platform/sdl/sdl_presenter.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/sdl/host_log.h"

namespace augensumme {
namespace {

constexpr int kDefaultRefreshHz = 60;
constexpr const char* kWindowTitle = "augensumme";

int DisplayRefreshHz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kDefaultRefreshHz;
  }
  return mode.refresh_rate;
}

int FirstChangedRow(const PixelStore& a, const PixelStore& b) {
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t offset = static_cast<std::size_t>(y) * kScreenWidth;
    if (std::memcmp(&a.pixels[offset], &b.pixels[offset], kScreenWidth) != 0) return y;
  }
  return kScreenHeight;
}

int EndOfChangedRows(const PixelStore& a, const PixelStore& b, int first) {
  for (int y = kScreenHeight; y > first; --y) {
    const std::size_t offset = static_cast<std::size_t>(y - 1) * kScreenWidth;
    if (std::memcmp(&a.pixels[offset], &b.pixels[offset], kScreenWidth) != 0) return y;
  }
  return first;
}

}  // namespace

bool SdlPresenter::Open(const PixelStore& store, const Palette& palette) {
  Close();
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  }
  const int scale = InitialWindowScale(usable.w, usable.h);
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return false;
  window_id_ = SDL_GetWindowID(window_);
  store_ = &store;
  palette_ = palette;
  frame_interval_ = std::chrono::nanoseconds(1'000'000'000 / DisplayRefreshHz(window_));
  full_repaint_ = true;
  last_surface_ = nullptr;
  Present();
  return true;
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

void SdlPresenter::Present() {
  if (window_ == nullptr) return;
  // The surface is replaced after a resize, so it is fetched anew for every present.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // The drawing so far is taken either way, so that a window that cannot be painted does not
  // keep the program from sleeping; it is repainted whole once it can be.
  const bool repaint_wanted = full_repaint_;
  shown_version_ = store_->version;
  full_repaint_ = true;
  if (surface == nullptr) return;
  const bool new_surface =
      surface != last_surface_ || surface->w != last_width_ || surface->h != last_height_;
  const bool full = repaint_wanted || new_surface;
  if (new_surface) {
    last_surface_ = surface;
    last_width_ = surface->w;
    last_height_ = surface->h;
    if (staging_ != nullptr) {
      SDL_FreeSurface(staging_);
      staging_ = nullptr;
    }
    if (surface->format->BytesPerPixel != 4) {
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (staging_ == nullptr) {
        last_surface_ = nullptr;
        return;
      }
    }
    const SDL_PixelFormat* format = staging_ != nullptr ? staging_->format : surface->format;
    for (std::size_t i = 0; i < mapped_.size(); ++i) {
      mapped_[i] = SDL_MapRGB(format, palette_[i].red, palette_[i].green, palette_[i].blue);
    }
    mapped_black_ = SDL_MapRGB(format, 0, 0, 0);
  }
  if (PaintInto(surface, full)) {
    full_repaint_ = false;
    LogHostMoment("present");
  }
}

bool SdlPresenter::PaintInto(SDL_Surface* surface, bool full) {
  int first = 0;
  int end = kScreenHeight;
  if (!full) {
    first = FirstChangedRow(*store_, shown_);
    end = EndOfChangedRows(*store_, shown_, first);
    if (first == end) return true;
  }
  SDL_Surface* target_surface = staging_ != nullptr ? staging_ : surface;
  if (SDL_MUSTLOCK(target_surface) && SDL_LockSurface(target_surface) != 0) return false;
  const TargetPixels target{static_cast<std::uint32_t*>(target_surface->pixels),
                            target_surface->pitch / 4, target_surface->w, target_surface->h};
  const PictureRect rect = PlacePicture(target.width, target.height);
  if (full) FillAroundPicture(target, rect, mapped_black_);
  RowSpan rows = PaintPictureRows(*store_, mapped_, rect, target, first, end);
  if (SDL_MUSTLOCK(target_surface)) SDL_UnlockSurface(target_surface);
  if (full) rows = RowSpan{0, target.height};
  shown_.pixels = store_->pixels;

  if (rows.end <= rows.first) return true;
  SDL_Rect changed{0, rows.first, target.width, rows.end - rows.first};
  if (staging_ != nullptr && SDL_BlitSurface(staging_, &changed, surface, &changed) != 0) {
    return false;
  }
  return SDL_UpdateWindowSurfaceRects(window_, &changed, 1) == 0;
}

}  // namespace augensumme
