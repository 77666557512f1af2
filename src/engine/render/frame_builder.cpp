/*
 * Turns the scenes, canvases and queued screen drawing into vertex and index batches for one
 * frame. Build clears the output, works out the camera view, walks the world objects, then adds
 * the backdrop, the root canvases and the screen drawing. The order matters: the view sets
 * pixelsPerUnit_, which the walk needs for mesh detail and label size, and the walk finds the
 * backdrop and collects animator poses for objects it reaches later. Shapes without a picture use
 * the atlas's white texel, so plain and textured quads share one vertex format.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/input.h"
#include "engine/draw/screen_draw.h"
#include "engine/effects/particle_system.h"
#include "engine/log/log.h"
#include "engine/render/backdrop.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/text_fit.h"
#include "engine/render/text_label.h"
#include "engine/rope/rope.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"

namespace Engine {

namespace {

// Depth limits in world units along the camera's forward axis. What AddBackdrop places must stay
// between them to be seen.
constexpr float kNear = 0.1f, kFar = 200.0f;
constexpr float kCoarseBelow = 24.0f;  // pixels

// The index the next vertex will get. Take it before pushing a shape's vertices, because indices
// count from the start of the whole batch.
template <class V>
std::uint32_t Base(const Batch<V>& b) {
    return static_cast<std::uint32_t>(b.vertices.size());
}

void Quad(TexBatch& b, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec2 uvMin,
          glm::vec2 uvMax, std::uint32_t c0, std::uint32_t c1) {
    // p0 lower left, p1 upper left, p2 upper right, p3 lower right; c0 at the top, c1 below.
    const std::uint32_t i = Base(b);
    // Texture v runs down the picture, so the lower corners take uvMax.y and the upper ones
    // uvMin.y. Swapping them would turn every glyph and sprite upside down.
    b.vertices.push_back({p0, {uvMin.x, uvMax.y}, c1});
    b.vertices.push_back({p1, {uvMin.x, uvMin.y}, c0});
    b.vertices.push_back({p2, {uvMax.x, uvMin.y}, c0});
    b.vertices.push_back({p3, {uvMax.x, uvMax.y}, c1});
    b.indices.insert(b.indices.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
}

void Rect2(TexBatch& b, glm::vec2 min, glm::vec2 max, float z, glm::vec2 uvMin, glm::vec2 uvMax,
           std::uint32_t top, std::uint32_t bottom) {
    Quad(b, {min.x, min.y, z}, {min.x, max.y, z}, {max.x, max.y, z}, {max.x, min.y, z}, uvMin,
         uvMax, top, bottom);
}

// A smooth ridge of hills as a strip from `base` up to a height that rolls with x.
void Hills(TexBatch& b, float x0, float x1, float base, float height, float wave, float seed,
           float z, glm::vec2 white, std::uint32_t colour) {
    constexpr int steps = 48;
    const std::uint32_t first = Base(b);
    for (int i = 0; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / steps;
        // The sines move the factor between 0.2 and 1.0, so base -4 with height 2.4 gives a ridge
        // between -3.52 and -1.6. It depends on world x rather than on the column number, so the
        // hills do not slide along with the view.
        const float top = base + height * (0.6f + 0.25f * std::sin(x * wave + seed) +
                                           0.15f * std::sin(x * wave * 2.3f + seed * 1.7f));
        // The lower edge hangs 40 units under the base so that the strip reaches past the bottom
        // of ordinary views.
        b.vertices.push_back({{x, base - 40.0f, z}, white, colour});
        b.vertices.push_back({{x, top, z}, white, colour});
    }
    for (std::uint32_t i = 0; i < steps; ++i) {
        // Column i owns vertices 2i (bottom) and 2i + 1 (top). The first cell is therefore the
        // triangles 0, 1, 3 and 3, 2, 0.
        const std::uint32_t a = first + i * 2;
        b.indices.insert(b.indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
    }
}

// Read from the last line up: the pivot moves to the origin, then come stretch, spin about y and
// swing about z, and the result moves back with the pose's offset. A point on the pivot itself
// ends at pivot + offset whatever the other values are.
glm::mat4 PoseMatrix(const ClipPose& pose, glm::vec3 pivot, float facing) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot + pose.offset);
    m = glm::rotate(m, pose.swing * facing, glm::vec3(0, 0, 1));
    m = glm::rotate(m, pose.spin, glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(pose.stretch.x, pose.stretch.y, 1.0f));
    return glm::translate(m, -pivot);
}

}  // namespace

// Red goes in the lowest byte and alpha in the highest, each channel clamped to 0..1 and rounded.
// {1, 0.5, 0, 1} becomes 0xff0080ff, since 127.5 rounds up to 128.
std::uint32_t PackColor(const glm::vec4& c) {
    const auto b = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

FrameBuilder::FrameBuilder(const TextureAtlas& atlas, const GlyphAtlas& glyphs)
    : atlas_(atlas), glyphs_(glyphs) {
    AtlasRepacked();
}

// Caches the two rectangles so that drawing a dot needs no lookup by name. It has to run again
// after the atlas is packed anew, or dots would sample whatever now lies at the old place. A name
// that is not found leaves the earlier rectangle as it was.
void FrameBuilder::AtlasRepacked() {
    if (const AtlasRect* r = atlas_.Find(kSoftDot)) softDot_ = *r;
    if (const AtlasRect* r = atlas_.Find(kDisc)) disc_ = *r;
}

// Builds an orthographic view by hand. A view 1280 by 720 with a full viewport and
// orthographicSize 5 gives halfHeight 5, halfWidth about 8.89 and 72 pixels per unit. The small
// lower limits keep an empty viewport or a zero size from dividing by zero.
FrameBuilder::View FrameBuilder::ViewOf(const Camera& camera, glm::vec2 viewPixels) {
    View v;
    const Transform& t = camera.GetTransform();
    // The nudge goes into the centre itself, so the matrix and the extents used for the backdrop
    // shift together.
    v.centre = camera.ViewCentre() + glm::vec3(camera.viewNudge, 0.0f);
    const Rect vr = camera.viewportRect;
    const float aspect = (viewPixels.x * std::max(vr.width, 1e-4f)) /
                         std::max(viewPixels.y * std::max(vr.height, 1e-4f), 1.0f);
    const float halfH = std::max(camera.orthographicSize, 1e-4f);
    const float halfW = halfH * aspect;
    v.halfWidth = halfW;
    v.halfHeight = halfH;
    v.pixelsPerUnit = viewPixels.y * std::max(vr.height, 1e-4f) / (2.0f * halfH);
    const glm::vec3 camPos = v.centre;
    // Dividing by the half extents makes a point halfW to the right of the centre land on x = 1,
    // and one halfH up on y = 1.
    const glm::vec3 r = t.Right() / halfW, u = t.Up() / halfH;
    const glm::vec3 f = t.Forward() * (2.0f / (kFar - kNear));
    glm::mat4 m(0.0f);
    for (int c = 0; c < 3; ++c) {
        // glm indexes as m[column][row], so this lays the right, up and forward axes out as rows.
        m[c][0] = r[c];
        m[c][1] = u[c];
        m[c][2] = f[c];
    }
    // Moves the view centre to x = y = 0. The axes are already scaled, so the offset comes out in
    // clip units.
    m[3][0] = -glm::dot(r, camPos);
    m[3][1] = -glm::dot(u, camPos);
    // Depth runs from the near plane (-1) to the far one (1).
    m[3][2] = -glm::dot(f, camPos) - 1.0f - kNear * (2.0f / (kFar - kNear));
    m[3][3] = 1.0f;
    v.viewProj = m;
    return v;
}

// Refills `out` in place, so the caller can pass the same object each frame. It also resets the
// builder's per-frame scratch lists. textLog_ is only appended to; its entries are not cleared
// here.
void FrameBuilder::Build(glm::vec2 viewPixels, FrameGeometry& out) {
    out.backdrop.Clear();
    out.backdropFill.Clear();
    out.backdropFillSky = out.backdropSpritesSky = 0;
    out.meshes.Clear();
    out.particles.Clear();
    out.worldText.Clear();
    out.overlay.Clear();
    out.gui.Clear();
    out.guiRuns.clear();
    // Only the count is reset: the batches in out.ui stay for reuse, and those at or past uiUsed
    // may hold geometry from an earlier frame.
    out.uiUsed = 0;
    deforms_.clear();
    canvases_.clear();
    backdrop_ = nullptr;

    viewPixels_ = viewPixels;
    // Smallest readable text height in screen pixels, shared by world labels and canvas text,
    // which each convert it to their own units.
    smallestPixels_ =
        Text::SmallestPixels(std::max(static_cast<float>(Input::ScreenSize().y), 1.0f));
    Camera* camera = Camera::Main();
    // Without a main camera the walk still runs, but pixelsPerUnit_ and worldViewProj keep their
    // previous values and no backdrop is added. Consumers must look at hasCamera before using the
    // world batches.
    out.hasCamera = camera != nullptr;
    glm::vec3 camPos{0.0f};
    float halfW = 1.0f, halfH = 1.0f;
    if (camera) {
        const View v = ViewOf(*camera, viewPixels);
        camPos = v.centre;
        halfW = v.halfWidth;
        halfH = v.halfHeight;
        pixelsPerUnit_ = v.pixelsPerUnit;
        const Rect vr = camera->viewportRect;
        out.cameraRect = {vr.x, vr.y, vr.width, vr.height};
        out.worldViewProj = v.viewProj;
    }
    out.hasInset = false;
    out.insetMeshes.Clear();
    // An inset is considered only beside a main camera, and one camera cannot serve as both.
    // hasInset has to be settled before the walk, which drops inset-only lines when it is false.
    Camera* inset = camera ? Camera::Inset() : nullptr;
    if (inset && inset != camera) {
        const View v = ViewOf(*inset, viewPixels);
        out.hasInset = true;
        out.insetViewProj = v.viewProj;
        const Rect r = inset->viewportRect;
        out.insetRect = {r.x, r.y, r.width, r.height};
        // One backdrop serves both views: it spans them both.
        const float left = std::min(camPos.x - halfW, v.centre.x - v.halfWidth);
        const float right = std::max(camPos.x + halfW, v.centre.x + v.halfWidth);
        const float bottom = std::min(camPos.y - halfH, v.centre.y - v.halfHeight);
        const float top = std::max(camPos.y + halfH, v.centre.y + v.halfHeight);
        // Centre and half size of the box around both views. If the main view spans x -8 to 8 and
        // the inset 6 to 14, the box runs from -8 to 14: centre 3, half width 11.
        backdropCentre_ = {(left + right) * 0.5f, (bottom + top) * 0.5f, camPos.z};
        backdropHalf_ = {(right - left) * 0.5f, (top - bottom) * 0.5f};
    } else {
        backdropCentre_ = camPos;
        backdropHalf_ = {halfW, halfH};
    }

    const glm::mat4 identity(1.0f);
    // Both scenes share deforms_ and backdrop_. The current scene goes first, so its backdrop wins
    // over one in the kept scene.
    for (Scene* scene : {&Scenes::Current(), &Scenes::Kept()})
        for (const auto& root : scene->Roots()) WalkWorld(*root, identity, identity, out);

    // Has to follow the walk, which is what sets backdrop_.
    if (camera) AddBackdrop(out, backdropCentre_, backdropHalf_.x, backdropHalf_.y);

    // Root canvases: by sorting order, then the one enabled last on top. Few of them, so an
    // insertion sort (which needs no scratch memory).
    for (const Ref<Canvas>& ref : Canvas::Enabled()) {
        Canvas* c = ref.Get();
        if (!c || !c->IsRootCanvas() || !c->IsActiveAndEnabled()) continue;
        canvases_.push_back(c);
        // The strict comparison leaves equal orders in the sequence they were enabled: A(0), B(5),
        // C(0) ends as A, C, B, with B drawn last and so on top.
        for (std::size_t i = canvases_.size() - 1;
             i > 0 && canvases_[i - 1]->sortingOrder > canvases_[i]->sortingOrder; --i)
            std::swap(canvases_[i - 1], canvases_[i]);
    }
    const glm::vec2 screen = glm::max(glm::vec2(Input::ScreenSize()), glm::vec2(1.0f));
    // One unit is one screen pixel with the origin at the lower left. The minimum of 1 above keeps
    // the projection finite while the screen has no size.
    out.uiProj = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1000.0f, 1000.0f);
    for (Canvas* c : canvases_) {
        if (out.ui.size() <= out.uiUsed) out.ui.emplace_back();
        TexBatch& batch = out.ui[out.uiUsed++];
        batch.Clear();
        // Must be set before each canvas is walked: AddGraphic divides by it to turn the smallest
        // pixel height into canvas units.
        uiPixelsPerUnit_ = std::max(c->ScaleFactor(), 1e-4f);
        AddUiObject(c->GetSceneObject(), identity, 1.0f, c->ScaleFactor(), batch);
    }
    AddScreenDrawing(out);
    AddScreenDots(out.overlay);
}

// Turns queued quads into one batch plus runs of indices, one run per stretch of equal texture.
// Quads without a texture are left out.
void FrameBuilder::AddScreenDrawing(FrameGeometry& out) {
    const float height = std::max(static_cast<float>(Input::ScreenSize().y), 1.0f);
    for (const ScreenQuad& q : ScreenDraw::Quads()) {
        if (!q.texture) continue;
        const std::array<glm::vec2, 4> c = q.Corners();
        const std::uint32_t colour = PackColor(q.tint);
        const std::uint32_t base = Base(out.gui);
        // GUI pixels run down from the top; screen pixels up from the bottom.
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            out.gui.vertices.push_back({{c[i].x, height - c[i].y, 0.0f}, uv[i], colour});
        // Taken before the insert, so it is where this quad's six indices begin.
        const auto first = static_cast<std::uint32_t>(out.gui.indices.size());
        out.gui.indices.insert(out.gui.indices.end(),
                               {base, base + 1, base + 2, base + 2, base + 3, base});
        // Merges only with the run just before, because regrouping further apart would change what
        // covers what. Textures A, A, B, A give three runs of 12, 6 and 6 indices.
        if (!out.guiRuns.empty() && out.guiRuns.back().texture == q.texture.get())
            out.guiRuns.back().indexCount += 6;
        else
            out.guiRuns.push_back({q.texture.get(), first, 6});
    }
}

void FrameBuilder::AddScreenDots(TexBatch& out) {
    const float height = std::max(static_cast<float>(Input::ScreenSize().y), 1.0f);
    for (const ScreenDot& d : ScreenDraw::Dots()) {
        // GUI pixels run down from the top; screen pixels up from the bottom.
        const glm::vec2 p = {d.centre.x, height - d.centre.y};
        const std::uint32_t colour = PackColor(d.color);
        // `half` is half a side in pixels, so 4 gives a square of 8 by 8 around the centre.
        Rect2(out, p - glm::vec2(d.half), p + glm::vec2(d.half), 0.0f, softDot_.uvMin,
              softDot_.uvMax, colour, colour);
    }
}

// Visits an object, its components in order and then its children. The parent's world matrix is
// handed down so that it is not rebuilt from the root each time, and the deform stays separate
// because it acts in world space, after the placement. An inactive object ends the walk for
// everything below it.
void FrameBuilder::WalkWorld(const SceneObject& o, const glm::mat4& parentWorld,
                             const glm::mat4& parentDeform, FrameGeometry& out) {
    if (!o.ActiveInHierarchy()) return;
    const glm::mat4 world = parentWorld * o.transform.LocalMatrix();
    glm::mat4 deform = parentDeform;
    // Picks up poses queued by an Animator on an object visited earlier whose model is this one.
    // The deform then passes on to the model's children.
    for (const Deform& d : deforms_)
        if (d.model == &o) deform = d.matrix * deform;

    for (const auto& comp : o.Components()) {
        Component* c = comp.get();
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            if (!mesh->enabled) continue;
            // Applied from right to left: the mesh's own scale, rotation and position, then the
            // object's placement, then the animation.
            const glm::mat4 m =
                deform * world * glm::translate(glm::mat4(1.0f), mesh->localPosition) *
                glm::mat4_cast(mesh->localRotation) * glm::scale(glm::mat4(1.0f), mesh->localScale);
            // Under uneven scaling the plain matrix would tilt normals off their surface; the
            // inverse transpose keeps them perpendicular. They are not brought back to unit length
            // here.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
            // Parts smaller on screen than kCoarseBelow pixels take the coarse facets.
            const float extent =
                std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                          glm::length(glm::vec3(m[2]))});
            // The longest scaled axis decides: 0.2 units at 72 pixels per unit is 14.4 pixels,
            // below 24, so the coarse shape is taken.
            const PrimitiveMesh& shape =
                PrimitiveGeometry(mesh->primitive, extent * pixelsPerUnit_ < kCoarseBelow);
            const std::uint32_t base = Base(out.meshes);
            const std::uint32_t colour = PackColor(mesh->color);
            for (const MeshVertex& v : shape.vertices) {
                const glm::vec4 p = m * glm::vec4(v.position, 1.0f);
                out.meshes.vertices.push_back({glm::vec3(p), normalMatrix * v.normal, colour});
            }
            // A mirrored model turns its triangles over; wind them back so culling keeps the
            // faces that look at the camera.
            if (glm::determinant(glm::mat3(m)) < 0.0f) {
                for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3)
                    out.meshes.indices.insert(out.meshes.indices.end(),
                                              {base + shape.indices[i], base + shape.indices[i + 2],
                                               base + shape.indices[i + 1]});
            } else {
                for (std::uint32_t i : shape.indices) out.meshes.indices.push_back(base + i);
            }
        } else if (auto* ropeLook = dynamic_cast<RopeRenderer*>(c)) {
            const Rope* rope = o.GetComponent<Rope>();
            if (!ropeLook->enabled || !rope) continue;
            // The points are drawn as they come, with neither the object's matrix nor the deform
            // applied, so they must already be world positions. ropePoints_ is a member so its
            // storage can be reused from rope to rope.
            rope->GetPoints(ropePoints_);
            if (ropePoints_.size() < 2) continue;
            // A width above zero wins; otherwise the rope's thickness is used, but at least 0.02,
            // which keeps a very thin rope visible.
            const float half = 0.5f * (ropeLook->width > 0.0f ? ropeLook->width
                                                              : std::max(rope->thickness, 0.02f));
            AddStrip(ropePoints_, half, PackColor(ropeLook->color), out.meshes);
        } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
            if (!line->enabled || line->PositionCount() < 2) continue;
            // With no inset view there is nowhere to show this line, so it is dropped rather than
            // drawn in the main view.
            if (line->insetOnly && !out.hasInset) continue;
            AddStrip(line->Positions(), 0.5f * std::max(line->width, 0.0f), PackColor(line->color),
                     line->insetOnly ? out.insetMeshes : out.meshes);
        } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
            if (!label->enabled || label->text.empty()) continue;
            // Only the anchor point goes through the matrices. The letters stay upright and keep
            // their size when the object turns or scales.
            const glm::vec3 at =
                glm::vec3(deform * world * glm::vec4(label->anchoredPosition3D, 1.0f));
            // Letters scale with the player's text size and never shrink past readable
            // when the camera pulls back.
            const float height = std::max(label->size * Text::SizeScale(),
                                          smallestPixels_ / std::max(pixelsPerUnit_, 1e-4f));
            AddWorldText(label->text, at, height, label->color, out.worldText);
            if (textLog_) {
                // Projects the anchor the way the main view does, then maps -1..1 to pixels
                // counted from the lower left, so 0 lands in the middle of the view.
                const glm::vec4 clip = out.worldViewProj * glm::vec4(at, 1.0f);
                const glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
                const glm::vec2 view = glm::max(viewPixels_, glm::vec2(1.0f));
                const glm::vec2 px = (ndc * 0.5f + 0.5f) * view;
                const float w = glyphs_.Measure(label->text, height) * pixelsPerUnit_;
                const float h = height * pixelsPerUnit_;
                // lineHeight is what was drawn and ownHeight what the label asked for. They differ
                // when the readable minimum took over.
                textLog_->push_back({.text = label->text,
                                     .object = o.name,
                                     .bounds = {px.x - w * 0.5f, px.y - h * 0.5f, w, h},
                                     .lineHeight = h,
                                     .ownHeight = label->size * Text::SizeScale() * pixelsPerUnit_,
                                     .smallest = smallestPixels_,
                                     .world = true});
            }
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            const glm::vec2 uvMin = softDot_.uvMin, uvMax = softDot_.uvMax;
            particles->ForEachParticle([&](const ParticleSystem::Particle& p) {
                const float h = std::max(p.size, 0.0f) * 0.5f;
                const std::uint32_t colour = PackColor(p.color);
                // Squares lie flat in x and y around the particle's position, which is taken as a
                // world position. A negative size shrinks to nothing instead of turning the square
                // over.
                Rect2(out.particles, {p.position.x - h, p.position.y - h},
                      {p.position.x + h, p.position.y + h}, p.position.z, uvMin, uvMax, colour,
                      colour);
            });
        } else if (auto* anim = dynamic_cast<Animator*>(c)) {
            if (!anim->IsActiveAndEnabled()) continue;
            const SceneObject& model = anim->ModelObject();
            // Which way the model faces decides which way an attack swings.
            const glm::mat4 modelWorld = model.transform.LocalToWorldMatrix();
            // The model's local -z axis is its front. Only the sign of its world x counts, and
            // exactly 0 is treated as facing right.
            const glm::vec3 face = glm::vec3(modelWorld * glm::vec4(0, 0, -1, 0));
            const float facing = face.x >= 0.0f ? 1.0f : -1.0f;
            // The pose turns about the Animator's own object, even when the model is a different
            // one.
            const glm::vec3 pivot = glm::vec3(world[3]);
            const glm::mat4 pose = PoseMatrix(anim->Pose(), pivot, facing);
            // A pose for this same object reaches the components listed after the Animator and all
            // children. For another model it waits in deforms_ until the walk gets there, so that
            // model has to be visited later.
            if (&model == &o)
                deform = pose * deform;
            else
                deforms_.push_back({&model, pose});
        } else if (auto* back = dynamic_cast<Backdrop*>(c)) {
            if (!backdrop_) backdrop_ = back;
        } else if (dynamic_cast<Canvas*>(c)) {
            // Leaves the whole object, so its remaining components and its children are not drawn
            // as world content.
            return;  // drawn in the UI pass
        }
    }
    for (const auto& child : o.Children()) WalkWorld(*child, world, deform, out);
}

// A flat strip through `points`, `half` wide on each side, facing the camera.
void FrameBuilder::AddStrip(const std::vector<glm::vec3>& points, float half, std::uint32_t colour,
                            LitBatch& out) {
    const std::uint32_t base = Base(out);
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each point takes its direction from the neighbours on both sides, and an end point from
        // its single neighbour. For (0,0), (1,0), (1,1) the middle direction is the diagonal, so
        // the corner is shared evenly between the two segments.
        const glm::vec3 a = points[i == 0 ? 0 : i - 1];
        const glm::vec3 b = points[i + 1 < n ? i + 1 : n - 1];
        glm::vec2 dir(b.x - a.x, b.y - a.y);
        const float len = glm::length(dir);
        // When the neighbours coincide in x and y there is no direction to normalise; pointing
        // down avoids dividing by zero.
        dir = len > 1e-6f ? dir / len : glm::vec2(0.0f, -1.0f);
        const glm::vec3 side(-dir.y, dir.x, 0.0f);
        const glm::vec3 p = points[i];
        // Normals lean out at the edges so the strip shades like a round cord.
        out.vertices.push_back(
            {p - side * half, glm::normalize(-side + glm::vec3(0, 0, -1.2f)), colour});
        out.vertices.push_back(
            {p + side * half, glm::normalize(side + glm::vec3(0, 0, -1.2f)), colour});
    }
    // Wound like the meshes' faces that look at the camera.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices 2i and 2i + 1, so n points give n - 1 segments of two triangles
        // each.
        const std::uint32_t a = base + i * 2;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
    }
}

void FrameBuilder::AddWorldText(const std::string& text, glm::vec3 centre, float height,
                                glm::vec4 colour, TexBatch& out) {
    // Glyphs that are not ready are no error: the text is simply absent from this frame.
    if (!glyphs_.Ready() || height <= 0.0f) return;
    const float width = glyphs_.Measure(text, height);
    // The upper left corner of the line; the glyphs hang down from it, which centres the text on
    // `centre`.
    const glm::vec2 start(centre.x - width * 0.5f, centre.y + height * 0.5f);
    const std::uint32_t ink = PackColor(colour);
    const std::uint32_t shade = PackColor({0.0f, 0.0f, 0.0f, colour.a * 0.75f});
    const float drop = height * 0.07f;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass lays a dark copy a little right and down, the second the text itself.
        // Both share one depth, so their order in the batch puts the text on top.
        const glm::vec2 o = pass == 0 ? glm::vec2(drop, -drop) : glm::vec2(0.0f);
        glyphs_.Layout(text, height, [&](const GlyphAtlas::Glyph& g, float left, float scale) {
            if (g.rect.size.x == 0) return;
            const glm::vec2 min(start.x + o.x + left, start.y + o.y - g.rect.size.y * scale);
            const glm::vec2 max(min.x + g.rect.size.x * scale, start.y + o.y);
            Rect2(out, min, max, centre.z, g.rect.uvMin, g.rect.uvMax, pass ? ink : shade,
                  pass ? ink : shade);
        });
    }
}

// Fills two batches, plain shapes in backdropFill and dot or disc sprites in backdrop. The two Sky
// counts mark where the sky's indices end in each, so clouds can be drawn after the sky but before
// the hills that come later in the fill batch.
void FrameBuilder::AddBackdrop(FrameGeometry& out, glm::vec3 cam, float halfW, float halfH) {
    const glm::vec2 white = atlas_.WhiteUv();
    if (!backdrop_) {
        out.clearColor = {0.33f, 0.62f, 0.93f, 1.0f};
        return;
    }
    const Backdrop& b = *backdrop_;
    out.clearColor = b.skyTop;
    TexBatch& fill = out.backdropFill;
    TexBatch& bd = out.backdrop;
    // One unit of margin on each side keeps the edges of the shapes out of sight.
    const float left = cam.x - halfW - 1.0f, right = cam.x + halfW + 1.0f;
    const float top = cam.y + halfH + 1.0f, bottom = cam.y - halfH - 1.0f;
    constexpr float z = 150.0f;  // far behind the formations, inside the far plane
    // The sky: a gradient from the top of the view down to the horizon.
    Rect2(fill, {left, std::min(b.horizonY, bottom)}, {right, std::max(top, b.horizonY + 1.0f)}, z,
          white, white, PackColor(b.skyTop), PackColor(b.skyHorizon));
    out.backdropFillSky = static_cast<std::uint32_t>(fill.indices.size());
    // A soft sun and drifting clouds, fixed in the world so the view moves across them.
    const glm::vec2 uvMin = softDot_.uvMin, uvMax = softDot_.uvMax;
    const glm::vec3 sunAt(7.5f, 7.0f, z - 1.0f);
    Rect2(bd, {sunAt.x - 3.0f, sunAt.y - 3.0f}, {sunAt.x + 3.0f, sunAt.y + 3.0f}, sunAt.z, uvMin,
          uvMax, PackColor({1.0f, 0.97f, 0.8f, 0.55f}), PackColor({1.0f, 0.97f, 0.8f, 0.55f}));
    Rect2(bd, {sunAt.x - 1.1f, sunAt.y - 1.1f}, {sunAt.x + 1.1f, sunAt.y + 1.1f}, sunAt.z, uvMin,
          uvMax, PackColor({1.0f, 0.98f, 0.88f, 1.0f}), PackColor({1.0f, 0.98f, 0.88f, 1.0f}));
    // Unscaled time keeps the clouds moving when game time is slowed or stopped.
    const float drift = static_cast<float>(Time::UnscaledTime()) * b.cloudSpeed;
    const std::uint32_t cloud = PackColor(b.cloud);
    constexpr float span = 36.0f;
    for (int i = 0; i < b.clouds; ++i) {
        const float fi = static_cast<float>(i);
        // Clouds wrap over 36 units centred on world x = 0: cloud 5 at drift 0 gives 36.5, wraps
        // to 0.5 and lands at -17.5.
        float x = std::fmod(fi * 7.3f + drift, span);
        // fmod keeps the sign of its first argument, so a negative cloudSpeed gives a negative
        // remainder that has to be lifted back into range.
        if (x < 0.0f) x += span;
        x -= span * 0.5f;
        // Height and size come from sines of the index, so a cloud looks the same every frame
        // without any stored state.
        const float y = 3.5f + 2.6f * std::sin(fi * 2.1f) + 0.8f * fi / std::max(b.clouds, 1);
        const float s = 1.0f + 0.35f * std::sin(fi * 1.3f);
        // Each cloud is a few overlapping puffs.
        for (int k = 0; k < 4; ++k) {
            const float fk = static_cast<float>(k);
            // At s = 1 the puffs sit at -1.35, -0.45, 0.45 and 1.35 from the centre, with the two
            // middle ones larger and higher.
            const float px = x + (fk - 1.5f) * 0.9f * s;
            const float py = y + (k == 1 || k == 2 ? 0.35f : 0.0f) * s;
            const float r = (k == 1 || k == 2 ? 1.0f : 0.75f) * s;
            Rect2(bd, {px - r, py - r * 0.8f}, {px + r, py + r * 0.8f}, z - 2.0f, uvMin, uvMax,
                  cloud, cloud);
        }
    }
    out.backdropSpritesSky = static_cast<std::uint32_t>(bd.indices.size());
    // Each layer from here on has a smaller z than the one before, from far hills to near hills,
    // ground and bushes, matching the order they should cover each other.
    Hills(fill, left, right, b.horizonY, 2.4f, 0.35f, 1.0f, z - 3.0f, white, PackColor(b.farHills));
    Hills(fill, left, right, b.groundY + 1.2f, 1.6f, 0.55f, 4.0f, z - 4.0f, white,
          PackColor(b.nearHills));
    // The lower edge is at least one unit under groundY, so the rectangle never turns over when
    // the view lies wholly above the ground.
    Rect2(fill, {left, std::min(bottom, b.groundY - 1.0f)}, {right, b.groundY}, z - 5.0f, white,
          white, PackColor(b.ground), PackColor(b.groundDeep));
    // Bushes along the edge of the ground, every few units of the world: three round clumps
    // each, lit from the top.
    const std::uint32_t bush = PackColor(b.nearHills * glm::vec4(0.72f, 0.78f, 0.72f, 1.0f));
    const std::uint32_t bushLight = PackColor(b.nearHills * glm::vec4(0.9f, 0.98f, 0.88f, 1.0f));
    // Starts on a multiple of 3, so bushes stay fixed in the world as the view moves: left = -10
    // starts at -12. Running one step past the right edge covers bushes that the sine below shifts
    // back into view.
    for (float x = std::floor(left / 3.0f) * 3.0f; x < right + 3.0f; x += 3.0f) {
        const float r = 0.45f + 0.15f * std::sin(x * 1.7f);
        const float px = x + std::sin(x * 0.9f);
        // x and y are offsets and z is a size factor, all in proportion to the bush radius r.
        const glm::vec3 clumps[3] = {
            {-0.8f, 0.0f, 0.8f}, {0.0f, 0.45f, 1.0f}, {0.8f, 0.05f, 0.85f}};
        for (const glm::vec3& c : clumps) {
            const glm::vec2 at(px + c.x * r * 1.6f, b.groundY + c.y * r);
            const float cr = r * c.z;
            Rect2(bd, at - glm::vec2(cr), at + glm::vec2(cr), z - 6.0f, disc_.uvMin, disc_.uvMax,
                  bush, bush);
            // A smaller, lighter disc moved up and slightly left leaves a dark rim below.
            Rect2(bd, at + glm::vec2(-cr * 0.75f, -cr * 0.35f),
                  at + glm::vec2(cr * 0.55f, cr * 0.85f), z - 6.5f, disc_.uvMin, disc_.uvMax,
                  bushLight, bushLight);
        }
    }
}

// Adds an object's graphics before its children's, so children cover their parents. Deform and
// alpha build up on the way down. A nested canvas lands in the batch of its root.
void FrameBuilder::AddUiObject(SceneObject& o, const glm::mat4& parentDeform, float parentAlpha,
                               float canvasScale, TexBatch& out) {
    if (!o.ActiveInHierarchy()) return;
    glm::mat4 deform = parentDeform;
    float alpha = parentAlpha;
    if (const auto* element = o.GetComponent<UIElement>(); element) {
        const UiPresentation p = element->Presentation();
        // Hides the children too, since they would inherit an alpha of zero or belong to an
        // element that is not drawn.
        if (!p.drawn || p.alpha <= 0.0f) return;
        alpha *= p.alpha;
        if (p.scale != 1.0f || p.offset != glm::vec2(0.0f)) {
            const UiRect* rect = o.GetComponent<UiRect>();
            const glm::vec3 pivot = rect ? rect->WorldPosition() : o.transform.Position();
            // The offset is in canvas units and the matrices work in screen pixels: 10 units at a
            // canvas scale of 2 move it 20 pixels.
            glm::mat4 m =
                glm::translate(glm::mat4(1.0f), pivot + glm::vec3(p.offset * canvasScale, 0.0f));
            m = glm::scale(m, glm::vec3(p.scale, p.scale, 1.0f));
            // Scales about the pivot rather than the screen's corner. The parent's deform stays
            // outermost, so a child's own effect happens inside its parent's.
            deform = deform * glm::translate(m, -pivot);
        }
    }
    for (const auto& comp : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->IsActiveAndEnabled()) {
            // The result is ignored; the call is made for the layout it triggers, which must be
            // done before the next line reads the transform.
            if (const UiRect* rect = g->GetRect()) (void)rect->LocalRect();  // lays it out
            AddGraphic(*g, deform * o.transform.LocalToWorldMatrix(), alpha, out);
        }
    for (const auto& child : o.Children()) AddUiObject(*child, deform, alpha, canvasScale, out);
}

// Draws text glyph by glyph and any other graphic from its mesh, with the shadow as an earlier
// copy in the same batch so that it lies underneath.
void FrameBuilder::AddGraphic(Graphic& g, const glm::mat4& world, float alpha, TexBatch& out) {
    const Shadow* shadow = g.GetSceneObject().GetComponent<Shadow>();
    if (shadow && !shadow->Enabled()) shadow = nullptr;  // switched off: drawn without one
    const glm::vec2 white = atlas_.WhiteUv();
    if (auto* text = dynamic_cast<Text*>(&g)) {
        if (text->text.empty() || !glyphs_.Ready()) return;
        const UiRect* rect = g.GetRect();
        const Rect r = rect ? rect->LocalRect() : Rect{};
        // Canvas text is measured in canvas units: 20 pixels at a scale of 2 are 10 units.
        const float smallest = smallestPixels_ / uiPixelsPerUnit_;
        const TextFit fit = FitText(glyphs_, text->text, text->fontSize * Text::SizeScale(),
                                    r.width, r.height, smallest);
        const float height = fit.height;
        const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        // Centres the block of lines in the rectangle; each line below is then centred by its own
        // width.
        const float top = centre.y + fit.TotalHeight() * 0.5f;
        for (int line = 0; line < fit.lineCount; ++line) {
            const std::string_view words = fit.LineText(text->text, line);
            const glm::vec2 start(centre.x - fit.lines[static_cast<std::size_t>(line)].width * 0.5f,
                                  top - height * static_cast<float>(line));
            // Without a shadow the loop starts at pass 1, which is also what keeps the null shadow
            // from being read.
            for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
                const glm::vec4 c =
                    pass == 0 ? shadow->color * glm::vec4(1, 1, 1, g.color.a) : g.color;
                const glm::vec2 off = pass == 0 ? shadow->offset : glm::vec2(0.0f);
                // The alphas multiply, so a shadow of 0.5 on text of 0.5 inside an element at 0.5
                // ends at 0.125.
                const std::uint32_t ink = PackColor({c.r, c.g, c.b, c.a * alpha});
                glyphs_.Layout(
                    words, height, [&](const GlyphAtlas::Glyph& gl, float left, float scale) {
                        if (gl.rect.size.x == 0) return;
                        const glm::vec2 min(start.x + off.x + left,
                                            start.y + off.y - gl.rect.size.y * scale);
                        const glm::vec2 max(min.x + gl.rect.size.x * scale, start.y + off.y);
                        // Each corner is transformed on its own, so glyphs follow a rotated or
                        // scaled rectangle.
                        const auto at = [&](float x, float y) {
                            return glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f));
                        };
                        Quad(out, at(min.x, min.y), at(min.x, max.y), at(max.x, max.y),
                             at(max.x, min.y), gl.rect.uvMin, gl.rect.uvMax, ink, ink);
                    });
            }
        }
        if (textLog_) {
            const auto box = [&](glm::vec2 lo, glm::vec2 hi) {
                const glm::vec3 a = glm::vec3(world * glm::vec4(lo, 0.0f, 1.0f));
                const glm::vec3 b = glm::vec3(world * glm::vec4(hi, 0.0f, 1.0f));
                // Taking the smaller corner and absolute sizes keeps the box positive when the
                // matrix mirrors it.
                return glm::vec4(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                 std::abs(b.y - a.y));
            };
            const SceneObject* parent = g.GetSceneObject().Parent();
            // The matrix's y scale, used to turn canvas heights into pixels for the log.
            const float pixels = std::abs(world[1][1]);
            textLog_->push_back(
                {.text = text->text,
                 .object =
                     g.GetSceneObject().name + (parent ? " in " + parent->name : std::string()),
                 .bounds = box({centre.x - fit.width * 0.5f, top - fit.TotalHeight()},
                               {centre.x + fit.width * 0.5f, top}),
                 .plate = box({r.x, r.y}, {r.x + r.width, r.y + r.height}),
                 .lineHeight = height * pixels,
                 .ownHeight = text->fontSize * Text::SizeScale() * pixels,
                 .lines = fit.lineCount,
                 .smallest = smallestPixels_});
        }
        return;
    }
    // Images map their mesh's 0..1 texture coordinates onto the sprite; everything else is
    // plain colour.
    glm::vec2 uvMin = white, uvMax = white;
    if (auto* image = dynamic_cast<Image*>(&g); image && !image->sprite.Empty()) {
        // A sprite that is not found leaves both coordinates on the white texel, so the image
        // shows its vertex colours alone.
        if (const AtlasRect* r = atlas_.Find(image->sprite.name)) {
            uvMin = r->uvMin;
            uvMax = r->uvMax;
        } else if (std::find(missingSprites_.begin(), missingSprites_.end(), image->sprite.name) ==
                   missingSprites_.end()) {
            // Once per name: a misspelt sprite should be found, not flood the log.
            missingSprites_.push_back(image->sprite.name);
            Log::Warning("image \"" + g.GetSceneObject().name + "\": no sprite named \"" +
                         image->sprite.name + "\"; it is drawn in its plain colour");
        }
    }
    const UiMesh& mesh = g.Mesh();
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const glm::vec2 off = pass == 0 ? shadow->offset : glm::vec2(0.0f);
        const std::uint32_t base = Base(out);
        for (const UiVertex& v : mesh.Vertices()) {
            // The shadow takes its own colour but keeps each vertex's alpha, so soft edges in the
            // mesh stay soft in its shadow.
            glm::vec4 c = pass == 0
                              ? glm::vec4(glm::vec3(shadow->color), shadow->color.a * v.color.a)
                              : v.color;
            c.a *= alpha;
            // Mesh v runs up and atlas v runs down, so 0 maps to uvMax.y and 1 to uvMin.y.
            const glm::vec2 uv(uvMin.x + (uvMax.x - uvMin.x) * v.uv.x,
                               uvMax.y + (uvMin.y - uvMax.y) * v.uv.y);
            // The offset is added before the matrix, so the shadow's distance scales and turns
            // with the graphic.
            const glm::vec3 p =
                glm::vec3(world * glm::vec4(v.position + glm::vec3(off, 0.0f), 1.0f));
            out.vertices.push_back({p, uv, PackColor(c)});
        }
        for (std::uint32_t i : mesh.Indices()) out.indices.push_back(base + i);
    }
}

}  // namespace Engine
