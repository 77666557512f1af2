// Fuzz target for one asset reader: each input is the text of one asset file, loaded through
// the loader exactly as the game loads a file of the asset folder. The target is built once
// per reader, told by RR_FUZZ_TYPES which asset types that reader reads ("LevelData", or the
// five unit kinds' stat assets); an input of any other type is left out of the corpus, so
// every run goes deeper into this one reader.
//
// References resolve to stand-ins: every shipped file's name is known, each holding only its
// type ({"type": "MapData"}). A reference then finds an asset of the right or wrong type,
// or none, as it would in the folder, yet each run reads one real document and a few tiny
// ones, never the whole folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/asset_loader.h"
#include "data/asset_source.h"
#include "data/data_report.h"
#include "data/unit_kinds.h"

namespace {

struct Target {
    std::vector<std::string> types;  // what this reader reads
    MemoryAssetSource source;        // the stand-ins, and the input at `inputFile`
    // Where the input goes: a shipped file of the reader's type, so that the input can also
    // meet a reference to itself.
    std::string inputFile;
    std::string inputName;
};

Target& Fuzzed() {
    static Target target;
    return target;
}

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        out.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

bool IsTargetType(std::string_view type) {
    for (const std::string& t : Fuzzed().types) {
        if (t == type) return true;
    }
    return false;
}

// The unit kinds' stat assets share one reader, and so do their raw tables: a target that
// fuzzes one of them names every kind's (fuzz/CMakeLists.txt), so a new kind is not left out.
void CheckUnitKindTypes() {
    for (std::string_view UnitKind::*field : {&UnitKind::assetType, &UnitKind::rawType}) {
        bool any = false;
        for (const UnitKind& kind : UnitKinds()) any = any || IsTargetType(kind.*field);
        if (!any) continue;
        for (const UnitKind& kind : UnitKinds()) {
            if (IsTargetType(kind.*field)) continue;
            std::fprintf(stderr, "RR_FUZZ_TYPES lacks %.*s, which this reader reads too\n",
                         static_cast<int>((kind.*field).size()), (kind.*field).data());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Target& target = Fuzzed();
    target.types = Split(RR_FUZZ_TYPES);
    CheckUnitKindTypes();
    const char* root = std::getenv("RR_ASSETS");
    const FolderAssetSource disk(root ? std::filesystem::path(root)
                                      : std::filesystem::path(RR_SOURCE_ASSETS));
    DataReport report;
    AssetLoader shipped(disk, report);
    shipped.LoadAll();
    for (const std::string& file : disk.JsonFiles()) {
        const std::string name = AssetNameForFile(file);
        const AssetInfo* info = shipped.InfoByName(name);
        if (!info || info->type.empty()) continue;
        target.source.files[file] = "{\"type\": \"" + info->type + "\"}";
        if (target.inputFile.empty() && IsTargetType(info->type)) {
            target.inputFile = file;
            target.inputName = name;
        }
    }
    if (target.inputFile.empty()) {  // a folder without this type: the input stands alone
        target.inputFile = "FuzzInput.json";
        target.inputName = "FuzzInput";
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target& target = Fuzzed();
    target.source.files[target.inputFile].assign(reinterpret_cast<const char*>(data), size);
    DataReport report;
    AssetLoader loader(target.source, report);
    // Any type loads here; the typed result is not what is under test.
    (void)loader.LoadLevelData(target.inputName);
    const AssetInfo* info = loader.InfoByName(target.inputName);
    // Every message must make a printable line.
    for (const DataDiagnostic& d : report.Entries()) (void)d.Text();
    if (info && !info->type.empty() && !IsTargetType(info->type)) return -1;
    return 0;
}
