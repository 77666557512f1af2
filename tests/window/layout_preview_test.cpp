// `roperumble data preview`: a level's formations at rest in a PNG, with no display; the two
// sides next to each other, one side alone, the what-falls outline, and the errors a designer
// makes (a level or a key that does not exist).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/png_decode.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Pixels in the what-falls outline's orange.
int Orange(const std::vector<std::uint8_t>& rgba) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += rgba[i] > 220 && rgba[i + 1] > 80 && rgba[i + 1] < 150 && rgba[i + 2] < 70;
    return n;
}

TEST(LayoutPreview, DrawsEitherSideOrBothSideBySideAndOutlinesWhatFalls) {
    TestSupport::TempDir dir;
    struct Case {
        std::string args;
        int width;
        bool outlined;
    };
    const Case cases[] = {
        {"levels/Level06", 540, false},
        {"levels/Level06 --side enemy", 270, false},
        {"6 --side player --what-falls 102", 270, true},
        {"levels/Level06 --side both --what-falls 103", 540, true},  // an enemy plank
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto png = dir.Path() / ("p" + std::to_string(n++) + ".png");
        const auto r = TestSupport::RunRoperumbleWithoutDisplay(
            "data preview " + c.args + " --size 270x480 --out '" + png.string() + "' --data-dir '" +
            dir.Path().string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("preview: " + png.string()), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("play: level"), std::string::npos) << "a match ran: " << r.err;
        int w = 0, h = 0;
        const auto rgba = TestSupport::ReadPngFile(png, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, 480);
        if (c.outlined) {
            EXPECT_GT(Orange(rgba), 60) << "no what-falls outline";
        } else {
            EXPECT_LT(Orange(rgba), 10);
        }
    }
}

TEST(LayoutPreview, AnUnknownLevelOrPlankKeyIsBadInputWithOneLine) {
    TestSupport::TempDir dir;
    const std::string out = " --out '" + (dir.Path() / "x.png").string() + "'";
    auto r = TestSupport::RunRoperumbleWithoutDisplay("data preview levels/Level99" + out);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no level named 'levels/Level99'"), std::string::npos) << r.err;
    r = TestSupport::RunRoperumbleWithoutDisplay("data preview levels/Level06 --what-falls 7" +
                                                 out);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no plank slot with the key 7"), std::string::npos) << r.err;
    r = TestSupport::RunRoperumbleWithoutDisplay("data preview levels/Level06 --side top" + out);
    EXPECT_EQ(r.exitCode, 2) << r.err;
}

}  // namespace
