# Fails on any entry of a translation that a player would meet untranslated:
# one marked unfinished, one with an empty translation, one whose text the code
# no longer has (vanished or obsolete), and one the check cannot read.
#   cmake -DTS=a.ts|b.ts -P check_translations.cmake
# With -DLUPDATE=lupdate -DLUPDATE_OPTIONS=-a|-b -DSOURCES=x.cpp|y.h -DWORK=folder it first brings a
# copy of each file up to date with the code, as `update_translations` would,
# so a text added to the code and never translated fails too.
cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" files "${TS}")
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" options "${LUPDATE_OPTIONS}")
set(failures "")

foreach(ts IN LISTS files)
  get_filename_component(name "${ts}" NAME)
  if(LUPDATE)
    file(MAKE_DIRECTORY "${WORK}")
    file(COPY_FILE "${ts}" "${WORK}/${name}")
    set(ts "${WORK}/${name}")
    execute_process(COMMAND "${LUPDATE}" ${options} ${sources} -ts "${ts}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code STREQUAL "0")
      string(APPEND failures "${name}: lupdate failed (${code}): ${out}\n")
      continue()
    endif()
  endif()
  file(READ "${ts}" text)
  string(REPLACE ";" "," text "${text}")  # CMake lists split on it
  string(REGEX MATCHALL "<message[ >]" opened "${text}")
  list(LENGTH opened messageCount)
  set(entry "<source>([^<]*)</source>[ \t\r\n]*(<[a-z]*comment>[^<]*</[a-z]*comment>[ \t\r\n]*)*")
  string(APPEND entry "<translation( type=\"[a-z]+\")?>([^<]*)</translation>")
  string(REGEX MATCHALL "${entry}" entries "${text}")
  list(LENGTH entries entryCount)
  if(NOT entryCount EQUAL messageCount)
    string(APPEND failures "${name}: ${messageCount} entries, of which only ${entryCount} could be read\n")
  endif()
  foreach(e IN LISTS entries)
    string(REGEX MATCH "${entry}" _ "${e}")
    set(source "${CMAKE_MATCH_1}")
    set(type "${CMAKE_MATCH_3}")
    set(translation "${CMAKE_MATCH_4}")
    string(REGEX REPLACE "\n.*" " ..." source "${source}")
    foreach(pair "amp,|&" "lt,|<" "gt,|>" "quot,|\"" "apos,|'")
      string(REPLACE "|" ";" pair "${pair}")
      list(GET pair 0 escaped)
      list(GET pair 1 plain)
      string(REPLACE "&${escaped}" "${plain}" source "${source}")
    endforeach()
    if(type)
      string(APPEND failures "${name}:${type}: ${source}\n")
    elseif(translation STREQUAL "")
      string(APPEND failures "${name}: empty translation: ${source}\n")
    endif()
  endforeach()
  message(STATUS "${name}: ${entryCount} entries")
endforeach()

if(failures)
  message(FATAL_ERROR "Untranslated texts (bring the .ts up to date with "
                      "`cmake --build build --target update_translations`, then translate):\n${failures}")
endif()
