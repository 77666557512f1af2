#pragma once
// Where the game's font lives: DejaVu Sans from fonts-dejavu-core. RR_FONT_DIR overrides the
// folder (a portable build ships the files beside the game).

#include <string>

namespace Engine {

// The path of DejaVu Sans (its Bold face when `bold`), or "" when it is not installed.
std::string FindFontFile(bool bold);

}  // namespace Engine
