/*
 * Builds the match's cues in two places: pictures and captions on a canvas of their own, and
 * lines, meshes and the inset's camera as objects in the world. One builder per cue creates its
 * parts, adds the component they belong to and fills in that component's fields.
 * BuildMatchFeedback calls the builders in turn, passes the finished aim guide on to the thrower's
 * mark, and then gives the level to the parts that follow it. The level labels differ: they hang
 * from the panels handed in.
 */
#include "scenes/match_feedback.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "combat/team_colour.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "engine/view/camera.h"
#include "level/level_controller.h"
#include "presentation/aim_guide.h"
#include "presentation/camera_shake.h"
#include "presentation/enemy_marker.h"
#include "presentation/impact_feedback.h"
#include "presentation/panel_parts.h"
#include "presentation/target_inset.h"
#include "presentation/thrower_mark.h"
#include "presentation/turn_banner.h"
#include "presentation/wait_cue.h"
#include "scenes/screen_panels.h"
#include "ui/game_over_panel.h"
#include "ui/level_caption.h"
#include "ui/top_panel.h"

namespace Scenes {
namespace {

using Engine::SceneObject;
using Engine::UiRect;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kGlow{1.0f, 0.9f, 0.35f, 1.0f};
constexpr vec4 kOutline{0.08f, 0.06f, 0.05f, 1.0f};

// A rectangle under `parent`, anchored at `anchor`, pivot at `pivot`.
UiRect& Rect(SceneObject& parent, const std::string& name, vec2 anchor, vec2 position, vec2 size,
             vec2 pivot = {0.5f, 0.5f}) {
    // Relies on Box having put a UiRect on the object it returns. The pivot matters where a
    // rectangle changes size, as the power meter's fill does.
    auto& rect = *Box(parent, name, anchor, position, size).GetComponent<UiRect>();
    rect.SetPivot(pivot);
    return rect;
}

// A caption filling its parent, with a darker drop than the panels' captions: these float over
// sky and leaves rather than over a painted plate.
Engine::Text& Caption(SceneObject& parent, const std::string& text, float size,
                      vec4 colour = kInk) {
    Engine::Text& label = Label(parent, text, size);
    label.color = colour;
    // Label is counted on to have added a Shadow to the text's object; its offset and colour are
    // replaced here, and no second shadow is added.
    auto& shadow = *label.GetSceneObject().GetComponent<Engine::Shadow>();
    shadow.offset = {4.0f, -5.0f};
    shadow.color = {0.05f, 0.03f, 0.02f, 0.7f};
    return label;
}

// The component lives on a holder of its own, with the plate and glows beside it under the root,
// so hiding the plate does not switch the banner off with it.
TurnBanner& Banner(SceneObject& root) {
    SceneObject& holder = root.CreateChild("TurnBanner");
    TurnBanner& banner = holder.AddComponent<TurnBanner>();
    // Just under the counters: over the branch, clear of where a finger aims.
    UiRect& plate = Rect(root, "Banner", {0.5f, 1.0f}, {0.0f, -318.0f}, {760.0f, 170.0f});
    banner.plate =
        &Picture(plate.GetSceneObject(), "button_menu", TeamColour::kPlayer, {760.0f, 170.0f});
    banner.caption = &Caption(plate.GetSceneObject(), Engine::Tr("YOUR TURN"), 92.0f);
    auto& element = plate.GetSceneObject().AddComponent<Engine::UIElement>();
    element.inAnimation = {Engine::UiAnimationKind::Scale, 0.22f};
    element.outAnimation = {Engine::UiAnimationKind::Fade, 0.3f};
    banner.banner = &element;
    // The glows sit where the counters are (screen_panels.cpp lays them out), a size larger,
    // drawn before them so they ring the badge.
    for (auto [edge, glow] :
         {std::pair{0.0f, &banner.playerGlow}, std::pair{1.0f, &banner.enemyGlow}}) {
        // Each counter lies inward from its own edge, so the offset changes sign: plus
        // kCounterInset from the left edge, minus from the right. The pair carries the address of
        // the banner's field, which the loop fills in.
        const float x = edge == 0.0f ? kCounterInset : -kCounterInset;
        UiRect& r = Rect(root, "TurnGlow", {edge, 1.0f}, {x, -120.0f}, {300.0f, 196.0f});
        *glow = &Picture(r.GetSceneObject(), "badge_player", kGlow, {300.0f, 196.0f});
    }
    return banner;
}

WaitCue& Wait(SceneObject& root) {
    WaitCue& cue = root.AddComponent<WaitCue>();
    UiRect& r = Rect(root, "WaitCue", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 110.0f});
    cue.cue = &r;
    cue.caption =
        &Caption(r.GetSceneObject(), Engine::Tr("WAIT"), 80.0f, {1.0f, 0.85f, 0.3f, 1.0f});
    return cue;
}

// Two layers under one box: the arrow holds the plate and its tip and can be turned to point,
// while the count hangs from the box itself, so turning the arrow leaves the number upright.
EnemyMarker& Marker(SceneObject& root) {
    EnemyMarker& marker = root.AddComponent<EnemyMarker>();
    UiRect& box = Rect(root, "EnemyMarker", {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 116.0f});
    SceneObject& arrow =
        Rect(box.GetSceneObject(), "Arrow", {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 116.0f})
            .GetSceneObject();
    // The tip: a square turned 45° half out of the plate's right edge.
    UiRect& tip = Rect(arrow, "Tip", {0.5f, 0.5f}, {86.0f, 0.0f}, {78.0f, 78.0f});
    // Turned by 45°, the square reaches 78 * 0.707 = 55 units from its centre, so its corner is at
    // 86 + 55 = 141, about 46 beyond the plate's edge at 95.
    tip.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), vec3(0, 0, 1)));
    Picture(tip.GetSceneObject(), "", TeamColour::kEnemy, {78.0f, 78.0f});
    UiRect& plate = Rect(arrow, "Plate", {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 116.0f});
    Picture(plate.GetSceneObject(), "badge_enemy", TeamColour::kEnemy, {190.0f, 116.0f});
    UiRect& count =
        Rect(box.GetSceneObject(), "Count", {0.5f, 0.5f}, {22.0f, -2.0f}, {120.0f, 116.0f});
    marker.count = &Caption(count.GetSceneObject(), "0", 70.0f);
    marker.marker = &box;
    marker.arrow = arrow.GetComponent<UiRect>();
    return marker;
}

AimGuide& Aim(SceneObject& root) {
    SceneObject& world = SceneObject::Create("AimGuide");
    AimGuide& aim = world.AddComponent<AimGuide>();
    SceneObject& edge = world.CreateChild("BandEdge");
    aim.bandEdge = &edge.AddComponent<Engine::LineRenderer>();
    aim.bandEdge->color = kOutline;
    SceneObject& band = world.CreateChild("Band");
    aim.band = &band.AddComponent<Engine::LineRenderer>();
    SceneObject& pouch = world.CreateChild("Pouch");
    pouch.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, kOutline, vec3(0.0f),
                                             vec3(0.42f));
    pouch.AddComponent<Engine::MeshRenderer>(
        Engine::Primitive::Sphere, vec4{0.55f, 0.3f, 0.15f, 1.0f}, vec3(0, 0, -0.05f), vec3(0.32f));
    aim.pouch = &pouch;

    // The meter stands where the fight button was, gone during the battle.
    UiRect& meter = Rect(root, "PowerMeter", {0.5f, 0.0f}, {0.0f, 170.0f}, {700.0f, 150.0f});
    Picture(meter.GetSceneObject(), "button_menu", {0.15f, 0.12f, 0.1f, 0.75f}, {700.0f, 150.0f});
    // The fill is pinned by its left middle at x -300 and starts with no width. At the full 600 it
    // ends at 300, leaving 3 units of the 606-wide track free at either end; at half, 300, it ends
    // at 0.
    UiRect& fill = Rect(meter.GetSceneObject(), "Fill", {0.5f, 0.5f}, {-300.0f, -22.0f},
                        {0.0f, 46.0f}, {0.0f, 0.5f});
    aim.meterFillImage = &Picture(fill.GetSceneObject(), "", kInk, {600.0f, 46.0f});
    UiRect& track =
        Rect(meter.GetSceneObject(), "Track", {0.5f, 0.5f}, {0.0f, -22.0f}, {606.0f, 52.0f});
    Picture(track.GetSceneObject(), "", {1.0f, 1.0f, 1.0f, 0.18f}, {606.0f, 52.0f});
    UiRect& caption =
        Rect(meter.GetSceneObject(), "Caption", {0.5f, 0.5f}, {0.0f, 36.0f}, {400.0f, 60.0f});
    aim.meterCaption = &Caption(caption.GetSceneObject(), Engine::Tr("POWER"), 50.0f);
    aim.meterFill = &fill;
    aim.meter = &meter.GetSceneObject();
    aim.meterWidth = 600.0f;
    return aim;
}

ThrowerMark& Thrower(AimGuide& aim) {
    SceneObject& o = SceneObject::Create("ThrowerMark");
    ThrowerMark& mark = o.AddComponent<ThrowerMark>();
    mark.aim = &aim;
    SceneObject& gem = o.CreateChild("Gem");
    const glm::quat diamond = glm::angleAxis(glm::radians(45.0f), vec3(0, 0, 1));
    // The dark box is larger and set back by 0.05, and the bright one is deeper, so the bright
    // face stands nearer the viewer with the dark showing round it as a rim.
    gem.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Box, kOutline, vec3(0, 0, 0.05f),
                                           vec3(0.34f, 0.34f, 0.1f), diamond);
    gem.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Box, kGlow, vec3(0.0f),
                                           vec3(0.24f, 0.24f, 0.12f), diamond);
    return mark;
}

// The target inset: its camera (hidden until the player aims at an enemy out of view), the arc
// it alone draws with a dark edge, and a frame on the screen round its corner of the view.
TargetInset& Inset(SceneObject& root) {
    SceneObject& o = SceneObject::Create("TargetInset");
    TargetInset& inset = o.AddComponent<TargetInset>();
    SceneObject& eye = SceneObject::Create("InsetCamera");
    eye.tag = Engine::Camera::kInsetCameraTag;
    inset.camera = &eye.AddComponent<Engine::Camera>();
    // The same kArea gives the camera its view and, further down, the frame its anchors, so the
    // border follows when the area is moved.
    inset.camera->viewportRect = TargetInset::kArea;
    SceneObject& edge = o.CreateChild("ArcEdge");
    inset.arcEdge = &edge.AddComponent<Engine::LineRenderer>();
    inset.arcEdge->color = kOutline;
    // 0.26 against the arc's 0.14 leaves a dark edge of 0.06 on either side.
    inset.arcEdge->width = 0.26f;
    inset.arcEdge->insetOnly = true;
    SceneObject& line = o.CreateChild("Arc");
    inset.arc = &line.AddComponent<Engine::LineRenderer>();
    inset.arc->color = {1.0f, 1.0f, 1.0f, 1.0f};
    inset.arc->width = 0.14f;
    inset.arc->insetOnly = true;

    // The frame: four bars along the inset's edges, anchored to its corner of the screen.
    SceneObject& frame = root.CreateChild("InsetFrame");
    auto& area = frame.AddComponent<UiRect>();
    const Engine::Rect r = TargetInset::kArea;
    // The anchors take the area's corners as fractions of the canvas: lower left, then upper right
    // by adding the size. With no size added, the frame covers just that area.
    area.SetAnchors({r.x, r.y}, {r.x + r.width, r.y + r.height});
    area.SetSizeDelta({0.0f, 0.0f});
    constexpr float kBar = 12.0f;
    struct Edge {
        const char* name;
        vec2 anchorMin, anchorMax, size;
    };
    // Each bar stretches along one edge, where its size is added to the edge's length, and is 24
    // thick across it. Centred on the edge, it lies 12 inside and 12 outside and runs 12 past both
    // corners, so the bars meet with no gap.
    for (const Edge& e : {Edge{"Top", {0, 1}, {1, 1}, {2 * kBar, 2 * kBar}},
                          Edge{"Bottom", {0, 0}, {1, 0}, {2 * kBar, 2 * kBar}},
                          Edge{"Left", {0, 0}, {0, 1}, {2 * kBar, 2 * kBar}},
                          Edge{"Right", {1, 0}, {1, 1}, {2 * kBar, 2 * kBar}}}) {
        SceneObject& bar = frame.CreateChild(e.name);
        auto& rect = bar.AddComponent<UiRect>();
        rect.SetAnchors(e.anchorMin, e.anchorMax);
        rect.SetSizeDelta(e.size);
        Picture(bar, "", kOutline, e.size);
    }
    inset.frame = &frame;
    return inset;
}

// Either panel may be absent, and then gets no label. The labels are children of the panels, so
// they show and hide with them, while the component that lists them is on the feedback canvas.
LevelCaption& Levels(SceneObject& root, const ScreenPanels& screen) {
    LevelCaption& caption = root.AddComponent<LevelCaption>();
    if (screen.topPanel) {
        UiRect& r = Rect(screen.topPanel->GetSceneObject(), "Level", {0.5f, 0.5f}, {0.0f, -10.0f},
                         {330.0f, 110.0f});
        caption.labels.emplace_back(
            &Caption(r.GetSceneObject(), Engine::TrFormat("LEVEL %d", {"1"}), 64.0f));
    }
    if (screen.gameOverPanel) {
        UiRect& r = Rect(screen.gameOverPanel->GetSceneObject(), "Level", {0.5f, 0.5f},
                         {0.0f, 660.0f}, {600.0f, 130.0f});
        caption.labels.emplace_back(
            &Caption(r.GetSceneObject(), Engine::TrFormat("LEVEL %d", {"1"}), 96.0f));
    }
    return caption;
}

}  // namespace

MatchFeedback BuildMatchFeedback(const ScreenPanels& screen, Engine::Camera& mainCamera,
                                 LevelController& level) {
    MatchFeedback out;
    Engine::Canvas& canvas = ScreenCanvas("FeedbackCanvas");
    // Under the panels' canvas: the menu and the result cover it.
    canvas.sortingOrder = -1;
    SceneObject& root = canvas.GetSceneObject();
    out.banner = &Banner(root);
    out.enemyMarker = &Marker(root);
    out.aim = &Aim(root);
    out.waitCue = &Wait(root);
    out.levelCaption = &Levels(root, screen);
    // Must come after Aim, whose result it dereferences.
    out.thrower = &Thrower(*out.aim);
    out.inset = &Inset(root);
    out.impact = &SceneObject::Create("ImpactFeedback").AddComponent<ImpactFeedback>();
    out.banner->level = &level;
    out.enemyMarker->level = &level;
    out.thrower->level = &level;
    out.inset->level = &level;
    // The shake goes on the main camera's own object and is the one part not listed in the result.
    mainCamera.GetSceneObject().AddComponent<CameraShake>();
    return out;
}

}  // namespace Scenes
