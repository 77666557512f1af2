#pragma once
// Canvas: a screen-space overlay, drawn over the scene. Its object carries a UiRect (Create
// makes both) and sits at the scene root; the canvas lays it over the view — the main camera's
// pixel rectangle, or the whole screen without a camera — so world space below it is screen
// pixels (origin lower left, y up).
//
// Designers lay the UI out for `referenceResolution` (1080 × 1920, portrait). The canvas is
// scaled by one factor, taken between the width's and the height's ratio to the reference:
// matchWidthOrHeight 0 follows the width, 1 the height, values between blend the two
// logarithmically (so a screen twice as wide and half as high keeps a scale of 1 at 0.5).
// Its rectangle measures the view in canvas units: view size ÷ scale.
//
// A canvas below another canvas's object is an ordinary rectangle of the outer one. Root
// canvases are hit-tested and drawn by sortingOrder (higher on top), then the one enabled
// last on top; inside a canvas, later objects in the hierarchy are on top of earlier ones.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {

class SceneObject;
class Transform;
class UiRect;

class Canvas : public Cloneable<Canvas> {
public:
    // Designer values.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // A new root object with a UiRect and a Canvas (under `parent` when given).
    static Canvas& Create(std::string name, SceneObject* parent = nullptr);
    // Enabled canvases in the order they were enabled (root or not).
    static const std::vector<Ref<Canvas>>& Enabled();
    // The root canvas above (or on) an object, or nullptr.
    static Canvas* RootOf(const SceneObject& object);

    bool IsRootCanvas() const;
    UiRect* GetRect() const;
    // The view this canvas covers, in screen pixels.
    Engine::Rect PixelRect() const;
    float ScaleFactor() const;
    glm::vec2 Size() const;  // canvas units

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // A changed screen or view lays the whole canvas out again.
    void OnLateUpdate() override;

private:
    friend class UiRect;
    void PlaceRoot(Transform& t) const;
    float ScaleFor(const Engine::Rect& view) const;

    Engine::Rect laidOutView_{};
    float laidOutScale_ = 0.0f;
    // The last scale worked out and what it came from: the view and the two designer values
    // rarely change, and the logarithms are asked for every frame.
    struct ScaleMemo {
        bool valid = false;
        Engine::Rect view{};
        glm::vec2 reference{0.0f};
        float match = 0.0f;
        float scale = 1.0f;
    };
    mutable ScaleMemo scaleMemo_;
};

}  // namespace Engine
