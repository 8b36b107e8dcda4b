# SPDX-License-Identifier: GPL-2.0-or-later
# Turns the console font (a gzipped PSF1 file in code page 437 order) into a C++ table, so
# the program needs no font file at run time.
function(augensumme_embed_font font_file output)
  if(NOT EXISTS "${font_file}")
    message(FATAL_ERROR
      "The text font ${font_file} is missing. Install the Debian package console-data:\n"
      "  sudo DEBIAN_FRONTEND=noninteractive apt-get install console-data")
  endif()
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(raw "${CMAKE_CURRENT_BINARY_DIR}/generated/text_font.psf")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/generated")
  execute_process(COMMAND "${GZIP_PROGRAM}" -dc "${font_file}"
                  OUTPUT_FILE "${raw}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not unpack ${font_file}")
  endif()
  file(READ "${raw}" header LIMIT 4 HEX)
  string(SUBSTRING "${header}" 0 4 magic)
  string(SUBSTRING "${header}" 6 2 height)
  if(NOT magic STREQUAL "3604" OR NOT height STREQUAL "10")
    message(FATAL_ERROR "${font_file} is not an 8x16 PSF1 font")
  endif()
  file(READ "${raw}" glyphs OFFSET 4 LIMIT 4096 HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," glyphs "${glyphs}")
  # The font's own licence (Debian's console-data), not the project's: see packaging/copyright.
  set(content "// SPDX-License-Identifier: GPL-2.0-only\n")
  string(APPEND content "// Generated from ${font_file}; do not edit.\n")
  string(APPEND content "#include \"services/text_font.h\"\n\nnamespace augensumme {\n")
  string(APPEND content "const std::array<std::uint8_t, 256 * 16> TextFont = {${glyphs}};\n")
  string(APPEND content "}  // namespace augensumme\n")
  file(CONFIGURE OUTPUT "${output}" CONTENT "${content}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${font_file}")
endfunction()
