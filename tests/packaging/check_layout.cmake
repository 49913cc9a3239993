# What `cmake --install --prefix PREFIX` must lay out: the programs under
# games/ (and pelo-pack, which the kit's "Check" command runs), the read-only
# data under share/pelloria (where the game looks for it, ../share/pelloria
# from its own folder) with the kit for Tiled and the shipped packs as the
# build made them, the desktop's files, the copyright file, the changelog and
# the manual pages, and nothing else (no other tools, no tests).
#   cmake -DPREFIX=folder -DAPP_ID=id -DSHIPPED_INI=game/qt/pelo.ini -DKIT=build/kit -DPACKS=build/shipped-packs
#         -P check_layout.cmake
set(failures "")
macro(fail text)
  string(APPEND failures "${text}\n")
endmacro()

set(icon_sizes 16 32 48 64 128 256)
set(expected
    games/pelo13c
    games/peloHelp
    games/pelo-pack
    share/pelloria/pelo.cwv
    share/pelloria/sati.mid
    share/pelloria/pelo.ini
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/doc/pelloria/copyright
    share/doc/pelloria/changelog.gz
    share/man/man6/pelo13c.6.gz
    share/man/man6/peloHelp.6.gz
    share/man/man6/pelo-pack.6.gz)
foreach(size ${icon_sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

file(GLOB_RECURSE kit LIST_DIRECTORIES false RELATIVE "${KIT}" "${KIT}/*")
file(GLOB_RECURSE packs LIST_DIRECTORIES false RELATIVE "${PACKS}" "${PACKS}/*")
if(NOT kit OR NOT packs)
  fail("the build made no kit (${KIT}) or no packs (${PACKS})")
endif()
foreach(file ${kit})
  list(APPEND expected share/pelloria/kit/${file})
endforeach()
foreach(file ${packs})
  list(APPEND expected share/pelloria/packs/${file})
endforeach()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
set(missing ${expected})
list(REMOVE_ITEM missing ${found})
set(extra ${found})
list(REMOVE_ITEM extra ${expected})
if(missing)
  fail("missing: ${missing}")
endif()
if(extra)
  fail("not ours to install: ${extra}")
endif()

# Installed programs run from there (their libraries found, no build folder needed).
foreach(program pelo13c peloHelp pelo-pack)
  set(path "${PREFIX}/games/${program}")
  if(EXISTS "${path}")
    execute_process(COMMAND "${path}" --help RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
    if(NOT code STREQUAL "0")
      fail("installed ${program} --help exits ${code}")
    endif()
  endif()
endforeach()

# The installed pack tool takes the installed kit and every installed pack.
file(GLOB shipped LIST_DIRECTORIES true "${PREFIX}/share/pelloria/packs/*")
if(EXISTS "${PREFIX}/games/pelo-pack")
  execute_process(COMMAND "${PREFIX}/games/pelo-pack" check "${PREFIX}/share/pelloria/kit" ${shipped}
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE refused)
  if(NOT code STREQUAL "0")
    fail("the installed pelo-pack refuses the installed kit or packs: ${refused}")
  endif()
endif()

# The shipped default settings, whatever the build folder's own pelo.ini holds.
if(EXISTS "${PREFIX}/share/pelloria/pelo.ini")
  file(READ "${PREFIX}/share/pelloria/pelo.ini" installed HEX)
  file(READ "${SHIPPED_INI}" shipped HEX)
  if(NOT installed STREQUAL shipped)
    fail("share/pelloria/pelo.ini is not the shipped default")
  endif()
endif()

# The launcher runs the installed game, in the user's own folder.
set(entry "${PREFIX}/share/applications/${APP_ID}.desktop")
if(EXISTS "${entry}")
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${PREFIX}/games/pelo13c --user-folder")
    fail("desktop entry: ${exec}")
  endif()
  file(STRINGS "${entry}" icon REGEX "^Icon=")
  if(NOT icon STREQUAL "Icon=${APP_ID}")
    fail("desktop entry: ${icon}")
  endif()
endif()

# Each icon is an RGBA PNG of the size its folder names.
foreach(size ${icon_sizes})
  set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  if(EXISTS "${png}")
    file(READ "${png}" head LIMIT 26 HEX)
    math(EXPR want_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" want_hex "${want_hex}")
    string(LENGTH "${want_hex}" len)
    math(EXPR pad "8 - ${len}")
    string(REPEAT "0" ${pad} zeros)
    set(side "${zeros}${want_hex}")
    # signature, IHDR length and name, width, height, 8 bits, colour type 6
    if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${side}${side}0806")
      fail("${size}x${size} icon is not a ${size} px RGBA PNG: ${head}")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
