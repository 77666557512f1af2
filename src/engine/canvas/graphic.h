#pragma once
// Graphic: something a canvas draws in its object's UiRect — the base of Image and Text, and
// of custom graphics that build a mesh of their own (override PopulateMesh) or decide per
// screen point whether a touch hits them (override IsRaycastLocationValid).
//
// A touch hits a graphic when it is active and enabled, a raycast target, its rectangle
// contains the point and its filter accepts it; the event system also skips graphics on a
// hidden UIElement (see event_system.h).

#include <glm/glm.hpp>

#include "engine/canvas/ui_mesh.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {

class Canvas;
class UiRect;

class Graphic : public Behaviour {
public:
    // Designer values.
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    UiRect* GetRect() const;
    Canvas* GetCanvas() const;  // the root canvas above

    // The mesh, rebuilt first when its vertices are dirty or the rectangle or colour changed
    // since it was built.
    const UiMesh& Mesh();
    void SetVerticesDirty() { dirty_ = true; }
    bool VerticesDirty() const;

    // The touch filter: whether a touch at this screen point, already inside the rectangle,
    // hits this graphic. Every point does by default.
    virtual bool IsRaycastLocationValid(const glm::vec2& /*screen*/) const { return true; }
    // The whole hit test above, without the UIElement rule.
    bool Raycast(const glm::vec2& screen) const;

protected:
    // Fills the mesh (cleared beforehand). The default is the rectangle in `color`: corners
    // lower left, upper left, upper right, lower right, triangles (0, 1, 2) and (2, 3, 0).
    virtual void PopulateMesh(UiMesh& mesh) const;

private:
    UiMesh mesh_;
    bool dirty_ = true;
    Rect builtRect_{};
    glm::vec4 builtColor_{0.0f};
};

}  // namespace Engine
