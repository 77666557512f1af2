// The headless animator keeps parameter values and a journal of changes; renderers and text
// labels only describe what the window draws.

#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace {

using Engine::Animator;

TEST(Animator, IdsAreStableAndNamesAndIdsReachTheSameParameter) {
    // Checked at compile time, so these ids must stay usable in constant expressions.
    static_assert(Animator::ParameterId("Atk") == Animator::ParameterId("Atk"));
    static_assert(Animator::ParameterId("Atk") != Animator::ParameterId("Win"));
    // The literal is above the int32 maximum, so the cast wraps it to -2128831035: an id can be
    // negative.
    EXPECT_EQ(Animator::ParameterId(""), static_cast<std::int32_t>(2166136261u));

    Engine::Application app;
    Animator& a = Engine::SceneObject::Create("model").AddComponent<Animator>();
    a.SetTrigger("Laugh");
    a.SetFloat(Animator::ParameterId("Blend"), 0.5f);
    a.SetBool("Run", true);
    EXPECT_TRUE(a.IsTriggerSet(Animator::ParameterId("Laugh")));
    EXPECT_FLOAT_EQ(a.GetFloat(Animator::ParameterId("Blend")), 0.5f);
    EXPECT_TRUE(a.GetBool(Animator::ParameterId("Run")));
    // Reading a parameter that was never set gives zero.
    EXPECT_FLOAT_EQ(a.GetFloat(Animator::ParameterId("Unset")), 0.0f);

    // A trigger stays set until a clip consumes it; the journal keeps every set.
    EXPECT_TRUE(a.ConsumeTrigger(Animator::ParameterId("Laugh")));
    // The first consume cleared the trigger, so a second finds nothing to take.
    EXPECT_FALSE(a.ConsumeTrigger(Animator::ParameterId("Laugh")));
    a.SetTrigger("Laugh");
    EXPECT_EQ(a.TriggerCount(Animator::ParameterId("Laugh")), 2u);
    // Three sets above and the repeated trigger make four entries; reads and consumes add none.
    ASSERT_EQ(a.Journal().size(), 4u);
    EXPECT_EQ(a.Journal()[1].kind, Animator::Kind::Float);
    // Ten more sets than the journal holds, on top of the four entries, so its size must stop at
    // the limit.
    for (std::size_t i = 0; i < Animator::kJournalSize + 10; ++i) a.SetFloat("Blend", 1.0f);
    EXPECT_EQ(a.Journal().size(), Animator::kJournalSize);

    // A copy starts with the same values (as a template's copy would).
    Engine::SceneObject& copy = Engine::Instantiate(a.GetSceneObject());
    EXPECT_TRUE(copy.GetComponent<Animator>()->GetBool(Animator::ParameterId("Run")));
}

TEST(Renderer, PrimitivesAndLabelsArePlacedFromTheirObject) {
    Engine::Application app;
    Engine::SceneObject& o = Engine::SceneObject::Create("model");
    o.transform.SetPosition({1, 2, 0});
    // The mesh sits 0.5 along x from its object and is scaled by 2.
    auto& mesh = o.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Box, glm::vec4(1),
                                                      glm::vec3(0.5f, 0, 0), glm::vec3(2.0f));
    const glm::vec4 centre = mesh.WorldMatrix() * glm::vec4(0, 0, 0, 1);
    // Object x 1 plus offset 0.5 gives 1.5; were the offset scaled too, it would be 2.
    EXPECT_FLOAT_EQ(centre.x, 1.5f);
    EXPECT_FLOAT_EQ(centre.y, 2.0f);
    auto& text = o.AddComponent<Engine::TextLabel>();
    text.anchoredPosition3D = {0, 0, -0.1f};
    EXPECT_FLOAT_EQ(text.WorldPosition().z, -0.1f);
    EXPECT_TRUE(mesh.IsVisible());
    mesh.enabled = false;
    EXPECT_FALSE(mesh.IsVisible());
    // Enabled again, so that only the inactive object can hide the mesh in the last check.
    mesh.enabled = true;
    o.SetActive(false);
    EXPECT_FALSE(mesh.IsVisible());
}

}  // namespace
