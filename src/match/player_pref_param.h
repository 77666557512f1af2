#pragma once
// PlayerPrefParam: the names of the settings-store entries. GAME_LEVEL is the level being
// played; beside it GAME_LEVEL_MAX keeps the highest level reached and GAME_LEVEL_RESULT + the
// level number the last result of each level played, GAME_LEVEL_STARS + the level number its
// best stars, GAME_LESSON whether the first-play lesson was seen (level_progress.h), GAME_LANGUAGE
// the language chosen on the settings screen. The other three are declared for the profile's future
// fields and must never be created.

class PlayerPrefParam {
public:
    static constexpr const char* GAME_LEVEL = "g_l";
    static constexpr const char* GAME_LEVEL_MAX = "g_l_max";
    static constexpr const char* GAME_LEVEL_RESULT = "g_l_result_";
    static constexpr const char* GAME_LEVEL_STARS = "g_l_stars_";
    static constexpr const char* GAME_LESSON = "g_l_lesson";
    static constexpr const char* GAME_LANGUAGE =
        "g_lang";  // a code: "de", "pt_BR"; empty = the system's
    static constexpr const char* GOLD = "gold";
    static constexpr const char* WAVE_INDEX = "w_i";
    static constexpr const char* CHARACTOR_TYPE = "char_type";
};
