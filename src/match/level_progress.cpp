/*
 * Turns match results into settings-store entries and reads them back with care, so a stored
 * result or star count outside the known values reads as none. Nothing is held in memory here:
 * each call goes to the current store. The functions build on one another: a result also raises
 * the highest level reached, and a star count is compared with the stored best before it is
 * written.
 */
#include "match/level_progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/settings/settings_store.h"
#include "match/player_pref_param.h"

namespace LevelProgress {
namespace {

std::string ResultKey(std::int32_t level) {
    return PlayerPrefParam::GAME_LEVEL_RESULT + std::to_string(level);
}

std::string StarsKey(std::int32_t level) {
    return PlayerPrefParam::GAME_LEVEL_STARS + std::to_string(level);
}

void SetIfChanged(const std::string& key, std::int32_t value) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    // HasKey is asked first so that a missing entry gets written whatever GetInt returns for it.
    if (!store.HasKey(key) || store.GetInt(key) != value) store.SetInt(key, value);
}

}  // namespace

std::int32_t HighestReached(std::int32_t playing) {
    const std::int32_t stored =
        Engine::SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LEVEL_MAX, 1);
    return std::max({stored, playing, std::int32_t{1}});
}

void NoteReached(std::int32_t level) {
    // Raised, never set: another window on the same folder may have got further meanwhile.
    if (level > HighestReached(1))
        Engine::SettingsStore::Current().RaiseInt(PlayerPrefParam::GAME_LEVEL_MAX, level);
}

void NoteResult(std::int32_t level, bool won) {
    NoteReached(level);
    // At the largest int32 there is no next level, and level + 1 would be a signed overflow, which
    // is undefined.
    if (won && level < std::numeric_limits<std::int32_t>::max()) NoteReached(level + 1);
    if (level >= 1)
        SetIfChanged(ResultKey(level), static_cast<std::int32_t>(won ? Result::Won : Result::Lost));
}

Result LastResult(std::int32_t level) {
    const std::int32_t stored = Engine::SettingsStore::Current().GetInt(ResultKey(level), 0);
    if (stored == static_cast<std::int32_t>(Result::Won)) return Result::Won;
    if (stored == static_cast<std::int32_t>(Result::Lost)) return Result::Lost;
    return Result::None;
}

int StarsFor(std::int32_t kept, std::int32_t fielded) {
    if (kept >= fielded) return 3;
    // Doubled in 64 bits so that a large count cannot overflow. With 5 fielded, 3 kept gives 6 and
    // two stars, 2 kept gives 4 and one star.
    if (static_cast<std::int64_t>(kept) * 2 >= fielded) return 2;
    return 1;
}

std::int32_t CampaignLevel(std::int32_t level, std::int32_t shipped) {
    if (level < 1 || shipped < 1) return 0;
    // Counted from 0 for the remainder and back, so the last level stays itself: of 12, level 12
    // gives 11 % 12 + 1 = 12.
    return (level - 1) % shipped + 1;
}

int Stars(std::int32_t campaignLevel) {
    const std::int32_t stored = Engine::SettingsStore::Current().GetInt(StarsKey(campaignLevel), 0);
    return stored >= 1 && stored <= kMaxStars ? stored : 0;
}

int NoteStars(std::int32_t campaignLevel, int stars) {
    const int before = Stars(campaignLevel);
    if (campaignLevel >= 1 && stars > before && stars <= kMaxStars)
        SetIfChanged(StarsKey(campaignLevel), stars);
    // The best as it was before the write: 0 tells the caller that no win was recorded yet.
    return before;
}

int StarsCollected(std::int32_t shipped) {
    int total = 0;
    for (std::int32_t level = 1; level <= shipped; ++level) total += Stars(level);
    return total;
}

bool LessonSeen() {
    return Engine::SettingsStore::Current().GetInt(PlayerPrefParam::GAME_LESSON, 0) == 1;
}

void NoteLessonSeen() {
    SetIfChanged(PlayerPrefParam::GAME_LESSON, 1);
}

}  // namespace LevelProgress
