// Starting to play refuses an object spawner asset whose templates the program cannot make:
// one line per fault and exit 2, before any match.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/data_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

TEST(ContentCheck, ABrokenSpawnerAssetStopsThePlayStartWithOneLineEach) {
    struct Case {
        const char* name;
        const char* asset;  // ObjectPooler.json, or null to leave it out
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {"missing template",
         R"({"type": "ObjectPooler", "armyList": [null, "Chicken", "Kong", "Godzila", "Darkvander",
             "Wolf"], "EffectList": [null, "HitEffect", "DayDutEffect"], "Bullets": [null, "Egg", "Stone"], "Bar": "Plank",
             "Vine": "Vine", "fakeShpere": "FakeShepre"})",
         2, "ObjectPooler.json: /Bar: template \"Plank\" does not exist"},
        {"wrong component",
         R"({"type": "ObjectPooler", "armyList": [null, "Chicken", "Kong", "Godzila", "Darkvander",
             "Wolf"], "EffectList": [null, "HitEffect", "Bar"], "Bullets": [null, "Egg", "Stone"], "Bar": "Bar", "Vine": "Vine",
             "fakeShpere": "FakeShepre"})",
         2, "ObjectPooler.json: /EffectList/2: template \"Bar\" has no Effect on its root"},
        {"no asset: the program's own names", nullptr, 1, ""},  // on to the missing display
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        std::filesystem::copy(DataTest::ShippedAssets(), dir.Path(),
                              std::filesystem::copy_options::recursive);
        const auto file = dir.Path() / "ObjectPooler.json";
        if (c.asset) {
            std::ofstream(file) << c.asset;
        } else {
            std::filesystem::remove(file);
        }
        const auto r =
            TestSupport::RunRoperumbleWithoutDisplay("--assets '" + dir.Path().string() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 1) {
            EXPECT_EQ(r.err.rfind(TestSupport::kNoDisplayLine, 0), 0u) << r.err;
            continue;
        }
        EXPECT_EQ(r.err, dir.Path().generic_string() + "/" + c.line + "\n");
    }
}

}  // namespace
