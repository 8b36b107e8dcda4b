// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the fast paths' tables (game/fast_picture_tables.h) as a C++ source file of the core:
// the pictures recorded with the general drawing code, as constant arrays. Run by the build.
//   augensumme-make-fast-pictures OUTPUT.cpp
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
  static const RecordedFastPictures kRecording = RecordFastPictures();
  static const FastPictureTables kTables = kRecording.View();
  return kTables;
}

namespace {

// All pictures' segments (a column of each field), colours and masks each in one array, which
// compresses better in the browser build's download than arrays for every picture; the
// pictures are spans of them.
class SourceWriter {
 public:
  // The expression of the picture, over the arrays.
  std::string Picture(const RecordedPicture& p) {
    if (p.segment_x.empty() && p.max_x < p.min_x && IsPlainPen(p.pen_after)) return "{}";
    const std::size_t segments = p.segment_x.size();
    std::ostringstream picture;
    picture << "ReadyPicture{" << Span("kSegmentX", segment_count_, segments) << ","
            << Span("kSegmentY", segment_count_, segments) << ","
            << Span("kSegmentLength", segment_count_, segments) << ","
            << Span("kSegmentFull", segment_count_, segments) << ","
            << Span("kColours", pixel_count_, p.colours.size()) << ","
            << Span("kMasks", pixel_count_, p.mask.size()) << "," << p.min_x << "," << p.max_x
            << "," << p.min_y << "," << p.max_y << "," << Pen(p.pen_after) << "}";
    for (std::size_t i = 0; i < segments; ++i) {
      segment_x_ << p.segment_x[i] << ",";
      segment_y_ << p.segment_y[i] << ",";
      segment_length_ << p.segment_length[i] << ",";
      segment_full_ << int{p.segment_full[i]} << ",";
    }
    for (std::uint8_t c : p.colours) colours_ << int{c} << ",";
    for (std::uint8_t m : p.mask) masks_ << int{m} << ",";
    segment_count_ += segments;
    pixel_count_ += p.colours.size();
    return picture.str();
  }

  std::string Rows(const std::vector<std::uint64_t>& rows) {
    const std::string span = Span("kRows", row_count_, rows.size());
    for (std::uint64_t row : rows) rows_ << "0x" << std::hex << row << std::dec << "u,";
    row_count_ += rows.size();
    return span;
  }

  // The arrays, to stand before the pictures' expressions.
  std::string Arrays() const {
    return "constexpr std::int16_t kSegmentX[] = {" + segment_x_.str() + "};\n" +
           "constexpr std::int16_t kSegmentY[] = {" + segment_y_.str() + "};\n" +
           "constexpr std::uint16_t kSegmentLength[] = {" + segment_length_.str() + "};\n" +
           "constexpr std::uint8_t kSegmentFull[] = {" + segment_full_.str() + "};\n" +
           "constexpr std::uint8_t kColours[] = {" + colours_.str() + "};\n" +
           "constexpr std::uint8_t kMasks[] = {" + masks_.str() + "};\n" +
           "constexpr std::uint64_t kRows[] = {" + rows_.str() + "};\n";
  }

  static std::string Pen(const PenState& pen) {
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

 private:
  static bool IsPlainPen(const PenState& pen) { return Pen(pen) == Pen(PenState{}); }

  static std::string Span(const std::string& array, std::size_t first, std::size_t count) {
    if (count == 0) return "{}";
    return "{" + array + " + " + std::to_string(first) + ", " + std::to_string(count) + "}";
  }

  std::ostringstream segment_x_;
  std::ostringstream segment_y_;
  std::ostringstream segment_length_;
  std::ostringstream segment_full_;
  std::ostringstream colours_;
  std::ostringstream masks_;
  std::ostringstream rows_;
  std::size_t segment_count_ = 0;
  std::size_t pixel_count_ = 0;
  std::size_t row_count_ = 0;
};

std::string WriteSource(const RecordedFastPictures& p) {
  std::ostringstream table;
  SourceWriter w;
  const auto list = [&](const auto& pictures) {
    std::string s = "{{";
    for (const RecordedPicture& picture : pictures) s += w.Picture(picture) + ",";
    return s + "}}";
  };
  table << "constexpr FastPictureTables kTables{\n";
  table << "    " << list(p.board) << ",\n";
  table << "    " << w.Picture(p.blank_field) << ",\n";
  table << "    " << w.Picture(p.marker) << ",\n";
  table << "    " << w.Picture(p.key_prompt) << ",\n";
  table << "    " << list(p.values) << ",\n    {{";
  for (const auto& row : p.value_changes) table << list(row) << ",\n     ";
  table << "}},\n    {{";
  for (const auto& row : p.digit_changes) table << list(row) << ",\n     ";
  table << "}},\n    {{";
  for (const auto& rows : p.cell_rows) table << w.Rows(rows) << ",";
  table << "}},\n";
  table << "    " << p.number_top << ",\n";
  table << "    " << SourceWriter::Pen(p.number_pen) << ",\n";
  table << "    " << p.advance << "};\n";

  std::ostringstream file;
  file << "// SPDX-License-Identifier: GPL-2.0-or-later\n"
       << "// Made by augensumme-make-fast-pictures from the program's own drawing; do not edit.\n"
       << "#include <cstdint>\n#include <optional>\n\n"
       << "#include \"game/fast_picture_tables.h\"\n\n"
       << "namespace augensumme {\nnamespace {\n\n"
       << w.Arrays() << "\n"
       << table.str() << "\n}  // namespace\n\n"
       << "const FastPictureTables& FastPictures() {\n  return kTables;\n}\n\n"
       << "}  // namespace augensumme\n";
  return file.str();
}

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: augensumme-make-fast-pictures OUTPUT.cpp\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path temporary = output.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << augensumme::WriteSource(augensumme::RecordFastPictures());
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
