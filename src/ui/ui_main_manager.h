#pragma once
// UIMainManager: the screen's panels, reached through the singleton. It holds the top panel;
// the other panels join it with the screens that use them.

#include "core/singleton/singleton.h"
#include "engine/scene/ref.h"
#include "ui/top_panel.h"

class UIMainManager : public Corvane::Core::Runtime::Singleton::Singleton<UIMainManager> {
public:
    UIMainManager() = default;
    UIMainManager(const UIMainManager&) = default;
    void Init() override {}

    Engine::Ref<TopPanel> topPanel;
};
