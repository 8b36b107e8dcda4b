# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the service worker: its cache holds FILES of SITE_DIR, under a version made from
# their contents, so that each new build replaces the cached files.
#   cmake -DSITE_DIR=... -DTEMPLATE=sw.js.in -DFILES=a,b,... -P make_sw.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE_DIR}/${file} digest)
  string(APPEND digests ${digest})
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 AUGENSUMME_SITE_VERSION)
list(JOIN quoted ", " AUGENSUMME_SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
