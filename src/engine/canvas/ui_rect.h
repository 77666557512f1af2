#pragma once
// UiRect: the rectangle of a UI object, laid out inside the UiRect of its parent object.
//
//   anchorMin, anchorMax  fractions (0 to 1) of the parent's rectangle; equal anchors pin the
//                         rectangle to a point, different ones stretch it with the parent
//   pivot                 fraction of this rectangle that is its origin: positions, rotation
//                         and scale are about it
//   anchoredPosition      the pivot's offset from the anchor point (the point between the
//                         anchors at the pivot's fraction), in the parent's units; its 3D form
//                         adds the depth
//   sizeDelta             the size minus the anchors' span of the parent (the size itself
//                         when the anchors meet)
//   offsetMin, offsetMax  the lower-left and upper-right corners' offsets from their anchors;
//                         setting one moves that corner only
//
// The layout writes the object's local position (the pivot in the parent's rectangle space);
// rotation and scale stay the transform's own. Move a UiRect through these setters, never
// through its transform's position. World space on a screen-space canvas is screen pixels
// (origin lower left, y up): see canvas.h. Every query lays out this rectangle and its parents
// first, so it sees the latest screen size and parent sizes.

#include <array>
#include <glm/glm.hpp>

#include "engine/math/rect.h"
#include "engine/scene/cached_component.h"
#include "engine/scene/component.h"

namespace Engine {

class Canvas;

class UiRect : public Cloneable<UiRect, Component> {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return glm::vec2(anchoredPosition_); }
    glm::vec3 AnchoredPosition3D() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;

    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v);
    void SetAnchoredPosition3D(const glm::vec3& v);
    void SetSizeDelta(const glm::vec2& v);
    void SetOffsetMin(const glm::vec2& v);
    void SetOffsetMax(const glm::vec2& v);

    // The rectangle in its own local space: the pivot is at (0, 0).
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }

    // The pivot's world position; setting it changes the anchored position.
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& world);

    // Lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The centre of the corners on screen (world x, y on a screen-space canvas).
    glm::vec2 ScreenCenter() const;
    // This rectangle's bounds in the local space of `space` (an ancestor, or any UiRect).
    Rect BoundsIn(const UiRect& space) const;

    // The point on this rectangle's plane under a screen point, in local space. False when
    // there is none: the rectangle is seen edge-on or scaled to nothing.
    bool ScreenPointToLocal(const glm::vec2& screen, glm::vec2& local) const;
    bool ContainsScreenPoint(const glm::vec2& screen) const;

    // Lays out this rectangle and everything below it now (after a re-parenting, say).
    void ForceUpdate();

    void OnCreate() override;

private:
    friend class Canvas;

    UiRect* ParentRect() const;
    Canvas* DrivingCanvas() const;  // the root canvas on this very object, if any
    void LayoutSelf() const;
    void LayoutFromRoot() const;  // parents first, then this one
    void LayoutSubtree() const;   // this one, then every UiRect below
    void Changed();

    // Looked at on every layout, which moving rectangles ask for every frame.
    CachedComponent<UiRect> parentRect_;
    CachedComponent<Canvas> canvas_;
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec3 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace Engine
