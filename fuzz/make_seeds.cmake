# One seed per shipped asset file: its name on the first line, then its text.
file(GLOB_RECURSE files RELATIVE "${ASSETS}" "${ASSETS}/*.json")
file(MAKE_DIRECTORY "${OUT}")
foreach(f IN LISTS files)
  file(READ "${ASSETS}/${f}" text)
  string(MAKE_C_IDENTIFIER "${f}" seed)
  file(WRITE "${OUT}/${seed}" "${f}\n${text}")
endforeach()
