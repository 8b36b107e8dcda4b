// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/picture.h"

namespace augensumme {
namespace {

// What one write leaves for a presenter that showed the store before it: the rows to show
// again, and the pixels themselves.
TEST(PixelStoreChangeRecord, EachOperationNamesTheRowsItWrote) {
  PixelStore store;
  std::uint64_t shown = store.version;
  EXPECT_TRUE(store.RowsChangedSince(shown).empty());

  store.Set(3, 17, 9);
  EXPECT_EQ(store.RowsChangedSince(shown).first, 17);
  EXPECT_EQ(store.RowsChangedSince(shown).end, 18);
  EXPECT_EQ(store.Get(3, 17), 9);

  shown = store.version;
  store.WriteRun(10, 40, 1, -1, 5, 4);  // a diagonal upwards: rows 36-40
  EXPECT_EQ(store.RowsChangedSince(shown).first, 36);
  EXPECT_EQ(store.RowsChangedSince(shown).end, 41);
  EXPECT_EQ(store.Get(14, 36), 4);
  EXPECT_EQ(store.Get(15, 35), 0);

  shown = store.version;
  store.WriteRun(20, 100, -1, 0, 6, 2);  // a row leftwards
  EXPECT_EQ(store.Get(15, 100), 2);
  EXPECT_EQ(store.Get(14, 100), 0);
  EXPECT_EQ(store.Get(21, 100), 0);
  EXPECT_EQ(store.RowsChangedSince(shown).first, 100);
  EXPECT_EQ(store.RowsChangedSince(shown).end, 101);

  const std::array<std::uint8_t, 3> colours{1, 2, 3};
  shown = store.version;
  store.WriteSpan(637, 479, colours.data(), 3);
  EXPECT_EQ(store.Get(639, 479), 3);
  EXPECT_EQ(store.RowsChangedSince(shown).first, 479);

  shown = store.version;
  store.MoveRows(200, 100, 16);  // row 100's run lands on row 200
  EXPECT_EQ(store.Get(15, 200), 2);
  EXPECT_EQ(store.RowsChangedSince(shown).first, 200);
  EXPECT_EQ(store.RowsChangedSince(shown).end, 216);

  shown = store.version;
  store.FillRows(0, kScreenHeight, 0);
  EXPECT_EQ(store.Get(15, 200), 0);
  EXPECT_EQ(store.RowsChangedSince(shown).first, 0);
  EXPECT_EQ(store.RowsChangedSince(shown).end, kScreenHeight);
}

// A presenter that showed the store at some moment gets every row written since then, even
// rows that several writes apart from each other touched.
TEST(PixelStoreChangeRecord, RowsSinceAnEarlierMomentSpanEveryLaterWrite) {
  PixelStore store;
  store.Set(0, 50, 1);
  const std::uint64_t shown = store.version;
  store.Set(0, 300, 1);
  store.Set(0, 120, 1);
  const PictureRows rows = store.RowsChangedSince(shown);
  EXPECT_EQ(rows.first, 120);
  EXPECT_EQ(rows.end, 301);
  EXPECT_TRUE(store.RowsChangedSince(store.version).empty());
}

// Rows of every length up to 40, copied or blended through a mask, against the same done one
// pixel at a time; the pixels around the row keep their colour.
TEST(PixelStoreRows, CopiesAndBlendsSetExactlyTheirPixels) {
  for (int count = 1; count <= 40; ++count) {
    std::vector<std::uint8_t> colours(static_cast<std::size_t>(count));
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      colours[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + 3) % 16);
      mask[static_cast<std::size_t>(i)] = (i * 5) % 3 == 0 ? 0xFF : 0;
    }
    PixelStore copied;
    PixelStore blended;
    copied.FillRows(0, kScreenHeight, 9);
    blended.FillRows(0, kScreenHeight, 9);
    copied.WriteSpan(100, 7, colours.data(), count);
    blended.WriteMasked(100, 7, colours.data(), mask.data(), count);
    for (int x = 90; x < 150; ++x) {
      const int i = x - 100;
      const bool inside = i >= 0 && i < count;
      const auto at = static_cast<std::size_t>(i);
      EXPECT_EQ(copied.Get(x, 7), inside ? colours[at] : 9) << count << " at " << x;
      EXPECT_EQ(blended.Get(x, 7), inside && mask[at] != 0 ? colours[at] : 9)
          << count << " at " << x;
    }
  }
}

}  // namespace
}  // namespace augensumme
