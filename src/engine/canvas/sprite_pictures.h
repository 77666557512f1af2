#pragma once
// SpritePictures: pictures that game code paints pixel by pixel at start-up, registered under
// their sprite names. A renderer that draws an Image's sprite by name takes the picture from
// here when one is registered (and uploads it again when Generation() has grown).
//
// A picture can also be registered as a painter, run the first time the picture is looked up:
// registering is then cheap, and runs that never draw (headless ones) never paint it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SpritePicture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // size.x × size.y × 4 bytes, rows from the top
};

class SpritePictures {
public:
    // Adds or replaces the picture of a sprite name. A picture whose pixels do not match its
    // size is a programmer's mistake.
    static void Add(std::string name, SpritePicture picture);
    // Adds or replaces a sprite name whose picture `paint` makes, `size` pixels, when first
    // looked up. A picture that shows words is kept in the cache under `cacheName` (the name
    // and the language), so a run in another language never reads it back.
    static void AddPainter(std::string name, glm::ivec2 size,
                           std::function<void(SpritePicture&)> paint, std::string cacheName = {});
    static const SpritePicture* Find(std::string_view name);
    static std::vector<std::string> Names();
    // Grows with every Add.
    static std::uint64_t Generation();

    // Painters' pictures are looked up in the cache `file` made under `key` before a painter
    // runs (picture_cache.h); an empty file or key 0 keeps no cache. SaveCache writes the file
    // when a painter had to run since it was read.
    static void UseCache(std::filesystem::path file, std::uint64_t key);
    static void SaveCache();
    // Painters run so far in this run (tests).
    static int PaintersRun();
};

}  // namespace Engine
