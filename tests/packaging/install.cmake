# A fresh install of the build into PREFIX, quietly.
#   cmake -DBUILD=build -DPREFIX=folder -P install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed (${code}):\n${out}")
endif()
