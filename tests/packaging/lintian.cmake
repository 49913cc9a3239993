# Builds the Debian package afresh into WORK and runs Debian's own checker on
# it: any error or warning fails, and everything it says is shown.
#   cmake -DCPACK=cpack -DBUILD=build -DWORK=folder -DLINTIAN=lintian -P lintian.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CPACK}" --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb "${WORK}/*.deb")
if(NOT code STREQUAL "0" OR NOT deb)
  message(FATAL_ERROR "cpack made no package (${code}):\n${out}")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --tag-display-limit 0 --info "${deb}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian ${deb}:\n${out}")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "lintian found errors or warnings (${code}):\n${out}${err}")
endif()
