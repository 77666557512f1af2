#pragma once
// Where asset files come from. A reference between assets is the other asset's name, a path
// relative to the asset folder without ".json" ("levels/Level01"); it can never leave that
// folder - not with "..", not as an absolute path, not through a link that points outside.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/input_file.h"

// The file of an asset name ("levels/Level01" -> "levels/Level01.json"; a ".json" already there
// is accepted). False, with the reason in `error`, for a name that may not be used: empty, an
// absolute path, a "." or ".." or empty part, a backslash or a control character.
bool AssetFileForName(std::string_view name, std::string& file, std::string& error);
// The asset name of a file: its path without ".json".
std::string AssetNameForFile(std::string_view file);

class AssetSource {
public:
    enum class Status : std::uint8_t { Ok, Missing, Outside, Unreadable };
    struct ReadResult {
        Status status = Status::Missing;
        std::string text;
        std::string detail;  // why it could not be read
    };

    // Files above this size are refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = Engine::kMaxInputFileBytes;

    virtual ~AssetSource() = default;
    // `file` has passed AssetFileForName.
    virtual ReadResult Read(const std::string& file) const = 0;
    // Every .json file below the root (hidden files and folders left out), sorted.
    virtual std::vector<std::string> JsonFiles() const = 0;
    // How messages name the file.
    virtual std::string DisplayPath(const std::string& file) const = 0;
};

// The asset folder on disk.
class FolderAssetSource final : public AssetSource {
public:
    explicit FolderAssetSource(std::filesystem::path root);

    ReadResult Read(const std::string& file) const override;
    std::vector<std::string> JsonFiles() const override;
    std::string DisplayPath(const std::string& file) const override;

    // The real file behind `file` (links resolved), for rewriting it in place; empty when it
    // does not exist or lies outside the folder.
    std::filesystem::path ResolvedPath(const std::string& file) const;
    bool RootExists() const;

private:
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
};

// Files held in memory, for tests and the fuzz target.
class MemoryAssetSource final : public AssetSource {
public:
    std::map<std::string, std::string> files;

    ReadResult Read(const std::string& file) const override;
    std::vector<std::string> JsonFiles() const override;
    std::string DisplayPath(const std::string& file) const override { return file; }
};
