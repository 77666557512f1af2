// The layers of src/ and the one direction their includes may point: app -> game -> data ->
// core -> engine -> libraries, and inside the game and inside the engine one order of their
// folders, so no two of them include each other. A wrong include fails here, with the file and
// line that made it.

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
constexpr int kAppRank = 20;
const std::map<std::string, int>& LayerRanks() {
    static const std::map<std::string, int> ranks = {
        {"engine", 0},     {"core", 1},     {"data", 2},      {"battle", 3},        {"combat", 4},
        {"camera", 5},     {"level", 6},    {"input", 7},     {"match", 8},         {"ui", 9},
        {"hand", 10},      {"sandbox", 11}, {"designer", 12}, {"presentation", 13}, {"scenes", 14},
        {"replay", 15},    {"bot", 16},     {"runner", 17},   {"balance", 18},      {"live", 19},
        {"app", kAppRank},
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

// Inside the engine the same rule holds between its folders, from the plain helpers at the
// bottom through the scene graph and what hangs off it up to the platform, which runs them all.
const std::map<std::string, int>& EngineRanks() {
    static const std::map<std::string, int> ranks = {
        {"math", 0},      {"time", 1},     {"random", 2}, {"log", 3},      {"web", 4},
        {"io", 5},        {"settings", 6}, {"scene", 7},  {"routine", 8},  {"physics", 9},
        {"rope", 10},     {"anim", 11},    {"audio", 12}, {"effects", 13}, {"devices", 14},
        {"view", 15},     {"draw", 16},    {"text", 17},  {"canvas", 18},  {"render", 19},
        {"platform", 20},
    };
    return ranks;
}

// The engine's private headers (internal/) each serve one folder and take its rank; the guard
// every one of them includes sits below everything.
const std::map<std::string, std::string>& InternalOwners() {
    static const std::map<std::string, std::string> owners = {
        {"engine_only", ""},      {"file_kind", "io"},      {"gl_api", "render"},
        {"gl_program", "render"}, {"life_access", "scene"}, {"physics_access", "physics"},
        {"ref_remap", "scene"},   {"runtime", "scene"},     {"scene_access", "scene"},
    };
    return owners;
}

struct EnginePlace {
    std::string name;  // "render", or "internal/runtime (scene)"
    int rank = -1;     // -1: below every folder
    bool known = false;
};

// Where an engine path ("render/x.h", "internal/runtime.cpp") ranks: its folder's rank, or for
// a private header the rank of the folder it serves.
EnginePlace EnginePlaceOf(const fs::path& inEngine) {
    auto part = inEngine.begin();
    if (part == inEngine.end() || std::next(part) == inEngine.end()) return {};
    const std::string folder = part->string();
    if (folder == "internal") {
        const std::string stem = inEngine.stem().string();
        const auto owner = InternalOwners().find(stem);
        if (owner == InternalOwners().end()) return {"internal/" + stem};
        if (owner->second.empty()) return {"internal/" + stem, -1, true};
        return {"internal/" + stem + " (" + owner->second + ")", EngineRanks().at(owner->second),
                true};
    }
    const auto rank = EngineRanks().find(folder);
    if (rank == EngineRanks().end()) return {folder};
    return {folder, rank->second, true};
}

// The engine path an include names, or empty when it names none: "engine/render/x.h" and the
// private "internal/x.h" (the engine's own include path).
fs::path EngineTarget(const std::string& target) {
    const fs::path path(target);
    const auto first = path.begin();
    if (first == path.end()) return {};
    if (first->string() == "internal") return path;
    if (first->string() != "engine") return {};
    return path.lexically_relative("engine");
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
        const bool inEngine = own->first == "engine";
        const EnginePlace ownPlace =
            inEngine ? EnginePlaceOf(rel.lexically_relative("engine")) : EnginePlace{};
        if (inEngine && !ownPlace.known) {
            std::string why = ": engine folder " + ownPlace.name +
                              " is in no rank (add it to the "
                              "engine's table)";
            if (ownPlace.name.empty())
                why = ": engine file outside the engine's folders (put it in one)";
            else if (ownPlace.name.rfind("internal/", 0) == 0)
                why =
                    ": private header " + ownPlace.name + " serves no folder (add it to the table)";
            found.push_back(rel.generic_string() + why);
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
                if (inEngine) {
                    const fs::path inside = EngineTarget(target);
                    const EnginePlace place =
                        inside.empty() ? EnginePlace{} : EnginePlaceOf(inside);
                    if (place.known && place.rank > ownPlace.rank)
                        found.push_back(where + "engine/" + ownPlace.name + " includes \"" +
                                        target + "\", an engine folder above it");
                }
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
        {"engine/platform/i.cpp", "#include <box2d/box2d.h>\n#include <SDL.h>\n", ""},
        {"engine/text/n.h",
         "#include \"engine/math/rect.h\"\n#include \"engine/render/renderer.h\"\n",
         "engine/text/n.h:2: engine/text includes \"engine/render/renderer.h\", an engine folder "
         "above it"},
        {"engine/scene/o.cpp", "#include \"internal/runtime.h\"\n#include \"engine/log/log.h\"\n",
         ""},
        {"engine/internal/runtime.cpp", "#include \"engine/routine/routine_scheduler.h\"\n",
         "engine/internal/runtime.cpp:1: engine/internal/runtime (scene) includes "
         "\"engine/routine/routine_scheduler.h\", an engine folder above it"},
        {"engine/io/p.cpp", "#include \"internal/gl_api.h\"\n",
         "engine/io/p.cpp:1: engine/io includes \"internal/gl_api.h\", an engine folder above it"},
        {"engine/tools/q.cpp", "",
         "engine/tools/q.cpp: engine folder tools is in no rank (add it to the engine's table)"},
        {"engine/internal/r.h", "",
         "engine/internal/r.h: private header internal/r serves no folder (add it to the table)"},
        {"engine/s.cpp", "",
         "engine/s.cpp: engine file outside the engine's folders (put it in one)"},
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
