#pragma once
// UIMainManager: the screen's three panels, reached through the singleton, and the queues the
// UI keeps ready: a popup queue and the UI package's background queue (neither is used by a
// screen of the game yet).

#include <deque>
#include <memory>

#include "core/events/signal.h"
#include "core/singleton/singleton.h"
#include "data/types.h"
#include "engine/scene/ref.h"
#include "ui/bottom_panel.h"
#include "ui/game_over_panel.h"
#include "ui/top_panel.h"

namespace Engine {
class UIElement;
}

class UIMainManager : public Corvane::Core::Runtime::Singleton::Singleton<UIMainManager> {
public:
    using PopupQueue = std::deque<Engine::Ref<Engine::UIElement>>;

    UIMainManager() = default;
    UIMainManager(const UIMainManager& other);
    void Init() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    Engine::Ref<BottomPanel> bottomPanel;
    Engine::Ref<TopPanel> topPanel;
    Engine::Ref<GameOverPanel> gameOverPanel;
    // None until the first frame.
    std::shared_ptr<PopupQueue> QueuePopup;

    // The background panel the background queue is filled with (set by the level scene's
    // panel builder, BuildScreenPanels in scenes/screen_panels.cpp).
    Engine::Ref<Engine::UIElement> background;

    // The panels as before a battle, after a restart: the fight button shown, the result hidden.
    void ShowLevelStart();

private:
    // The top panel's counters follow the sides' registers.
    void OnUnitsLeft(TeamType team, std::int32_t count);
    Corvane::Core::Runtime::EventManager::ScopedConnection unitsLeft_;
};
