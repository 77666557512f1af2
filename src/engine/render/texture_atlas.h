#pragma once
// TextureAtlas: one RGBA picture (premultiplied alpha) holding every glyph and sprite, so the
// whole UI and all world text draw from one texture in one call each. Packed in shelves, with
// a gap around each entry so mipmaps and filtering never pull in a neighbour.

#include <algorithm>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

struct AtlasRect {
    glm::vec2 uvMin{0.0f};  // texture coordinates, v down from the top row
    glm::vec2 uvMax{0.0f};
    glm::ivec2 size{0};    // pixels
    glm::ivec2 origin{0};  // pixels from the top left
};

class TextureAtlas {
public:
    explicit TextureAtlas(int size = 2048, int gap = 4);

    int Size() const { return size_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Copies premultiplied RGBA8 rows (from the top) in; false when the atlas is full.
    bool Add(int w, int h, const std::uint8_t* rgba, AtlasRect& out);
    bool AddNamed(const std::string& name, int w, int h, const std::uint8_t* rgba);
    const AtlasRect* Find(const std::string& name) const;
    // The middle of an opaque white patch: plain-coloured quads sample it.
    glm::vec2 WhiteUv() const { return white_; }

    // The rows written since the last call, [first, end) from the top; first == end when none.
    // The rows below the lowest shelf are all clear, so a texture needs only these uploaded.
    struct Rows {
        int first = 0, end = 0;
    };
    Rows TakeChangedRows();
    // Every row holding an entry, from the top: a new texture needs these.
    Rows UsedRows() const { return {0, std::min(shelfY_ + shelfHeight_, size_)}; }

private:
    int size_, gap_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    void MarkChanged(int y, int h);
    std::vector<std::uint8_t> pixels_;
    Rows changed_;
    std::unordered_map<std::string, AtlasRect> named_;
    glm::vec2 white_{0.0f};
};

}  // namespace Engine
