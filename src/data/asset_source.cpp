/*
 * Maps asset names to files and reads them from a folder on disk or from memory. AssetFileForName
 * checks the spelling of a name; FolderAssetSource::Read then resolves links and checks that the
 * real path is still below the root, which the name alone cannot show. FolderAssetSource depends
 * on the canonical root worked out in its constructor: when that is empty, reads report Missing
 * and the listing is empty.
 */
#include "data/asset_source.h"

#include <algorithm>
#include <system_error>

#include "data/asset_schema.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".json";
constexpr std::size_t kMaxNameLength = 255;

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Inside the folder: the path relative to the folder does not climb out of it.
bool IsInside(const fs::path& canonicalRoot, const fs::path& canonicalPath) {
    // A purely lexical comparison, so both paths must already be canonical. "levels/a.json" starts
    // with "levels" and passes, while "../x.json" starts with ".." and does not; a folder called
    // "..x" is a different component and passes.
    const fs::path rel = canonicalPath.lexically_relative(canonicalRoot);
    if (rel.empty()) return false;
    const auto first = rel.begin();
    return first != rel.end() && *first != "..";
}

}  // namespace

// Writes `file` only on success and `error` only on failure; the other argument keeps what it
// held.
bool AssetFileForName(std::string_view name, std::string& file, std::string& error) {
    if (name.empty()) {
        error = "an empty asset name";
        return false;
    }
    // Counted in bytes on the name as written, including a ".json" it may carry.
    if (name.size() > kMaxNameLength) {
        error = "an asset name longer than 255 characters";
        return false;
    }
    for (char c : name) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            error = "a control character in an asset name";
            return false;
        }
        if (c == '\\') {
            error = "a backslash in an asset name: separate folders with '/'";
            return false;
        }
    }
    if (name.front() == '/') {
        error = "an absolute path: asset names are relative to the asset folder";
        return false;
    }
    std::string_view stem = name;
    // One extension at most is removed, and it is put back below, so both spellings of a name give
    // the same file. ".json" alone leaves an empty stem, which the loop refuses.
    if (EndsWith(stem, kExtension)) stem.remove_suffix(kExtension.size());
    std::size_t start = 0;
    // The <= lets an empty last part be seen: for "levels/" the second round starts at 7, the
    // size, and finds the part empty. Without a further slash, `end` is the size and the next
    // start lies beyond it, ending the loop.
    while (start <= stem.size()) {
        const std::size_t end = std::min(stem.find('/', start), stem.size());
        const std::string_view part = stem.substr(start, end - start);
        if (part == "..") {
            error = "\"..\" in an asset name: names cannot leave the asset folder";
            return false;
        }
        if (part.empty() || part == ".") {
            error = "an empty or \".\" folder in an asset name";
            return false;
        }
        start = end + 1;
    }
    file = std::string(stem) + std::string(kExtension);
    return true;
}

std::string AssetNameForFile(std::string_view file) {
    if (EndsWith(file, kExtension)) file.remove_suffix(kExtension.size());
    return std::string(file);
}

FolderAssetSource::FolderAssetSource(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    canonicalRoot_ = fs::canonical(root_, ec);
    // An empty canonical root stands for a folder that could not be resolved; the other methods
    // test for it. It is not worked out again, so a folder created later needs a new source.
    if (ec) canonicalRoot_.clear();
}

bool FolderAssetSource::RootExists() const {
    std::error_code ec;
    return !canonicalRoot_.empty() && fs::is_directory(canonicalRoot_, ec);
}

// Resolves anew at each call and gives one empty path for a missing file, a broken link and a link
// out of the folder; Read tells these apart.
fs::path FolderAssetSource::ResolvedPath(const std::string& file) const {
    if (canonicalRoot_.empty()) return {};
    std::error_code ec;
    const fs::path real = fs::canonical(root_ / file, ec);
    if (ec || !IsInside(canonicalRoot_, real)) return {};
    return real;
}

AssetSource::ReadResult FolderAssetSource::Read(const std::string& file) const {
    ReadResult result;
    std::error_code ec;
    const fs::path full = root_ / file;
    // Looks at the link itself, not its target. A dangling link therefore counts as present here
    // and gets its own detail below, while a file that is simply absent is Missing without one.
    const fs::file_status link = fs::symlink_status(full, ec);
    if (canonicalRoot_.empty() || !fs::exists(link)) {
        result.status = Status::Missing;
        return result;
    }
    // Resolves links in the folders along the way as well as in the last part, so the inside check
    // sees where the file really lies.
    const fs::path real = fs::canonical(full, ec);
    if (ec) {
        result.status = Status::Missing;
        result.detail = "a link to nothing";
        return result;
    }
    if (!IsInside(canonicalRoot_, real)) {
        result.status = Status::Outside;
        result.detail = "a link to " + real.string();
        return result;
    }
    std::string problem;
    // Reads the resolved path that was just checked, not the one built from the name.
    switch (Engine::ReadInputFile(real, result.text, problem)) {
        case Engine::InputStatus::Read:
            result.status = Status::Ok;
            break;
        case Engine::InputStatus::Missing:
            result.status = Status::Missing;
            break;
        case Engine::InputStatus::Refused:
            result.status = Status::Unreadable;
            result.detail = problem;
            break;
    }
    return result;
}

std::vector<std::string> FolderAssetSource::JsonFiles() const {
    std::vector<std::string> out;
    if (!RootExists()) return out;
    std::error_code ec;
    // Linked folders are not entered, as the option for following them is not given. Files behind
    // one are not listed, though a reference may still name them.
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string leaf = p.filename().string();
        if (!leaf.empty() && leaf.front() == '.') {
            // Skipping the entry alone would still descend into a hidden folder; this has to be
            // called before the iterator moves on.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (p.extension() != kExtension || IsSchemaFile(leaf)) continue;
        std::error_code statEc;
        // A folder may be named "x.json"; it is no asset, but the files inside it are still
        // visited.
        if (it->is_directory(statEc)) continue;
        // Relative to `root_` as given, because the iterator's paths start with it, and with '/'
        // on every platform, to match what AssetFileForName produces.
        out.push_back(p.lexically_relative(root_).generic_string());
    }
    // Directory order is unspecified; sorting keeps the order of loads and messages the same from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string FolderAssetSource::DisplayPath(const std::string& file) const {
    return (root_ / file).generic_string();
}

AssetSource::ReadResult MemoryAssetSource::Read(const std::string& file) const {
    ReadResult result;
    const auto it = files.find(file);
    if (it == files.end()) {
        result.status = Status::Missing;
        return result;
    }
    // Keeps the folder source's size limit, with a text of exactly kMaxFileBytes still accepted.
    if (it->second.size() > kMaxFileBytes) {
        result.status = Status::Unreadable;
        result.detail = "larger than " + std::string(Engine::kMaxInputFileText);
        return result;
    }
    result.status = Status::Ok;
    result.text = it->second;
    return result;
}

std::vector<std::string> MemoryAssetSource::JsonFiles() const {
    std::vector<std::string> out;
    // The map iterates in key order, so the list comes out sorted without a further step.
    for (const auto& [file, text] : files) {
        if (EndsWith(file, kExtension) && !IsSchemaFile(file)) out.push_back(file);
    }
    return out;
}
