# SPDX-License-Identifier: GPL-2.0-or-later
# Desktop integration (entry, icon, AppStream data, manual pages) and the Debian package.
# A browser build has no desktop to install into.
if(EMSCRIPTEN)
  return()
endif()

# Who ships the package. The defaults are placeholders of the upstream tree; a distributor sets
# both, and cpack says so when it makes a package with a placeholder (cmake/PackageTools.cmake):
# a build for use or for the tests needs neither. The AppStream component id is the reverse DNS
# of the shipper's domain; the desktop entry and the metainfo file are named after it.
set(placeholder_app_id "example.c_seed_946e2002.augensumme")
set(placeholder_maintainer
    "augensumme maintainers <maintainers@users.noreply.c-seed-946e2002.example>")
set(AUGENSUMME_APP_ID "${placeholder_app_id}" CACHE STRING
    "AppStream id of the package: reverse DNS of the shipper's domain, then augensumme")
set(AUGENSUMME_MAINTAINER "${placeholder_maintainer}" CACHE STRING
    "Maintainer of the package, \"Name <address>\"")
if(AUGENSUMME_APP_ID STREQUAL placeholder_app_id OR
   AUGENSUMME_MAINTAINER STREQUAL placeholder_maintainer)
  set(AUGENSUMME_SHIPPER_PLACEHOLDER ON)
else()
  set(AUGENSUMME_SHIPPER_PLACEHOLDER OFF)
endif()
# For scripts/release.sh, which refuses to release with a placeholder.
set(AUGENSUMME_SHIPPER_PLACEHOLDER "${AUGENSUMME_SHIPPER_PLACEHOLDER}" CACHE INTERNAL "")
if(NOT AUGENSUMME_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "AUGENSUMME_APP_ID \"${AUGENSUMME_APP_ID}\" is no reverse-DNS id "
                      "(such as org.example.augensumme)")
endif()
if(NOT AUGENSUMME_MAINTAINER MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "AUGENSUMME_MAINTAINER \"${AUGENSUMME_MAINTAINER}\" is not "
                      "\"Name <address>\"")
endif()
set(AUGENSUMME_PACKAGING_DIR "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(AUGENSUMME_PACKAGING_OUT "${CMAKE_CURRENT_BINARY_DIR}/packaging")

# The changelog's newest entry names the release; its version must be the project's.
file(STRINGS "${AUGENSUMME_PACKAGING_DIR}/changelog" changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^augensumme \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\"; "
                      "its first entry must be version ${PROJECT_VERSION}")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_3}")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    break()
  endif()
endforeach()
if(NOT DEFINED year)
  message(FATAL_ERROR "packaging/changelog: no trailer line with a date in the first entry")
endif()
string(LENGTH "${day}" day_length)
if(day_length EQUAL 1)
  set(day "0${day}")
endif()
if(month LESS 10)
  set(month "0${month}")
endif()
set(AUGENSUMME_RELEASE_DATE "${year}-${month}-${day}")

configure_file("${AUGENSUMME_PACKAGING_DIR}/augensumme.metainfo.xml.in"
               "${AUGENSUMME_PACKAGING_OUT}/${AUGENSUMME_APP_ID}.metainfo.xml" @ONLY)

# Manual pages and the changelog go in compressed, without time stamps, as Debian wants.
set(compressed_files)
foreach(source augensumme.1 augensumme-replay.1 changelog)
  set(plain "${AUGENSUMME_PACKAGING_OUT}/${source}")
  configure_file("${AUGENSUMME_PACKAGING_DIR}/${source}" "${plain}" @ONLY)
  add_custom_command(OUTPUT "${plain}.gz"
                     COMMAND gzip -9 -n -f -k "${plain}"
                     DEPENDS "${plain}"
                     COMMENT "Compressing ${source}"
                     VERBATIM)
  list(APPEND compressed_files "${plain}.gz")
endforeach()
add_custom_target(augensumme_compressed_docs ALL DEPENDS ${compressed_files})

install(FILES "${AUGENSUMME_PACKAGING_OUT}/augensumme-replay.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${AUGENSUMME_PACKAGING_DIR}/copyright"
              "${AUGENSUMME_PACKAGING_OUT}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The window program's desktop side: entry, icon, AppStream data, manual page.
if(AUGENSUMME_WINDOW)
  install(FILES "${AUGENSUMME_PACKAGING_OUT}/augensumme.1.gz"
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES "${AUGENSUMME_PACKAGING_DIR}/augensumme.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          RENAME "${AUGENSUMME_APP_ID}.desktop")
  install(FILES "${AUGENSUMME_PACKAGING_OUT}/${AUGENSUMME_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The icon is drawn at build time by the program's own services, so it needs a tool that
# runs on the build machine.
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(augensumme-make-icon src/app/make_icon.cpp)
  target_link_libraries(augensumme-make-icon PRIVATE augensumme_icon augensumme_png)
  set(icon_dir "${CMAKE_CURRENT_BINARY_DIR}/icons")
  set(icon_files "${icon_dir}/hicolor/scalable/apps/augensumme.svg")
  foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND icon_files "${icon_dir}/hicolor/${size}x${size}/apps/augensumme.png")
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
                     COMMAND augensumme-make-icon "${icon_dir}"
                     DEPENDS augensumme-make-icon
                     COMMENT "Drawing the icon"
                     VERBATIM)
  add_custom_target(augensumme_icons ALL DEPENDS ${icon_files})
  if(AUGENSUMME_WINDOW)
    install(DIRECTORY "${icon_dir}/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  endif()
endif()

# The Debian package: cpack -G DEB, or the target "package".
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "augensumme")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "augensumme maintainers")
set(CPACK_PACKAGE_CONTACT "${AUGENSUMME_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice sum demonstration for the classroom")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${AUGENSUMME_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The extended description, below the summary; CPack indents it, "." lines part paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two dice are thrown again and again. Each throw's two values and their sum
appear in large lettering, and a histogram of markers grows over the sums
2 to 12, with the count of every sum under its column and the number of
throws beside it. All text on the screen is German.
.
Three modes: with pauses, each throw unfolding step by step; without
pauses, one throw per key; and automatic, 180 throws at once.
.
The tool augensumme-replay runs a session from a key script without a
window and writes its pictures as PNG files.")
# dpkg-shlibdeps finds the libraries the programs link (SDL2, libpng, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Read by cpack when it packages: without its tools it would write a package that does not
# say what it needs, or stop with a message that does not say what is missing.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PackageTools.cmake")
set(CPACK_AUGENSUMME_SHIPPER_PLACEHOLDER "${AUGENSUMME_SHIPPER_PLACEHOLDER}")
include(CPack)
