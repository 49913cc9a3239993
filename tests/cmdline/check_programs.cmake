# Runs a program's command line the way a terminal does, with no display at
# all: --help and -h print the usage and exit 0; a mistake prints one line on
# standard error and exits 2. None of it may need a window.
#   cmake -DPROGRAM=path -DNAME=pelo13c -P check_programs.cmake
function(run out_code out_stdout out_stderr)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${PROGRAM} ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 20)
  set(${out_code} "${code}" PARENT_SCOPE)
  set(${out_stdout} "${stdout}" PARENT_SCOPE)
  set(${out_stderr} "${stderr}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(help --help -h)
  run(code stdout stderr ${help})
  if(NOT code STREQUAL "0" OR NOT stdout MATCHES "^usage: ${NAME} " OR NOT stderr STREQUAL "")
    string(APPEND failures "${NAME} ${help}: exit ${code}, stdout [${stdout}], stderr [${stderr}]\n")
  endif()
endforeach()

foreach(mistake "--no-such-option" "-display" "--help=yes")
  run(code stdout stderr ${mistake})
  string(REGEX MATCHALL "\n" lines "${stderr}")
  list(LENGTH lines count)
  if(NOT code STREQUAL "2" OR NOT stdout STREQUAL "" OR NOT count EQUAL 1
     OR NOT stderr MATCHES "^${NAME}: .*${mistake}.*; try '${NAME} --help'\n$")
    string(APPEND failures "${NAME} ${mistake}: exit ${code}, stdout [${stdout}], stderr [${stderr}]\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
