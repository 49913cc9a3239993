# Every replay played by pelo-sim with nothing but --input, as a player who
# was sent one would play it: its own #! line starts it, and it ends with no
# failure told and exit status 0.
#   cmake -DPROGRAM_DIR=DIR -DSOURCE_DIR=DIR -P replays_as_given.cmake
file(GLOB replays "${SOURCE_DIR}/tests/replays/*.txt" "${SOURCE_DIR}/tests/sim/*.txt" "${SOURCE_DIR}/packs/*/runs/*.txt")
list(FILTER replays EXCLUDE REGEX "/CMakeLists\\.txt$")
set(failures "")
foreach(replay IN LISTS replays)
  execute_process(COMMAND "${PROGRAM_DIR}/pelo-sim" --input "${replay}" RESULT_VARIABLE code
                  OUTPUT_QUIET ERROR_VARIABLE said TIMEOUT 120)
  if(NOT code STREQUAL "0" OR NOT said STREQUAL "")
    string(APPEND failures "${replay}: exit ${code}: ${said}\n")
  endif()
endforeach()
list(LENGTH replays count)
if(count LESS 2)
  string(APPEND failures "no replays found under ${SOURCE_DIR}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${count} replays played as given")
