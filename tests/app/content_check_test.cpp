// Starting to play refuses an object spawner asset whose templates the program cannot make:
// one line per fault and exit 2, before any match.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/data_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

TEST(ContentCheck, ABrokenSpawnerAssetStopsThePlayStartWithOneLineEach) {
    struct Case {
        const char* name;
        // In the shipped ObjectPooler.json, this text becomes `to`; no `from`: the file is left
        // out.
        const char* from;
        const char* to;
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {"missing template", R"("Bar": "Bar")", R"("Bar": "Plank")", 2,
         "ObjectPooler.json: /Bar: template \"Plank\" does not exist"},
        {"wrong component", R"("DayDutEffect")", R"("Bar")", 2,
         "ObjectPooler.json: /EffectList/2: template \"Bar\" has no Effect on its root"},
        {"no asset: the program's own names", nullptr, nullptr, 1,
         ""},  // on to the missing display
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        std::filesystem::copy(DataTest::ShippedAssets(), dir.Path(),
                              std::filesystem::copy_options::recursive);
        const auto file = dir.Path() / "ObjectPooler.json";
        if (c.from) {
            std::string text = TestSupport::Slurp(file);
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string_view(c.from).size(), c.to);
            std::ofstream(file) << text;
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
