# cmake -DMADE=<build>/po/roperumble.pot -DKEPT=<source>/po/roperumble.pot -P check_pot.cmake
# Fails when the template made from the sources differs from the committed one (the date it was
# made aside): a text was added or changed and the translators would not see it.
file(STRINGS "${MADE}" made)
file(STRINGS "${KEPT}" kept)
list(FILTER made EXCLUDE REGEX "^\"POT-Creation-Date:")
list(FILTER kept EXCLUDE REGEX "^\"POT-Creation-Date:")
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "po/roperumble.pot is stale: the game's texts changed. Run "
                      "`cmake --build --preset dev --target update_translations`, translate what "
                      "came in new in po/*.po and commit them.")
endif()
