#pragma once
// MipChain: the atlas's smaller pictures for mipmapping, each level the box-filtered half of
// the one above (premultiplied colour, so plain averages are the right filter), kept on the CPU
// so that a change to a band of the atlas's rows recomputes and uploads only that band at every
// level. A software driver's glGenerateMipmap renders each level through its whole pipeline;
// uploading the whole 2048-pixel atlas and its chain at start-up and again for each picture
// registered later costs tens of milliseconds where the band is a fraction of it.

#include <cstdint>
#include <vector>

#include "engine/render/texture_atlas.h"

namespace Engine {

class MipChain {
public:
    // Rows [first, end) of one level, to be uploaded.
    struct Band {
        int level = 0, size = 0;  // the level's side in pixels
        int first = 0, end = 0;
        const std::uint8_t* pixels = nullptr;  // the band's first row
    };

    // Recomputes every level below the atlas's rows [rows.first, rows.end) and lists, level 0
    // first, the rows of each level that changed — widened by a row on each side, since a
    // filter reads one texel past what it samples and a texture's rows never uploaded hold
    // anything. Levels are allocated at the first call.
    const std::vector<Band>& Update(const TextureAtlas& atlas, TextureAtlas::Rows rows);

    // The bands the last Update listed.
    const std::vector<Band>& Bands() const { return bands_; }

    // A level's pixels, level 1 and down (level 0 is the atlas itself).
    const std::vector<std::uint8_t>& Level(int level) const {
        return levels_[static_cast<std::size_t>(level - 1)];
    }
    int Levels() const { return static_cast<int>(levels_.size()) + 1; }

private:
    std::vector<std::vector<std::uint8_t>> levels_;
    std::vector<Band> bands_;
};

}  // namespace Engine
