// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the fast paths' tables (game/fast_picture_tables.h) as a C++ source file of the core:
// the pictures recorded with the general drawing code, as constant arrays. Run by the build.
//   augensumme-make-fast-pictures [--without-value-changes] OUTPUT.cpp
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/fast_picture_recording.h"

namespace augensumme {

// This tool links the core without its tables: here they are the tool's own recording. Its
// recorder draws the literal way, so making the tables never reads them.
const FastPictureTables& FastPictures() {
  static const FastPictureStore kRecording = RecordFastPictures();
  static const FastPictureTables kTables = kRecording.View();
  return kTables;
}

namespace {

template <typename Number>
std::string Array(const char* type, const char* name, const std::vector<Number>& values) {
  std::ostringstream s;
  s << "constexpr " << type << " " << name << "[] = {";
  for (const Number v : values) s << +v << ",";
  s << "};\n";
  return s.str();
}

std::string Pen(const PenState& pen) {
  std::ostringstream s;
  s << std::boolalpha << "PenState{" << pen.x << "," << pen.y << "," << int{pen.x_fraction} << ","
    << int{pen.y_fraction} << "," << int{pen.scale} << "," << pen.blind_prefix << ","
    << pen.no_move_prefix << ",";
  if (pen.rotation) {
    s << std::hexfloat << "Rotation{" << pen.rotation->f1 << "F," << pen.rotation->f2 << "F,"
      << pen.rotation->f3 << "F}" << std::defaultfloat;
  } else {
    s << "std::nullopt";
  }
  s << "," << int{pen.colour} << ",ClipRectangle{" << pen.clip.left << "," << pen.clip.top << ","
    << pen.clip.right << "," << pen.clip.bottom << "}}";
  return s.str();
}

std::string Entry(const PictureEntry& e) {
  std::ostringstream s;
  s << "{" << e.first_segment << "," << e.segment_count << "," << e.first_pixel << ","
    << e.pixel_count << "," << e.min_x << "," << e.max_x << "," << e.min_y << "," << e.max_y << ","
    << e.pen << "}";
  return s.str();
}

template <std::size_t kCount>
std::string Entries(const std::array<PictureEntry, kCount>& entries) {
  std::string s = "{{";
  for (const PictureEntry& e : entries) s += Entry(e) + ",";
  return s + "}}";
}

// Arrays of words named `name` and their index; the browser build's are empty, and left out.
template <std::size_t kCount>
std::string Words(const char* name, const std::array<std::vector<std::uint64_t>, kCount>& words) {
  std::ostringstream s;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (words[i].empty()) continue;
    s << "constexpr std::uint64_t " << name << i << "[] = {";
    for (const std::uint64_t word : words[i]) s << "0x" << std::hex << word << std::dec << "u,";
    s << "};\n";
  }
  return s.str();
}

std::string Box(const WordBox& b) {
  std::ostringstream s;
  s << "{" << b.left << "," << b.top << "," << b.height << "," << b.count << "}";
  return s.str();
}

// The span over the array Words() writes of `words` as the only one named `name`.
std::string Span(const char* name, const std::vector<std::uint64_t>& words) {
  return words.empty() ? "{}" : std::string(name) + "0";
}

// The spans over the arrays Words() writes.
template <std::size_t kCount>
std::string Spans(const char* name, const std::array<std::vector<std::uint64_t>, kCount>& words) {
  std::ostringstream s;
  s << "{{";
  for (std::size_t i = 0; i < kCount; ++i) {
    if (words[i].empty()) {
      s << "{},";
    } else {
      s << name << i << ",";
    }
  }
  s << "}}";
  return s.str();
}

// The tables as constants: every picture's parts in one array of each kind (a column of each
// segment field: the browser build's download compresses them best so), the pictures as
// places in them.
std::string WriteSource(const FastPictureStore& store) {
  const FastPictureTables& t = store.entries;
  std::ostringstream out;
  out << "// SPDX-License-Identifier: GPL-2.0-or-later\n"
      << "// Made by augensumme-make-fast-pictures from the program's own drawing; do not edit.\n"
      << "#include <cstdint>\n#include <optional>\n\n"
      << "#include \"game/fast_picture_tables.h\"\n\n"
      << "namespace augensumme {\nnamespace {\n\n"
      << Array("std::int16_t", "kSegmentX", store.segment_x)
      << Array("std::int16_t", "kSegmentY", store.segment_y)
      << Array("std::uint16_t", "kSegmentLength", store.segment_length)
      << Array("std::uint8_t", "kSegmentFull", store.segment_full)
      << Array("std::uint8_t", "kColours", store.colours)
      << Array("std::uint8_t", "kMasks", store.masks);
  out << "constexpr PenState kPens[] = {";
  for (const PenState& pen : store.pens) out << Pen(pen) << ",";
  out << "};\n";
  for (std::size_t i = 0; i < kCells; ++i) {
    out << "constexpr std::uint64_t kRows" << i << "[] = {";
    for (const std::uint64_t row : store.cell_rows[i]) {
      out << "0x" << std::hex << row << std::dec << "u,";
    }
    out << "};\n";
  }
  out << Words("kValueRows", store.value_rows) << Words("kValueMasks", store.value_masks)
      << Words("kMarkerRows", std::array{store.marker_rows})
      << Words("kMarkerMasks", std::array{store.marker_masks});
  out << "\nconstexpr FastPictureTables kTables{\n"
      << "    kSegmentX, kSegmentY, kSegmentLength, kSegmentFull, kColours, kMasks, kPens,\n"
      << "    " << Entries(t.board) << ",\n"
      << "    " << Entry(t.blank_field) << ",\n"
      << "    " << Entry(t.marker) << ",\n"
      << "    " << Span("kMarkerRows", store.marker_rows) << ", "
      << Span("kMarkerMasks", store.marker_masks) << ", " << Box(t.marker_words) << ",\n"
      << "    " << Entry(t.key_prompt) << ",\n"
      << "    " << Entries(t.values) << ",\n    " << Spans("kValueRows", store.value_rows)
      << ",\n    " << Spans("kValueMasks", store.value_masks) << ",\n    {{";
  for (const auto& row : t.value_changes) {
    out << "{{";
    for (const ValueChange& c : row) {
      out << "{" << c.rows << "u," << int{c.first_word} << "," << int{c.words} << ","
          << std::boolalpha << c.masked << "},";
    }
    out << "}},\n     ";
  }
  out << "}},\n    " << Box(t.value_words) << ",\n    {{";
  for (std::size_t i = 0; i < kCells; ++i) out << "kRows" << i << ",";
  out << "}},\n"
      << "    " << t.number_top << ",\n"
      << "    " << Pen(t.number_pen) << ",\n"
      << "    " << t.advance << "};\n\n"
      << "}  // namespace\n\n"
      << "const FastPictureTables& FastPictures() {\n  return kTables;\n}\n\n"
      << "}  // namespace augensumme\n";
  return out.str();
}

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  const std::string lean = "--without-value-changes";
  const bool value_changes = !(argc == 3 && argv[1] == lean);
  if (argc != (value_changes ? 2 : 3)) {
    std::cerr << "usage: augensumme-make-fast-pictures [" << lean << "] OUTPUT.cpp\n";
    return 2;
  }
  const std::filesystem::path output = argv[argc - 1];
  const std::filesystem::path temporary = output.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << augensumme::WriteSource(augensumme::RecordFastPictures(value_changes));
    out.close();
    if (!out) {
      std::cerr << "augensumme-make-fast-pictures: cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, output, error);
  if (error) {
    std::cerr << "augensumme-make-fast-pictures: cannot write " << output << ": " << error.message()
              << "\n";
    return 1;
  }
  return 0;
}
