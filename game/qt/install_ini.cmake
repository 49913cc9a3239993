# Puts the shipped settings into the program folder unless the player already
# has a pelo.ini there: a rebuild must not undo the player's own wait.
if(NOT EXISTS "${DST}")
  file(COPY_FILE "${SRC}" "${DST}")
endif()
