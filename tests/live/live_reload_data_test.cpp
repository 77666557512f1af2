// What a live reload plays: an edited raw table's import, made in memory, with the kind's file
// left as the designer wrote it and a note saying `data import` would rewrite it; its lines name
// the files relative to the asset folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/game_data.h"
#include "live/live_reload.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

namespace fs = std::filesystem;

TEST(LiveReloadData, AnEditedRawTableIsPlayedAsImportedAndTheFileStaysAsWritten) {
    TestSupport::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path raw = assets / "armies" / "RawKongData.json";
    auto table = nlohmann::ordered_json::parse(TestSupport::Slurp(raw));
    table["rawKongs"][12 % table["rawKongs"].size()]["Hp"] = 4321;
    const std::size_t row = 12 % table["rawKongs"].size();
    std::ofstream(raw) << table.dump(2);
    const std::string stats = TestSupport::Slurp(assets / "armies" / "KongData.json");

    std::shared_ptr<GameData> data;
    std::vector<std::string> notes;
    const std::vector<std::string> problems = App::CheckAssetFolder(assets.string(), data, &notes);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->armyDatabase->FindRow(ArmyType::Kong, static_cast<int>(row) + 1)->Hp, 4321);
    EXPECT_EQ(TestSupport::Slurp(assets / "armies" / "KongData.json"), stats);
    ASSERT_EQ(notes.size(), 1u);
    const std::string n = std::to_string(row + 1);
    EXPECT_EQ(App::RelativeToAssets(notes[0], assets.string()),
              "armies/KongData.json: playing the import of armies/RawKongData (row " + n +
                  " (unit level " + n + ", LevelID " + n +
                  ") differs from the raw table); the file stays as you wrote it: `roperumble "
                  "data import` would rewrite it");
}

}  // namespace
