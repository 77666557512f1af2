#pragma once
// PlayerProfile: the player's progress. The level number lives in the settings entry "g_l".
// Every change of it through AddLevel or SetLevel is written to the store at once (the store's
// writes are atomic), so a process killed or crashing right after a win keeps the new level;
// Save, which the game manager also calls when the application pauses or quits, writes the
// entry when the number differs from the one this profile last loaded or wrote: a window that
// only lost the focus never puts its older level over the one another window reached.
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

    // Change the level number and save it when it changed.
    void AddLevel(std::int32_t value);
    void SetLevel(std::int32_t value);

    // A match's own level rather than the player's progress (a simulated or balance match, a
    // picture, a replay): from now on the number changes in this run only and nothing reaches
    // the store, so a tool run never overwrites the player's level, nor do a balance run's
    // workers write one file at once.
    void UseOwnLevel(std::int32_t value);

    std::int32_t GameLevel = 1;
    // Neither loaded nor saved; nothing in the game reads or changes it.
    std::int32_t Gold = 0;

private:
    bool saves_ = true;
    std::int32_t stored_ = 1;  // the number last loaded or written
};
