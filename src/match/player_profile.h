#pragma once
// PlayerProfile: the player's progress. The level number lives in the settings entry "g_l";
// it changes in memory during play (AddLevel, SetLevel) and reaches the store only through
// Save, which the game manager calls when the application pauses or quits.
//
// Nothing is checked: any stored int32 is taken as it is (zero and negative too), and the
// level number is never clamped. A missing entry, or one that is not an int32, loads as 1.

#include <cstdint>

#include "match/i_profile.h"

class PlayerProfile : public IProfile {
public:
    // Loads at once.
    PlayerProfile();

    void Save() override;
    void Load() override;

    // Changes the level number in memory only.
    void AddLevel(std::int32_t value);
    void SetLevel(std::int32_t value);

    std::int32_t GameLevel = 1;
    // Neither loaded nor saved; nothing in the game reads or changes it.
    std::int32_t Gold = 0;
};
