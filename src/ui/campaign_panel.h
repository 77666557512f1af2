#pragma once
// CampaignPanel: the end of the campaign. The first win of the last level shipped shows it when
// the player continues from that result: CAMPAIGN COMPLETE, the levels won and the stars
// collected over all of them. PLAY ON (or Esc) closes it over the next level's pre-battle
// screen: the level number goes on past the last level and the levels come round again.

#include "core/events/signal.h"
#include "engine/scene/ref.h"
#include "ui/menu_panel.h"

namespace Engine {
class Text;
}
class LevelProgressKeeper;

class CampaignPanel : public Engine::Cloneable<CampaignPanel, MenuPanel> {
public:
    // Filled by its builder (BuildCampaignPanel, scenes/challenge_panels.cpp): `buttons` holds
    // PLAY ON.
    Engine::Ref<LevelProgressKeeper> keeper;
    Engine::Ref<Engine::Text> levelsCaption;
    Engine::Ref<Engine::Text> starsCaption;

    CampaignPanel() = default;
    CampaignPanel(const CampaignPanel& other);

    void Open();
    void PlayOn();
    void Back() override { PlayOn(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnContinued(bool won);

    Corvane::Core::Runtime::EventManager::ScopedConnection continued_;
};
