# The programs' translations, the Qt way. Texts are written in Japanese in the
# code, inside tr() (or QT_TR_NOOP / QT_TRANSLATE_NOOP where there is no
# object at hand); translations/<catalogue>_<code>.ts are the Qt Linguist
# sources of every other language, kept in the tree and reviewed like code.
#
#   pelo_add_translations(TARGET CATALOGUE SOURCE...)
#
# builds each translations/CATALOGUE_*.ts into a .qm inside TARGET (a program,
# or a library the program links), at :/i18n/CATALOGUE_<code>.qm, where
# qtkit::LanguageChoice looks for it. SOURCE... are the files whose tr() texts
# belong to the catalogue. `cmake --build build --target update_translations`
# brings the .ts files up to date with the code (new texts come in unfinished
# for a translator to fill in; texts the code no longer has go); the tests
# translations_finished and translations_CATALOGUE fail while any entry is
# unfinished or empty, or a text of the code is missing.
# lupdate's options, here and for the test below:
# no line numbers (they would change with every edit of the code), no entries
# for texts the code no longer has.
set(PELO_LUPDATE_OPTIONS -locations none -no-obsolete -source-language ja)

function(pelo_add_translations target catalogue)
  file(GLOB _ts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/${catalogue}_*.ts)
  if(NOT _ts)
    message(FATAL_ERROR "no translations/${catalogue}_*.ts for ${target}: make one with "
                        "lupdate ${PELO_LUPDATE_OPTIONS} <sources> -ts translations/${catalogue}_en.ts "
                        "(translations/README.md)")
  endif()
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  # lupdate names a text's context after the class of its tr(), which it
  # knows only from the class's header: found beside the source, or from the
  # folder above it, as the game's sources include theirs ("qt/main_form.h").
  # The update target's project file carries the target's own include folders,
  # and lupdate takes no -I beside a project: the folder goes to the test alone.
  get_filename_component(_above ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  set(_lupdate_options ${PELO_LUPDATE_OPTIONS} -I ${_above})
  qt_add_translations(${target}
    TS_FILES ${_ts}
    SOURCES ${ARGN}
    RESOURCE_PREFIX /i18n
    LUPDATE_OPTIONS ${PELO_LUPDATE_OPTIONS}
    LRELEASE_OPTIONS -silent)

  list(JOIN _ts "|" _ts)
  list(JOIN ARGN "|" _sources)
  list(JOIN _lupdate_options "|" _options)
  add_test(NAME translations_${catalogue}
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> "-DLUPDATE_OPTIONS=${_options}"
                   -DTS=${_ts} -DSOURCES=${_sources}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/translations_check
                   -P ${PROJECT_SOURCE_DIR}/tests/translations/check_translations.cmake)
endfunction()
