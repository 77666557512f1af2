#pragma once
// LevelCaption: writes "LEVEL N" — the profile's level number of the level built last — on
// every label it holds (the top panel's and the result panel's), each time a level is built.

#include <cstdint>
#include <vector>

#include "core/events/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class LevelData;
namespace Engine {
class Text;
}

class LevelCaption : public Engine::Cloneable<LevelCaption> {
public:
    // Filled by the match feedback's builder (Levels, scenes/match_feedback.cpp).
    std::vector<Engine::Ref<Engine::Text>> labels;

    LevelCaption() = default;
    LevelCaption(const LevelCaption& other);

    void OnEnable() override;
    void OnDisable() override;

    void Show(std::int32_t level);
    std::int32_t Level() const { return level_; }

private:
    void OnLevelLoaded(std::int32_t level, const LevelData& data);

    std::int32_t level_ = 0;
    Corvane::Core::Runtime::EventManager::ScopedConnection loaded_;
};
