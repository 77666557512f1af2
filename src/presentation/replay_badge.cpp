#include "presentation/replay_badge.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "presentation/panel_parts.h"

namespace App {

namespace {
constexpr glm::vec4 kPlate{0.08f, 0.06f, 0.05f, 0.7f};
constexpr int kOverEverything = 100;  // above the panels, the menus and the hand
}  // namespace

ReplayBadge::ReplayBadge() {
    Engine::Canvas& canvas = Scenes::ScreenCanvas("ReplayCanvas");
    canvas.sortingOrder = kOverEverything;
    Engine::SceneObject& root = canvas.GetSceneObject();
    // In the bottom left corner: clear of the counters, the banner and the power meter.
    Engine::SceneObject& corner =
        Scenes::Box(root, "ReplayMode", {0.0f, 0.0f}, {200.0f, 56.0f}, {360.0f, 96.0f});
    Scenes::Picture(corner, "button_menu", kPlate, {360.0f, 96.0f});
    mode_ = Scenes::Label(corner, ModeText(1), 60.0f);
    Engine::SceneObject& middle =
        Scenes::Box(root, "ReplayPaused", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 170.0f});
    pausedPlate_ = Scenes::Picture(middle, "button_menu", kPlate, {640.0f, 170.0f});
    paused_ = Scenes::Label(middle, Engine::Tr("PAUSED"), 110.0f);
    Engine::KeepAcrossSceneLoads(root);
    Show(1, false);
}

void ReplayBadge::Show(int speed, bool paused) {
    if (Engine::Text* t = mode_.Get()) t->text = ModeText(speed);
    // Emptied and cleared rather than switched off: a frame drawn while the replay stands
    // still shows the change at once.
    if (Engine::Text* t = paused_.Get()) t->text = paused ? Engine::Tr("PAUSED") : "";
    if (Engine::Image* i = pausedPlate_.Get()) i->color = paused ? kPlate : glm::vec4(0.0f);
}

}  // namespace App
