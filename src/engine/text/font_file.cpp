#include "engine/text/font_file.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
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

namespace {

// The fonts opened so far, closed as the program ends (SDL_ttf itself is never shut down, so
// they can be closed then), so that a leak checker sees only real leaks.
struct OpenFonts {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~OpenFonts() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
    }
};

}  // namespace

TTF_Font* SharedFont(const std::string& path, int pixelSize) {
    static OpenFonts open;
    const std::lock_guard<std::mutex> lock(open.mutex);
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font*& font = open.fonts[{path, pixelSize}];
    if (!font) font = TTF_OpenFont(path.c_str(), pixelSize);
    return font;
}

}  // namespace Engine
