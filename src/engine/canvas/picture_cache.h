#pragma once
// The painted sprite pictures kept between runs, so a start-up that would paint them all (most
// of the renderer's start) reads them back instead. One file, keyed on the code that paints:
// the program's build id, which any change to the program changes, and the font files the
// painters write captions with. A file made under another key, or damaged, cut short or
// unreadable in any way, is a miss: the pictures are painted and the file written again whole
// (temp file, then rename), so a crash leaves the old file or the new one.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/canvas/sprite_pictures.h"

namespace Engine {

using PictureMap = std::map<std::string, SpritePicture, std::less<>>;

// $XDG_CACHE_HOME/roperumble/pictures.bin, else ~/.cache/roperumble/pictures.bin; empty with
// no home to put it in.
std::filesystem::path DefaultPictureCacheFile();

// The key of the code that paints now; 0 when the program carries no build id (nothing is
// then kept).
std::uint64_t PainterCodeKey();

// The pictures in `file` made under `key`; none on any miss.
PictureMap ReadPictureCache(const std::filesystem::path& file, std::uint64_t key);

// Writes them under `key`, making the folder; false when it could not.
bool WritePictureCache(const std::filesystem::path& file, std::uint64_t key,
                       const PictureMap& pictures);

}  // namespace Engine
