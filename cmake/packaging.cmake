# Installing and packaging. `cmake --install build --prefix P` lays the game out
# the way a Linux desktop expects it, and `cpack` in the build folder wraps the
# same layout into a Debian package. Nothing here touches the build folder's
# own program folder, which keeps working exactly as before.
if(NOT PELO_GUI)
  return()  # no programs to install
endif()

# The project's web address: the metainfo links to it and names its screenshots
# under it. A placeholder until the project has a home; it passes the offline
# validators as it is.
set(PELO_HOMEPAGE "https://pelloria.example.org" CACHE STRING "The project's web address")
# The application's id names the desktop entry, the icon and the metainfo: the
# homepage's host in reverse, the form desktops and software centres expect.
string(REGEX REPLACE "^[a-z]+://([^/:]+).*$" "\\1" _host "${PELO_HOMEPAGE}")
string(REPLACE "." ";" _parts "${_host}")
list(REVERSE _parts)
list(JOIN _parts "." PELO_APP_ID)
set(PELO_CONTACT "The Pelloria team <team@${_host}>")
set(PELO_RELEASE_DATE "2026-12-16")  # of PROJECT_VERSION
# The licence: its owner's choice, named by this identifier wherever the
# package states it (the copyright file and the metainfo).
set(PELO_LICENSE "LicenseRef-Pelloria-Owner")

# The layout: programs in games/, as Debian has it for games, and the read-only
# data where the game looks for it from its own folder (files/places.h says
# where; read from there so the two cannot part).
set(PELO_INSTALL_PROGRAMS games)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/files/places.h)
file(STRINGS ${CMAKE_SOURCE_DIR}/game/files/places.h _line REGEX "kInstalledData = \"[^\"]+\"")
string(REGEX REPLACE ".*kInstalledData = \"([^\"]+)\".*" "\\1" _relative "${_line}")
if(NOT _relative)
  message(FATAL_ERROR "game/files/places.h no longer says where the installed data is (kInstalledData)")
endif()
cmake_path(APPEND PELO_INSTALL_PROGRAMS "${_relative}" OUTPUT_VARIABLE _data)
cmake_path(NORMAL_PATH _data OUTPUT_VARIABLE PELO_INSTALL_DATA)

install(TARGETS pelo13c peloHelp pelo-pack RUNTIME DESTINATION ${PELO_INSTALL_PROGRAMS})
# The shipped default settings, not the build folder's copy, which holds
# whatever wait the developer last chose.
install(FILES ${PELO_PROGRAM_DIR}/pelo.cwv ${PELO_PROGRAM_DIR}/sati.mid ${CMAKE_SOURCE_DIR}/game/qt/pelo.ini
        DESTINATION ${PELO_INSTALL_DATA})

# The kit for making stages in Tiled, and the packs that come with the game.
install(DIRECTORY ${PELO_KIT_DIR}/ DESTINATION ${PELO_INSTALL_DATA}/kit)
install(DIRECTORY ${PELO_PACKS_DIR}/ DESTINATION ${PELO_INSTALL_DATA}/packs)

# The icon at each size the desktop asks for: SIZE:PICTURE, each picture drawn
# for the smaller sizes and enlarged by a whole number for the larger ones.
set(PELO_ICONS 16:icons/game16 32:icons/game 48:icons/game24 64:icons/game 128:icons/game 256:icons/game)
set(_icon_files)
foreach(_icon ${PELO_ICONS})
  string(REPLACE ":" ";" _icon "${_icon}")
  list(GET _icon 0 _size)
  list(GET _icon 1 _picture)
  set(_png ${CMAKE_BINARY_DIR}/icons/${_size}/${PELO_APP_ID}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}
    COMMAND pelo-icongen ${CMAKE_SOURCE_DIR}/assets ${_picture} ${_size} ${_png}
    DEPENDS pelo-icongen ${CMAKE_SOURCE_DIR}/assets/palette.txt ${CMAKE_SOURCE_DIR}/assets/${_picture}.pix
    COMMENT "Drawing the ${_size} px icon"
    VERBATIM)
  list(APPEND _icon_files ${_png})
  install(FILES ${_png} DESTINATION share/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(pelo_icons ALL DEPENDS ${_icon_files})

# The desktop entry runs the installed program by its full path, which is known
# only at install time (cmake --install --prefix, or the package's /usr).
set(_desktop ${CMAKE_BINARY_DIR}/packaging/${PELO_APP_ID}.desktop)
install(CODE "
  cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE _prefix)
  set(PELO_INSTALLED_GAME \"\${_prefix}/${PELO_INSTALL_PROGRAMS}/pelo13c\")
  set(PELO_APP_ID \"${PELO_APP_ID}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/pelloria.desktop.in\" \"${_desktop}\" @ONLY)
")
install(FILES ${_desktop} DESTINATION share/applications)

configure_file(${CMAKE_SOURCE_DIR}/packaging/pelloria.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${PELO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PELO_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The changelog, Debian's way: packaging/changelog, whose latest entry is this
# version, released on PELO_RELEASE_DATE. Pelloria packages itself from its
# own tree, so the package is native and the changelog is changelog.gz.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog _entry LIMIT_COUNT 1)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog _signed REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "^[a-z]+ \\(([^)]+)\\)" _ "${_entry}")
set(_logged_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${_signed}")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months "${CMAKE_MATCH_2}" _month)
math(EXPR _month "${_month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${_month}" _digits)
if(_digits EQUAL 1)
  set(_month "0${_month}")
endif()
set(_logged_date "${CMAKE_MATCH_3}-${_month}-${CMAKE_MATCH_1}")
if(NOT _logged_version STREQUAL PROJECT_VERSION OR NOT _logged_date STREQUAL PELO_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog's latest entry is ${_logged_version} of ${_logged_date}, "
                      "not ${PROJECT_VERSION} of ${PELO_RELEASE_DATE}")
endif()

# What /usr/share/doc/pelloria holds: the copyright file and the changelog,
# compressed without a name or a time in them so that two builds agree.
set(_doc ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${_doc}/copyright @ONLY)
add_custom_command(
  OUTPUT ${_doc}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${_doc}/changelog
  COMMAND gzip -9nf ${_doc}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
install(FILES ${_doc}/copyright ${_doc}/changelog.gz DESTINATION share/doc/pelloria)

# A manual page for each program, written from its --help.
set(_man_pages)
foreach(_program pelo13c peloHelp pelo-pack)
  set(_other peloHelp)
  if(NOT _program STREQUAL "pelo13c")
    set(_other pelo13c)
  endif()
  set(_page ${CMAKE_BINARY_DIR}/packaging/man/${_program}.6)
  add_custom_command(
    OUTPUT ${_page}.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${_program}> -DNAME=${_program} -DSECTION=6
            -DVERSION=${PROJECT_VERSION} -DDATE=${PELO_RELEASE_DATE} -DSEE_ALSO=${_other} -DOUT=${_page}
            -P ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
    COMMAND gzip -9nf ${_page}
    DEPENDS ${_program} ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
    COMMENT "Writing the manual page of ${_program}"
    VERBATIM)
  list(APPEND _man_pages ${_page}.gz)
endforeach()
install(FILES ${_man_pages} DESTINATION share/man/man6)
add_custom_target(pelo_docs ALL DEPENDS ${_doc}/changelog.gz ${_man_pages})

# The Debian package. Its library dependencies are read from the programs
# themselves (dpkg-shlibdeps: Qt 6 Widgets, SDL2, SDL2_mixer and what they
# need); the rest are what the programs load at run time without linking it:
# Qt's window-system plugins, a General MIDI soundfont for the song and the
# Japanese Gothic font of the menus and dialogs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelloria)
set(CPACK_PACKAGE_VENDOR "The Pelloria team")
set(CPACK_PACKAGE_CONTACT "${PELO_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small platform game with springs, lifts, ivy and donuts")
set(CPACK_PACKAGE_DESCRIPTION
    "Pelo walks, jumps, climbs ivy, rides lifts, is thrown by springs, pushes a
crate and warps through 22 stages, two hidden stages and two bonus stages,
collecting donuts on her way. The game comes with its own help browser.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and SDL_mixer are opened at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-mixer-2.0-0, qt6-qpa-plugins, timgm6mb-soundfont | sf3-soundfont-gm, fonts-ipafont-gothic")
# Qt's own words (the buttons of its dialogs) in the language chosen; without
# them they stay in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
