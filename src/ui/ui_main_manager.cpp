/*
 * Passes the sides' unit counts on to the top panel while enabled, and sets the panels for a
 * level's start.
 */
#include "ui/ui_main_manager.h"

#include "battle/match_hooks.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_manager.h"

// A copy starts with no popup queue of its own: it makes one on its first frame.
UIMainManager::UIMainManager(const UIMainManager& other)
    : Singleton(other),
      bottomPanel(other.bottomPanel),
      topPanel(other.topPanel),
      gameOverPanel(other.gameOverPanel),
      background(other.background) {}

// The connection is bound to this object and lasts until OnDisable; counts sent while disabled do
// not reach the counters.
void UIMainManager::OnEnable() {
    unitsLeft_ = MatchHooks::UnitsLeft().Connect<&UIMainManager::OnUnitsLeft>(*this);
}

void UIMainManager::OnDisable() {
    unitsLeft_.Disconnect();
}

void UIMainManager::OnUnitsLeft(TeamType team, std::int32_t count) {
    if (!topPanel) return;
    if (team == TeamType::Player) {
        topPanel->SetArmyCount(count);
    } else {
        // Any team other than Player lands in the enemy's counter.
        topPanel->SetEnemyCount(count);
    }
}

void UIMainManager::OnStart() {
    QueuePopup = std::make_shared<PopupQueue>();
    Engine::UiManager::PrepareBackgroundQueue(background.Get(), &GetSceneObject());
}

void UIMainManager::ShowLevelStart() {
    if (bottomPanel) bottomPanel->Show();
    if (gameOverPanel) gameOverPanel->Hide();
}
