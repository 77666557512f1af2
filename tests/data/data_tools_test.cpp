// The designers' tools: the stat import and the filling of unit records, on real folders.

#include "data/data_tools.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_validator.h"
#include "data/game_data.h"
#include "data/unit_kinds.h"
#include "data_fixture.h"

namespace {

using namespace DataTest;
namespace fs = std::filesystem;

// Copies the whole shipped asset tree into a test's temporary folder, so the import tools can
// write there while the shipped files stay as they are. The overwrite option lets a file that
// already exists at the target be replaced instead of making the copy throw.
void CopyShipped(const fs::path& to) {
    fs::copy(ShippedAssets(), to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TEST(DataImport, ShippedStatsAreTheImportOfTheirRawTablesAndImportIsIdempotent) {
    TempDir dir;
    CopyShipped(dir.Path());
    // Taken before the first import. Both runs are compared with this one snapshot: run 0 shows
    // that the shipped stat lists already equal what their raw tables give, and run 1 that
    // importing again on top changes nothing.
    const auto shipped = Snapshot(dir.Path());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const DataToolResult result = ImportArmyData(dir.Path());
        ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.report.ErrorTexts());
        // One result line is due per unit kind even though no byte changes, so a kind that was
        // silently skipped would show up here.
        EXPECT_EQ(result.lines.size(), UnitKinds().size());
        EXPECT_EQ(Snapshot(dir.Path()), shipped);  // byte for byte, every file
    }
}

TEST(DataImport, RewritesOnlyTheStatListOfTheKindWhoseRawTableChanged) {
    TempDir dir;
    Files files = ValidFiles();
    // Index 1 is the second raw row. The edits touch a stat, a skin and the row count, so the stat
    // list has to be rebuilt with a changed row and an extra one.
    files["armies/RawKongData.json"]["rawKongs"][1]["Hp"] = 444;
    files["armies/RawKongData.json"]["rawKongs"][1]["SkinID"] = 258;  // low byte 2: Stone
    files["armies/RawKongData.json"]["rawKongs"].push_back(RawRow(3, "Kong", 3, 500));
    WriteFiles(dir.Path(), files);
    // The raw table is the designers' input. Its text is kept so that the check after the import
    // can show that the tool reads it without writing it back.
    const std::string rawBefore = ReadText(dir.Path() / "armies/RawKongData.json");

    const DataToolResult first = ImportArmyData(dir.Path());
    ASSERT_TRUE(first.Ok()) << ::testing::PrintToString(first.report.ErrorTexts());
    EXPECT_EQ(ReadText(dir.Path() / "armies/RawKongData.json"), rawBefore);

    // Loads from the folder again, so the checks below see what the import wrote to disk and not
    // some state left in memory.
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
    ASSERT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
    const ArmyData& kong = *load.gameData->armyDatabase->armyDatabase.at(ArmyType::Kong);
    // Stops the test here on a wrong size, because the next lines index up to row 2.
    ASSERT_EQ(kong.ArmyDatas.size(), 3u);
    EXPECT_EQ(kong.ArmyDatas[1].Hp, 444);
    EXPECT_EQ(kong.ArmyDatas[1].skinType, SkinType::Stone);
    EXPECT_EQ(kong.ArmyDatas[2].skinType, SkinType::FireBall);
    // Nothing is stale any more (the one warning left is the SkinID's), and a second run
    // changes no byte.
    const auto warnings = load.report.WarningTexts();
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("/rawKongs/1/SkinID: warning: 258 imports as 2 (Stone)"),
              std::string::npos);
    // Taken after the first import and compared after the second, so any rewrite that changed
    // formatting or number text would fail, not just a change of values.
    const auto after = Snapshot(dir.Path());
    ASSERT_TRUE(ImportArmyData(dir.Path()).Ok());
    EXPECT_EQ(Snapshot(dir.Path()), after);
}

// Runs the import on folders where one of two kinds cannot be imported. Each case expects three
// things together: an error naming the cause, one result line for the healthy kind, and no changed
// byte outside the healthy kind's asset.
TEST(DataImport, EachKindImportsOnItsOwnAndABrokenOneIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(Files&)> edit;
        const char* expected;
        const char* broken;  // the kind asset left as it is
        const char* imported;
    };
    // The error is reported against the file where the problem is found. A bad Hp is reported in
    // the raw table, while an unset or dangling reference is reported in the kind asset that holds
    // it, since there is no raw table to point into.
    const std::vector<Case> cases{
        {"broken raw row",
         [](Files& f) { f["armies/RawKongData.json"]["rawKongs"][0]["Hp"] = "lots"; },
         "armies/RawKongData.json: /rawKongs/0/Hp: expected a whole number", "armies/KongData.json",
         "armies/ChickenData.json"},
        {"no raw table", [](Files& f) { f["armies/ChickenData.json"].erase("rawChickenData"); },
         "armies/ChickenData.json: /: no raw table is set", "armies/ChickenData.json",
         "armies/KongData.json"},
        {"missing raw table", [](Files& f) { f.erase("armies/RawKongData.json"); },
         "armies/KongData.json: /rawKongData: \"armies/RawKongData\" names no asset",
         "armies/KongData.json", "armies/ChickenData.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Files files = ValidFiles();
        // Both would be imported.
        files["armies/RawCheckenData.json"]["rawCheckens"][0]["Hp"] = 321;
        // Both kinds get a changed Hp, 321 for the chickens and 444 for the kongs, so each would
        // have something new to write. Without that, a broken kind left alone would look the same
        // as one that was imported.
        files["armies/RawKongData.json"]["rawKongs"][0]["Hp"] = 444;
        // The case's edit comes after the two Hp changes so that it has the last word: in the
        // first case "lots" replaces the 444 in the same cell.
        c.edit(files);
        WriteFiles(dir.Path(), files);
        // Taken after the broken files are written, so the comparison below measures the import
        // alone.
        const auto before = Snapshot(dir.Path());
        const DataToolResult result = ImportArmyData(dir.Path());
        EXPECT_FALSE(result.Ok());
        const auto errors = result.report.ErrorTexts();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // The broken kind adds no line here; it appears in the error report instead.
        ASSERT_EQ(result.lines.size(), 1u) << ::testing::PrintToString(result.lines);
        EXPECT_NE(result.lines[0].find(std::string(c.imported) + ": 2 stat rows from"),
                  std::string::npos)
            << result.lines[0];

        const auto after = Snapshot(dir.Path());
        // Walks the files that existed before the import. Looking them up with at() also makes the
        // test fail, by an exception, if the import removed one of them.
        for (const auto& [file, text] : before) {
            SCOPED_TRACE(file);
            if (file == c.imported) {
                const int hp = json::parse(after.at(file))["ArmyDatas"][0]["Hp"];
                // One check serves all cases: 321 is the value when the chicken asset is the one
                // imported (first and third case), 444 when it is the kong asset (second case).
                EXPECT_TRUE(hp == 321 || hp == 444) << hp;
            } else {
                EXPECT_EQ(after.at(file), text);
            }
        }
    }
}

TEST(DataImport, AFileWhoseTypeCannotBeToldIsLeftOutWithOneWarning) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // The first text names a type but is cut off, so it fails as JSON before the type can be read.
    // The second is valid JSON with no type field. Both must end in a warning, not an error, so
    // that a stray file does not block the import.
    const std::vector<Case> cases{
        {"armies/Mystery.json", "{\"type\": \"KongData\", ",
         "armies/Mystery.json: /: warning: its type cannot be told (/: not valid JSON: "},
        {"notes.json", "{\"todo\": \"a boss level\"}",
         "notes.json: /: warning: its type cannot be told (/type: required field is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        Files files = ValidFiles();
        files["armies/RawKongData.json"]["rawKongs"][0]["Hp"] = 444;
        WriteFiles(dir.Path(), files);
        // Written as plain text after WriteFiles, because the cut-off case is not valid JSON and
        // could not be held as a parsed value. The temporary stream closes at the end of the
        // statement, so the text is on disk before the import reads the folder.
        std::ofstream(dir.Path() / c.file) << c.text;
        const DataToolResult result = ImportArmyData(dir.Path());
        ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.report.ErrorTexts());
        const auto warnings = result.report.WarningTexts();
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find(c.expected), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(", so it is left out of the import"), std::string::npos);
        // Both kinds of the fixture still report a line, and the Hp of 444 checked below shows
        // that the kong import really was written.
        EXPECT_EQ(result.lines.size(), 2u);
        EXPECT_EQ(ReadText(dir.Path() / c.file), c.text);
        const json kong = json::parse(ReadText(dir.Path() / "armies/KongData.json"));
        EXPECT_EQ(kong["ArmyDatas"][0]["Hp"], 444);
    }
}

TEST(DataImport, ASkinByteWithoutANameIsWrittenAsItsNumberAndReadsBack) {
    TempDir dir;
    Files files = ValidFiles();
    files["armies/RawKongData.json"]["rawKongs"][1]["SkinID"] = 262;  // low byte 6: no name
    WriteFiles(dir.Path(), files);
    ASSERT_TRUE(ImportArmyData(dir.Path()).Ok());
    const json kong = json::parse(ReadText(dir.Path() / "armies/KongData.json"));
    // With no name to write, the number itself is stored, so the value survives. Row 0 of the same
    // list still gets its name, which shows that the choice is made per value and not per file.
    EXPECT_EQ(kong["ArmyDatas"][1]["skinType"], 6);
    EXPECT_EQ(kong["ArmyDatas"][0]["skinType"], "Stone");

    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
    ASSERT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
    const ArmyData& asset = *load.gameData->armyDatabase->armyDatabase.at(ArmyType::Kong);
    // Compared as a number because no enumerator of SkinType has the value 6.
    EXPECT_EQ(static_cast<int>(asset.ArmyDatas[1].skinType), 6);
    // The raw SkinID's warning only: the stat list is what the import makes.
    EXPECT_EQ(load.report.WarningCount(), 1u)
        << ::testing::PrintToString(load.report.WarningTexts());
    const auto after = Snapshot(dir.Path());
    ASSERT_TRUE(ImportArmyData(dir.Path()).Ok());
    EXPECT_EQ(Snapshot(dir.Path()), after);
}

TEST(DataImport, BrokenLevelsDoNotStopIt) {
    // A designer adds raw row 3 and a level using it: the level is invalid until the import
    // runs, so the import must not wait for the level.
    TempDir dir;
    Files files = ValidFiles();
    files["armies/RawKongData.json"]["rawKongs"].push_back(RawRow(3, "Kong", 2, 170));
    // Levels find stat rows by position, so unitLevel 3 needs a third stat row, which exists in
    // the raw table but not yet in the stat list.
    files["levels/L1.json"]["UnitEnemyInfos"][0]["unitLevel"] = 3;
    WriteFiles(dir.Path(), files);
    // Confirms the starting point: the folder must be invalid before the import, or the valid load
    // at the end would prove nothing.
    EXPECT_FALSE(LoadGameDataChecked(FolderAssetSource(dir.Path())).Valid());
    ASSERT_TRUE(ImportArmyData(dir.Path()).Ok());
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
    EXPECT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
}

TEST(AddUnitInfos, AppendsBlankRecordsInSpawnOrderAndKeepsTheRestOfTheFile) {
    TempDir dir;
    Files files = ValidFiles();
    // Starts from an empty enemy list, so the appended records are the entire list and can be
    // compared as a whole further down.
    files["levels/L1.json"]["UnitEnemyInfos"] = json::array();
    // A recognisable value in a field the tool has no business with, checked after the run to show
    // that the rest of the level is kept.
    files["levels/L1.json"]["mapPlayID"] = 41;
    // Slot keys that are not whole numbers are written so that they read back exactly.
    files["maps/E.json"]["slotInfos"][0]["slotInfos"][0]["slotID"] = 0.1;
    // Follows the key just changed in maps/E, so that the load further down has nothing to report
    // outside levels/L1.
    files["levels/L2.json"]["UnitEnemyInfos"][0]["slotID"] = 0.1;
    WriteFiles(dir.Path(), files);

    const DataToolResult result = AddUnitInfos(dir.Path(), "levels/L1", TeamType::Enemy);
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.report.ErrorTexts());
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_NE(result.lines[0].find("appended 3 unit records to UnitEnemyInfos for the unit "
                                   "slots 0.1, 2, 3 of maps/E"),
              std::string::npos)
        << result.lines[0];

    const json level = json::parse(ReadText(dir.Path() / "levels/L1.json"));
    EXPECT_EQ(level["mapPlayID"], 41);
    EXPECT_EQ(level["UnitPlayerInfos"], files["levels/L1.json"]["UnitPlayerInfos"]);
    // Compares parsed values, so 2 and 2.0 count as equal, but 0.1 must match exactly. A float key
    // widened to double before being written would read back as about 0.10000000149 and fail.
    EXPECT_EQ(level["UnitEnemyInfos"],
              json::parse(R"([{"slotID": 0.1, "unitID": "None", "unitLevel": 0, "Mass": 0.0},
                              {"slotID": 2.0, "unitID": "None", "unitLevel": 0, "Mass": 0.0},
                              {"slotID": 3.0, "unitID": "None", "unitLevel": 0, "Mass": 0.0}])"));

    // The blank records are exactly what is left to fill in: kind and level refused, and a
    // mass of 0 that the engine would raise to its least.
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
    // Three blank records with two refused fields each, unitID and unitLevel, make 6 errors; their
    // three zero masses make the 3 warnings.
    EXPECT_EQ(load.report.ErrorCount(), 6u) << ::testing::PrintToString(load.report.ErrorTexts());
    EXPECT_EQ(load.report.WarningCount(), 3u)
        << ::testing::PrintToString(load.report.WarningTexts());
    for (const DataDiagnostic& d : load.report.Entries()) {
        EXPECT_NE(d.Text().find("levels/L1.json: /UnitEnemyInfos/"), std::string::npos) << d.Text();
    }

    // The blanks from that run do not stop a run for the other side.
    const DataToolResult player = AddUnitInfos(dir.Path(), "levels/L1.json", TeamType::Player);
    ASSERT_TRUE(player.Ok()) << ::testing::PrintToString(player.report.ErrorTexts());
    EXPECT_EQ(json::parse(ReadText(dir.Path() / "levels/L1.json"))["UnitPlayerInfos"].size(), 4u);
}

TEST(AddUnitInfos, SyncKeepsTheRecordsOfSlotsThatStayAddsNewOnesAndDropsTheGone) {
    TempDir dir;
    Files files = ValidFiles();
    // The enemy layout [1, [2, 3]] becomes [7, [2, [3, 5]]]: slot 1 gone, 7 and 5 new.
    json deeper = PlankSlot({UnitSlot(3), UnitSlot(5)});
    deeper["slotID"] = 102;
    files["maps/E.json"]["slotInfos"] = {
        PlankSlot({UnitSlot(7), PlankSlot({UnitSlot(2), deeper})})};
    // A designer's note on a record that stays is kept as it is, even an unread one.
    files["levels/L1.json"]["UnitEnemyInfos"][2]["Mass"] = 2.25;
    WriteFiles(dir.Path(), files);

    // The last argument turns appending into syncing: records are matched to the layout's unit
    // slots by slotID, and the list is put in the layout's spawn order.
    const DataToolResult result = AddUnitInfos(dir.Path(), "levels/L1", TeamType::Enemy, true);
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.report.ErrorTexts());
    ASSERT_EQ(result.lines.size(), 1u);
    // The layout is walked depth first, giving 7, 2, 3, 5. Slots 2 and 3 have records and are
    // kept, 7 and 5 get blank ones, and the old record for 1 is dropped: 2 kept plus 2 added make
    // the 4 slots.
    EXPECT_NE(result.lines[0].find("UnitEnemyInfos synced with the 4 unit slots of maps/E: kept "
                                   "2, added 7, 5 (fill in their unitID, unitLevel and Mass), "
                                   "dropped 1 (no such slot any more)"),
              std::string::npos)
        << result.lines[0];
    const std::string text = ReadText(dir.Path() / "levels/L1.json");
    // Checks the raw text, because a comparison of parsed values would not notice the layout: one
    // record per line, a whole key without a decimal point and the mass with one.
    EXPECT_NE(text.find(R"({"slotID": 7, "unitID": "None", "unitLevel": 0, "Mass": 0.0})"),
              std::string::npos)
        << text;
    const json level = json::parse(text);
    ASSERT_EQ(level["UnitEnemyInfos"].size(), 4u) << text;
    // The list goes from [1, 2, 3] to [7, 2, 3, 5], so the kept records stand at indexes 1 and 2
    // both before and after. That is why the same index is used on both sides.
    EXPECT_EQ(level["UnitEnemyInfos"][1], files["levels/L1.json"]["UnitEnemyInfos"][1]);
    EXPECT_EQ(level["UnitEnemyInfos"][2], files["levels/L1.json"]["UnitEnemyInfos"][2]);
    EXPECT_EQ(level["UnitEnemyInfos"][3]["slotID"], 5);

    // In step now: a second run writes nothing.
    const DataToolResult again = AddUnitInfos(dir.Path(), "levels/L1", TeamType::Enemy, true);
    ASSERT_EQ(again.lines.size(), 1u);
    EXPECT_NE(again.lines[0].find("in step with maps/E already; nothing written"),
              std::string::npos);
    EXPECT_EQ(ReadText(dir.Path() / "levels/L1.json"), text);

    // A record whose key cannot be read could belong to any slot: nothing is synced.
    json broken = level;
    broken["UnitEnemyInfos"][0]["slotID"] = "seven";
    std::ofstream(dir.Path() / "levels/L1.json") << broken.dump(2);
    // Read back after the broken level is saved, since its text differs in formatting from the
    // earlier one. A refused sync must leave exactly this text.
    const std::string brokenText = ReadText(dir.Path() / "levels/L1.json");
    const DataToolResult refused = AddUnitInfos(dir.Path(), "levels/L1", TeamType::Enemy, true);
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(ReadText(dir.Path() / "levels/L1.json"), brokenText);
}

TEST(AddUnitInfos, RefusesWhatItCannotReadAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(Files&)> edit;
        const char* level;
        TeamType side;
        const char* expected;
    };
    // The cases with an empty edit test the arguments, the others a damaged file. Where a side
    // matters, it is the one that leads to the damage: Enemy for a broken or dangling enemy
    // layout, Player for the player record list.
    const std::vector<Case> cases{
        {"name out of the folder", [](Files&) {}, "../levels/L1", TeamType::Enemy,
         "../levels/L1: /: not a level's asset name"},
        {"no such level", [](Files&) {}, "levels/L9", TeamType::Enemy,
         "levels/L9.json: /: missing"},
        {"not a level", [](Files&) {}, "maps/E", TeamType::Enemy,
         "maps/E.json: /: is a MapData, not a LevelData"},
        {"no side", [](Files&) {}, "levels/L1", TeamType::None, "the side must be player or enemy"},
        {"broken layout", [](Files& f) { f["maps/E.json"]["slotInfos"][0]["HasUnit"] = "no"; },
         "levels/L1", TeamType::Enemy, "maps/E.json: /slotInfos/0/HasUnit: expected true or false"},
        {"dangling layout", [](Files& f) { f["levels/L1.json"]["mapEnemyData"] = "maps/X"; },
         "levels/L1", TeamType::Enemy, "levels/L1.json: /mapEnemyData: \"maps/X\" names no asset"},
        {"truncated level", [](Files&) {}, "levels/L2", TeamType::Player,
         "levels/L2.json: /: not valid JSON"},
        {"records not a list", [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"] = 3; },
         "levels/L1", TeamType::Player, "levels/L1.json: /UnitPlayerInfos: expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Files files = ValidFiles();
        c.edit(files);
        WriteFiles(dir.Path(), files);
        // Replaces levels/L2 with cut-off JSON in every case, though one case alone asks for it.
        // The other cases must still report their own problem first, so the damaged neighbour may
        // not hide it.
        std::ofstream(dir.Path() / "levels/L2.json") << "{\"type\": \"LevelData\"";
        const auto before = Snapshot(dir.Path());
        const DataToolResult result = AddUnitInfos(dir.Path(), c.level, c.side);
        EXPECT_FALSE(result.Ok());
        const auto errors = result.report.ErrorTexts();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // Compares the entire folder, so a partial write to the level or to any other file would
        // fail as well.
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
}

}  // namespace
