// The language the program picks before its window opens: --lang, then the settings screen's
// choice, then the system's; one line when the asked-for language has no catalogue, none when
// only the system asks for one we do not ship. The headless commands show no text and take no
// --lang.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/text_tools.h"

namespace {

TEST(LanguageOption, AnUnknownLanguageIsOneLineAndEnglish) {
    struct Case {
        const char* name;
        const char* environment;  // shell words before the program
        const char* stored;       // "g_lang" in the settings file, or nullptr
        const char* option;
        int lines;  // about the language on the terminal
    };
    const Case cases[] = {
        {"--lang unknown", "", nullptr, "--lang xx", 1},
        {"stored unknown", "", "xx", "", 1},
        {"--lang over stored", "", "xx", "--lang de", 0},
        {"a shipped one", "", nullptr, "--lang pt_BR.UTF-8", 0},
        {"the system's unknown", "LANGUAGE=ja:ko LANG=ja_JP.UTF-8 ", nullptr, "", 0},
        {"the system's shipped", "LANGUAGE= LC_ALL=ru_RU.UTF-8 ", nullptr, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        if (c.stored)
            std::ofstream(dir.Path() / "settings.json") << R"({"g_lang": ")" << c.stored << R"("})";
        // No display: `play` chooses its language, loads the data, says there is no window.
        const auto r = TestSupport::RunRoperumbleAfter(
            std::string("unset DISPLAY WAYLAND_DISPLAY; ") + c.environment,
            std::string("play --level 1 ") + c.option + " --data-dir '" + dir.Path().string() +
                "'");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        int lines = 0;
        for (const std::string& line : TestSupport::Lines(r.err))
            if (line.rfind("language ", 0) == 0) {
                ++lines;
                EXPECT_NE(line.find("the game speaks English"), std::string::npos) << line;
            }
        EXPECT_EQ(lines, c.lines) << r.err;
    }
    const auto sim = TestSupport::RunRoperumble("sim --lang de --matches 1");
    EXPECT_EQ(sim.exitCode, 2) << "sim shows no text: " << sim.err;
}

}  // namespace
