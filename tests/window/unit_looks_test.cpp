// The five monster kinds side by side, turned as the level turns each side's units: each
// kind shows its own colours, so a player tells them apart at a glance.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "combat/army.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/application.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/png_writer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/view/camera.h"
#include "scenes/match_scene.h"

namespace {

// 540 pixels across five kinds gives each a column 108 pixels wide, which is the cell measured
// further down.
constexpr glm::ivec2 kSize{540, 960};
// The index here is also the column on screen and the name in failure messages. The loops, the
// 0.58 spacing and the cell width all assume five entries, so a sixth kind means changing each of
// them.
const char* const kKinds[] = {"Chicken", "Kong", "Godzila", "Darkvander", "Wolf"};

TEST(UnitLooks, EachKindShowsItsOwnColoursOnBothSides) {
    std::string error;
    auto gl = Engine::OffscreenGlContext::Create(kSize, error);
    ASSERT_TRUE(gl) << error;
    Engine::Application app;
    Scenes::RegisterGameTemplates();
    Engine::SceneObject& cam = Engine::SceneObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<Engine::Camera>().orthographicSize = 2.6f;
    // Rows: the player's turn (90 rad, mirrored in depth), the enemy's (-30 rad).
    struct Side {
        float angle, depthScale, y;
    };
    // The angles are radians, so they wrap: 90 is 14 full turns plus 2.04 rad (about 117 degrees),
    // and -30 comes to about 81 degrees. The order matters too: the side at y 1.6 is drawn higher
    // and is row 0 of the cells.
    const Side sides[] = {{90.0f, -1.0f, 1.6f}, {-30.0f, 1.0f, -0.6f}};
    for (const Side& side : sides)
        for (int k = 0; k < 5; ++k) {
            const Engine::SceneObject* tpl = Engine::Templates::Find(kKinds[k]);
            ASSERT_TRUE(tpl) << kKinds[k];
            // x runs -1.16, -0.58, 0, 0.58, 1.16, centred on the camera, so each unit stands in
            // its own column.
            Engine::SceneObject& unit =
                Engine::Instantiate(*tpl, {-1.16f + 0.58f * static_cast<float>(k), side.y, 0.0f},
                                    glm::quat(1, 0, 0, 0));
            Army* army = unit.GetComponent<Army>();
            // Kinematic, so the unit holds its place in its cell while the frames run.
            army->rigid->isKinematic = true;
            army->mesh->transform.SetRotation(
                glm::quat(std::cos(side.angle / 2), 0, std::sin(side.angle / 2), 0));
            army->mesh->transform.SetLocalScale({0.5f, 0.5f, 0.5f * side.depthScale});
            // The bar's colours would otherwise be counted in the kind's mean.
            army->hpBar->SetActive(false);
            // Tagged as placement tags them: each side's scarves in its colour.
            unit.tag = side.angle > 0.0f ? "Player" : "Enemy";
        }
    app.RunFrames(2);
    auto renderer = Engine::MakeGlRenderer();
    ASSERT_TRUE(renderer->Init(error)) << error;
    renderer->Render(kSize);
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer->ReadPixels(kSize, px));
    if (const char* dir = std::getenv("RR_RENDER_SHOTS"))
        Engine::WritePng(std::string(dir) + "/unit_kinds.png", kSize.x, kSize.y, px);

    // The mean colour of what is not the sky in each kind's cell.
    const auto cell = [&](int kind, int row) {
        glm::vec3 sum(0.0f);
        int n = 0;
        // Row 0 covers picture rows 80 to 379 and row 1 covers 420 to 719, counted from the top;
        // column 2, for example, spans x 216 to 323.
        const int x0 = kind * kSize.x / 5, y0 = row == 0 ? 80 : 420;
        // The sky is sampled at x 10, y 200, inside the first kind's cell but near the window's
        // edge, so no unit may reach that pixel.
        const glm::vec3 sky(px[(200 * kSize.x + 10) * 4], px[(200 * kSize.x + 10) * 4 + 1],
                            px[(200 * kSize.x + 10) * 4 + 2]);
        for (int y = y0; y < y0 + 300; ++y)
            for (int x = x0; x < x0 + kSize.x / 5; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSize.x + x) * 4];
                const glm::vec3 c(p[0], p[1], p[2]);
                // Distance in RGB: a pixel off by 30 in each channel is 52 away and counts as sky,
                // one off by 40 is 69 away and counts as the unit.
                if (glm::length(c - sky) < 60.0f) continue;
                sum += c;
                ++n;
            }
        EXPECT_GT(n, 1500) << kKinds[kind] << " is drawn";
        // The check above does not stop the test, so an empty cell must still avoid dividing by
        // zero; it yields black.
        return n ? sum / static_cast<float>(n) : sum;
    };
    for (int row = 0; row < 2; ++row)
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                SCOPED_TRACE(std::string(kKinds[a]) + " / " + kKinds[b] + " row " +
                             std::to_string(row));
                // Kinds are compared only within a row, ten pairs each. Means of (120, 80, 60) and
                // (150, 100, 80) are 41 apart and would just pass.
                EXPECT_GT(glm::length(cell(a, row) - cell(b, row)), 40.0f);
            }
    renderer.reset();
}

}  // namespace
