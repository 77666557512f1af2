/*
 * Finds the DejaVu Sans file by trying RR_FONT_DIR and then the fixed system folders, returning
 * the first match.
 */
#include "engine/text/font_file.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Engine {

std::string FindFontFile(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::filesystem::path> dirs;
    if (const char* own = std::getenv("RR_FONT_DIR"); own && *own) dirs.emplace_back(own);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& d : dirs) {
        // With the error_code overload, a missing or unreadable folder counts as no match instead
        // of throwing.
        std::error_code ec;
        const auto p = d / file;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    // A missing Bold face falls back to the regular one.
    return bold ? FindFontFile(false) : std::string();
}

}  // namespace Engine
