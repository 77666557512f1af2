/*
 * Fills the texture atlas with two generated white shapes and the registered sprite pictures.
 * AddAll paints the shapes and then forces a sprite walk, while AddNewSprites returns at once as
 * long as the SpritePictures generation is unchanged. uploaded_ holds the pixel address last seen
 * for each name, which is how new and replaced pictures are told apart.
 */
#include "engine/render/atlas_pictures.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/canvas/sprite_pictures.h"
#include "engine/log/log.h"
#include "engine/render/frame_builder.h"
#include "engine/render/pixel_image.h"
#include "engine/render/texture_atlas.h"

namespace Engine {

namespace {

void PaintSoftDot(PixelImage& img) {
    const glm::vec2 c(img.Width() * 0.5f, img.Height() * 0.5f);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) / (img.Width() * 0.5f);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep eases the falloff at the centre and the rim: a = 0.5 stays 0.5, a = 0.25
            // drops to about 0.16.
            img.Blend(x, y, glm::vec4(1.0f), a * a * (3.0f - 2.0f * a));
        }
}

}  // namespace

void Premultiply(std::vector<std::uint8_t>& rgba) {
    // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<std::uint8_t>((rgba[i + k] * rgba[i + 3] + 127) / 255);
}

void AtlasPictures::AddAll() {
    PixelImage img(64, 64);
    PaintSoftDot(img);
    std::vector<std::uint8_t> rgba;
    img.ToRgba8(rgba);
    atlas_.AddNamed(FrameBuilder::kSoftDot, img.Width(), img.Height(), rgba.data());
    img.Resize(64, 64);
    img.FillCircle({32.0f, 32.0f}, 30.0f, glm::vec4(1.0f));
    img.ToRgba8(rgba);
    atlas_.AddNamed(FrameBuilder::kDisc, img.Width(), img.Height(), rgba.data());
    // Makes the walk run even when the generation has not moved.
    walked_ = false;
    AddNewSprites();
}

bool AtlasPictures::AddNewSprites() {
    if (walked_ && picturesSeen_ == SpritePictures::Generation()) return false;
    walked_ = true;
    picturesSeen_ = SpritePictures::Generation();
    bool added = false;
    std::vector<std::uint8_t> rgba;
    std::vector<std::pair<std::string, const SpritePicture*>> pending;
    for (const std::string& name : SpritePictures::Names()) {
        const SpritePicture* p = SpritePictures::Find(name);
        if (!p) continue;
        const void*& seen = uploaded_[name];
        if (seen == p->rgba.data()) continue;
        // Marked before packing, so a picture that does not fit is not tried again until its
        // pixels move or Reset runs.
        seen = p->rgba.data();
        pending.emplace_back(name, p);
    }
    // Tallest first: the atlas packs in shelves, and a shelf is as tall as its tallest
    // picture, so mixed heights in name order waste most of it.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
        return a.second->size.y > b.second->size.y;
    });
    for (const auto& [name, p] : pending) {
        // Works on a copy, so the registered picture keeps its straight alpha.
        rgba = p->rgba;
        Premultiply(rgba);
        if (atlas_.AddNamed(name, p->size.x, p->size.y, rgba.data()))
            added = true;
        else
            Log::Warning("sprite \"" + name + "\" does not fit in the atlas; it draws plain");
    }
    // Every picture is painted now: the next start reads them back.
    SpritePictures::SaveCache();
    return added;
}

}  // namespace Engine
