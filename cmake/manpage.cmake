# Writes a program's manual page from its --help, so the two never disagree:
#   cmake -DPROGRAM=path -DNAME=pelo13c -DSECTION=6 -DVERSION=1.3 -DDATE=2026-12-16
#         -DSEE_ALSO=peloHelp -DOUT=pelo13c.6 -P manpage.cmake
# --help reads: "usage: NAME [OPTION]...", one line saying what the program
# does (after a blank line, in the tools), a blank line, the options ("  --name VALUE   what it does", continued
# on lines indented to the descriptions), and closing paragraphs.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${PROGRAM}" --help
                RESULT_VARIABLE code OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} --help failed (${code}): ${err}")
endif()

# roff: a backslash is written \e, a minus \-, and a line may not start with a
# dot or an apostrophe.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Lines as a list: the text's own semicolons stand aside as a control character.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
# The summary is the first line after the usage that is not blank (the tools
# leave one blank line between).
list(GET lines 0 usage)
set(summaryAt 1)
list(GET lines ${summaryAt} summary)
if(summary STREQUAL "")
  set(summaryAt 2)
  list(GET lines ${summaryAt} summary)
endif()
if(NOT usage MATCHES "^usage: ${NAME} (.*)$")
  message(FATAL_ERROR "${NAME} --help does not start with its usage line: ${usage}")
endif()
roff(synopsis "${CMAKE_MATCH_1}")
roff(summaryRoff "${summary}")
# The one-line description: the summary without its full stop or an aside in
# brackets, starting in lower case.
string(REGEX REPLACE " *\\(.*$|\\.$" "" whatis "${summary}")
string(SUBSTRING "${whatis}" 0 1 first)
string(SUBSTRING "${whatis}" 1 -1 others)
string(TOLOWER "${first}" first)
roff(whatis "${first}${others}")
string(TOUPPER "${NAME}" title)

set(page ".TH ${title} ${SECTION} \"${DATE}\" \"Pelloria ${VERSION}\" \"Games\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${whatis}\n")
string(APPEND page ".SH SYNOPSIS\n.B ${NAME}\n${synopsis}\n")
string(APPEND page ".SH DESCRIPTION\n${summaryRoff}\n.SH OPTIONS\n")
math(EXPR restAt "${summaryAt} + 1")
list(SUBLIST lines ${restAt} -1 rest)
set(inOptions TRUE)
set(paragraph FALSE)  # a blank line after the options: the next text starts a paragraph
foreach(line IN LISTS rest)
  if(line STREQUAL "")
    set(paragraph TRUE)
    continue()
  endif()
  if(line MATCHES "^  (-[^ ].*[^ ]|-[^ ])  +([^ ].*)$")
    roff(option "${CMAKE_MATCH_1}")
    roff(what "${CMAKE_MATCH_2}")
    string(APPEND page ".TP\n.B ${option}\n${what}\n")
  elseif(inOptions AND line MATCHES "^   +([^ ].*)$")
    roff(what "${CMAKE_MATCH_1}")
    string(APPEND page "${what}\n")
  else()
    # The closing paragraphs.
    if(inOptions OR paragraph)
      string(APPEND page ".PP\n")
      set(inOptions FALSE)
    endif()
    roff(text "${line}")
    string(APPEND page "${text}\n")
  endif()
  set(paragraph FALSE)
endforeach()
if(SEE_ALSO)
  string(APPEND page ".SH SEE ALSO\n.BR ${SEE_ALSO} (${SECTION})\n")
endif()
string(REPLACE "${semicolon}" ";" page "${page}")
file(WRITE "${OUT}" "${page}")
