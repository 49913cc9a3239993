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
# for a translator to fill in; texts the code no longer has go); the test
# translations_finished fails while any entry is unfinished or empty.
function(pelo_add_translations target catalogue)
  file(GLOB _ts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/${catalogue}_*.ts)
  if(NOT _ts)
    message(FATAL_ERROR "no translations/${catalogue}_*.ts for ${target}")
  endif()
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  qt_add_translations(${target}
    TS_FILES ${_ts}
    SOURCES ${ARGN}
    RESOURCE_PREFIX /i18n
    LUPDATE_OPTIONS -locations none -no-obsolete -source-language ja
    LRELEASE_OPTIONS -silent)
endfunction()
