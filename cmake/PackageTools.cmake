# SPDX-License-Identifier: GPL-2.0-or-later
# Read by cpack before it builds a package. The Debian package needs dpkg-shlibdeps for its
# Depends field (without it CPack writes a package that depends on nothing) and file to tell
# the programs from the other files. A package with the tree's placeholder id or maintainer is
# made, but said to be one nobody ships; scripts/release.sh --check, whose packages nobody
# ships, makes them without a word.
if(CPACK_AUGENSUMME_SHIPPER_PLACEHOLDER AND NOT DEFINED ENV{AUGENSUMME_RELEASE_CHECK})
  message(NOTICE "The package's application id or maintainer is a placeholder: to ship it, "
                 "configure with -DAUGENSUMME_APP_ID=org.example.augensumme "
                 "-DAUGENSUMME_MAINTAINER=\"Name <address>\".")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(missing "")
  set(packages "")
  foreach(tool_and_package IN ITEMS "dpkg-shlibdeps:dpkg-dev" "file:file")
    string(REPLACE ":" ";" tool_and_package "${tool_and_package}")
    list(GET tool_and_package 0 tool)
    list(GET tool_and_package 1 package)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      list(APPEND missing "${tool} (Debian package ${package})")
      list(APPEND packages "${package}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " and " missing)
    list(JOIN packages " " packages)
    message(FATAL_ERROR "The Debian package needs ${missing}: "
                        "apt-get install ${packages}, then build the package again.")
  endif()
endif()
