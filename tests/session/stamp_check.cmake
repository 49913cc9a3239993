# pelo-replayfind --stamp as a designer uses it, on copies in a folder of
# their own: it stamps a replay that does what it says, leaves it as it is
# when asked again, and refuses one that no longer does; pelo-sim then plays
# the stamped replay, and names the first frame where an edited copy leaves
# the recorded path.
#   cmake -DPROGRAM_DIR=DIR -DWORK_DIR=DIR -P stamp_check.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(good "${WORK_DIR}/good.txt")
set(lost "${WORK_DIR}/lost.txt")
file(WRITE "${good}" "#! --stage 1\n10 -\n6 R\n8 -\n#expect StageNo=1 Dying=0\n")
file(WRITE "${lost}" "#! --stage 1\n10 -\n6 R\n")  # no expectation, and no goal reached

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

# Fails unless the last run exited with `status` and printed `pattern`.
function(expect what status pattern)
  if(NOT rc EQUAL status OR NOT out MATCHES "${pattern}")
    message(SEND_ERROR "${what}: exit ${rc}, wanted ${status} and \"${pattern}\"\n${out}")
  endif()
endfunction()

file(READ "${lost}" lostBefore)
run("${PROGRAM_DIR}/pelo-replayfind" --stamp "${good}" "${lost}")
expect("one replay stamped" 1 "good.txt: stamped, 24 frames")
expect("one refused" 1 "lost.txt: not stamped: the goal is not reached")
file(READ "${lost}" lostAfter)
if(NOT lostAfter STREQUAL lostBefore)
  message(SEND_ERROR "a refused replay was changed:\n${lostAfter}")
endif()
file(GLOB left "${WORK_DIR}/*")
list(LENGTH left count)
if(NOT count EQUAL 2)
  message(SEND_ERROR "stamping left other files behind: ${left}")
endif()

run("${PROGRAM_DIR}/pelo-replayfind" --stamp "${good}")
expect("stamping again" 0 "good.txt: unchanged")

run("${PROGRAM_DIR}/pelo-sim" --stage 1 --input "${good}")
expect("the stamped replay plays" 0 "")

file(READ "${good}" text)
string(REPLACE "6 R" "6 L" text "${text}")
file(WRITE "${WORK_DIR}/edited.txt" "${text}")
run("${PROGRAM_DIR}/pelo-sim" --stage 1 --input "${WORK_DIR}/edited.txt")
expect("an edited copy" 1 "frame 10: the state left its recorded path")
