#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Engine {

TextureAtlas::TextureAtlas(int size, int gap) : size_(size), gap_(gap) {
    pixels_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    // The white patch is big enough that even the smallest mip level stays white inside it.
    std::vector<std::uint8_t> white(16 * 16 * 4, 255);
    AtlasRect r;
    Add(16, 16, white.data(), r);
    // With the default size and gap the patch starts at (4,4), so this is pixel (12,12) divided by
    // 2048.
    white_ = (r.uvMin + r.uvMax) * 0.5f;
}

bool TextureAtlas::Add(int w, int h, const std::uint8_t* rgba, AtlasRect& out) {
    if (w <= 0 || h <= 0 || w + 2 * gap_ > size_) return false;
    if (shelfX_ + w + 2 * gap_ > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 2 * gap_ > size_) return false;
    const int x = shelfX_ + gap_, y = shelfY_ + gap_;
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * size_ + x) * 4],
                    rgba + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
    MarkChanged(y, h);
    shelfX_ += w + 2 * gap_;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * gap_);
    const float s = static_cast<float>(size_);
    out.uvMin = {static_cast<float>(x) / s, static_cast<float>(y) / s};
    out.uvMax = {static_cast<float>(x + w) / s, static_cast<float>(y + h) / s};
    out.size = {w, h};
    out.origin = {x, y};
    return true;
}

bool TextureAtlas::AddNamed(const std::string& name, int w, int h, const std::uint8_t* rgba) {
    // A picture painted again (its content registered anew) reuses its place: re-adding it
    // would fill the atlas a little more every time.
    if (auto it = named_.find(name); it != named_.end() && it->second.size == glm::ivec2(w, h)) {
        const int x = it->second.origin.x, y = it->second.origin.y;
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * size_ + x) * 4],
                        rgba + static_cast<std::size_t>(row) * w * 4,
                        static_cast<std::size_t>(w) * 4);
        MarkChanged(y, h);
        return true;
    }
    AtlasRect r;
    if (!Add(w, h, rgba, r)) return false;
    named_[name] = r;
    return true;
}

void TextureAtlas::MarkChanged(int y, int h) {
    // The gap around an entry goes with it: a texture whose rows were never uploaded holds
    // anything, and filtering reads into the gap.
    const int first = std::max(y - gap_, 0), end = std::min(y + h + gap_, size_);
    if (changed_.first == changed_.end) {
        changed_ = {first, end};
    } else {
        changed_.first = std::min(changed_.first, first);
        changed_.end = std::max(changed_.end, end);
    }
}

TextureAtlas::Rows TextureAtlas::TakeChangedRows() {
    return std::exchange(changed_, Rows{});
}

const AtlasRect* TextureAtlas::Find(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : &it->second;
}

}  // namespace Engine
