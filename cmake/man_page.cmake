# cmake -DPROGRAM=path/to/roperumble -DOUT=roperumble.6 -DVERSION=x.y.z -P man_page.cmake
# The man page, made from the program's own --help and each command's --help, so it never says
# other than the program does.

function(rr_help out)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "roperumble ${ARGN} --help failed (${rc})")
  endif()
  # roff: backslashes escaped, and no line may start with a dot or a quote.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

rr_help(top)
set(page ".TH ROPERUMBLE 6 \"\" \"roperumble ${VERSION}\" \"Games\"
.SH NAME
roperumble \\- a turn-based artillery duel between monsters hanging from ropes
.SH SYNOPSIS
.B roperumble
[\\fIOPTIONS\\fR] [\\fICOMMAND\\fR [\\fIOPTIONS\\fR]]
.SH DESCRIPTION
Two teams of monsters hang from ropes and planks under a branch. On your turn, press, drag
back like a sling and release; hits damage units, ropes and planks, and whatever falls through
the bottom dies. With no command, \\fBroperumble\\fR opens the game in a window.
.PP
.nf
${top}.fi
.SH COMMANDS
")
foreach(command play sim replay balance shot sandbox data)
  rr_help(text ${command})
  string(APPEND page ".SS ${command}\n.nf\n${text}.fi\n")
endforeach()
string(APPEND page ".SH FILES
.TP
.I ~/.local/share/roperumble/
settings (the level reached, the sound choice), screenshots (F12) and \\fIlast.replay\\fR, the
last match played in the window (\\fB$XDG_DATA_HOME\\fR, \\fB--data-dir\\fR or
\\fBROPERUMBLE_DATA_DIR\\fR elsewhere)
.TP
.I PREFIX/share/roperumble/
the designer data the program plays, found beside its own folder
.SH EXIT STATUS
0 success, 1 runtime failure, 2 bad input (arguments, designer data, a replay file)
")
file(WRITE "${OUT}" "${page}")
