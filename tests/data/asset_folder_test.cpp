// The asset folder on disk: names stay inside it, and the shipped content is valid, complete
// and already in the form the tools write.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>

#include "data/asset_loader.h"
#include "data/data_tools.h"
#include "data/data_validator.h"
#include "data/game_data.h"
#include "data/unit_kinds.h"
#include "data_fixture.h"

namespace {

using namespace DataTest;
namespace fs = std::filesystem;

// Guards the way from an asset name to a file on disk, then the shipped content itself. The folder
// tests load temporary folders built from the valid fixture with one thing changed, so the single
// error they expect can be traced to that change. The later tests load the shipped folder, assert
// that it is valid before they look inside, and check its completeness, the rise in difficulty
// from level to level and the layout of its text. SidePower and Depth supply measures for the
// difficulty.
TEST(AssetNames, OnlyNamesInsideTheFolderAreAccepted) {
    struct Case {
        const char* name;
        const char* file;  // empty: refused
    };
    // Dots count only as a whole path segment: "a..b" is an ordinary name, while ".." and "." are
    // refused. A name that already ends in .json gets no second ending.
    const std::vector<Case> cases{
        {"GameData", "GameData.json"},
        {"levels/Level01", "levels/Level01.json"},
        {"levels/Level01.json", "levels/Level01.json"},
        {"a..b/c", "a..b/c.json"},
        {"", ""},
        {"../GameData", ""},
        {"levels/../../x", ""},
        {"levels/..", ""},
        {"/etc/passwd", ""},
        {"levels//Level01", ""},
        {"./GameData", ""},
        {"levels\\Level01", ""},
        {"bad\nname", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file, error;
        const bool ok = AssetFileForName(c.name, file, error);
        // The first character tells accepted from refused, since a refused row has an empty file.
        EXPECT_EQ(ok, *c.file != '\0') << error;
        if (ok) {
            EXPECT_EQ(file, c.file);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(AssetFolder, LinksMayNotLeadOutOfTheFolder) {
    struct Case {
        const char* reference;
        bool linkedFolder;  // the link is a folder of links rather than the file itself
    };
    for (const Case& c : {Case{"maps/Out", false}, Case{"linked/Secret", true}}) {
        SCOPED_TRACE(c.reference);
        TempDir outside;
        TempDir dir;
        Files files = ValidFiles();
        // The text outside is a valid map, so nothing but its place can be at fault. The temporary
        // stream closes at the end of the statement, before the load reads it.
        std::ofstream(outside.Path() / "Secret.json") << files["maps/P.json"].dump();
        if (c.linkedFolder) {
            fs::create_directory_symlink(outside.Path(), dir.Path() / "linked");
        } else {
            fs::create_directories(dir.Path() / "maps");
            fs::create_symlink(outside.Path() / "Secret.json", dir.Path() / "maps" / "Out.json");
        }
        files["levels/L1.json"]["mapPlayerData"] = c.reference;
        WriteFiles(dir.Path(), files);
        const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
        const std::vector<std::string> errors = load.report.ErrorTexts();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // rfind with position 0 tests for a prefix; the wording after it is free.
        EXPECT_EQ(errors[0].rfind((dir.Path() / "levels/L1.json").generic_string() +
                                      ": /mapPlayerData: \"" + c.reference +
                                      "\" leads out of the asset folder",
                                  0),
                  0u)
            << errors[0];
    }
    // A link that stays inside is fine.
    TempDir dir;
    Files files = ValidFiles();
    files["levels/L1.json"]["mapPlayerData"] = "maps/Alias";
    WriteFiles(dir.Path(), files);
    // Made after WriteFiles, which has created the maps folder by then.
    fs::create_symlink(dir.Path() / "maps" / "P.json", dir.Path() / "maps" / "Alias.json");
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
    EXPECT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
}

// Only regular files are read: a FIFO would block the load for ever.
TEST(AssetFolder, AFolderOrAFifoNamedLikeAnAssetIsNoAsset) {
    struct Case {
        const char* name;
        // An ASSERT in here leaves just the lambda, not the test.
        std::function<void(const fs::path&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "a folder"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "a FIFO (named pipe)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Files files = ValidFiles();
        // Frees the name, so the folder or FIFO made below can take it.
        files.erase("maps/E.json");
        WriteFiles(dir.Path(), files);
        c.make(dir.Path() / "maps" / "E.json");
        const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
        const std::vector<std::string> errors = load.report.ErrorTexts();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("maps/E.json: /: cannot be read: " + std::string(c.kind) +
                                 ", not a regular file"),
                  std::string::npos)
            << errors[0];
    }
}

TEST(ShippedAssets, ValidateWithoutWarnings) {
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(ShippedAssets()));
    ASSERT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
    EXPECT_EQ(load.report.WarningCount(), 0u)
        << ::testing::PrintToString(load.report.WarningTexts());
}

// Every kind of the table has its stat asset, with its raw table, in the shipped data.
TEST(ShippedAssets, HoldAtLeastTwelveLevelsAndTwelveRowsForEveryKind) {
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(ShippedAssets()));
    // gameData is dereferenced below, so an invalid load has to end the test here.
    ASSERT_TRUE(load.Valid());
    const GameData& data = *load.gameData;
    EXPECT_GE(data.levelDatas.size(), 12u);
    for (const UnitKind& kind : UnitKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        const auto it = data.armyDatabase->armyDatabase.find(kind.kind);
        ASSERT_NE(it, data.armyDatabase->armyDatabase.end());
        ASSERT_NE(it->second, nullptr);
        EXPECT_EQ(it->second->Kind(), kind.kind);
        EXPECT_EQ(it->second->TypeName(), kind.assetType);
        EXPECT_NE(it->second->RawTable(), nullptr);
        EXPECT_GE(it->second->ArmyDatas.size(), 12u);
    }
    // Rope and plank levels rise strictly from level to level and count rows from 1, so the
    // twelfth level picks at least row 12.
    EXPECT_GE(data.ropeData->rawRopes.size(), data.levelDatas.size());
    EXPECT_GE(data.rawBarData->rawBars.size(), data.levelDatas.size());
}

// How hard a level plays is measured by `roperumble balance` (its enemy stat scale is tuned to
// the win-rate line), not read off its records: what the records promise is the order, the
// supports growing stronger, and a formation of each level's own.
TEST(ShippedAssets, LevelsComeInPlayOrderWithStrongerSupportsAndEachItsOwnFormation) {
    const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(ShippedAssets()));
    ASSERT_TRUE(load.Valid());
    const GameData& data = *load.gameData;
    // A new player starts at level number 1: records 1, 2, ..., then record 0.
    const std::size_t count = data.levelDatas.size();
    std::int32_t previousRope = 0;
    std::int32_t previousBar = 0;
    std::set<const MapData*> layouts;
    for (std::size_t number = 1; number <= count; ++number) {
        const LevelData& level = *data.levelDatas[number % count];
        SCOPED_TRACE("level number " + std::to_string(number));
        EXPECT_EQ(level.levelID, static_cast<std::int32_t>(number));
        EXPECT_GT(level.ropeLevel, previousRope);
        EXPECT_GT(level.barLevel, previousBar);
        // No layout of either side comes back in another level: a formation learnt once is
        // not met again.
        EXPECT_TRUE(layouts.insert(level.mapPlayerData.get()).second)
            << "another level plays the same player layout";
        EXPECT_TRUE(layouts.insert(level.mapEnemyData.get()).second)
            << "another level plays the same enemy layout";
        previousRope = level.ropeLevel;
        previousBar = level.barLevel;
    }
}

TEST(ShippedAssets, FilesAreInTheLayoutTheToolsWrite) {
    for (const auto& [file, text] : Snapshot(ShippedAssets())) {
        if (fs::path(file).extension() != ".json") continue;
        SCOPED_TRACE(file);
        // Formatting must change no byte of a file that is already in the tools' layout.
        EXPECT_EQ(FormatAssetJson(text), text);
    }
}

}  // namespace
