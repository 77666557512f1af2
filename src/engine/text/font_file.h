#pragma once
// Where the game's font lives: DejaVu Sans from fonts-dejavu-core. RR_FONT_DIR overrides the
// folder (a portable build ships the files beside the game).

#include <string>

struct _TTF_Font;

namespace Engine {

// The path of DejaVu Sans (its Bold face when `bold`), or "" when it is not installed.
std::string FindFontFile(bool bold);

// The font file at `path` at `pixelSize`, opened the first time it is asked for and kept open
// for the rest of the run: the glyph atlas and every painted caption ask for the same file at
// a few sizes, and opening it parses the whole file each time. nullptr when it cannot be
// opened (SDL_ttf's error says why). Safe from any thread.
_TTF_Font* SharedFont(const std::string& path, int pixelSize);

}  // namespace Engine
