// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/pixel_compare.h"
#include "host/pixel_writes.h"

namespace augensumme {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr std::size_t kPixelCount = std::size_t{kScreenWidth} * kScreenHeight;

// Segments of rows relative to an origin: segment i is length[i] pixels rightwards from
// (x[i], y[i]), and full[i] is 1 where every one of them is set, else `mask` says which (0xFF
// set, 0 keeps its colour). The segments' colours and masks lie one after the other.
struct RowSegments {
  const std::int16_t* x = nullptr;
  const std::int16_t* y = nullptr;
  const std::uint16_t* length = nullptr;
  const std::uint8_t* full = nullptr;
  const std::uint8_t* colours = nullptr;
  const std::uint8_t* mask = nullptr;
  std::size_t count = 0;
};

// Rows [first, end) of the picture.
struct PictureRows {
  int first = 0;
  int end = 0;
  bool empty() const { return end <= first; }
};

// The 640 x 480 colour indices (0-15) of the picture, row by row from the top left. The
// console owns it; a host only reads it. Every write goes through the operations below, which
// keep the change record: `version` counts the writes, and each row holds the version of the
// last write to it, so a presenter that remembers the version it showed knows which rows to
// show again. Coordinates must lie on the screen.
struct PixelStore {
  std::array<std::uint8_t, kPixelCount> pixels{};
  std::uint64_t version = 0;
  std::array<std::uint64_t, kScreenHeight> row_versions{};

  static std::size_t Offset(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  }

  std::uint8_t Get(int x, int y) const { return pixels[Offset(x, y)]; }

  void Set(int x, int y, std::uint8_t colour) {
    pixel_writes::Write(pixels.data(), Offset(x, y), colour);
    row_versions[static_cast<std::size_t>(y)] = ++version;
  }

  // `count` pixels from (x, y) on, each (dx, dy) from the one before: a row, a column or a
  // diagonal. Rows go at memset speed.
  void WriteRun(int x, int y, int dx, int dy, int count, std::uint8_t colour) {
    if (count <= 0) return;
    ++version;
    if (dy == 0) {
      const int left = dx < 0 ? x - (count - 1) : x;
      const auto length = static_cast<std::size_t>(dx == 0 ? 1 : count);
      pixel_writes::Fill(pixels.data(), Offset(left, y), length, colour);
      row_versions[static_cast<std::size_t>(y)] = version;
      return;
    }
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
      pixel_writes::Write(pixels.data(), Offset(x, y), colour);
      row_versions[static_cast<std::size_t>(y)] = version;
    }
  }

  // The `count` colours from (x, y) rightwards.
  void WriteSpan(int x, int y, const std::uint8_t* colours, int count) {
    if (count <= 0) return;
    pixel_writes::Copy(pixels.data(), Offset(x, y), colours, static_cast<std::size_t>(count));
    row_versions[static_cast<std::size_t>(y)] = ++version;
  }

  // The `count` pixels from (x, y) rightwards whose `mask` byte is 0xFF take their colour from
  // `colours`; those whose mask is 0 keep theirs.
  void WriteMasked(int x, int y, const std::uint8_t* colours, const std::uint8_t* mask, int count) {
    if (count <= 0) return;
    pixel_writes::Blend(pixels.data(), Offset(x, y), colours, mask,
                        static_cast<std::size_t>(count));
    row_versions[static_cast<std::size_t>(y)] = ++version;
  }

  // `segments` with their origin at (x, y), all of them on the screen, as one write: the
  // version moves on once and every row written takes it. With `compare` only the segments in
  // which a pixel differs from its new colour are written; where none does, nothing changes,
  // the version neither. The loop keeps everything it needs in locals, since a pixel write
  // may alias any of it.
  void WriteSegments(int x, int y, const RowSegments& segments, bool compare) {
    if (compare) {
      WriteSegmentsAs<true>(x, y, segments);
    } else {
      WriteSegmentsAs<false>(x, y, segments);
    }
  }

  // `count` words of eight pixels from (x, y + r) rightwards for each row r whose bit is set in
  // `rows`, all on the screen: word k of row r takes the colours of words[k * stride + r] (the
  // first pixel its lowest byte), and with `masks` only where the mask's byte is 0xFF, as in
  // WriteMasked. One write, as above.
  void WriteWordRows(int x, int y, std::uint32_t rows, const std::uint64_t* words,
                     const std::uint64_t* masks, std::size_t stride, int count) {
    if (rows == 0 || count <= 0) return;
    // One word a row (a count's digit) and two (the dice, the marker) as loops of their own
    // without an inner one.
    const auto n = static_cast<std::size_t>(count);
    if (masks == nullptr) {
      if (n == 1) {
        WriteWordRowsAs<false, 1>(x, y, rows, words, masks, stride, n);
      } else if (n == 2) {
        WriteWordRowsAs<false, 2>(x, y, rows, words, masks, stride, n);
      } else {
        WriteWordRowsAs<false, 0>(x, y, rows, words, masks, stride, n);
      }
    } else if (n == 2) {
      WriteWordRowsAs<true, 2>(x, y, rows, words, masks, stride, n);
    } else {
      WriteWordRowsAs<true, 0>(x, y, rows, words, masks, stride, n);
    }
  }

  // Rows [first, end) in one colour.
  void FillRows(int first, int end, std::uint8_t colour) {
    if (end <= first) return;
    pixel_writes::Fill(pixels.data(), Offset(0, first),
                       static_cast<std::size_t>(end - first) * kScreenWidth, colour);
    MarkRows(first, end);
  }

  // `count` rows from row `from` on copied to row `to` on; the two may overlap.
  void MoveRows(int to, int from, int count) {
    if (count <= 0) return;
    pixel_writes::Move(pixels.data(), Offset(0, to), Offset(0, from),
                       static_cast<std::size_t>(count) * kScreenWidth);
    MarkRows(to, to + count);
  }

  // The rows written after the moment `version` had the value `since`.
  PictureRows RowsChangedSince(std::uint64_t since) const {
    PictureRows rows{0, kScreenHeight};
    while (rows.first < rows.end && row_versions[static_cast<std::size_t>(rows.first)] <= since) {
      ++rows.first;
    }
    while (rows.end > rows.first && row_versions[static_cast<std::size_t>(rows.end - 1)] <= since) {
      --rows.end;
    }
    return rows;
  }

 private:
  // WriteWordRows with or without masks, `kCount` words a row, or `count` where kCount is 0.
  template <bool kMasked, std::size_t kCount>
  void WriteWordRowsAs(int x, int y, std::uint32_t rows, const std::uint64_t* words,
                       const std::uint64_t* masks, std::size_t stride, std::size_t count) {
    static_assert(std::endian::native == std::endian::little,
                  "a word's first pixel is its lowest byte");
    std::uint8_t* const picture = pixels.data();
    std::uint64_t* const versions = row_versions.data();
    const std::uint64_t next = version + 1;
    const std::size_t words_per_row = kCount != 0 ? kCount : count;
    for (std::uint32_t left = rows; left != 0; left &= left - 1) {
      const int r = std::countr_zero(left);
      const std::size_t at = Offset(x, y + r);
      for (std::size_t k = 0; k < words_per_row; ++k) {
        const std::size_t i = k * stride + static_cast<std::size_t>(r);
        if constexpr (kMasked) {
          pixel_writes::WriteWordMasked(picture, at + k * sizeof(std::uint64_t), words[i],
                                        masks[i]);
        } else {
          pixel_writes::WriteWord(picture, at + k * sizeof(std::uint64_t), words[i]);
        }
      }
      versions[y + r] = next;
    }
    version = next;
  }

  template <bool kCompare>
  void WriteSegmentsAs(int x, int y, const RowSegments& segments) {
    std::uint8_t* const picture = pixels.data();
    std::uint64_t* const rows = row_versions.data();
    const std::uint64_t next = version + 1;
    const std::int16_t* seg_x = segments.x;
    const std::int16_t* seg_y = segments.y;
    const std::uint16_t* seg_length = segments.length;
    const std::uint8_t* seg_full = segments.full;
    const std::uint8_t* const seg_end = seg_full + segments.count;
    const std::uint8_t* colours = segments.colours;
    const std::uint8_t* mask = segments.mask;
    bool wrote = false;
    for (; seg_full != seg_end; ++seg_x, ++seg_y, ++seg_length, ++seg_full) {
      const int row = y + *seg_y;
      const std::size_t at = Offset(x + *seg_x, row);
      const std::size_t length = *seg_length;
      if (!kCompare && length == 1) {
        // The board's lines down the screen are a pixel a row: the shortest write.
        if (*seg_full != 0 || *mask != 0) pixel_writes::Write(picture, at, *colours);
        rows[row] = next;
        wrote = true;
      } else if (*seg_full != 0) {
        if (!kCompare || pixel_compare::Differs(picture + at, colours, length)) {
          pixel_writes::Copy(picture, at, colours, length);
          rows[row] = next;
          wrote = true;
        }
      } else if (!kCompare ||
                 pixel_compare::DiffersUnderMask(picture + at, colours, mask, length)) {
        pixel_writes::Blend(picture, at, colours, mask, length);
        rows[row] = next;
        wrote = true;
      }
      colours += length;
      mask += length;
    }
    if (wrote) version = next;
  }

  void MarkRows(int first, int end) {
    ++version;
    for (int y = first; y < end; ++y) row_versions[static_cast<std::size_t>(y)] = version;
  }
};

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

using Palette = std::array<Rgb, 16>;

}  // namespace augensumme
