#pragma once
// PlayerPrefParam: the names of the settings-store entries. Only GAME_LEVEL is read or written;
// the other three are declared for the profile's future fields and must never be created.

class PlayerPrefParam {
public:
    static constexpr const char* GAME_LEVEL = "g_l";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* WAVE_INDEX = "w_i";
    static constexpr const char* CHARACTOR_TYPE = "char_type";
};
