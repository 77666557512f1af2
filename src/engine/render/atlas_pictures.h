#pragma once
// AtlasPictures: what a frame builder looks up in its atlas besides the glyphs - the soft dot
// and the disc it draws particles and dots with, and every sprite picture the game registered
// (sprite_pictures.h). The renderer fills its atlas through it, and so does anything else that
// builds frames the way the renderer does (the render benchmark).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class TextureAtlas;

// Straight-alpha RGBA8 → premultiplied, as the atlas and the renderer's blending want it.
void Premultiply(std::vector<std::uint8_t>& rgba);

class AtlasPictures {
public:
    explicit AtlasPictures(TextureAtlas& atlas) : atlas_(atlas) {}

    // The soft dot, the disc and every sprite picture registered so far.
    void AddAll();
    // The sprite pictures registered or replaced since the last call, premultiplied, tallest
    // first; true when any went in (the atlas's texture then needs uploading again).
    bool AddNewSprites();
    // Forgets what went in, for an atlas packed again from nothing.
    void Reset() {
        walked_ = false;
        picturesSeen_ = 0;
        uploaded_.clear();
    }

private:
    TextureAtlas& atlas_;
    bool walked_ = false;
    std::uint64_t picturesSeen_ = 0;  // SpritePictures::Generation() at the last walk
    std::unordered_map<std::string, const void*> uploaded_;  // a picture's pixels when added
};

}  // namespace Engine
