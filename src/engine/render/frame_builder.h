#pragma once
// FrameBuilder: the CPU half of drawing a frame. It walks the loaded scenes once and turns
// everything visible into a few batches of ready-to-draw vertices — the backdrop, every lit
// mesh and rope of the world (one batch, so one draw call however many monsters hang there),
// particles, world text, and one batch per root canvas. Buffers keep their storage from frame
// to frame, so a frame of a level that did not grow allocates nothing. No GL in here: tests
// and benchmarks build frames headless.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_atlas.h"

namespace Engine {

class Canvas;
class Graphic;
class GuiTexture;
class SceneObject;
class UIElement;

struct LitVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::uint32_t color;  // RGBA8, straight alpha
};

struct TexVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8, straight alpha
};

template <class V>
struct Batch {
    std::vector<V> vertices;
    std::vector<std::uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};
using TexBatch = Batch<TexVertex>;
using LitBatch = Batch<LitVertex>;

struct FrameGeometry {
    bool hasCamera = false;
    glm::mat4 worldViewProj{1.0f};
    glm::vec4 cameraRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height: fractions of the view
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The backdrop in two batches drawn in turns, back to front: its opaque plain-coloured
    // parts (the sky's gradient, the hills, the ground), which fill most of the view and need
    // neither the atlas nor blending, and its soft sprites (sun, clouds, bushes). The sky is
    // the fill's first `backdropFillSky` indices, the sun and clouds the sprites' first
    // `backdropSpritesSky`; the rest of each comes after.
    TexBatch backdropFill;
    TexBatch backdrop;
    std::uint32_t backdropFillSky = 0, backdropSpritesSky = 0;
    LitBatch meshes;
    // The inset view (Camera::Inset): the same world drawn again into `insetRect` (fractions of
    // the view) through its own camera, with `insetMeshes` (lines drawn there alone) on top.
    bool hasInset = false;
    glm::mat4 insetViewProj{1.0f};
    glm::vec4 insetRect{0.0f};
    LitBatch insetMeshes;
    TexBatch particles;
    TexBatch worldText;
    // Root canvases, bottom first; the first `uiUsed` hold this frame's.
    std::vector<TexBatch> ui;
    std::size_t uiUsed = 0;
    glm::mat4 uiProj{1.0f};
    // The frame's immediate screen drawing (ScreenDraw), over the UI, in screen pixels: runs of
    // consecutive quads that share a texture.
    struct GuiRun {
        const GuiTexture* texture;
        std::uint32_t firstIndex, indexCount;
    };
    TexBatch gui;
    std::vector<GuiRun> guiRuns;
    // Over everything, in screen pixels: the frame's soft dots (ScreenDraw::DrawSoftDot).
    TexBatch overlay;
};

std::uint32_t PackColor(const glm::vec4& c);

// A caption as a frame drew it, for checks of the screens' layout: where its letters went and
// the box it belongs in, both in screen pixels (origin bottom left), and its line height.
struct DrawnText {
    std::string text;
    std::string object;      // the caption's object and its parent: "Text in QuitButton"
    glm::vec4 bounds{0.0f};  // x, y, width, height
    glm::vec4 plate{0.0f};   // the same for its box; zero size for world text (no box)
    float lineHeight = 0.0f;
    float ownHeight = 0.0f;  // the caption's own size at the player's text size
    int lines = 1;
    float smallest = 0.0f;  // the smallest line height allowed on this view
    bool world = false;
};

class FrameBuilder {
public:
    // The atlas names the engine's own soft round picture (particles, clouds) by this.
    static constexpr const char* kSoftDot = "engine.soft_dot";
    // ...and its round picture with a crisp edge (bushes).
    static constexpr const char* kDisc = "engine.disc";

    FrameBuilder(const TextureAtlas& atlas, const GlyphAtlas& glyphs);

    // The atlas was packed again (another language's letters): the engine's own pictures are
    // looked up anew, their old places now hold something else.
    void AtlasRepacked();

    // `viewPixels`: the size of the game's view the frame is drawn into.
    void Build(glm::vec2 viewPixels, FrameGeometry& out);
    // Every caption the following frames draw is added to `log` (null: none are kept, as in
    // the game).
    void LogTexts(std::vector<DrawnText>* log) { textLog_ = log; }

private:
    struct View {
        glm::mat4 viewProj{1.0f};
        glm::vec3 centre{0.0f};
        float halfWidth = 1.0f, halfHeight = 1.0f, pixelsPerUnit = 1.0f;
    };
    static View ViewOf(const class Camera& camera, glm::vec2 viewPixels);
    struct Deform {
        const SceneObject* model;
        glm::mat4 matrix;
    };
    void WalkWorld(const SceneObject& o, const glm::mat4& parentWorld, const glm::mat4& deform,
                   FrameGeometry& out);
    void AddBackdrop(FrameGeometry& out, glm::vec3 camPos, float halfW, float halfH);
    void AddUiObject(SceneObject& o, const glm::mat4& deform, float alpha, float canvasScale,
                     TexBatch& out);
    void AddGraphic(Graphic& g, const glm::mat4& world, float alpha, TexBatch& out);
    void AddScreenDots(TexBatch& out);
    void AddScreenDrawing(FrameGeometry& out);
    static void AddStrip(const std::vector<glm::vec3>& points, float half, std::uint32_t colour,
                         LitBatch& out);
    void AddWorldText(const std::string& text, glm::vec3 centre, float height, glm::vec4 colour,
                      TexBatch& out);

    const TextureAtlas& atlas_;
    const GlyphAtlas& glyphs_;
    AtlasRect softDot_, disc_;
    float pixelsPerUnit_ = 1.0f;
    glm::vec3 backdropCentre_{0.0f};
    glm::vec2 backdropHalf_{1.0f};
    float uiPixelsPerUnit_ = 1.0f;
    float smallestPixels_ = 0.0f;
    glm::vec2 viewPixels_{1.0f};
    std::vector<DrawnText>* textLog_ = nullptr;
    std::vector<glm::vec3> ropePoints_;
    std::vector<Deform> deforms_;
    std::vector<Canvas*> canvases_;
    std::vector<std::string> missingSprites_;
    const class Backdrop* backdrop_ = nullptr;
};

}  // namespace Engine
