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
string(APPEND page ".SH KEYS
In the window (\\fBplay\\fR, \\fBsandbox\\fR):
.TP
.B mouse: press, drag back, release
aims and throws on your turn (on a touch screen, a finger)
.TP
.B Space, Enter
presses the button shown: FIGHT, CONTINUE, or the open menu's highlighted entry
.TP
.B Esc
opens the pause menu (Resume, Restart level, Sound on/off, Quit) or closes it; in the level
grid, back to the title; on the title, to QUIT
.TP
.B arrow keys
move through the open menu (the title, the level grid, the pause menu)
.TP
.B M
sound off / on
.TP
.B F11
fullscreen on / off
.TP
.B F12
saves a screenshot PNG into the data folder
.TP
.B H
the hand overlay on / off
.TP
.B W
the what-falls overlay on / off
.TP
.B A
with \\fB--debug-keys\\fR only: the enemy attacks now
.TP
.B T
in \\fBsandbox missile\\fR: launches the missile
.PP
In \\fBreplay\\fR: Space pauses, 1, 2 and 4 set the speed, R restarts, N goes to the next match,
Esc quits.
.SH FILES
.TP
.I ~/.local/share/roperumble/settings.json
the level reached, each level's last result and the sound choice
.TP
.I ~/.local/share/roperumble/last.replay
the last session played in the window, to send with a fault report
.TP
.I ~/.local/share/roperumble/*.png
screenshots taken with F12
.TP
.I /usr/share/games/roperumble/
the designer data the program plays (found beside the program's own folder, as
\\fI../share/games/roperumble\\fR from \\fI/usr/games\\fR, so any install prefix works;
\\fB--assets\\fR plays another folder)
.SH ENVIRONMENT
.TP
.B ROPERUMBLE_DATA_DIR
the folder for settings, screenshots and \\fIlast.replay\\fR in place of
\\fI~/.local/share/roperumble\\fR (\\fB--data-dir\\fR overrides it)
.TP
.B XDG_DATA_HOME
when absolute, the data folder is \\fI$XDG_DATA_HOME/roperumble\\fR
.TP
.B HOME
the home folder the default data folder is under
.TP
.B RR_FONT_DIR
a folder searched first for \\fIDejaVuSans.ttf\\fR and \\fIDejaVuSans-Bold.ttf\\fR (otherwise
\\fI/usr/share/fonts/truetype/dejavu\\fR)
.TP
.BR DISPLAY \", \" WAYLAND_DISPLAY
the display the window opens on; with neither set, \\fBplay\\fR says so and exits 1
.TP
.B SDL_VIDEODRIVER
SDL's video driver, for the window commands (\\fBshot\\fR always draws offscreen)
.SH EXIT STATUS
0 success, 1 runtime failure, 2 bad input (arguments, designer data, a replay file)
")
file(WRITE "${OUT}" "${page}")
