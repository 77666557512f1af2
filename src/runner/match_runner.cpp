/*
 * Plays one match from building the level to pressing the continue button and reports how it went.
 * PlayMatch opens a session on a headless platform, presses the fight button, runs frame after
 * frame with the bot acting between them, and stops at the game-over panel or the time limit. It
 * then fills the result and folds the scene into a digest while the session is still alive. The
 * digest helpers all build on DigestMix, so the order in which values are folded in is part of the
 * result.
 */
#include "runner/match_runner.h"

#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "battle/match_hooks.h"
#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "data/game_data.h"
#include "engine/canvas/button.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input_recording.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "match/game_manager.h"
#include "replay/trace_writer.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"

namespace App {
namespace {

// The frames a level gets to build before the match counts as broken.
constexpr int kBuildFrames = 30;
// Serves both the fight and the continue button; at two frames a press, either loop runs ten
// frames at most.
constexpr int kPressTries = 5;
constexpr std::uint64_t kDigestStart = 0xcbf29ce484222325ull;

// Every step can be undone in 64-bit wrapping arithmetic, so two different inputs never give the
// same output.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t FloatBits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// The length goes in after the characters to mark where the string ends: "ab" then "c" folds
// differently from "a" then "bc". The unsigned type keeps bytes above 0x7f from being
// sign-extended.
std::uint64_t DigestString(std::uint64_t d, const std::string& s) {
    for (unsigned char c : s) d = DigestMix(d, c);
    return DigestMix(d, s.size());
}

// What plays, not what shows: only objects with a body, a collider (ropes too), a unit, a
// plank or a rope's hit points count, so a window match, whose scene also holds the banners,
// bars and marker, hashes the same as the headless run of it that leaves them out.
bool Plays(const Engine::SceneObject& o) {
    return o.GetComponent<Engine::RigidBody>() || o.GetComponent<Engine::Collider>() ||
           o.GetComponent<Army>() || o.GetComponent<Bar>() || o.GetComponent<Vines>();
}

std::uint64_t DigestObject(std::uint64_t d, const Engine::SceneObject& o) {
    // An inactive object takes its whole subtree out of the digest.
    if (!o.ActiveInHierarchy()) return d;
    // An object that does not play adds nothing itself, but its children are still visited below.
    if (Plays(o)) {
        d = DigestString(d, o.name);
        const glm::vec3 p = o.transform.Position();
        const glm::quat q = o.transform.Rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) d = DigestMix(d, FloatBits(f));
        // Hit points pass through 32 unsigned bits, so a negative value is not sign-extended: -1
        // folds in as 0xffffffff.
        if (const auto* unit = o.GetComponent<Army>())
            d = DigestMix(d, static_cast<std::uint32_t>(unit->Hp));
        if (const auto* bar = o.GetComponent<Bar>())
            d = DigestMix(d, static_cast<std::uint32_t>(bar->Hp));
        if (const auto* rope = o.GetComponent<Vines>())
            d = DigestMix(d, static_cast<std::uint32_t>(rope->Hp));
    }
    for (const auto& child : o.Children()) d = DigestObject(d, *child);
    return d;
}

// Counts the turns given out while the match runs.
struct TurnCounter {
    std::int32_t turns = 0;
    void OnTurn(Turn turn, bool /*raised*/) {
        if (turn != Turn::None) ++turns;
    }
};

bool Press(Engine::Application& app, const Engine::Component& button) {
    const glm::vec2 at = Engine::ScreenCenterOf(button);
    // A negative x is taken to mean that the button has no place on the screen; nothing is tapped
    // then and no frame runs.
    if (at.x < 0.0f) return false;
    Engine::TapScreenPoint(*app.Headless(), at);
    app.RunFrames(2);
    return true;
}

}  // namespace

// Takes the eight bytes lowest first by shifting, so the result does not depend on the machine's
// byte order. 0x0102 feeds in 02, then 01, then six zero bytes, each of which still multiplies the
// digest.
std::uint64_t DigestMix(std::uint64_t digest, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        digest ^= (value >> (8 * i)) & 0xffu;
        digest *= 0x100000001b3ull;
    }
    return digest;
}

std::string HexDigest(std::uint64_t digest) {
    // Sixteen digits and the terminating zero; short values are padded, so 0x1f prints as
    // 000000000000001f.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, digest);
    return buffer;
}

std::uint64_t MatchSeed(std::uint64_t seed, std::int32_t level, std::int32_t index) {
    // Mixing between the steps keeps level and index apart. With a plain XOR, level 1 index 2 and
    // level 2 index 1 would both add 3 and share a seed.
    return SplitMix(SplitMix(SplitMix(seed) ^ static_cast<std::uint32_t>(level)) ^
                    static_cast<std::uint32_t>(index));
}

std::uint64_t DigestMatchState(const GameController* gc, std::int32_t level) {
    std::uint64_t d = kDigestStart;
    // Reads the current scene, so it has to run while the match's session exists. The order of
    // roots and children counts.
    for (const auto& root : Engine::Scenes::Current().Roots()) d = DigestObject(d, *root);
    d = DigestMix(d, gc ? static_cast<std::uint64_t>(gc->turn) : 0xff);
    return DigestMix(d, static_cast<std::uint32_t>(level));
}

std::uint64_t DigestOfMatches(const std::vector<std::uint64_t>& matchDigests) {
    // An empty list gives the start value itself.
    std::uint64_t d = kDigestStart;
    for (std::uint64_t m : matchDigests) d = DigestMix(d, m);
    return d;
}

const char* OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Win:
            return "win";
        case MatchOutcome::Loss:
            return "loss";
        case MatchOutcome::Unfinished:
            return "unfinished";
    }
    // Reached only by a value outside the enumerators.
    return "unfinished";
}

MatchResult PlayMatch(const std::shared_ptr<GameData>& data, const MatchSettings& settings) {
    const auto wallStart = std::chrono::steady_clock::now();
    // The physics clock is a running total, so a match's share is the difference of two readings.
    const double physicsStart = Engine::PhysicsWorld::StepWallSeconds();
    MatchResult result;
    result.level = settings.level;

    // Connected before the session exists, so the opening turn is counted, and declared before the
    // connection, so it outlives it.
    TurnCounter counter;
    auto turns = MatchHooks::TurnWritten().Connect<&TurnCounter::OnTurn>(counter);
    {
        Scenes::MatchSession session(
            std::make_unique<Engine::HeadlessPlatform>(1.0 / settings.fps), settings.presentation);
        Engine::Application& app = session.App();
        if (Engine::InputRecording* record = settings.record)
            app.onFrameInput = [record](double delta, glm::ivec2 screen,
                                        const std::vector<Engine::PlatformEvent>& events) {
                record->AddFrame(delta, screen, events);
            };
        // The writer has to listen before Load, or it could miss events of the level being built.
        if (settings.trace) session.Observe<TraceWriter>(*settings.trace);

        const Scenes::MatchScene& scene = session.Load(data, settings.level, settings.seed);
        // Before the first frame, which builds the level.
        if (GameManager* gm = scene.level.gameManager.Get()) gm->difficulty = settings.difficulty;
        for (int i = 0; i < kBuildFrames && scene.level.levelController->playerDict.empty(); ++i)
            app.RunFrames(1);

        // Each side's units as the match begins: those gone at its end were lost.
        const std::size_t playerUnits = scene.level.levelController->playerDict.size();
        const std::size_t enemyUnits = scene.level.levelController->enemyDict.size();
        // The bot's seed is derived from the match's, so its play repeats with the match without
        // starting from the same seed as the scene.
        AutoplayBot bot(*app.Headless(), settings.skill, settings.seed ^ 0xb07b07b07ull);
        if (settings.fixedThrow) bot.ThrowAlways(*settings.fixedThrow);
        const Scenes::ScreenPanels& screen = scene.level.screen;
        for (int i = 0; i < kPressTries && scene.gameController->gameState != GameState::InBattle;
             ++i)
            Press(app, *screen.fightButton);

        // The time limit and the reported game seconds start here, leaving out the building of the
        // level.
        const double fightAt = Engine::Time::GameTime();
        bool ended = false;
        // Timed only when asked: one clock reading per boundary, so the frame and bot spans
        // tile the loop and the reading costs the sim nothing otherwise.
        MatchTimings* timings = settings.timings;
        using Clock = std::chrono::steady_clock;
        const double loopPhysicsStart = Engine::PhysicsWorld::StepWallSeconds();
        Clock::time_point mark = timings ? Clock::now() : Clock::time_point{};
        // Adds the time since the last mark and moves the mark, so consecutive laps leave no gap
        // between them.
        const auto lap = [&](double& into) {
            const Clock::time_point now = Clock::now();
            into += std::chrono::duration<double>(now - mark).count();
            mark = now;
        };
        while (Engine::Time::GameTime() - fightAt < settings.maxSeconds) {
            // The panel is looked at after the frame and before the bot, so the bot does not act
            // once the result shows.
            app.Frame();
            if (timings) {
                lap(timings->frameSeconds);
                ++timings->frames;
            }
            if (screen.gameOverPanel->IsVisible()) {
                ended = true;
                break;
            }
            if (settings.autoplay) bot.AfterFrame();
            if (timings) lap(timings->botSeconds);
        }
        if (timings)
            timings->physicsSeconds += Engine::PhysicsWorld::StepWallSeconds() - loopPhysicsStart;
        // Taken before the result panel's extra frames, which therefore do not count as match
        // time.
        result.gameSeconds = Engine::Time::GameTime() - fightAt;
        if (ended) {
            // The end can be announced twice; the panel shows the later one once it is in.
            app.RunFrames(kResultPanelFrames);
            result.outcome = screen.gameOverPanel->IsWin ? MatchOutcome::Win : MatchOutcome::Loss;
        }
        result.turns = counter.turns;
        result.shots = bot.Shots();
        // Units leave the dictionary when lost: 5 at the start and 3 now give 2.
        result.unitsLost =
            static_cast<std::int32_t>(playerUnits - scene.level.levelController->playerDict.size());
        result.enemyUnitsLost =
            static_cast<std::int32_t>(enemyUnits - scene.level.levelController->enemyDict.size());
        // Must come before the continue button is pressed, as that acts on the game and could
        // alter the state being hashed.
        result.digest = DigestMatchState(scene.gameController.Get(), settings.level);
        app.onFrameInput = nullptr;  // a replay stops here
        if (ended)
            for (int i = 0; i < kPressTries && screen.gameOverPanel->IsVisible(); ++i)
                Press(app, *screen.continueButton);
    }
    // The session is gone by now, so these totals also cover its set-up and teardown, unlike the
    // loop-only MatchTimings.
    result.physicsSeconds = Engine::PhysicsWorld::StepWallSeconds() - physicsStart;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace App
