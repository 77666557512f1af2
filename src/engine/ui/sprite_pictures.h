#pragma once
// SpritePictures: pictures that game code paints pixel by pixel at start-up, registered under
// their sprite names. A renderer that draws an Image's sprite by name takes the picture from
// here when one is registered (and uploads it again when Generation() has grown).

#include <cstdint>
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
    static const SpritePicture* Find(std::string_view name);
    static std::vector<std::string> Names();
    // Grows with every Add.
    static std::uint64_t Generation();
};

}  // namespace Engine
