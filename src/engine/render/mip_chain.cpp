/*
 * Keeps successively halved copies of a square RGBA atlas and refreshes just the rows a change
 * reaches. Update works downwards, each level reading the one above, and returns bands pointing
 * into the atlas's and the levels' own pixels; the next call replaces the list.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>

namespace Engine {

const std::vector<MipChain::Band>& MipChain::Update(const TextureAtlas& atlas,
                                                    TextureAtlas::Rows rows) {
    bands_.clear();
    const int top = atlas.Size();
    if (levels_.empty())
        for (int size = top / 2; size >= 1; size /= 2)
            levels_.emplace_back(static_cast<std::size_t>(size) * size * 4, 0);
    // The lower bound on end turns a reversed range into an empty one.
    int first = std::clamp(rows.first, 0, top), end = std::clamp(rows.end, first, top);
    if (first == end) return bands_;
    const auto widened = [&](int level, int size, const std::uint8_t* pixels) {
        // Only the listed band is widened; first and end pass on unwidened to the next level.
        const int a = std::max(first - 1, 0), b = std::min(end + 1, size);
        bands_.push_back({level, size, a, b, pixels + static_cast<std::size_t>(a) * size * 4});
    };
    widened(0, top, atlas.Pixels().data());
    const std::uint8_t* above = atlas.Pixels().data();
    int size = top;
    for (int level = 1; level < Levels(); ++level) {
        const int half = size / 2;
        // The rows of this level any changed row above feeds.
        first /= 2;
        // Rounds up so a last odd row count still counts: rows [5, 7) feed [2, 4), as row 6 goes
        // into row 3.
        end = std::min((end + 1) / 2, half);
        std::uint8_t* out = levels_[static_cast<std::size_t>(level - 1)].data();
        const std::size_t rowAbove = static_cast<std::size_t>(size) * 4;
        for (int y = first; y < end; ++y) {
            const std::uint8_t* r0 = above + static_cast<std::size_t>(2 * y) * rowAbove;
            const std::uint8_t* r1 = r0 + rowAbove;
            std::uint8_t* o = out + static_cast<std::size_t>(y) * half * 4;
            for (int x = 0; x < half; ++x)
                for (int c = 0; c < 4; ++c) {
                    const std::size_t i = static_cast<std::size_t>(2 * x) * 4 + c;
                    // The 2 rounds to nearest: 1, 1, 0, 0 gives 4 / 4 = 1.
                    o[x * 4 + c] =
                        static_cast<std::uint8_t>((r0[i] + r0[i + 4] + r1[i] + r1[i + 4] + 2) / 4);
                }
        }
        widened(level, half, out);
        above = out;
        size = half;
    }
    return bands_;
}

}  // namespace Engine
