// The editors' schemas: made from the readers, shipped beside the data, named by every shipped
// file, and as strict as the readers where both look - a broken file is refused by the
// distribution's JSON Schema validator and by `data validate` alike.

#include "data/asset_schema.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/asset_reader.h"
#include "data/data_tools.h"
#include "data_fixture.h"

namespace {

using DataTest::ReadText;
using DataTest::ShippedAssets;
using DataTest::TempDir;
using Doc = nlohmann::json;
namespace fs = std::filesystem;

// Compares the schemas generated from the readers with the shipped ones, then runs an external
// validator and the game's own loader over asset files. CheckWithJsonSchema starts the Python
// script as a child process and returns its exit code and output in Checked. The shipped files
// must pass; in the last test, copies with one edit each must be refused by both checkers. The
// exit code starts at -1, so a script that could not be started never looks like a pass.
struct Checked {
    int exitCode = -1;
    std::string out;
};

// The validator script on the files (python3-jsonschema, scripts/deps.sh).
Checked CheckWithJsonSchema(const std::vector<fs::path>& files) {
    // Without the variable the path starts at the current folder, so the test then has to run from
    // the source root.
    const char* source = std::getenv("RR_SOURCE_DIR");
    std::string command =
        "python3 '" + std::string(source ? source : ".") + "/tests/data/check_schemas.py'";
    // The quotes keep a path with spaces as one argument.
    for (const fs::path& f : files) command += " '" + f.string() + "'";
    Checked result;
    // Joins the error stream to the output, so a Python failure shows up in the test message.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads until the end before pclose, as a child with a full pipe would wait for a reader.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: exit code 1 has to be unpacked from it, and a
    // child ended by a signal counts as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<fs::path> AssetFiles(const fs::path& root) {
    std::vector<fs::path> files;
    // Schemas are .json files in the same tree but no assets, so they are left out.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json" &&
            !IsSchemaFile(e.path().filename().string()))
            files.push_back(e.path());
    return files;
}

TEST(AssetSchema, TheShippedSchemasAreWhatTheReadersDescribe) {
    for (const AssetType& type : AssetTypes()) {
        SCOPED_TRACE(std::string(type.name));
        const fs::path file = ShippedAssets() / kSchemaFolder / SchemaFileName(type.name);
        // Compared as formatted text, so a difference in layout or key order fails as well as one
        // in content.
        EXPECT_EQ(ReadText(file), FormatAssetJson(AssetTypeSchema(type.name).dump()))
            << "stale: run `roperumble data schema --out assets/schemas`";
    }
    // A reader's list of slots holds slots: the tree refers back to itself.
    const auto map = AssetTypeSchema("MapData");
    // The slot is written out once, and the list inside it points back to that description, so the
    // schema stays finite for layouts of any depth.
    EXPECT_EQ(map["properties"]["slotInfos"]["items"]["properties"]["slotInfos"]["items"],
              nlohmann::ordered_json({{"$ref", "#/properties/slotInfos/items"}}));
    EXPECT_EQ(map["properties"]["slotInfos"]["items"]["required"],
              nlohmann::ordered_json({"HasUnit"}));
}

TEST(AssetSchema, EveryShippedFileNamesItsSchemaAndPassesIt) {
    const std::vector<fs::path> files = AssetFiles(ShippedAssets());
    // An empty list would pass the loop below without checking anything.
    ASSERT_GT(files.size(), 30u);
    for (const fs::path& file : files) {
        const Doc doc = Doc::parse(ReadText(file));
        const std::string relative = file.lexically_relative(ShippedAssets()).generic_string();
        // A missing field reads as empty text and shows up as a mismatch instead of an exception.
        EXPECT_EQ(doc.value("$schema", ""), SchemaReference(relative, doc.value("type", "")))
            << relative;
    }
    const Checked checked = CheckWithJsonSchema(files);
    EXPECT_EQ(checked.exitCode, 0) << checked.out;
}

TEST(AssetSchema, ABrokenFileIsRefusedByTheSchemaAndByValidate) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Doc&)> edit;
        std::string pointer;  // where validate reports it
    };
    // The edits rely on shipped content: Level03, for instance, needs a second enemy record for
    // index 1.
    const std::vector<Case> cases{
        {"a misspelt field", "levels/Level03.json", [](Doc& d) { d["ropelevel"] = 3; },
         "/ropelevel"},
        {"a required field left out", "levels/Level03.json", [](Doc& d) { d.erase("barLevel"); },
         "/barLevel"},
        {"text for a number", "supports/RawRopeData.json",
         [](Doc& d) { d["rawRopes"][2]["Hp"] = "100"; }, "/rawRopes/2/Hp"},
        {"a kind that is none", "levels/Level03.json",
         [](Doc& d) { d["UnitEnemyInfos"][1]["unitID"] = "None"; }, "/UnitEnemyInfos/1/unitID"},
        {"a unit level of 0", "levels/Level05.json",
         [](Doc& d) { d["UnitPlayerInfos"][0]["unitLevel"] = 0; }, "/UnitPlayerInfos/0/unitLevel"},
        {"a deep slot with a number for a flag", "maps/EnemyMap03.json",
         [](Doc& d) { d["slotInfos"][0]["slotInfos"][1]["slotInfos"][0]["HasUnit"] = 0; },
         "/slotInfos/0/slotInfos/1/slotInfos/0/HasUnit"},
        {"an unknown skin", "armies/KongData.json",
         [](Doc& d) { d["ArmyDatas"][0]["skinType"] = "Rock"; }, "/ArmyDatas/0/skinType"},
        {"a database key that is no kind", "armies/ArmyDatabase.json",
         [](Doc& d) { d["armyDatabase"]["Dragon"] = "armies/KongData"; }, "/armyDatabase/Dragon"},
        {"an enemy scale of a typo", "levels/Level07.json",
         [](Doc& d) { d["enemyStatScale"] = 25; }, "/enemyStatScale"},
        {"a file of another type", "maps/EnemyMap01.json", [](Doc& d) { d["type"] = "Map"; },
         "/type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A fresh copy for each case keeps the shipped files unchanged and the edits apart.
        fs::copy(ShippedAssets(), dir.Path(), fs::copy_options::recursive);
        const fs::path file = dir.Path() / c.file;
        Doc doc = Doc::parse(ReadText(file));
        c.edit(doc);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // either checker reads it.
        std::ofstream(file) << doc.dump(2);

        const Checked checked = CheckWithJsonSchema({file});
        EXPECT_EQ(checked.exitCode, 1) << checked.out;

        const GameDataLoad load = LoadGameDataChecked(FolderAssetSource(dir.Path()));
        bool found = false;
        // File and pointer must belong to the same error; its wording is left open, and further
        // errors are allowed.
        for (const DataDiagnostic& d : load.report.Entries())
            found = found ||
                    (d.severity == DataSeverity::Error &&
                     d.file == (dir.Path() / c.file).generic_string() && d.pointer == c.pointer);
        EXPECT_TRUE(found) << ::testing::PrintToString(load.report.ErrorTexts());
    }
}

}  // namespace
