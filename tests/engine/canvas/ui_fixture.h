#pragma once
// A headless screen of 1080 x 1920 with one canvas (scale 1: canvas units are pixels) and the
// helpers the UI tests share.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_rect.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene_object.h"

namespace UiTest {

struct Layout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    glm::vec2 position{0.0f}, size{100.0f};
};

inline Engine::UiRect& MakeRect(Engine::SceneObject& parent, const std::string& name,
                                const Layout& l) {
    auto& o = parent.CreateChild(name);
    auto& r = o.AddComponent<Engine::UiRect>();
    r.SetAnchors(l.anchorMin, l.anchorMax);
    r.SetPivot(l.pivot);
    r.SetAnchoredPosition(l.position);
    r.SetSizeDelta(l.size);
    return r;
}

inline void ExpectNear(const glm::vec2& a, const glm::vec2& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

class UiScreen : public testing::Test {
protected:
    explicit UiScreen(glm::ivec2 screen = {1080, 1920})
        : app(std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, screen)) {
        app.Frame();  // the screen size arrives with the first frame
        canvas = &Engine::Canvas::Create("Canvas");
    }
    Engine::SceneObject& Root() { return canvas->GetSceneObject(); }
    Engine::HeadlessPlatform& Platform() { return *app.Headless(); }

    Engine::Application app;
    Engine::Canvas* canvas = nullptr;
};

}  // namespace UiTest
