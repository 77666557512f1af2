// Headless matches end to end: the sim and balance commands as a user runs them, and the event
// trace of a played match.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "engine/settings/settings_store.h"
#include "runner/match_runner.h"
#include "scenes/match_scene.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/temp_store.h"
#include "support/text_tools.h"

namespace {

using TestSupport::LineStartingWith;

using TestSupport::RunRoperumble;

std::string Assets() {
    return std::string(RR_SOURCE_DIR) + "/assets";
}

TEST(Sim, AutoplayEndsEveryMatchInAWinOrALossWithinTheCap) {
    TestSupport::TempDir data;
    const auto r =
        RunRoperumble("sim --autoplay --matches 6 --seed 1 --data-dir " + data.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string summary = LineStartingWith(r.out, "summary: ");
    const std::regex shape(
        "summary: matches=6 wins=(\\d+) losses=(\\d+) unfinished=0 game_s=[0-9.]+ "
        "wall_s=[0-9.]+ physics_s=[0-9.]+ speed=[0-9.]+ ceiling=[0-9.]+ share=[0-9]+%");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(summary, m, shape)) << r.out;
    EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]), 6);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 7) << "a line per match, a summary";
    // Each won match is continued, as a player would; the level it reaches is the match's own.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "settings.json"))
        << "a sim wrote the player's progress";
}

// Runs that play matches of their own never write, rename or remove the player's settings file,
// whatever it holds: progress, a broken file, a FIFO in its place.
TEST(Sim, HeadlessRunsLeaveThePlayersSettingsFileAsItIs) {
    namespace fs = std::filesystem;
    TestSupport::TempDir work;
    const fs::path replay = work.Path() / "one.replay";
    ASSERT_EQ(RunRoperumble("sim --autoplay --matches 1 --max-seconds 3 --record " +
                            replay.string() + " --data-dir " + (work.Path() / "rec").string())
                  .exitCode,
              0);
    struct Settings {
        const char* name;
        const char* text;  // null: a FIFO
    };
    const Settings settings[] = {{"progress", R"({"g_l": 4, "g_l_max": 6, "muted": 1})"},
                                 {"broken", "{\"g_l\": "},
                                 {"fifo", nullptr}};
    const std::string runs[] = {
        "sim --autoplay --matches 1 --max-seconds 20",
        "balance --level 1 --matches 1 --jobs 1 --max-seconds 10",
        "replay --headless " + replay.string(),
        "shot --autoplay --frames 300",
    };
    for (const Settings& s : settings) {
        for (const std::string& run : runs) {
            SCOPED_TRACE(std::string(s.name) + ": " + run);
            const fs::path dir = work.Path() / "data";
            fs::remove_all(dir);
            fs::create_directories(dir);
            const fs::path file = dir / "settings.json";
            if (s.text) {
                std::ofstream(file) << s.text;
            } else {
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            }
            std::string shot = run.rfind("shot", 0) == 0
                                   ? " --out " + (work.Path() / "shot.png").string()
                                   : std::string();
            // The offscreen GL driver keeps a few allocations past exit that are not ours to
            // free, so a sanitizer build checks the picture run for everything but leaks.
            const auto r = TestSupport::RunRoperumbleAfter(
                shot.empty() ? "" : "ASAN_OPTIONS=detect_leaks=0 ",
                run + shot + " --data-dir " + dir.string());
            EXPECT_EQ(r.exitCode, 0) << r.err;
            if (s.text) {
                std::ifstream in(file);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), s.text);
            } else {
                EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file)));
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "nothing beside it";
        }
    }
}

TEST(Sim, TheSameSeedGivesTheSameDigestTracedOrNotAndAnotherSeedAnother) {
    TestSupport::TempDir data;
    const std::string common =
        " --autoplay --matches 2 --level 2 --digest --data-dir " + data.Path().string();
    const auto a = RunRoperumble("sim --seed 7" + common);
    const auto b = RunRoperumble("sim --seed 7" + common);
    const auto c = RunRoperumble("sim --seed 8" + common);
    // The trace only watches: writing it changes nothing in the matches.
    const auto traced =
        RunRoperumble("sim --seed 7" + common + " --trace " + (data.Path() / "t.jsonl").string());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const std::string digest = LineStartingWith(a.out, "digest: ");
    ASSERT_TRUE(std::regex_match(digest, std::regex("digest: [0-9a-f]{16}"))) << a.out;
    EXPECT_EQ(digest, LineStartingWith(b.out, "digest: "));
    EXPECT_NE(digest, LineStartingWith(c.out, "digest: "));
    EXPECT_EQ(digest, LineStartingWith(traced.out, "digest: "));
}

// Each match runs from the same starting state, so spreading them over workers changes nothing.
TEST(Balance, TheTableIsTheSameForOneWorkerAndFour) {
    TestSupport::TempDir data;
    const std::string common = "balance --matches 3 --seed 5 --data-dir " + data.Path().string();
    for (const char* level : {" --level 1", " --level 4"}) {
        SCOPED_TRACE(level);
        const auto one = RunRoperumble(common + level + " --jobs 1");
        const auto four = RunRoperumble(common + level + " --jobs 4");
        ASSERT_EQ(one.exitCode, 0) << one.err;
        ASSERT_EQ(four.exitCode, 0) << four.err;
        EXPECT_EQ(one.out, four.out);
        EXPECT_NE(one.out.find("win_rate"), std::string::npos) << one.out;
    }
    const auto json = RunRoperumble(common + " --level 1 --jobs 2 --json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto doc = nlohmann::json::parse(json.out);
    ASSERT_EQ(doc["levels"].size(), 1u);
    EXPECT_EQ(doc["levels"][0]["matches"], 3);
    EXPECT_EQ(doc["levels"][0]["wins"].get<int>() + doc["levels"][0]["losses"].get<int>() +
                  doc["levels"][0]["unfinished"].get<int>(),
              3);
}

TEST(Sim, BadArgumentsGiveOneLineAndExit2) {
    for (const char* args :
         {"sim --matches 0", "sim --matches x", "sim --level 0", "sim --skill 1.5",
          "sim --max-seconds 0", "sim --max-seconds -3", "sim --trace /no/such/folder/t.jsonl",
          "sim --fps 5", "sim --fps x", "sim --assets /no/such/assets", "balance --jobs 0",
          "balance --matches 0", "balance --assets /no/such/assets", "balance --level -1"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The trace's turn rules, as scripts/check_turn_trace.py checks any trace: its exit code and
// its figures line.
TestSupport::ProgramResult CheckTurns(const std::filesystem::path& trace) {
    TestSupport::ProgramResult r;
    const std::string command = "python3 '" + std::string(RR_SOURCE_DIR) +
                                "/scripts/check_turn_trace.py' '" + trace.string() + "' 2>&1";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) r.out += buffer;
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// At 30 frames a second most frames run two physics steps, so a projectile can fall into the
// kill plane and touch something in one frame: every shot still passes the turn once, and each
// side throws only in its own turn.
TEST(Sim, AtThirtyFramesASecondEveryShotPassesTheTurnOnce) {
    TestSupport::TempDir data;
    const std::filesystem::path trace = data.Path() / "t.jsonl";
    const auto r = RunRoperumble("sim --autoplay --matches 20 --fps 30 --seed 3 --trace " +
                                 trace.string() + " --data-dir " + data.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream lines(trace);
    int checked = 0;
    for (std::string line; std::getline(lines, line); ++checked) {
        // Frame n ends at n / 30 s; what happens in a physics step carries the step's own time,
        // within the frame.
        const auto l = nlohmann::json::parse(line);
        const double frameEnd = l["frame"].get<double>() / 30.0, t = l["t"].get<double>();
        ASSERT_LE(t, frameEnd + 1e-6) << line;
        ASSERT_GT(t, frameEnd - 1.0 / 30.0 - 1e-6) << line;
    }
    ASSERT_GT(checked, 0);

    const auto check = CheckTurns(trace);
    EXPECT_EQ(check.exitCode, 0) << check.out;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(check.out, m, std::regex(R"(matches=20 shots=(\d+) .*breaches=0)")))
        << check.out;
    EXPECT_GT(std::stoi(m[1]), 20 * 4);

    // The checker is not blind: a shot that passes the turn twice and an enemy throw in the
    // player's turn are both caught.
    const std::filesystem::path bad = data.Path() / "bad.jsonl";
    std::ofstream(bad) << R"({"ev":"fight"}
{"ev":"turn","turn":"Player","raised":false}
{"ev":"shot","side":"Player"}
{"ev":"turn","turn":"Enemy","raised":true}
{"ev":"turn","turn":"Player","raised":true}
{"ev":"shot","side":"Enemy"}
)";
    const auto caught = CheckTurns(bad);
    EXPECT_EQ(caught.exitCode, 1) << caught.out;
    EXPECT_NE(caught.out.find("breaches=2"), std::string::npos) << caught.out;
}

class SimMatch : public ::testing::Test {
protected:
    static std::shared_ptr<GameData> Data() {
        static std::shared_ptr<GameData> data = [] {
            FolderAssetSource source(Assets());
            GameDataLoad load = LoadGameDataChecked(source);
            return load.Valid() ? load.gameData : nullptr;
        }();
        return data;
    }
    TestSupport::TempStore dir;
};

// Matches in one process leave nothing behind that changes the next.
TEST_F(SimMatch, AMatchReplaysAfterOthersInTheSameProcess) {
    ASSERT_TRUE(Data());
    App::MatchSettings s{.level = 3, .seed = 11, .autoplay = true};
    const App::MatchResult first = App::PlayMatch(Data(), s);
    App::MatchSettings other = s;
    other.seed = 12;
    App::PlayMatch(Data(), other);
    const App::MatchResult again = App::PlayMatch(Data(), s);
    EXPECT_EQ(first.digest, again.digest);
    EXPECT_EQ(first.turns, again.turns);
    EXPECT_EQ(first.outcome, again.outcome);
}

// Leaving out what only shows changes nothing that plays: the same throws, hits, breaks and
// deaths at the same times, and the same final state. (Instance ids differ: fewer objects are
// made before the units.)
TEST_F(SimMatch, AMatchPlaysTheSameWithoutWhatOnlyShows) {
    ASSERT_TRUE(Data());
    auto play = [](Scenes::Presentation presentation, std::vector<nlohmann::json>& events) {
        std::stringstream trace;
        App::MatchSettings s{.level = 6, .seed = 5, .autoplay = true, .maxSeconds = 120.0,
                             .trace = &trace, .presentation = presentation};
        const App::MatchResult result = App::PlayMatch(Data(), s);
        for (std::string line; std::getline(trace, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            for (const char* id : {"id", "target", "shooter"}) event.erase(id);
            events.push_back(std::move(event));
        }
        return result;
    };
    std::vector<nlohmann::json> shown, bare;
    const App::MatchResult a = play(Scenes::Presentation::Built, shown);
    const App::MatchResult b = play(Scenes::Presentation::LeftOut, bare);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.gameSeconds, b.gameSeconds);
    ASSERT_GT(shown.size(), 10u);
    EXPECT_EQ(shown, bare);
}

TEST_F(SimMatch, TheTraceListsAPlayedMatchInOrder) {
    ASSERT_TRUE(Data());
    std::stringstream trace;
    App::MatchSettings s{.level = 1, .seed = 3, .autoplay = true, .trace = &trace};
    const App::MatchResult result = App::PlayMatch(Data(), s);
    ASSERT_NE(result.outcome, App::MatchOutcome::Unfinished);

    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(trace, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GE(lines.size(), 6u);
    double lastT = -1.0;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("t") && l.contains("frame") && l.contains("ev")) << l;
        EXPECT_GE(l["t"].get<double>(), lastT) << l;
        lastT = l["t"];
    }
    const auto find = [&](std::size_t from, const std::string& ev) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i]["ev"] == ev) return i;
        return lines.size();
    };
    EXPECT_EQ(lines[0]["ev"], "level_loaded");
    EXPECT_EQ(lines[0]["level"], 1);
    const std::size_t fight = find(0, "fight");
    const std::size_t turn = find(fight, "turn");
    ASSERT_LT(turn, lines.size());
    EXPECT_EQ(lines[turn]["turn"], "Player");
    EXPECT_EQ(lines[turn]["raised"], false);
    const std::size_t shot = find(turn, "shot");
    ASSERT_LT(shot, lines.size());
    EXPECT_EQ(lines[shot]["side"], "Player");
    EXPECT_TRUE(lines[shot].contains("fx") && lines[shot].contains("fy")) << lines[shot];
    const std::size_t hit = find(shot, "hit"), miss = find(shot, "miss");
    const std::size_t outcome = std::min(hit, miss);
    ASSERT_LT(outcome, lines.size());
    EXPECT_EQ(lines[outcome][outcome == hit ? "side" : "turn"], "Player");
    const std::size_t raised = find(turn + 1, "turn");
    EXPECT_LT(outcome, raised) << "the shot resolves before the turn passes";
    EXPECT_EQ(lines[raised]["raised"], true);
    const std::size_t end = find(outcome, "end");
    ASSERT_LT(end, lines.size());
    EXPECT_EQ(lines[end]["win"], result.outcome == App::MatchOutcome::Win);
    EXPECT_EQ(lines.back()["ev"], "continue");
    EXPECT_EQ(lines.back()["win"], lines[end]["win"]);
    // Every enemy shot names its target and aim; every death a team.
    for (const auto& l : lines) {
        if (l["ev"] == "shot" && l["side"] == "Enemy") {
            EXPECT_TRUE(l.contains("target") && l.contains("tx") && l.contains("py")) << l;
        }
        if (l["ev"] == "die") {
            EXPECT_TRUE(l["team"] == "Player" || l["team"] == "Enemy") << l;
        }
    }
}

// A break names the kind of support as the trace always has: "rope" for a vine, "plank" for a
// bar (scripts and old traces read these words).
TEST_F(SimMatch, TheTraceNamesEachBrokenSupportsKind) {
    ASSERT_TRUE(Data());
    std::stringstream trace;
    App::MatchSettings s{.level = 9, .seed = App::MatchSeed(1, 9, 0), .autoplay = true,
                         .trace = &trace};
    App::PlayMatch(Data(), s);
    int ropes = 0, planks = 0;
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json l = nlohmann::json::parse(line);
        if (l["ev"] != "break") continue;
        const std::string tag = l["tag"];
        const bool vine = tag.rfind("Vine", 0) == 0;
        EXPECT_TRUE(vine || tag.rfind("Bar", 0) == 0) << l;
        EXPECT_EQ(l["kind"], vine ? "rope" : "plank") << l;
        ++(vine ? ropes : planks);
    }
    EXPECT_GT(ropes, 0);
    EXPECT_GT(planks, 0);
}

}  // namespace

namespace {

// The bot's prediction is the physics: at full skill, what it throws at lands where it planned,
// so every throw of the opening turns hits an enemy unit.
TEST_F(SimMatch, AtFullSkillTheOpeningThrowsAllHitAUnit) {
    ASSERT_TRUE(Data());
    for (const std::int32_t level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::stringstream trace;
        App::MatchSettings s{
            .level = level, .seed = 9, .autoplay = true, .skill = 1.0f, .trace = &trace};
        App::PlayMatch(Data(), s);
        int shots = 0;
        bool awaiting = false;
        for (std::string line; std::getline(trace, line) && shots < 4;) {
            const auto l = nlohmann::json::parse(line);
            if (l["ev"] == "shot" && l["side"] == "Player") {
                awaiting = true;
            } else if (awaiting && (l["ev"] == "hit" || l["ev"] == "miss")) {
                EXPECT_EQ(l["ev"], "hit") << line;
                if (l["ev"] == "hit") {
                    EXPECT_EQ(l["tag"], "Enemy") << line;
                }
                awaiting = false;
                ++shots;
            }
        }
        EXPECT_EQ(shots, 4);
    }
}

}  // namespace
