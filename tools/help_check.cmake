# Runs every tool of the program folder (pelo-*) with --help and with an
# option no tool has, each in an empty folder of its own: --help must exit 0
# and print something, the unknown option must exit 2 with one line on
# standard error, worded as pelo13c words it ("NAME: ...; try 'NAME --help'"),
# and neither may leave a file behind. A tool that takes operands only
# (OPERANDS_ONLY) refuses none and too many the same way. The README's table
# of tools must name every one.
#   cmake -DPROGRAM_DIR=DIR -DWORK_DIR=DIR -DEXPECTED=name,name,... [-DOPERANDS_ONLY=name,...] -DREADME=FILE
#         -P help_check.cmake
cmake_policy(VERSION 3.25)  # a script has no project to set it: IN_LIST
file(GLOB tools LIST_DIRECTORIES false "${PROGRAM_DIR}/pelo-*")
string(REPLACE "," ";" expected "${EXPECTED}")
string(REPLACE "," ";" operandsOnly "${OPERANDS_ONLY}")
foreach(name IN LISTS expected)
  if(NOT EXISTS "${PROGRAM_DIR}/${name}")
    message(SEND_ERROR "${name} is not in ${PROGRAM_DIR}")
  endif()
endforeach()

function(run_in_empty_folder tool name)
  set(dir "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${tool}" ${ARGN} WORKING_DIRECTORY "${dir}" TIMEOUT 120
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB left "${dir}/*" "${dir}/.*")
  if(left)
    message(SEND_ERROR "${name} ${ARGN} left files behind: ${left}")
  endif()
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(READ "${README}" readme)

list(LENGTH tools count)
message(STATUS "${count} tools in ${PROGRAM_DIR}")
foreach(tool IN LISTS tools)
  get_filename_component(name "${tool}" NAME)
  string(FIND "${readme}" "| `${name}` |" listed)
  if(listed EQUAL -1)
    message(SEND_ERROR "${name} is not in the README's table of tools")
  endif()

  run_in_empty_folder("${tool}" "${name}" --help)
  if(NOT rc STREQUAL "0")
    message(SEND_ERROR "${name} --help exited with ${rc}: ${err}")
  elseif(out STREQUAL "")
    message(SEND_ERROR "${name} --help printed nothing on standard output")
  endif()

  set(refused "--no-such-option")
  if(name IN_LIST operandsOnly)
    list(APPEND refused "(nothing)" "a b c d e f")
  endif()
  foreach(shown IN LISTS refused)
    set(args "")
    if(NOT shown STREQUAL "(nothing)")
      separate_arguments(args UNIX_COMMAND "${shown}")
    endif()
    run_in_empty_folder("${tool}" "${name}" ${args})
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines lineCount)
    if(NOT rc STREQUAL "2")
      message(SEND_ERROR "${name} ${shown} exited with ${rc}, not 2")
    elseif(NOT lineCount EQUAL 1)
      message(SEND_ERROR "${name} ${shown} printed ${lineCount} lines, not one:\n${err}")
    elseif(NOT err MATCHES "^${name}: .+; try '${name} --help'\n$")
      message(SEND_ERROR "${name} ${shown} is not worded as the game's programs word it: ${err}")
    endif()
  endforeach()
endforeach()
