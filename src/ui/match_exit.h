#pragma once
// Leaving a match for the title screen or the level grid (the pause menu's and the result's
// LEVELS and TITLE): the match goes back to its start behind the screen, the pause menu
// closes, and a win on the result that was not continued yet counts as continued, so the
// title offers the next level as CONTINUE would have; a two-player run ends there. Quitting from a
// won result keeps the win the same way (KeepWin).

class LevelSelectPanel;
class TitlePanel;

namespace MatchExit {

// A shown, won result that was not yet continued raises the level number as continue does;
// anything else does nothing. Safe to call more than once.
void KeepWin();
void ToTitle(TitlePanel* title);
void ToLevels(LevelSelectPanel* levels, TitlePanel* title);

}  // namespace MatchExit
