// Bad input as a user or a designer hands it to the program: an output path that names no file,
// a settings file that is no file or no sane JSON, numbers that mean something else, data the
// game would refuse, and a log that goes to a pipe. Each row runs the program and checks its
// exit code, the line it says it with, and that nothing was harmed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/data_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Dir = const fs::path&;

struct Case {
    const char* name;
    std::function<void(Dir)> setup;
    std::function<std::string(Dir)> args;
    int exitCode;
    std::string expected;  // a part of stderr
    int lines = 1;         // lines on stderr; 0: not counted
    std::function<void(Dir)> after = nullptr;
};

void Nothing(Dir) {}
std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}
void Fifo(const fs::path& p) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
}
// The shipped assets, edited: `file` gets `from` replaced by `to`.
std::function<void(Dir)> EditedAssets(const std::string& file, const std::string& from,
                                      const std::string& to) {
    return [=](Dir dir) {
        fs::copy(DataTest::ShippedAssets(), dir / "assets", fs::copy_options::recursive);
        std::ifstream in(dir / "assets" / file);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / "assets" / file, std::ios::trunc) << text;
    };
}
std::function<std::string(Dir)> Validate() {
    return [](Dir dir) { return "data validate " + Quote(dir / "assets"); };
}
std::function<std::string(Dir)> Args(const std::string& args) {
    return [=](Dir) { return args; };
}
// A quick headless start in `dir` as the data dir.
std::function<std::string(Dir)> SimIn() {
    return [](Dir dir) { return "sim --matches 1 --max-seconds 0.5 --data-dir " + Quote(dir); };
}
// A headless run leaves the player's settings file where it is, whatever it holds.
void SettingsLeftAlone(Dir dir) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "settings.json")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        // Output paths: refused before any work, and left as they were.
        {"shot onto a FIFO", [](Dir d) { Fifo(d / "pipe.png"); },
         [](Dir d) { return "shot --frames 2 --out " + Quote(d / "pipe.png"); }, 2,
         "pipe.png: a FIFO (named pipe), not a regular file: nothing was written to it (--out)", 1,
         [](Dir d) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d / "pipe.png"))); }},
        {"shot onto a device through a link",
         [](Dir d) { fs::create_symlink("/dev/full", d / "full.png"); },
         [](Dir d) { return "shot --frames 2 --out " + Quote(d / "full.png"); }, 2,
         "full.png (a link to /dev/full): a character device, not a regular file", 1,
         [](Dir d) {
             EXPECT_TRUE(fs::is_symlink(d / "full.png"));
             EXPECT_TRUE(fs::is_character_file("/dev/full"));
         }},
        {"a layout preview onto a FIFO", [](Dir d) { Fifo(d / "pipe.png"); },
         [](Dir d) { return "data preview 1 --out " + Quote(d / "pipe.png"); }, 2,
         "pipe.png: a FIFO (named pipe), not a regular file: nothing was written to it (--out)", 1,
         [](Dir d) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d / "pipe.png"))); }},
        {"sim's trace onto a folder", [](Dir d) { fs::create_directory(d / "t.jsonl"); },
         [](Dir d) { return "sim --matches 1 --trace " + Quote(d / "t.jsonl"); }, 2,
         "t.jsonl: a folder, not a regular file: nothing was written to it (--trace)", 1,
         [](Dir d) { EXPECT_TRUE(fs::is_empty(d / "t.jsonl")); }},
        {"play's trace with no display to play on", Nothing,
         [](Dir d) { return "play --trace " + Quote(d / "t.jsonl"); }, 1,
         TestSupport::kNoDisplayLine, 0,
         [](Dir d) { EXPECT_EQ(std::distance(fs::directory_iterator(d), {}), 0); }},
        // The settings file: never opened when it is no file, never loaded past the limits.
        {"a FIFO as the settings file", [](Dir d) { Fifo(d / "settings.json"); }, SimIn(), 0,
         "settings.json: cannot be read (a FIFO (named pipe), not a regular file); left as it is",
         0, SettingsLeftAlone},
        {"a settings value 100,000 deep",
         [](Dir d) {
             std::ofstream(d / "settings.json")
                 << "{\"g_l\": [" << std::string(100000, '[') << std::string(100000, ']') << "]}";
         },
         SimIn(), 0, "settings.json: nests deeper than 128 levels; left as it is", 0,
         SettingsLeftAlone},
        // Numbers mean what they say, and the line names the option.
        {"--skill nan", Nothing, Args("sim --skill nan"), 2,
         "--skill: a number from 0 to 1, got 'nan'"},
        {"--max-seconds inf", Nothing, Args("sim --max-seconds inf"), 2,
         "--max-seconds: a number from 0.001 to 10000000, got 'inf'"},
        {"--matches in hex", Nothing, Args("sim --matches 0x10"), 2,
         "--matches: a whole number from 1 to 1000000, got '0x10'"},
        {"--matches after a space", Nothing, Args("sim --matches ' 1'"), 2,
         "--matches: a whole number from 1 to 1000000, got ' 1'"},
        {"--jobs as a fraction", Nothing, Args("balance --jobs 2.5"), 2,
         "--jobs: a whole number from 1 to 1024, got '2.5'"},
        // A designer's tool measures or draws the level it was asked for, not the one the
        // game's wrap-round would play under that number.
        {"balance of a level past the last", Nothing, Args("balance --level 13 --matches 1"), 2,
         "balance: there is no level 13: the levels are 1 to 12"},
        {"a preview of level 0", Nothing,
         [](Dir d) { return "data preview 0 --out " + Quote(d / "p.png"); }, 2,
         "data preview: there is no level 0: the levels are 1 to 12"},
        {"--fps inf", Nothing, Args("sim --fps inf"), 2,
         "--fps: a number from 10 to 1000, got 'inf'"},
        {"a skill row in hex", Nothing, Args("balance --skills 0,0x1p-1"), 2,
         "--skills: a number from 0 to 1, got '0x1p-1'"},
        {"a tune target in hex", Nothing, Args("balance --tune --target 0x1p-1:0.1"), 2,
         "--target: expected FIRST:LAST win rates from 0 to 1, got '0x1p-1:0.1'"},
        {"--hand-rotation nan", Nothing, Args("sandbox throw --headless --hand-rotation nan"), 2,
         "--hand-rotation: a number from -1000000 to 1000000, got 'nan'"},
        {"an unknown data command", Nothing, Args("data bogus"), 2,
         "unknown data command 'bogus' (the data commands are validate, import, add-unit-infos"},
        {"unexpected arguments", Nothing, Args("sim a b c"), 2,
         "unexpected arguments: 'a' 'b' 'c'"},
        // Data the game would refuse is refused by validate, on one line each.
        {"another kind's unit template",
         EditedAssets("ObjectPooler.json", "\"Chicken\", \"Kong\"", "\"Chicken\", \"Chicken\""),
         Validate(), 2,
         "ObjectPooler.json: /armyList/2: template \"Chicken\" has no Kong on its root"},
        {"a two-entry unit template list",
         EditedAssets("ObjectPooler.json", ", \"Kong\", \"Godzila\", \"Darkvander\", \"Wolf\"", ""),
         Validate(), 2, "ObjectPooler.json: /armyList: 2 entries, but entries 1 to 5 name"},
        {"no projectile templates",
         EditedAssets("ObjectPooler.json", "[null, \"Egg\", \"Stone\"]", "[]"), Validate(), 2,
         "ObjectPooler.json: /Bullets: 0 entries, but entries 1 to 2 name the Egg and Stone"},
        {"a unit of 1e38 kg",
         EditedAssets("levels/Level01.json", "\"Mass\": 1.0", "\"Mass\": 1e38"), Validate(), 2,
         "levels/Level01.json: /UnitPlayerInfos/0/Mass: 1e+38 kg is outside 0..100 kg"},
        {"a root that is no JSON", EditedAssets("GameData.json", "{", "{,"), Validate(), 2,
         "GameData.json: /: not valid JSON"},  // and no line per file nothing refers to
        {"an import with no data", [](Dir d) { fs::create_directory(d / "assets"); },
         [](Dir d) { return "data import " + Quote(d / "assets"); }, 2,
         "assets: /: no unit kind asset to import into"},
        // Piped, the log's colour tags are left out (the game's debug line: --verbose).
        {"the log into a pipe", Nothing, [](Dir d) { return SimIn()(d) + " --verbose"; }, 0,
         "\n1\n", 0, nullptr},
    };
    return cases;
}

TEST(BadInput, IsRefusedOnOneLineAndHarmsNothing) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        c.setup(dir.Path());
        const auto r = TestSupport::RunRoperumbleWithoutDisplay(c.args(dir.Path()));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("<color="), std::string::npos) << r.err;
        if (c.lines > 0) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.lines) << r.err;
        }
        if (c.exitCode == 2) {
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
        if (c.after) c.after(dir.Path());
    }
}

}  // namespace
