// Fuzz target for the designer-data loader. The shipped asset folder is read once; each input
// then replaces or adds one file: its first line is the file's name inside the asset folder
// (names that try to leave it included), the rest is the file's text. The loader and the
// validator must report, never crash, hang or read outside the folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/asset_source.h"
#include "data/data_validator.h"
#include "engine/log/log.h"

namespace {

MemoryAssetSource& Shipped() {
    static MemoryAssetSource source;
    return source;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* root = std::getenv("RR_ASSETS");
    const std::filesystem::path folder = root ? root : RR_SOURCE_ASSETS;
    FolderAssetSource disk(folder);
    for (const std::string& file : disk.JsonFiles()) {
        auto read = disk.Read(file);
        if (read.status == AssetSource::Status::Ok) Shipped().files[file] = std::move(read.text);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;

    MemoryAssetSource source = Shipped();
    source.files[std::string(input.substr(0, newline))] = std::string(input.substr(newline + 1));
    GameDataLoad load = LoadGameDataChecked(source);
    (void)load.Valid();
    return 0;
}
