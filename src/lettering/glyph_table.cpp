// SPDX-License-Identifier: GPL-2.0-or-later
#include "lettering/glyph_table.h"

#include <cstddef>
#include <cstdint>

namespace augensumme {
namespace {

// Keys are code page 437 bytes. The strings are kept exactly as the font was written, mixed
// case and blanks included; the command language ignores both. Three glyphs differ from
// their byte's character: E1 is a beta-shaped sharp s, E2 a lower-case gamma, FC a
// superscript three.
constexpr std::array<GlyphEntry, 85> kGlyphs = {
    GlyphEntry{0x61, "blbu3lu5lul3bd2r3d3gl2u3ld2br7bd4"},                           // a
    GlyphEntry{0x84, "blbu3lu5lul3bd2r3d3gl2u3ld2bu8rbr3rbr2bd12"},                  // ä
    GlyphEntry{0x62, "blbu4u3hnd4lul2nd6u3l2rd9r4br2bd3"},                           // b
    GlyphEntry{0x63, "blbu4ldl4nu5hu4er4drbrbd8"},                                   // c
    GlyphEntry{0x64, "blbu3lu9l2rd8gl2nu4hu3erurbr4bd9"},                            // d
    GlyphEntry{0x65, "blbu4ldl4nu5hu4er4drdl4br5bd7"},                               // e
    GlyphEntry{0x66, "blbu10ulul2d4nrnl2d5nrl2ru8br5bd11"},                          // f
    GlyphEntry{0x67, "blbu9lnd8gd8l3ulbu3u4enr2d6r2br4bd3"},                         // g
    GlyphEntry{0x68, "blbu3nu5lu6lglu4l2rd9lr2u4br5bd7"},                            // h
    GlyphEntry{0x69, "bl2bu3lu6bu2uldbd2nld6lbr5bd3"},                               // i
    GlyphEntry{0x6A, "bhu8bu2uldbd2nld9l3u2ldbr6bd"},                                // j
    GlyphEntry{0x6B, "blbu3uh2ue2lg2df2dbl3u9l2rd9lbr7bd3"},                         // k
    GlyphEntry{0x6C, "bl2bu3lu9l2rd9lbr5bd3"},                                       // l
    GlyphEntry{0x6D, "blbu3nu5lu6ldlnd4luld6lu6br7bd9"},                             // m
    GlyphEntry{0x6E, "blbu3nu5lu6l2gnd5hnld6br6bd3"},                                // n
    GlyphEntry{0x6F, "blbu4u4hd6l4nu5hu4er3br3bd9"},                                 // o
    GlyphEntry{0x94, "blbu4u4hd6l4nu5hu4enr3bu3lbr5rbrbd12"},                        // ö
    GlyphEntry{0x70, "blbu4nu4gu6l2gnd4hlfd8lr3lu3r2br3bd3"},                        // p
    GlyphEntry{0x71, "bllu9nrgd8lbu3l2nu5hu4er2br4bd9"},                             // q
    GlyphEntry{0x72, "blbu7nulu2l2dld5rl3ru6lbr7bd9"},                               // r
    GlyphEntry{0x73, "blbu8lul4grdrdr2drdnrdl4ulbr7bd4"},                            // s
    GlyphEntry{0x74, "blbu4ldl2u6nr2u3gd2nl2d5br5bd4"},                              // t
    GlyphEntry{0x75, "blbu3lu6ld5gl2nu6hu5br7bd9"},                                  // u
    GlyphEntry{0x81, "blbu3lu6ld5gl2nu6hu5bu3rbr3rbr2bd12"},                         // ü
    GlyphEntry{0x76, "blbu5u4ld5ldl2ulu5ld4br7bd5"},                                 // v
    GlyphEntry{0x77, "blbu4u5ld6lulnu3ldlu6ld5br7bd4"},                              // w
    GlyphEntry{0x78, "bl2bu3h3e3rg6re3h3lf6brbd3"},                                  // x
    GlyphEntry{0x79, "bl3e2u7ld7g2l3bu4u5rd6r3br3bd3"},                              // y
    GlyphEntry{0x7A, "blbu3uldl5e6lng5l5drbr6bd8"},                                  // z
    GlyphEntry{0x30, "blbu5u5h2l2g2d5f2r2uru6hl2gd5frbu3ubr4bd8"},                   // 0
    GlyphEntry{0x31, "blbu3l2u9lg3r2ued8l2br6bd3"},                                  // 1
    GlyphEntry{0x32, "blbu3uldl5urue5uhl4grbr4dg5br7bd5"},                           // 2
    GlyphEntry{0x33, "blbu4u3bu2u2hl4grbr4d3nl3d5l4hrbr6bd4"},                       // 3
    GlyphEntry{0x34, "blbu3lu4nrnl5u5lg4re3d8lbr4bd3"},                              // 4
    GlyphEntry{0x35, "blbu4u3bu5l6d4rnu3r4d5l4ulbr7bd4"},                            // 5
    GlyphEntry{0x36, "blbu4u3hnd5l4u2e2nrlg2d6fnu4r4br2bd3"},                        // 6
    GlyphEntry{0x37, "bl4bu3u3e3u3l6drbr4d2g3d3br5bd3"},                             // 7
    GlyphEntry{0x38, "blbu4u3bu2u2hd4nl4d5l4u9nr4gd2bd2d3br7bd4"},                   // 8
    GlyphEntry{0x39, "blbu5u6hnd3l4nd3gd2fr4d4ldl3br6bd3"},                          // 9
    GlyphEntry{0x41, "BHBU2U6LND6ULULNULDLD7LU6D2R6D4BFBD2"},                        // A
    GlyphEntry{0x8E, "BHBU2U5LND5ULULNULDLD6LU5BU5RBR4RBD7NL5BD3BFBD2"},             // Ä
    GlyphEntry{0x42, "BHBU3U3BU2U2HD9L5RU9LR2NR2D4NR3D5BR4BFBD2"},                   // B
    GlyphEntry{0x43, "BH2BU2RUBU5ULUL3DLGND5RD6RDR3BR2BD3"},                         // C
    GlyphEntry{0x44, "BH2BU2NU6EU5HLUL4RD9RNU9L2R4BR3BD3"},                          // D
    GlyphEntry{0x45, "BHBU2NHU2BU5NHU2L6RD9LR2U5NU4R2NUNDBD5NL4RBR2BD3"},            // E
    GlyphEntry{0x46, "BL4BU3L3RU9LR6D2HBL3D3R2NUDBL2D4BR5BD3"},                      // F
    GlyphEntry{0x47, "BL1BU3U4NL3BU3ULUL3DLD7HNU5FRDR2EU2BD6BR2"},                   // G
    GlyphEntry{0x48, "BL1BU3U9LD4ND5L4U4LD9RNU5BD3BR6"},                             // H
    GlyphEntry{0x49, "BL2BU3L3RU9LR3LD9BF3"},                                        // I
    GlyphEntry{0x4A, "BL2BU4U8RL3RD9L3U3LD2BD4BR7"},                                 // J
    GlyphEntry{0x4B, "BLBU3U2BU5U2LD3LDL2U4L2RD9LR2U4R2DRD3RU2BD5BR"},               // K
    GlyphEntry{0x4C, "BLBU3U2GDL5RU9LR3LD9BR5BD3"},                                  // L
    GlyphEntry{0x4D, "BLBU3U9LG2H2LF3E2ND8DG2H3D8RU6BR6BD9"},                        // M
    GlyphEntry{0x4E, "BLBU3U9LD4H4LF5ND4DH4D7LU9BR7BD12"},                           // N
    GlyphEntry{0x4F, "BLBU4U7HL4GD7FNU8R4NU8BR2BD3"},                                // O
    GlyphEntry{0x99, "BLBU4U6HL4BU2LBR5RBM-6,+3D6FNU7R4NU7BR2BD3"},                  // Ö
    GlyphEntry{0x50, "BLBU9U2HND4L5RD9LR3LU5NR3U3BR5BD11"},                          // P
    GlyphEntry{0x51, "BLBU4U7HL4GD7FNU8R2 NU3RNUD2R2HNU9BF2"},                       // Q
    GlyphEntry{0x52, "BLBU3U3BU3U2HNL2D4NL2NGD5BL3U9L2RD9LBR7BD3"},                  // R
    GlyphEntry{0x53, "BLBU4U2NH2DH5U2R4D2RUBL6DNF2BD6URD2R4U2BR2BD5"},               // S
    GlyphEntry{0x54, "BLBU10U2L5D2ER3LD8RL3RU7BD10BR4"},                             // T
    GlyphEntry{0x55, "BLBU4U8LD9L4U9LD8BR7BD4"},                                     // U
    GlyphEntry{0x9A, "BLBU4U7LD8L4U8LD7BU9RBR4RBRBD13"},                             // Ü
    GlyphEntry{0x56, "BLBU6U6LD6G2H2U6LD6F3E2BR2BD5"},                               // V
    GlyphEntry{0x57, "BLBU4U8LD9LU2LNU3LD2LU9LD8BR7BD4"},                            // W
    GlyphEntry{0x58, "BLBU3UBU7ULD3BD3D3BLBU2U5BGD3BGU5BGU3LDBD7DRU3BR6BD6"},        // X
    GlyphEntry{0x59, "BL3BU7E2U3LD3GD5RL3RU4H2U3RD3FBR4BD8"},                        // Y
    GlyphEntry{0x5A, "BLBU3U2GDL5U2E5U2L5D2EBR5NUDG5DBD4BR6"},                       // Z
    GlyphEntry{0x20, ""},                                                            // blank
    GlyphEntry{0x2E, "BH3ULDrBf3"},                                                  // .
    GlyphEntry{0x3A, "BL3BU4ULDBU5RULBR4BD10"},                                      // :
    GlyphEntry{0x2C, "BL3BU3U2LD3LBR5BD2"},                                          // ,
    GlyphEntry{0x21, "BL2BU9U2HD6BD2DLUBU2U6GDDBR5BD9"},                             // !
    GlyphEntry{0x3F, "BLBU10UHL4GDRUBR4D2LD3BD2DLUBU2U2BR4BD8"},                     // ?
    GlyphEntry{0x2B, "bl3bu5u2nr2nl3u2ld4br4bd5"},                                   // +
    GlyphEntry{0x2D, "blbu7l5br6bd7"},                                               // -
    GlyphEntry{0x3D, "blbu6l5bu2r5brbd8"},                                           // =
    GlyphEntry{0x2A, "bl3bu7lbr4bd7"},                                               // *
    GlyphEntry{0xE0, "blbu3UBU4ULD6HU4LUL2ND5GD4FR2BR4BD3"},                         // α
    GlyphEntry{0xE1, "bh3rnu3eu2hl unlnu3eu2hl3nd12gd11br7"},                        // ß
    GlyphEntry{0xE2, "bl2buubu3unrunru2rnubl2ndbl2lnd3gd2frdnrdnd3gdfr2u5lbr4bd5"},  // γ
    GlyphEntry{0xF8, "bl3bu10nu2euhl2nd2gdfrbr4bd10"},                               // °
    GlyphEntry{0xFD, "blbu8nul4ne4le4ul3dlbr6bd12"},                                 // ²
    GlyphEntry{0xFC, "bl2bu8nl4nu2euhnl3neu2l4br6bd13"},                             // ³
    GlyphEntry{0x40, "bl2bu3l4u7lnd6er4d6eu4g2d3lu3br4bd8"},                         // @
};

// Marks a byte without a glyph in kGlyphIndex. It can stand beside the real positions because the
// 85 entries take only 0 to 84; an entry at position 255 would look absent. It has nothing to do
// with 0xFF as a key, which has a slot of its own like any other byte.
constexpr std::uint8_t kNoGlyph = 0xFF;

// Position of each byte's entry in the table, kNoGlyph for a byte without one.
constexpr std::array<std::uint8_t, 256> kGlyphIndex = [] {
  // One slot for every value a std::uint8_t can have, so FindGlyph can index with the byte itself
  // and needs no range check.
  std::array<std::uint8_t, 256> index{};
  // This has to come before the loop. The array starts zeroed, and 0 is a real position, that of
  // key 0x61, so without the fill each of the 171 bytes that have no entry would find the glyph of
  // a.
  index.fill(kNoGlyph);
  // Turns the table round, from position to key into key to position: entry 0 has key 0x61, so
  // slot 0x61 gets 0, and key 0x41 stands at position 39, so slot 0x41 gets 39. Lookup therefore
  // does not depend on the order of the entries, and a new one may go anywhere in the table.
  for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
    // A repeated key would overwrite the earlier position, leaving the earlier entry out of reach;
    // KeysAreUnique detects that. The cast keeps the position whole as long as it is below 256.
    index[kGlyphs[i].key] = static_cast<std::uint8_t>(i);
  }
  // The lambda is called on the spot to initialize a constexpr array, so the index is built during
  // compilation and nothing has to run at start-up before the first lookup.
  return index;
}();

// Counts the filled slots of the index instead of comparing the keys pair by pair. Two entries
// with the same key share a slot, so 85 entries with one repeated key fill 84 slots and the result
// is false. A table grown to 256 entries would fail as well, since position 255 is stored as
// kNoGlyph and is not counted.
constexpr bool KeysAreUnique() {
  std::size_t found = 0;
  for (std::uint8_t entry : kGlyphIndex) {
    found += entry != kNoGlyph ? 1 : 0;
  }
  return found == kGlyphs.size();
}
static_assert(KeysAreUnique(), "every key occurs once, so the first match is the only one");

}  // namespace

// A copy of the table under a name outside the unnamed namespace; FindGlyph reads kGlyphs itself.
// The size 85 is part of both types, so adding or removing an entry means changing it in both
// places, or the initialization does not compile.
const std::array<GlyphEntry, 85> GlyphTable = kGlyphs;

// Takes two array reads, wherever the entry stands in the table. The key is matched exactly,
// without folding case: 0x61 leads to position 0 and 0x41 to position 39, which hold different
// strings. A byte that is no key, such as 0x23, finds kNoGlyph in its slot and gives nothing. The
// text behind the returned view lasts for the whole run, so a caller may keep the view.
std::optional<std::string_view> FindGlyph(std::uint8_t key) {
  const std::uint8_t entry = kGlyphIndex[key];
  // This test must come before the table is read: kNoGlyph is 255, far beyond the last position,
  // 84, and operator[] is not required to check its bounds.
  if (entry == kNoGlyph) {
    return std::nullopt;
  }
  return kGlyphs[entry].glyph;
}

}  // namespace augensumme
