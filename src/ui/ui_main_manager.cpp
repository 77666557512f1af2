#include "ui/ui_main_manager.h"

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_manager.h"

// A copy starts with no popup queue of its own: it makes one on its first frame.
UIMainManager::UIMainManager(const UIMainManager& other)
    : Singleton(other),
      bottomPanel(other.bottomPanel),
      topPanel(other.topPanel),
      gameOverPanel(other.gameOverPanel),
      background(other.background) {}

void UIMainManager::OnStart() {
    QueuePopup = std::make_shared<PopupQueue>();
    Engine::UiManager::PrepareBackgroundQueue(background.Get(), &GetSceneObject());
}
