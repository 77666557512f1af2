// A replay in the window says so over the match: REPLAY and its speed, PAUSED while it stands
// still; kept out of the match's own scene, whose objects the digest walks.

#include "presentation/replay_badge.h"

#include <gtest/gtest.h>

#include "engine/canvas/text.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

std::string TextAt(const char* path) {
    for (const auto& root : Engine::Scenes::Kept().Roots())
        if (const Engine::SceneObject* o = root->FindChild(path))
            if (const auto* t = o->GetComponent<Engine::Text>()) return t->text;
    return "(none)";
}

TEST(ReplayBadge, ShowsTheSpeedAndPausedOutsideTheMatchsScene) {
    Engine::Application app;
    const std::size_t matchRoots = Engine::Scenes::Current().Roots().size();
    App::ReplayBadge badge;
    EXPECT_EQ(Engine::Scenes::Current().Roots().size(), matchRoots) << "nothing in the match";
    struct Case {
        int speed;
        bool paused;
        const char* mode;
        const char* pausedText;
    };
    const Case cases[] = {
        {1, false, "REPLAY x1", ""},
        {4, true, "REPLAY x4", "PAUSED"},
        {2, false, "REPLAY x2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        badge.Show(c.speed, c.paused);
        EXPECT_EQ(TextAt("ReplayMode/Text"), c.mode);
        EXPECT_EQ(TextAt("ReplayPaused/Text"), c.pausedText);
    }
}

}  // namespace
