// The layers of src/ and the one direction their includes may point: app -> game -> data ->
// core -> engine -> libraries, and inside the game one order of its folders, so no two of them
// include each other. A wrong include fails here, with the file and line that made it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Rank of each top folder of src/: a file may include only its own folder and folders of a
// lower rank. Each game folder has a rank of its own, from what a battle is made of up to the
// screens, so what a folder may use is read off this table: a piece that needs something from
// above takes it through an event, a hook, or an interface declared below.
constexpr int kAppRank = 18;
const std::map<std::string, int>& LayerRanks() {
    static const std::map<std::string, int> ranks = {
        {"engine", 0},  {"core", 1},     {"data", 2},      {"battle", 3},        {"combat", 4},
        {"camera", 5},  {"level", 6},    {"input", 7},     {"match", 8},         {"ui", 9},
        {"hand", 10},   {"sandbox", 11}, {"designer", 12}, {"presentation", 13}, {"scenes", 14},
        {"replay", 15}, {"bot", 16},     {"live", 17},     {"app", kAppRank},
    };
    return ranks;
}

// Libraries that belong to one layer only: the platform stays behind the engine, and the
// command-line parser (slow to compile) stays in the program.
struct LibraryRule {
    std::string prefix;
    int maxRank;  // only layers of exactly this rank may include it
};
const std::vector<LibraryRule>& LibraryRules() {
    static const std::vector<LibraryRule> rules = {
        {"box2d/", 0},
        {"SDL", 0},
        {"epoxy/", 0},
        {"CLI/", kAppRank},
    };
    return rules;
}

std::string LayerOf(const fs::path& relative) {
    return relative.begin() == relative.end() ? std::string() : relative.begin()->string();
}

std::vector<std::string> LayerViolations(const fs::path& srcRoot) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path rel = fs::relative(entry.path(), srcRoot);
        const auto own = LayerRanks().find(LayerOf(rel));
        if (own == LayerRanks().end()) {
            found.push_back(rel.generic_string() + ": folder is in no layer (add it to the table)");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string where = rel.generic_string() + ":" + std::to_string(n) + ": ";
            if (m[1] == "\"") {
                if (target.find("..") != std::string::npos) {
                    found.push_back(where + "\"" + target + "\" climbs folders; include from src/");
                    continue;
                }
                const auto to = LayerRanks().find(LayerOf(fs::path(target)));
                if (to != LayerRanks().end() && to->second > own->second)
                    found.push_back(where + own->first + " includes \"" + target +
                                    "\", a layer above it");
                continue;
            }
            for (const auto& rule : LibraryRules())
                if (target.rfind(rule.prefix, 0) == 0 && own->second != rule.maxRank)
                    found.push_back(where + own->first + " includes <" + target +
                                    ">, which only its own layer may use");
        }
    }
    return found;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(Layering, SourceTreeIncludesPointDownOnly) {
    const auto violations = LayerViolations(fs::path(RR_SOURCE_DIR) / "src");
    for (const auto& v : violations) ADD_FAILURE() << v;
}

TEST(Layering, WrongIncludesAreNamedWithFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;  // empty: allowed
    };
    const Case cases[] = {
        {"engine/scene/a.h", "#include \"core/events/x.h\"\n",
         "engine/scene/a.h:1: engine includes \"core/events/x.h\", a layer above it"},
        {"core/pool/b.cpp", "// x\n#include \"match/game_manager.h\"\n",
         "core/pool/b.cpp:2: core includes \"match/game_manager.h\", a layer above it"},
        {"data/c.cpp", "#include \"level/level_controller.h\"\n",
         "data/c.cpp:1: data includes \"level/level_controller.h\", a layer above it"},
        {"combat/d.h", "#include <box2d/box2d.h>\n",
         "combat/d.h:1: combat includes <box2d/box2d.h>, which only its own layer may use"},
        {"match/e.cpp", "#include \"../engine/x.h\"\n",
         "match/e.cpp:1: \"../engine/x.h\" climbs folders; include from src/"},
        {"match/f.cpp", "#include \"engine/scene/ref.h\"\n#include \"data/types.h\"\n", ""},
        {"combat/g.cpp", "#include \"level/level_controller.h\"\n",
         "combat/g.cpp:1: combat includes \"level/level_controller.h\", a layer above it"},
        {"level/g.cpp", "#include \"combat/army.h\"\n#include \"level/side.h\"\n", ""},
        {"camera/g.h", "#include \"match/game_controller.h\"\n",
         "camera/g.h:1: camera includes \"match/game_controller.h\", a layer above it"},
        {"app/h.cpp", "#include <CLI/CLI.hpp>\n#include \"scenes/x.h\"\n", ""},
        {"presentation/k.cpp", "#include \"scenes/match_scene.h\"\n",
         "presentation/k.cpp:1: presentation includes \"scenes/match_scene.h\", a layer above it"},
        {"replay/l.h", "#include \"app/command.h\"\n",
         "replay/l.h:1: replay includes \"app/command.h\", a layer above it"},
        {"bot/m.cpp", "#include <CLI/CLI.hpp>\n",
         "bot/m.cpp:1: bot includes <CLI/CLI.hpp>, which only its own layer may use"},
        {"engine/i.cpp", "#include <box2d/box2d.h>\n#include <SDL.h>\n", ""},
        {"tools/j.cpp", "", "tools/j.cpp: folder is in no layer (add it to the table)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestSupport::TempDir dir;
        Write(dir.Path() / c.file, c.text);
        const auto violations = LayerViolations(dir.Path());
        if (*c.expected == 0) {
            EXPECT_TRUE(violations.empty()) << violations.front();
        } else {
            ASSERT_EQ(violations.size(), 1u);
            EXPECT_EQ(violations[0], c.expected);
        }
    }
}
