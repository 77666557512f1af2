// The OpenGL 3.3 core backend of FrameRenderer. Everything is drawn from batches the
// FrameBuilder filled on the CPU: a handful of draw calls per frame whatever the level holds.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "engine/draw/screen_draw.h"
#include "engine/log/log.h"
#include "engine/render/atlas_pictures.h"
#include "engine/render/frame_builder.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/mip_chain.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/viewport.h"
#include "engine/text/language.h"
#include "internal/gl_api.h"
#include "internal/gl_program.h"

namespace Engine {

namespace {

// One vertex stage for both programs: attribute 1 is the lit meshes' normal, or the textured
// quads' texture coordinate (its third component then reads 0).
constexpr const char* kVertex = R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aExtra;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vExtra;
out vec4 vColor;
void main() {
    vExtra = aExtra;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The camera looks along +z, so faces turned to it have a negative normal z.
constexpr const char* kLitFragment = R"(precision highp float;
in vec3 vExtra;
in vec4 vColor;
uniform vec3 uToLight;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 n = vExtra;
    float len = length(n);
    n = len > 0.0001 ? n / len : vec3(0.0, 0.0, -1.0);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(vec3(0.40, 0.36, 0.34), vec3(0.62, 0.68, 0.80), 0.5 + 0.5 * n.y);
    vec3 c = vColor.rgb * (ambient + 0.72 * diffuse);
    float rim = 1.0 - max(-n.z, 0.0);
    c += vec3(0.18) * rim * rim * rim;
    oColor = vec4(c * vColor.a, vColor.a);
}
)";

// The atlas holds premultiplied colour; vertex colours are straight.
constexpr const char* kTexFragment = R"(precision highp float;
in vec3 vExtra;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texture(uAtlas, vExtra.xy) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// The backdrop's opaque parts: their vertex colour alone, no atlas look-up, drawn unblended —
// on a software rasteriser the sky and hills filling the view cost a fraction of the textured,
// blended route, and give the same pixels (the atlas's white is 1 and their alpha is 1).
constexpr const char* kFlatFragment = R"(precision highp float;
in vec3 vExtra;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(vColor.rgb, 1.0);
}
)";

// Bands of the atlas and its mipmaps (mip_chain.h) into the bound texture.
void UploadBands(const std::vector<MipChain::Band>& bands) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const MipChain::Band& band : bands)
        glTexSubImage2D(GL_TEXTURE_2D, band.level, 0, band.first, band.size,
                        band.end - band.first, GL_RGBA, GL_UNSIGNED_BYTE, band.pixels);
}

// Storage for every level of a square texture, `levels` of them, bound. Immutable storage
// where the context has it: one allocation for the whole chain, where levels given one by one
// are each allocated apart and a software driver copies them all into one chain again at the
// first draw — together about half the cost of the atlas's upload at start-up.
void AllocateLevels(int size, int levels) {
#ifdef __EMSCRIPTEN__
    const bool immutable = true;  // WebGL 2 has it
#else
    const bool immutable = epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 42 : 30) ||
                           epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
    if (immutable) {
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size, size);
        return;
    }
    for (int level = 0; level < levels; ++level, size = std::max(size / 2, 1))
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
}

// One batch's home on the GPU: a vertex array with its vertex and index buffers. The byte counts
// are the storage allotted so far, not the part in use. There is no destructor, so a copy made
// when uiSlots_ grows frees nothing; FreeSlot has to be called instead.
struct Slot {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::size_t vertexBytes = 0, indexBytes = 0;
};

class GlRenderer final : public FrameRenderer {
public:
    GlRenderer(std::string vertexVersion, std::string fragmentVersion)
        : vertexVersion_(std::move(vertexVersion)), fragmentVersion_(std::move(fragmentVersion)) {}
    ~GlRenderer() override { Release(); }

    bool Prepare(std::string& error) override {
        if (!prepared_) {
            prepared_ = true;
            prepareError_.clear();
            languageSeen_ = LanguageGeneration();
            preparedOk_ = glyphs_.Build(atlas_, prepareError_, 80, true, LanguageLetters());
            if (preparedOk_) {
                pictures_.AddAll();
                // The chain is CPU work too: done here, beside the window's making, the
                // texture's first upload only copies it.
                ComputeWholeChain();
            }
        }
        if (!preparedOk_) error = prepareError_;
        return preparedOk_;
    }

    bool Init(std::string& error) override {
        Release();
        if (!SDL_GL_GetCurrentContext() || !glGetString(GL_VERSION)) {
            error = "no current OpenGL context";
            return false;
        }
        const std::string vv = vertexVersion_.empty() ? ShaderVersionLine() : vertexVersion_;
        const std::string fv = fragmentVersion_.empty() ? ShaderVersionLine() : fragmentVersion_;
        lit_ = BuildGlProgram(vv, kVertex, fv, kLitFragment, error);
        if (!lit_) return false;
        tex_ = BuildGlProgram(vv, kVertex, fv, kTexFragment, error);
        if (!tex_) return false;
        flat_ = BuildGlProgram(vv, kVertex, fv, kFlatFragment, error);
        if (!flat_) return false;
        flatViewProj_ = glGetUniformLocation(flat_, "uViewProj");
        // The backdrop's sprites are drawn larger than their pictures: mipmaps would only
        // cost there, so they take plain linear filtering.
        glGenSamplers(1, &magnified_);
        glSamplerParameteri(magnified_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(magnified_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(magnified_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(magnified_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        litViewProj_ = glGetUniformLocation(lit_, "uViewProj");
        litToLight_ = glGetUniformLocation(lit_, "uToLight");
        texViewProj_ = glGetUniformLocation(tex_, "uViewProj");
        glUseProgram(tex_);
        glUniform1i(glGetUniformLocation(tex_, "uAtlas"), 0);

        if (!Prepare(error)) return false;
        NewAtlasTexture();
        builder_ = std::make_unique<FrameBuilder>(atlas_, glyphs_);
        if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
            Release();
            return false;
        }
        ready_ = true;
        return true;
    }

    void Render(glm::ivec2 drawable) override {
        stats_ = {};
        if (!ready_) return;
        // Another language writes other letters and paints other words: the atlas is packed
        // again from nothing (pictures replaced one by one would each take new room), and
        // everything that kept a place in it looks again.
        if (languageSeen_ != LanguageGeneration()) {
            languageSeen_ = LanguageGeneration();
            atlas_ = TextureAtlas{2048};
            glyphs_ = GlyphAtlas{};
            std::string error;
            if (!glyphs_.Build(atlas_, error, 80, true, LanguageLetters()))
                Log::Warning("text: " + error);
            pictures_.Reset();
            pictures_.AddAll();
            mips_ = MipChain{};  // the old atlas's chain is no part of the new one
            wholeChainReady_ = false;
            NewAtlasTexture();
            builder_->AtlasRepacked();
        }
        // Pictures registered since the last frame (a scene built after start-up) join the
        // atlas before anything draws them.
        if (pictures_.AddNewSprites()) {
            glBindTexture(GL_TEXTURE_2D, texture_);
            UploadBands(mips_.Update(atlas_, atlas_.TakeChangedRows()));
        }
        const Viewport view = GameViewport(drawable);
        builder_->Build(glm::vec2(view.size), frame_);

        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, std::max(drawable.x, 1), std::max(drawable.y, 1));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.origin.x, view.origin.y, view.size.x, view.size.y);
        glViewport(view.origin.x, view.origin.y, view.size.x, view.size.y);
        const glm::vec4 sky = frame_.clearColor;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);

        if (frame_.hasCamera) {
            // The world fills the camera's part of the view; the UI always the whole view.
            const glm::vec4 r = frame_.cameraRect;
            const glm::vec2 size(view.size);
            glViewport(view.origin.x + static_cast<int>(std::lround(r.x * size.x)),
                       view.origin.y + static_cast<int>(std::lround(r.y * size.y)),
                       std::max(1, static_cast<int>(std::lround(r.z * size.x))),
                       std::max(1, static_cast<int>(std::lround(r.w * size.y))));
            DrawWorld(frame_.worldViewProj);
        }
        if (frame_.hasCamera && frame_.hasInset) {
            // The inset: its own part of the view, cleared to the sky, the world again through
            // its camera, and the lines drawn there alone.
            const glm::vec4 r = frame_.insetRect;
            const glm::vec2 size(view.size);
            const int x = view.origin.x + static_cast<int>(std::lround(r.x * size.x));
            const int y = view.origin.y + static_cast<int>(std::lround(r.y * size.y));
            const int w = std::max(1, static_cast<int>(std::lround(r.z * size.x)));
            const int h = std::max(1, static_cast<int>(std::lround(r.w * size.y)));
            glScissor(x, y, w, h);
            glViewport(x, y, w, h);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawWorld(frame_.insetViewProj);
            // Over the world there, so the arc reads through what it passes.
            glDisable(GL_DEPTH_TEST);
            DrawLit(slots_[6], frame_.insetMeshes, frame_.insetViewProj);
            glScissor(view.origin.x, view.origin.y, view.size.x, view.size.y);
        }
        glViewport(view.origin.x, view.origin.y, view.size.x, view.size.y);
        glDisable(GL_DEPTH_TEST);
        for (std::size_t i = 0; i < frame_.uiUsed; ++i) {
            if (uiSlots_.size() <= i) uiSlots_.emplace_back();
            DrawTextured(uiSlots_[i], frame_.ui[i], frame_.uiProj);
        }
        DrawScreenDrawing();
        DrawTextured(slots_[4], frame_.overlay, frame_.uiProj);
        glDisable(GL_SCISSOR_TEST);
        drawn_ = true;
    }

    bool ReadPixels(glm::ivec2 drawable, std::vector<std::uint8_t>& rgba) override {
        if (!ready_ || !drawn_ || drawable.x <= 0 || drawable.y <= 0) return false;
        // The offscreen driver may still be drawing: finish before reading back.
        glFinish();
        // Four bytes a pixel with no padding between rows, so row times height is exactly the size
        // glReadPixels fills. The swap below stops at half the height: with 5 rows, 0 trades with
        // 4 and 1 with 3, while row 2 stays put.
        const std::size_t row = static_cast<std::size_t>(drawable.x) * 4;
        rgba.resize(row * static_cast<std::size_t>(drawable.y));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL reads from the bottom row up; callers get rows from the top.
        for (int y = 0; y < drawable.y / 2; ++y)
            std::swap_ranges(
                rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
                rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                rgba.begin() + static_cast<std::ptrdiff_t>(row * (drawable.y - 1 - y)));
        // Blending leaves its own alpha in the framebuffer; the returned picture is made opaque
        // throughout.
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return glGetError() == GL_NO_ERROR;
    }

    FrameStats LastFrame() const override { return stats_; }
    void Finish() override { glFinish(); }

private:
    // Sends a batch to its slot and leaves the slot's vertex array bound for the draw that
    // follows. False means an empty batch: nothing was bound and the caller must not draw. The
    // attribute layout is fixed at the slot's first use, so a slot has to keep to one vertex type,
    // with `lit` true exactly for LitVertex.
    template <class V>
    bool Upload(Slot& slot, const Batch<V>& batch, bool lit) {
        if (batch.Empty()) return false;
        if (!slot.vao) {
            glGenVertexArrays(1, &slot.vao);
            glGenBuffers(1, &slot.vbo);
            glGenBuffers(1, &slot.ibo);
            glBindVertexArray(slot.vao);
            glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
            // The vertex array remembers this index buffer, and each attribute pointer remembers
            // the vertex buffer bound when it is set. Both bindings must therefore come before the
            // pointers and draws that rely on them.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
            const auto stride = static_cast<GLsizei>(sizeof(V));
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            if (lit) {
                glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(offsetof(LitVertex, normal)));
                // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      reinterpret_cast<void*>(offsetof(LitVertex, color)));
            } else {
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(offsetof(TexVertex, uv)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      reinterpret_cast<void*>(offsetof(TexVertex, color)));
            }
        }
        glBindVertexArray(slot.vao);
        // Binding the vertex array brings back the index buffer but not GL_ARRAY_BUFFER, which is
        // not part of its state; without this line the upload could go into another slot's
        // vertices.
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        const std::size_t vb = batch.vertices.size() * sizeof(V);
        const std::size_t ib = batch.indices.size() * sizeof(std::uint32_t);
        // Storage grows by half again when outgrown, and is orphaned each frame so the driver
        // never waits for the previous frame's draw.
        if (vb > slot.vertexBytes) {
            // 24000 bytes of vertices reserve 36000; a later 33600 fits as it is, while 38400
            // reserves 57600. The buffer keeps its name, so the vertex array's pointers stay
            // valid.
            slot.vertexBytes = vb + vb / 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(slot.vertexBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), batch.vertices.data());
        if (ib > slot.indexBytes) {
            slot.indexBytes = ib + ib / 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(slot.indexBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib),
                        batch.indices.data());
        return true;
    }

    template <class V>
    void Draw(const Batch<V>& batch) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<std::uint32_t>(batch.indices.size() / 3);
    }

    void DrawRange(std::uint32_t first, std::uint32_t count) {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += count / 3;
    }

    // The world through one camera: backdrop, lit meshes, particles, world text.
    void DrawWorld(const glm::mat4& viewProj) {
        glDisable(GL_DEPTH_TEST);
        DrawBackdrop(viewProj);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        // The view looks along +z with x right and y up, a mirror of GL's usual eye space:
        // faces turned to the camera wind clockwise on screen.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        DrawLit(slots_[1], frame_.meshes, viewProj);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        DrawTextured(slots_[2], frame_.particles, viewProj);
        glDisable(GL_DEPTH_TEST);
        DrawTextured(slots_[3], frame_.worldText, viewProj);
        glDepthMask(GL_TRUE);
    }

    // Back to front in turns: the sky, the sun and clouds, the hills and ground, the bushes.
    void DrawBackdrop(const glm::mat4& viewProj) {
        const TexBatch& fill = frame_.backdropFill;
        const TexBatch& sprites = frame_.backdrop;
        const auto fillCount = static_cast<std::uint32_t>(fill.indices.size());
        const auto spriteCount = static_cast<std::uint32_t>(sprites.indices.size());
        const bool hasFill = Upload(slots_[5], fill, false);
        const bool hasSprites = Upload(slots_[0], sprites, false);
        const std::uint32_t fillSky = std::min(frame_.backdropFillSky, fillCount);
        const std::uint32_t spritesSky = std::min(frame_.backdropSpritesSky, spriteCount);
        glBindSampler(0, magnified_);
        const auto drawFill = [&](std::uint32_t first, std::uint32_t count) {
            if (!hasFill || count == 0) return;
            glBindVertexArray(slots_[5].vao);
            glUseProgram(flat_);
            glUniformMatrix4fv(flatViewProj_, 1, GL_FALSE, &viewProj[0][0]);
            glDisable(GL_BLEND);
            DrawRange(first, count);
            glEnable(GL_BLEND);
        };
        const auto drawSprites = [&](std::uint32_t first, std::uint32_t count) {
            if (!hasSprites || count == 0) return;
            glBindVertexArray(slots_[0].vao);
            glUseProgram(tex_);
            glUniformMatrix4fv(texViewProj_, 1, GL_FALSE, &viewProj[0][0]);
            DrawRange(first, count);
        };
        drawFill(0, fillSky);
        drawSprites(0, spritesSky);
        drawFill(fillSky, fillCount - fillSky);
        drawSprites(spritesSky, spriteCount - spritesSky);
        glBindSampler(0, 0);
    }

    void DrawTextured(Slot& slot, const TexBatch& batch, const glm::mat4& viewProj) {
        if (!Upload(slot, batch, false)) return;
        glUseProgram(tex_);
        glUniformMatrix4fv(texViewProj_, 1, GL_FALSE, &viewProj[0][0]);
        Draw(batch);
    }

    // Each texture of immediate screen drawing is uploaded once, premultiplied, the first time
    // it is drawn, and let go once nothing holds it any more.
    void DrawScreenDrawing() {
        // Runs ahead of the early return below, so textures are let go even in frames without any
        // screen drawing.
        for (auto it = guiTextures_.begin(); it != guiTextures_.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = guiTextures_.erase(it);
            } else {
                ++it;
            }
        }
        if (!Upload(guiSlot_, frame_.gui, false)) return;
        glUseProgram(tex_);
        glUniformMatrix4fv(texViewProj_, 1, GL_FALSE, &frame_.uiProj[0][0]);
        for (const FrameGeometry::GuiRun& run : frame_.guiRuns) {
            glBindTexture(GL_TEXTURE_2D, GuiTextureId(*run.texture));
            // All runs share one upload, and the last argument is a byte offset into its indices:
            // a run starting at index 12 begins at byte 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(run.firstIndex * sizeof(std::uint32_t)));
            ++stats_.drawCalls;
            stats_.triangles += run.indexCount / 3;
        }
        // GuiTextureId and the runs leave their own textures bound; the overlay drawn next needs
        // the atlas.
        glBindTexture(GL_TEXTURE_2D, texture_);
    }

    // Returns the GL texture for a picture, making it on first sight. Entries are keyed by Id(),
    // and a picture found there is not uploaded again.
    GLuint GuiTextureId(const GuiTexture& t) {
        auto found = guiTextures_.find(t.Id());
        if (found != guiTextures_.end()) return found->second.id;
        // Premultiply works in place, so it gets a local vector and the picture's own pixels stay
        // as they are.
        std::vector<std::uint8_t> rgba = t.Pixels();
        Premultiply(rgba);
        GuiGl entry;
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
        // No mipmaps are made here, and GL's default minifying filter needs them: without this
        // line the texture would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The quads hold the texture by shared pointer; the weak one tells when it is gone.
        for (const ScreenQuad& q : ScreenDraw::Quads())
            if (q.texture.get() == &t) entry.owner = q.texture;
        // An entry that matched no quad has an empty owner, which counts as expired, so the next
        // DrawScreenDrawing removes it.
        guiTextures_.emplace(t.Id(), entry);
        return entry.id;
    }

    void DrawLit(Slot& slot, const LitBatch& batch, const glm::mat4& viewProj) {
        if (!Upload(slot, batch, true)) return;
        glUseProgram(lit_);
        glUniformMatrix4fv(litViewProj_, 1, GL_FALSE, &viewProj[0][0]);
        // The shader takes a dot product with this, so it must have length 1: about (-0.436,
        // 0.726, -0.532). The negative z puts the light on the camera's side, and a face turned
        // straight to the camera gets a diffuse of about 0.53.
        const glm::vec3 toLight = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.55f));
        glUniform3f(litToLight_, toLight.x, toLight.y, toLight.z);
        Draw(batch);
    }

    // Every level below every row in use, for a new texture; the bands wait in the chain.
    void ComputeWholeChain() {
        const TextureAtlas::Rows changed = atlas_.TakeChangedRows();
        mips_.Update(atlas_, {0, std::max(changed.end, atlas_.UsedRows().end)});
        wholeChainReady_ = true;
    }

    // The atlas in a texture of its own, bound: its storage, whose rows below the atlas's
    // lowest shelf are never drawn from, and the rows in use at every level. A texture with
    // immutable storage cannot be given another, so a new atlas takes a new texture.
    void NewAtlasTexture() {
        if (!wholeChainReady_) ComputeWholeChain();
        wholeChainReady_ = false;
        if (texture_) glDeleteTextures(1, &texture_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        AllocateLevels(atlas_.Size(), mips_.Levels());
        UploadBands(mips_.Bands());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void Release() {
        ready_ = false;
        drawn_ = false;
        // Without a current context there is nothing to free: the context took it all along.
        if (!SDL_GL_GetCurrentContext()) return;
        for (Slot& s : slots_) FreeSlot(s);
        for (Slot& s : uiSlots_) FreeSlot(s);
        uiSlots_.clear();
        FreeSlot(guiSlot_);
        for (auto& [id, t] : guiTextures_) glDeleteTextures(1, &t.id);
        guiTextures_.clear();
        if (texture_) glDeleteTextures(1, &texture_);
        if (lit_) glDeleteProgram(lit_);
        if (tex_) glDeleteProgram(tex_);
        if (flat_) glDeleteProgram(flat_);
        if (magnified_) glDeleteSamplers(1, &magnified_);
        texture_ = lit_ = tex_ = flat_ = magnified_ = 0;
    }
    static void FreeSlot(Slot& s) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.vbo) glDeleteBuffers(1, &s.vbo);
        if (s.ibo) glDeleteBuffers(1, &s.ibo);
        s = {};
    }

    std::string vertexVersion_, fragmentVersion_;
    bool ready_ = false, drawn_ = false, prepared_ = false, preparedOk_ = false;
    std::string prepareError_;
    GLuint lit_ = 0, tex_ = 0, flat_ = 0, texture_ = 0, magnified_ = 0;
    GLint litViewProj_ = -1, litToLight_ = -1, texViewProj_ = -1, flatViewProj_ = -1;
    TextureAtlas atlas_{2048};
    GlyphAtlas glyphs_;
    unsigned languageSeen_ = 0;  // LanguageGeneration() the atlas was packed for
    std::unique_ptr<FrameBuilder> builder_;
    AtlasPictures pictures_{atlas_};
    FrameGeometry frame_;
    MipChain mips_;
    bool wholeChainReady_ = false;  // mips_'s bands are the whole chain a new texture needs
    // Backdrop sprites, meshes, particles, world text, overlay, backdrop fill, inset lines.
    Slot slots_[7];
    std::vector<Slot> uiSlots_;
    Slot guiSlot_;
    struct GuiGl {
        GLuint id = 0;
        std::weak_ptr<const GuiTexture> owner;
    };
    std::unordered_map<std::uint64_t, GuiGl> guiTextures_;
    FrameStats stats_;
};

}  // namespace

std::unique_ptr<FrameRenderer> MakeGlRenderer() {
    return std::make_unique<GlRenderer>(std::string(), std::string());
}

// Lets the vertex and fragment stages be compiled under different version texts.
std::unique_ptr<FrameRenderer> MakeGlRendererWithVersions(std::string vertexVersion,
                                                          std::string fragmentVersion) {
    return std::make_unique<GlRenderer>(std::move(vertexVersion), std::move(fragmentVersion));
}

}  // namespace Engine
