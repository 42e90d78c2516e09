# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh PREFIX and checks the tree a desktop expects: the
# program, its help file, the launcher, the metainfo and the icons named after APP_ID,
# the manual pages, the bitmaps at their sizes, that the installed program searches no
# relative folder for its libraries, and that the program finds its help file from there.
# Arguments: BUILD_DIR PREFIX BINDIR DATADIR MANDIR APP_ID VERSION HELP_PROBE READELF RUNPATH_CHECK.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(bin ${PREFIX}/${BINDIR})
set(share ${PREFIX}/${DATADIR})
set(desktop ${share}/applications/${APP_ID}.desktop)
set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
set(bitmap_sizes 48 64 128 256)
set(expected ${bin}/tarv ${share}/tarv/tarvru.chm ${desktop} ${metainfo}
  ${share}/icons/hicolor/scalable/apps/${APP_ID}.svg
  ${PREFIX}/${MANDIR}/man6/tarv.6 ${PREFIX}/${MANDIR}/ru/man6/tarv.6)
foreach(size ${bitmap_sizes})
  list(APPEND expected ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(missing)
foreach(path ${expected})
  if(NOT EXISTS ${path})
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "not installed:\n  ${missing}")
endif()

execute_process(COMMAND ${RUNPATH_CHECK} ${READELF} ${bin}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status)
  message(FATAL_ERROR "the installed program's library search path is unsafe:\n${output}")
endif()

# A PNG starts with its 8-byte signature and the IHDR chunk: length, type, width, height.
foreach(size ${bitmap_sizes})
  set(png ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 24 8 chunk)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452" OR NOT width EQUAL size
     OR NOT height EQUAL size)
    message(FATAL_ERROR "${png}: not a ${size}x${size} PNG (header ${header}, ${width}x${height})")
  endif()
endforeach()

# The launcher starts the installed program and shows the installed icon; the metainfo
# names the launcher and describes this version as the newest release.
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
if(NOT exec MATCHES "^Exec=([^ ]+)" OR NOT EXISTS ${bin}/${CMAKE_MATCH_1})
  message(FATAL_ERROR "${desktop}: '${exec}' is not a program in ${bin}")
endif()
if(NOT icon STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "${desktop}: '${icon}' is not the installed icon ${APP_ID}")
endif()
file(READ ${metainfo} component)
foreach(element "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
  string(FIND "${component}" "${element}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${metainfo}: no ${element}")
  endif()
endforeach()
if(NOT component MATCHES "<release version=\"([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${metainfo}: the newest release is '${CMAKE_MATCH_1}', the build is ${VERSION}")
endif()

# Started from an empty folder, beside the installed program, the probe must find the help
# file in the installed data folder: the folder is found from the program's own place.
file(COPY ${HELP_PROBE} DESTINATION ${bin})
get_filename_component(probe ${HELP_PROBE} NAME)
file(MAKE_DIRECTORY ${PREFIX}/elsewhere)
execute_process(COMMAND ${bin}/${probe} WORKING_DIRECTORY ${PREFIX}/elsewhere
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status)
  message(FATAL_ERROR "the installed program does not find its help file (${status}):\n${output}")
endif()
