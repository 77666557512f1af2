# Install, uninstall and packages: `cmake --install`, the `uninstall` target, `cpack` (the
# Debian package) and `cpack --config CPackSourceConfig.cmake` (the source release).

include(GNUInstallDirs)
include("${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake")

# Where questions about the game and its package go, and where it lives on the web; the package,
# its copyright file, its changelog and its store entry all say these.
set(RR_CONTACT_NAME "the Rope Rumble developers")
set(RR_CONTACT_ADDRESS "developers@roperumble.org")
set(RR_CONTACT "${RR_CONTACT_NAME} <${RR_CONTACT_ADDRESS}>")
set(RR_HOMEPAGE "https://roperumble.org" CACHE STRING "The project's web site")
set(RR_SCREENSHOT_URL "${RR_HOMEPAGE}/screenshots" CACHE STRING
    "Where the web site serves the pictures of docs/screenshots/ (the store entry links them)")

# A game installs where Debian's policy and the FHS put games: the program in PREFIX/games
# (on Debian's default PATH for /usr and /usr/local), its data in PREFIX/share/games. An install
# into ~/.local, whose games folder is on no PATH, takes -DRR_INSTALL_BINDIR=bin.
set(RR_INSTALL_BINDIR games CACHE STRING "Folder of the program, below the install prefix")
set(RR_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/roperumble")
set(RR_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/roperumble")
set(RR_APP_ID org.roperumble.RopeRumble)

# The program looks for its data at this path relative to its own folder, so an installed copy
# runs from any prefix and any working directory.
cmake_path(ABSOLUTE_PATH RR_INSTALL_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE rr_full_bindir)
cmake_path(ABSOLUTE_PATH RR_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE rr_full_datadir)
file(RELATIVE_PATH rr_data_from_bin "${rr_full_bindir}" "${rr_full_datadir}")
target_compile_definitions(rr_app PRIVATE RR_INSTALLED_ASSETS="${rr_data_from_bin}")
# The catalogues where every packager and translation tool looks for them, found the same way.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_LOCALEDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE rr_full_localedir)
file(RELATIVE_PATH rr_locale_from_bin "${rr_full_bindir}" "${rr_full_localedir}")
target_compile_definitions(rr_app PRIVATE RR_INSTALLED_LOCALE="${rr_locale_from_bin}")

# The icon painted by the program itself at the desktop's usual sizes (the small ones for menus
# and panels), and as a scalable picture drawn with the same shapes.
set(rr_icon_sizes 16 24 32 48 64 128 256 512)
set(rr_generated "")
foreach(size IN LISTS rr_icon_sizes)
  set(icon "${CMAKE_BINARY_DIR}/icons/roperumble-${size}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons"
    COMMAND roperumble icon --size ${size} --out "${icon}"
    DEPENDS roperumble COMMENT "Painting the ${size}px icon" VERBATIM)
  list(APPEND rr_generated "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME roperumble.png)
endforeach()
install(FILES packaging/roperumble.svg
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
if(RR_BUILD_TESTS)
  # The scalable icon is written by hand from the painter's shapes: the two must stay one picture.
  add_test(NAME Packaging.ScalableIconIsThePaintedIcon
           COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/check_icon_svg.py"
                   $<TARGET_FILE:roperumble> "${CMAKE_SOURCE_DIR}/packaging/roperumble.svg")
  set_tests_properties(Packaging.ScalableIconIsThePaintedIcon PROPERTIES LABELS unit
                       SKIP_RETURN_CODE 77)
endif()

set(rr_man "${CMAKE_BINARY_DIR}/roperumble.6.gz")
add_custom_command(OUTPUT "${rr_man}"
  COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:roperumble>
          -DOUT=${CMAKE_BINARY_DIR}/roperumble.6 -DVERSION=${PROJECT_VERSION}
          -P "${CMAKE_SOURCE_DIR}/cmake/man_page.cmake"
  COMMAND gzip -9nf "${CMAKE_BINARY_DIR}/roperumble.6"
  DEPENDS roperumble "${CMAKE_SOURCE_DIR}/cmake/man_page.cmake"
  COMMENT "Making the man page from --help" VERBATIM)
list(APPEND rr_generated "${rr_man}")

# CHANGELOG.md makes the Debian changelog and the store entry's releases; a change to it
# configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/CHANGELOG.md")
rr_changelog_outputs("${CMAKE_SOURCE_DIR}/CHANGELOG.md" roperumble "${PROJECT_VERSION}"
                     "${RR_CONTACT}" "${CMAKE_BINARY_DIR}/packaging/changelog"
                     RR_METAINFO_RELEASES)
set(rr_changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${rr_changelog}"
  COMMAND gzip -9nkf "${CMAKE_BINARY_DIR}/packaging/changelog"
  DEPENDS "${CMAKE_BINARY_DIR}/packaging/changelog"
  COMMENT "Compressing the Debian changelog" VERBATIM)
list(APPEND rr_generated "${rr_changelog}")
configure_file(packaging/${RR_APP_ID}.metainfo.xml.in
               "${CMAKE_BINARY_DIR}/packaging/${RR_APP_ID}.metainfo.xml" @ONLY)
configure_file(packaging/copyright.in "${CMAKE_BINARY_DIR}/packaging/copyright" @ONLY)
add_custom_target(roperumble_install_files ALL DEPENDS ${rr_generated})

install(TARGETS roperumble RUNTIME DESTINATION "${RR_INSTALL_BINDIR}")
install(DIRECTORY assets/ DESTINATION "${RR_INSTALL_DATADIR}")
install(DIRECTORY "${RR_LOCALE_DIR}/" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}")
install(FILES packaging/${RR_APP_ID}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${RR_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${rr_man}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_BINARY_DIR}/packaging/copyright" "${rr_changelog}"
        DESTINATION "${RR_INSTALL_DOCDIR}")

# What this install put in place, for `uninstall`: written last, after every other rule. An
# install by cpack into its staging folder is left out, since its paths name /usr, where the
# package's own copy may be.
set(rr_install_record "${CMAKE_BINARY_DIR}/installed_files.txt")
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\" MATCHES \"/_CPack_Packages/\")
    set(rr_record \"\")
    foreach(f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND rr_record \"\$ENV{DESTDIR}\${f}\\n\")
    endforeach()
    foreach(d \"${RR_INSTALL_DATADIR}\" \"${RR_INSTALL_DOCDIR}\")
      cmake_path(ABSOLUTE_PATH d BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
      string(APPEND rr_record \"folder \$ENV{DESTDIR}\${d}\\n\")
    endforeach()
    file(WRITE \"${rr_install_record}\" \"\${rr_record}\")
  endif()")
add_custom_target(uninstall
  COMMAND "${CMAKE_COMMAND}" -DRECORD=${rr_install_record}
          -P "${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake"
  COMMENT "Removing what the last install put in place" VERBATIM)

# `cpack` in a build folder: the Debian package, whose dependencies dpkg-shlibdeps reads from the
# libraries the program links, plus the font it opens at run time. The package's dates come
# from SOURCE_DATE_EPOCH, by default the time of the last commit (cmake/CPackProject.cmake.in).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roperumble)
set(CPACK_PACKAGE_VENDOR "${RR_CONTACT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${RR_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "turn-based artillery duel between monsters hanging from ropes")
# Lines of at most 80 columns once dpkg indents them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Two teams of monsters hang from ropes and planks under a branch. Drag\n"
       "back like a sling and release to throw; break ropes and planks to drop\n"
       "the other side into the depths. Twelve levels against a simple AI, with\n"
       "replays, a headless simulation and the designers' data tools.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RR_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)

# `cpack --config CPackSourceConfig.cmake`: roperumble-VERSION.tar.gz, the tracked files of the
# last commit under roperumble-VERSION/ (cmake/CPackProject.cmake.in takes them from git). From
# a tree without git (an unpacked release), the tree itself without build folders.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "roperumble-${PROJECT_VERSION}")
# Anchored at the source folder, so a tree unpacked below some other folder named build keeps
# its files. CPack writes these regexes into its config file as they are, where CMake reads them
# once more: each backslash is doubled for that.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\\\\\1" rr_source_regex "${CMAKE_SOURCE_DIR}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\\\\\1" rr_binary_regex "${CMAKE_BINARY_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${rr_source_regex}/build/" "^${rr_binary_regex}/" "/\\\\.git/"
    "/_CPack_Packages/" "~$" "\\\\.swp$")
configure_file(cmake/CPackProject.cmake.in "${CMAKE_BINARY_DIR}/CPackProject.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackProject.cmake")
include(CPack)
