# The game's texts for translators: the template po/roperumble.pot, extracted by xgettext from
# every text the code passes to Tr, TrFormat or N_, and one po/<code>.po per language, compiled
# by msgfmt into locale/<code>/LC_MESSAGES/roperumble.mo in the build folder (the program there
# finds them beside itself; installed, they go to PREFIX/share/locale).
#
# The template is made at every build and compared with the committed one by a test; after
# changing a text, `cmake --build --preset dev --target update_translations` writes it back and
# merges it into every language's file (new texts come in untranslated).

find_program(RR_XGETTEXT xgettext REQUIRED)
find_program(RR_MSGFMT msgfmt REQUIRED)
find_program(RR_MSGMERGE msgmerge REQUIRED)

file(GLOB_RECURSE rr_text_sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
     "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
list(SORT rr_text_sources)
set(RR_POT "${CMAKE_BINARY_DIR}/po/roperumble.pot")
# File names without line numbers: a line moved elsewhere in a file leaves the template as it is.
add_custom_command(OUTPUT "${RR_POT}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/po"
  COMMAND "${RR_XGETTEXT}" --language=C++ --from-code=UTF-8 -k --keyword=Tr
          --keyword=TrFormat:1 --keyword=N_ --add-location=file --sort-by-file
          --package-name=roperumble "--copyright-holder=the Rope Rumble developers"
          --msgid-bugs-address=developers@roperumble.org -o "${RR_POT}" ${rr_text_sources}
  # The web page's messages (tr in web/page.js) join the same template.
  COMMAND "${RR_XGETTEXT}" --language=JavaScript --from-code=UTF-8 -k --keyword=tr
          --add-location=file --join-existing --package-name=roperumble
          "--copyright-holder=the Rope Rumble developers"
          --msgid-bugs-address=developers@roperumble.org -o "${RR_POT}" web/page.js
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  DEPENDS ${rr_text_sources} "${CMAKE_SOURCE_DIR}/web/page.js"
  COMMENT "Extracting the texts into po/roperumble.pot" VERBATIM)

file(GLOB rr_po_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po")
list(SORT rr_po_files)
set(RR_LOCALE_DIR "${CMAKE_BINARY_DIR}/locale")
set(rr_catalogues "")
set(RR_LANGUAGES "")
foreach(po IN LISTS rr_po_files)
  get_filename_component(code "${po}" NAME_WE)
  set(mo "${RR_LOCALE_DIR}/${code}/LC_MESSAGES/roperumble.mo")
  # --check: a translation whose placeholders differ from the original's fails the build.
  add_custom_command(OUTPUT "${mo}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${RR_LOCALE_DIR}/${code}/LC_MESSAGES"
    COMMAND "${RR_MSGFMT}" --check -o "${mo}" "${po}"
    DEPENDS "${po}" COMMENT "Compiling the ${code} catalogue" VERBATIM)
  list(APPEND rr_catalogues "${mo}")
  list(APPEND RR_LANGUAGES "${code}")
endforeach()
# The web page's messages in every language, for the page to load before its own script.
find_program(RR_PYTHON3 python3 REQUIRED)
set(RR_PAGE_TEXTS "${CMAKE_BINARY_DIR}/page_texts.js")
add_custom_command(OUTPUT "${RR_PAGE_TEXTS}"
  COMMAND "${RR_PYTHON3}" "${CMAKE_SOURCE_DIR}/scripts/page_texts.py" "${RR_PAGE_TEXTS}"
          ${rr_po_files}
  DEPENDS ${rr_po_files} "${CMAKE_SOURCE_DIR}/scripts/page_texts.py"
  COMMENT "Writing the web page's texts" VERBATIM)
add_custom_target(translations ALL DEPENDS "${RR_POT}" ${rr_catalogues} "${RR_PAGE_TEXTS}")

set(rr_merge_commands "")
foreach(po IN LISTS rr_po_files)
  list(APPEND rr_merge_commands COMMAND "${RR_MSGMERGE}" --quiet --update --backup=none
       --no-fuzzy-matching "${po}" "${CMAKE_SOURCE_DIR}/po/roperumble.pot")
endforeach()
add_custom_target(update_translations
  COMMAND "${CMAKE_COMMAND}" -E copy "${RR_POT}" "${CMAKE_SOURCE_DIR}/po/roperumble.pot"
  ${rr_merge_commands}
  DEPENDS "${RR_POT}" COMMENT "Writing po/roperumble.pot and merging it into po/*.po" VERBATIM)
