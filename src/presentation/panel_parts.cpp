/*
 * Builds the object trees of the interface from a few layout helpers. Box, Band and FullScreen
 * create a child and set the anchors, pivot and size of its rectangle; Picture and Animated add a
 * component to an object that is already there; MakeButton puts Box, Picture, Label and a Button
 * together. Each helper returns a reference to what it made, so a caller can set further fields at
 * once.
 */
#include "presentation/panel_parts.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"

namespace Scenes {

using Engine::SceneObject;
using Engine::UiRect;
using glm::vec2;
using glm::vec4;

Engine::Canvas& ScreenCanvas(const std::string& name) {
    Engine::Canvas& canvas = Engine::Canvas::Create(name);
    canvas.matchWidthOrHeight = 1.0f;  // a portrait screen's width and height agree anyway
    return canvas;
}

SceneObject& Box(SceneObject& parent, const std::string& name, vec2 anchor, vec2 position,
                 vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<UiRect>();
    // With both anchors on one point the parent's size adds nothing, so the size delta is the
    // rectangle's own size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

SceneObject& Band(SceneObject& parent, const std::string& name, float edge, float height) {
    SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    // The pivot lies on the same edge as the anchors, so the band grows inward: with edge 1 and
    // height 200 its top stays on the parent's top and its bottom lies 200 below.
    rect.SetPivot({0.5f, edge});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, height});
    return o;
}

SceneObject& FullScreen(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return o;
}

Engine::Image& Picture(SceneObject& o, const std::string& sprite, vec4 colour, vec2 size,
                       bool takesTouches) {
    auto& image = o.AddComponent<Engine::Image>();
    image.sprite = {sprite, size, size * 0.5f};
    image.color = colour;
    image.raycastTarget = takesTouches;
    return image;
}

Engine::Text& Label(SceneObject& parent, const std::string& text, float size) {
    SceneObject& o = parent.CreateChild("Text");
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Anchors at the parent's corners and no delta: the caption takes its size from the parent,
    // which has to be sized itself.
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& label = o.AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = kInk;
    // A soft drop below and to the right keeps white captions readable on light pictures.
    auto& shadow = o.AddComponent<Engine::Shadow>();
    shadow.offset = {5.0f, -6.0f};
    shadow.color = {0.1f, 0.06f, 0.02f, 0.5f};
    return label;
}

Engine::UIElement& Animated(SceneObject& o, Engine::UiAnimationKind kind) {
    auto& element = o.AddComponent<Engine::UIElement>();
    element.inAnimation = {kind, 0.3f};
    element.outAnimation = {kind, 0.25f};
    return element;
}

Engine::Button& MakeButton(SceneObject& parent, const std::string& name, vec2 anchor, vec2 position,
                           vec2 size, const std::string& sprite, const std::string& caption) {
    SceneObject& o = Box(parent, name, anchor, position, size);
    // Takes touches, unlike a Picture made with the default, so that a press on it can reach the
    // button.
    Picture(o, sprite, kButtonColour, size, true);
    Label(o, caption, 96.0f);
    return o.AddComponent<Engine::Button>();
}

}  // namespace Scenes
