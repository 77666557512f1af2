#pragma once
// One headless match, played from the fight button to the continue button as a player plays
// it: both buttons are pressed at their screen centres through the platform's pointer, and the
// autoplay bot (when asked) plays the player's side through the same pointer. A match depends
// only on its seed, its level and the designer data: the engine's generator is seeded when the
// match begins and everything it builds is gone when it ends.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "data/types.h"
#include "scenes/presentation.h"

class GameData;
class GameController;

namespace Engine {
struct InputRecording;
}

namespace App {

// Where the wall time of a match's frames goes, from the fight button to the result: what the
// bench reports as the game's own cost per frame. Filled only when asked for.
struct MatchTimings {
    std::int64_t frames = 0;
    double frameSeconds = 0.0;    // inside the engine's frames
    double physicsSeconds = 0.0;  // of those, inside the physics step itself
    double botSeconds = 0.0;      // the autoplay bot between the frames
};

struct MatchSettings {
    std::int32_t level = 1;
    std::uint64_t seed = 0;  // the match's own seed (MatchSeed)
    bool autoplay = false;
    float skill = AutoplayBot::kDefaultSkill;
    Difficulty difficulty = Difficulty::Normal;  // the enemy's stat scale of each level record
    // With autoplay: the bot repeats this drag every turn instead of aiming.
    std::optional<FixedThrow> fixedThrow{};
    double maxSeconds = 600.0;        // game seconds from the fight button; then it is unfinished
    double fps = 60.0;                // frames per game second (the physics steps stay 0.02 s)
    std::ostream* trace = nullptr;    // the event trace, when wanted
    MatchTimings* timings = nullptr;  // added to, when wanted
    // Keeps the match's input, frame by frame up to the digest, for a replay file.
    Engine::InputRecording* record = nullptr;
    // Nothing is drawn: what only shows is left out unless asked for.
    Scenes::Presentation presentation = Scenes::Presentation::LeftOut;
};

enum class MatchOutcome : std::uint8_t { Win, Loss, Unfinished };

struct MatchResult {
    MatchOutcome outcome = MatchOutcome::Unfinished;
    std::int32_t level = 1;
    std::int32_t turns = 0;           // turns given to either side, the opening one included
    std::uint32_t shots = 0;          // the bot's throws
    std::int32_t unitsLost = 0;       // the player's units gone when the match ended
    std::int32_t enemyUnitsLost = 0;  // and the enemy's
    double gameSeconds = 0.0;         // from the fight button to the result
    double wallSeconds = 0.0;
    double physicsSeconds = 0.0;  // wall seconds inside the physics step
    std::uint64_t digest = 0;     // the final state: transforms, hit points, turn, level
};

// The frames the result panel takes to come in (half a second) once it shows: a headless match
// ends with them, and its digest is taken then.
inline constexpr int kResultPanelFrames = 30;

// The seed of match `index` of `level` in a run with seed `seed`: sim and balance derive it the
// same way, so a balance match can be replayed alone with sim.
std::uint64_t MatchSeed(std::uint64_t seed, std::int32_t level, std::int32_t index);

// Plays one match; needs no Application (it makes its own) and leaves none behind.
MatchResult PlayMatch(const std::shared_ptr<GameData>& data, const MatchSettings& settings);

const char* OutcomeName(MatchOutcome outcome);

// The digest of a match's present state: the name, transform and hit points of every active
// object that plays (a body, a collider, a unit, a plank, a rope), the turn and the level the
// match began at. What only shows is left out, so it is the same with presentation or without.
std::uint64_t DigestMatchState(const GameController* gc, std::int32_t level);

// The digest `sim --digest` prints for matches with these digests, in order.
std::uint64_t DigestOfMatches(const std::vector<std::uint64_t>& matchDigests);

// Folds one value into a 64-bit FNV-1a digest.
std::uint64_t DigestMix(std::uint64_t digest, std::uint64_t value);

// A digest as `sim --digest` prints it: 16 hex digits.
std::string HexDigest(std::uint64_t digest);

}  // namespace App
