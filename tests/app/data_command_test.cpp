// `roperumble data ...` as a designer runs it: exit codes, one line per breach, the tools
// rewriting a folder, and the game refusing to start on invalid data.

#include "app/data_command.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "data/data_fixture.h"
#include "data/game_data.h"
#include "support/run_program.h"

namespace {

using namespace DataTest;
using TestSupport::RunRoperumble;
using TestSupport::RunRoperumbleWithoutDisplay;

// Checks the `data` commands and the data check at play start, mostly by running the program and
// comparing exit code, stdout and stderr, and in places by calling the App functions directly.
// Apart from the shipped assets, a test takes the fixture's valid files, edits the JSON in memory,
// writes it to a temp folder and runs a command on that folder. Exit 0 means the command did its
// work and 2 that the input was refused. A play start exits 1 once the data has passed, because
// there is no display, so 1 against 2 tells how far it got.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // getline gives no extra empty entry after a final newline: "a\nb\n" yields two entries and an
    // empty text none. The size checks below rely on this to count printed lines.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The runner takes all arguments as one string of shell words, so the quotes keep a path with
// spaces together. The path must not hold a single quote itself.
std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

TEST(DataCommand, ValidatePassesTheShippedAssetsWithOneSummaryLine) {
    const std::string dir = ShippedAssets().string();
    // The folder may be given as a plain argument or through --assets; both must give the same
    // result.
    for (const std::string& args :
         {"data validate " + Quote(dir), "data validate --assets " + Quote(dir)}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        // rfind with position 0 can match only at the start, so comparing it with 0 is a "starts
        // with" test. What follows the level count is left open.
        EXPECT_EQ(lines[0].rfind(dir + ": valid: 12 levels,", 0), 0u) << lines[0];
    }
}

TEST(DataCommand, ValidatePrintsOneLinePerBreachAndExitsTwo) {
    struct Case {
        const char* name;
        // Changes the parsed files in memory before they are written, so a case states only how it
        // differs from a valid folder.
        std::function<void(Files&)> edit;
        const char* expected;
        // Counts every line on stderr, warnings included, not just the one in `expected`. Cases
        // that leave it out expect exactly one.
        std::size_t lines = 1;
    };
    const std::vector<Case> cases{
        {"dangling reference", [](Files& f) { f["GameData.json"]["ropeData"] = "supports/Gone"; },
         "GameData.json: /ropeData: \"supports/Gone\" names no asset", 2},
        {"leaving the folder", [](Files& f) { f["levels/L1.json"]["mapPlayerData"] = "../../x"; },
         "levels/L1.json: /mapPlayerData: \"../../x\": \"..\" in an asset name"},
        {"empty levelDatas", [](Files& f) { f["GameData.json"]["levelDatas"] = json::array(); },
         "GameData.json: /levelDatas: no level records", 3},
        {"empty blend list",
         [](Files& f) { f["GameConfig.json"]["listLaughBlend"] = json::array(); },
         "GameConfig.json: /listLaughBlend: no blend values"},
        {"unit level", [](Files& f) { f["levels/L2.json"]["UnitEnemyInfos"][0]["unitLevel"] = 7; },
         "levels/L2.json: /UnitEnemyInfos/0/unitLevel: 7 is outside Kong's stat rows 1..2"},
        {"three faults at once",
         [](Files& f) {
             // Three separate files are broken. Only the first fault is matched by its text; the
             // count of 3 shows that checking goes on after it.
             f["levels/L2.json"]["barLevel"] = 5;
             f["levels/L1.json"]["UnitPlayerInfos"].erase(0);
             f["armies/KongData.json"]["ArmyDatas"][0]["skinType"] = "Rock";
         },
         "levels/L2.json: /barLevel: 5 is outside the plank rows", 3},
        // The spawner's names are checked beside the data's own faults, not once they are gone.
        {"a data fault beside a template fault",
         [](Files& f) {
             f["levels/L2.json"]["barLevel"] = 5;
             // Every inner pair starts with a string, so the outer braces build a JSON object. The
             // lists start with nullptr and stay arrays, with null at index 0 and the first name
             // at index 1.
             f["ObjectPooler.json"] = {
                 {"type", "ObjectPooler"},
                 {"armyList", {nullptr, "Chicken", "Kong", "Godzila", "Darkvander", "Wolf"}},
                 {"EffectList", {nullptr, "HitEffect", "DayDutEffect"}},
                 {"Bullets", {nullptr, "Egg", "Stone"}},
                 {"Bar", "Bar"},
                 {"Vine", "NoSuchVine"},
                 {"fakeShpere", "FakeShepre"}};
         },
         "ObjectPooler.json: /Vine: template \"NoSuchVine\" does not exist", 2},
    };
    // "file: /pointer: message", the pointer being empty or a JSON pointer.
    const std::regex shape(R"(^\S+\.json: /[^ ]*: (warning: )?.+$)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Valid files and folder are made anew for each case, so one case's edit cannot add lines
        // to the next.
        Files files = ValidFiles();
        c.edit(files);
        WriteFiles(dir.Path(), files);
        const auto r = RunRoperumble("data validate " + Quote(dir.Path()));
        EXPECT_EQ(r.exitCode, 2);
        // A refused folder gets no summary: stdout stays empty and the breaches go to stderr.
        EXPECT_EQ(r.out, "");
        const auto lines = Lines(r.err);
        EXPECT_EQ(lines.size(), c.lines) << r.err;
        for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
        // Searched for anywhere in stderr, since each line begins with the temp folder's path and
        // the order of the breaches is not part of this test.
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
    // A folder that does not exist is reported in the same shape, with the folder in the file's
    // place and an empty pointer.
    const auto missing = RunRoperumble("data validate /no/such/folder");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "/no/such/folder: /: not an asset folder\n");
}

TEST(DataCommand, ImportTwiceGivesIdenticalFilesAndRefusesBrokenTables) {
    TempDir dir;
    Files files = ValidFiles();
    // Gives the raw table a changed value for the first import to carry into the kind asset, which
    // the report then marks as rewritten.
    files["armies/RawCheckenData.json"]["rawCheckens"][0]["Hp"] = 123;
    WriteFiles(dir.Path(), files);
    const auto first = RunRoperumble("data import --assets " + Quote(dir.Path()));
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Lines(first.out).size(), 2u) << first.out;  // the two kind assets
    EXPECT_NE(first.out.find("ChickenData.json: 2 stat rows from armies/RawCheckenData "
                             "(rewritten)"),
              std::string::npos)
        << first.out;
    // Taken after the first import, which may change files. Only the second, run on its own
    // result, must leave the folder as it was.
    const auto once = Snapshot(dir.Path());
    const auto second = RunRoperumble("data import " + Quote(dir.Path()));
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Snapshot(dir.Path()), once);
    EXPECT_EQ(RunRoperumble("data validate " + Quote(dir.Path())).exitCode, 0);

    // Replaces the table with JSON cut off inside a key. The temporary stream closes at the end of
    // the statement, so the text is on disk before the import reads it.
    std::ofstream(dir.Path() / "armies/RawKongData.json") << "{\"type\": \"RawKongData\", \"raw";
    const auto broken = RunRoperumble("data import " + Quote(dir.Path()));
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("RawKongData.json: /: not valid JSON"), std::string::npos);
}

TEST(DataCommand, AddUnitInfosFillsASideAndRejectsBadArguments) {
    TempDir dir;
    Files files = ValidFiles();
    // Empties the enemy side, so the three records counted in the file below can only come from
    // the command, one for each of slots 1, 2 and 3.
    files["levels/L2.json"]["UnitEnemyInfos"] = json::array();
    WriteFiles(dir.Path(), files);
    // The side is written "Enemy" here and "enemy" or "player" in later calls; the command takes
    // either case.
    const auto r =
        RunRoperumble("data add-unit-infos levels/L2 Enemy --assets " + Quote(dir.Path()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("appended 3 unit records to UnitEnemyInfos for the unit slots 1, 2, 3 "
                         "of maps/E"),
              std::string::npos)
        << r.out;
    // Reads the level back from disk, so the test does not rest on the printed message alone.
    EXPECT_EQ(json::parse(ReadText(dir.Path() / "levels/L2.json"))["UnitEnemyInfos"].size(), 3u);

    // In order: an unknown side, no side at all, no subcommand, and an unknown subcommand.
    const std::vector<std::string> badArgs{
        "data add-unit-infos levels/L2 sideways --assets " + Quote(dir.Path()),
        "data add-unit-infos levels/L2", "data", "data frobnicate"};
    for (const std::string& args : badArgs) {
        SCOPED_TRACE(args);
        const auto bad = RunRoperumble(args);
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_EQ(Lines(bad.err).size(), 1u) << bad.err;  // the fault on one usage line
    }
    // These arguments are well formed, so the fault is reported against the level's file, like a
    // breach in the data, and not as a usage line.
    const auto noLevel =
        RunRoperumble("data add-unit-infos levels/L9 player --assets " + Quote(dir.Path()));
    EXPECT_EQ(noLevel.exitCode, 2);
    EXPECT_NE(noLevel.err.find("levels/L9.json: /: missing"), std::string::npos);
}

TEST(DataCommand, TheGameRefusesToStartOnInvalidDataWithTheSameMessages) {
    std::ostringstream err;
    const std::shared_ptr<GameData> shipped =
        App::LoadGameDataForPlay(ShippedAssets().string(), err);
    ASSERT_NE(shipped, nullptr) << err.str();
    EXPECT_EQ(err.str(), "");

    TempDir dir;
    Files files = ValidFiles();
    files["levels/L1.json"]["ropeLevel"] = 99;
    WriteFiles(dir.Path(), files);
    std::ostringstream broken;
    // A refusal is a null pointer, with the reasons written to the stream passed in.
    EXPECT_EQ(App::LoadGameDataForPlay(dir.Path().string(), broken), nullptr);
    std::ostringstream validate, out;
    EXPECT_EQ(App::RunDataValidate(dir.Path().string(), out, validate), 2);
    // Compares the whole text, so the play start and `data validate` cannot drift apart in
    // wording, order or number of messages.
    EXPECT_EQ(broken.str(), validate.str());
    EXPECT_NE(broken.str().find("levels/L1.json: /ropeLevel: 99 is outside the rope rows"),
              std::string::npos);

    // The program itself, started to play: broken data stops it before it looks for a window.
    const auto play = RunRoperumbleWithoutDisplay("--assets " + Quote(dir.Path()));
    EXPECT_EQ(play.exitCode, 2);
    EXPECT_EQ(play.err, validate.str());
    // The counterpart with good data: it gets as far as the display and exits 1, which shows that
    // the 2 above came from the data.
    const auto started = RunRoperumbleWithoutDisplay("--assets " + Quote(ShippedAssets()));
    EXPECT_EQ(started.exitCode, 1);
    EXPECT_EQ(started.err.rfind(TestSupport::kNoDisplayLine, 0), 0u) << started.err;
}

TEST(DataCommand, ADraftLevelNothingRefersToWarnsOnceAndStopsNothing) {
    // As `data add-unit-infos` leaves a new level, before any GameData lists it.
    TempDir dir;
    Files files = ValidFiles();
    // Copies L1, so the draft is a complete level apart from its player records, and changing it
    // leaves L1 alone.
    json draft = files["levels/L1.json"];
    draft["UnitPlayerInfos"] = json::array({Unit(1, "None", 0, 0), Unit(2, "None", 0, 0)});
    files["levels/Draft.json"] = draft;
    // Has no "type" member. Validation reports it just as an unused file, while the import further
    // down warns that its type cannot be told.
    files["notes.json"] = {{"todo", "a boss level"}};
    WriteFiles(dir.Path(), files);
    const std::string folder = Quote(dir.Path());
    const std::string draftLine = (dir.Path() / "levels/Draft.json").generic_string() +
                                  ": /: warning: nothing refers to this asset";
    const std::string notesLine =
        (dir.Path() / "notes.json").generic_string() + ": /: warning: nothing refers to this asset";

    const auto validate = RunRoperumble("data validate " + folder);
    // Warnings leave the exit code at 0 and the summary on stdout; only stderr shows them.
    EXPECT_EQ(validate.exitCode, 0) << validate.err;
    EXPECT_EQ(Lines(validate.out).size(), 1u) << validate.out;
    const auto lines = Lines(validate.err);
    ASSERT_EQ(lines.size(), 2u) << validate.err;  // one per unused file
    // The order is checked as well: levels/Draft.json comes before notes.json.
    EXPECT_EQ(lines[0].rfind(draftLine, 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(notesLine, 0), 0u) << lines[1];

    // The program's start refuses only what it loads.
    std::ostringstream err;
    EXPECT_NE(App::LoadGameDataForPlay(dir.Path().string(), err), nullptr) << err.str();
    EXPECT_EQ(err.str(), validate.err);
    const auto play = RunRoperumbleWithoutDisplay("--assets " + folder);
    EXPECT_EQ(play.exitCode, 1) << play.err;  // past the data, at the missing display
    // The warnings must come first and the display line directly after them, with nothing in
    // between.
    EXPECT_EQ(play.err.rfind(validate.err + TestSupport::kNoDisplayLine, 0), 0u) << play.err;

    // The import goes on past the untyped notes, and the tool fills the draft's other side.
    const auto import = RunRoperumble("data import " + folder);
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(Lines(import.out).size(), 2u) << import.out;
    EXPECT_NE(import.err.find("notes.json: /: warning: its type cannot be told"), std::string::npos)
        << import.err;
    const auto fill = RunRoperumble("data add-unit-infos levels/Draft enemy --assets " + folder);
    EXPECT_EQ(fill.exitCode, 0) << fill.err;
    EXPECT_EQ(RunRoperumbleWithoutDisplay("--assets " + folder).exitCode, 1);
}

}  // namespace

namespace {

TEST(DataCommand, LevelsListsEachLevelInPlayOrderWithItsRateAndRefusesBadData) {
    TempDir dir;
    const std::filesystem::path run = dir.Path() / "run.json";
    // Level 1 gives a match count but no error, level 12 an error but no count, and the other ten
    // levels are absent, so each way of filling the rate column occurs.
    std::ofstream(run) << R"({"levels": [{"level": 1, "winRate": 0.9, "matches": 100},
                                         {"level": 12, "winRate": 0.125, "winRateError": 0.031}]})";
    const auto r = RunRoperumble("data levels --balance " + Quote(run));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // One heading and twelve levels, so lines[n] is the row of level n.
    ASSERT_EQ(lines.size(), 13u) << r.out;
    EXPECT_EQ(lines[0].rfind("level  file ", 0), 0u) << lines[0];
    // Level 1 is record 1; the finale, record 0, comes last. The error follows from the
    // count where the file has none.
    EXPECT_EQ(lines[1].rfind("    1  levels/Level01  maps/PlayerMap01: 2 Chicken L4 ", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[1].find("maps/EnemyMap01: 1 Chicken L1, 1 Chicken L2 "), std::string::npos) << lines[1];
    // With no error in the file it is worked out from the rate and the count: sqrt(0.9 * 0.1 /
    // 100) = 0.03.
    EXPECT_NE(lines[1].find(" 140      2  0.90 +- 0.03"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[12].rfind("   12  levels/Level12 ", 0), 0u) << lines[12];
    // Here the file's own error is used, 0.031 shown as 0.03. The rate 0.125 lies exactly between
    // two steps and prints as 0.12.
    EXPECT_NE(lines[12].find("0.12 +- 0.03"), std::string::npos) << lines[12];
    EXPECT_NE(lines[5].find("  -"), std::string::npos) << "a level the run did not play";

    // An enemy scale is played, so it is counted: 200 hit points at 1.5 are 300.
    Files files = ValidFiles();
    files["levels/L2.json"]["enemyStatScale"] = 1.5;
    WriteFiles(dir.Path() / "a", files);
    const auto scaled = RunRoperumble("data levels " + Quote(dir.Path() / "a"));
    ASSERT_EQ(scaled.exitCode, 0) << scaled.err;
    const auto rows = Lines(scaled.out);
    ASSERT_EQ(rows.size(), 3u) << scaled.out;
    // L2 is record 1 and therefore level 1; record 0 is played last, as in the shipped game.
    EXPECT_EQ(rows[1].rfind("    1  levels/L2 ", 0), 0u) << rows[1];
    // Without --balance there are no rates, so the row ends its figures with a dash after the
    // scale.
    EXPECT_NE(rows[1].find("  615    1.5  -"), std::string::npos) << rows[1];

    // The enemy scale of 1.5 is still set but passed above, so barLevel is the only new fault.
    files["levels/L1.json"]["barLevel"] = 9;
    WriteFiles(dir.Path() / "b", files);
    const auto bad = RunRoperumble("data levels " + Quote(dir.Path() / "b"));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("levels/L1.json: /barLevel: 9 is outside"), std::string::npos)
        << bad.err;
}

}  // namespace
