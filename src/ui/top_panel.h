#pragma once
// TopPanel: the counters at the top of the screen — the player's living units and the
// enemy's. The level build and the referee set them; nothing resets them between levels.

#include <cstdint>

#include "engine/scene/ref.h"
#include "ui/base_ui.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

class TopPanel : public Engine::Cloneable<TopPanel, BaseUI> {
public:
    Engine::Ref<Engine::Text> armyCountTxt;
    Engine::Ref<Engine::Text> enemyCountTxt;
    // Beside each counter, the side's shape (a disc, a diamond) while the player asks for
    // team marks that do not rest on colour alone.
    Engine::Ref<Engine::SceneObject> armyShape;
    Engine::Ref<Engine::SceneObject> enemyShape;

    void OnUpdate() override;

    void SetArmyCount(std::int32_t count);
    void SetEnemyCount(std::int32_t count);

    // The latest values shown.
    std::int32_t ArmyCount() const { return armyCount_; }
    std::int32_t EnemyCount() const { return enemyCount_; }

private:
    std::int32_t armyCount_ = 0;
    std::int32_t enemyCount_ = 0;
};
