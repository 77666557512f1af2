#include "scenes/match_session.h"

#include "combat/object_pooler.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "match/game_manager.h"

namespace Scenes {

MatchSession::MatchSession(std::unique_ptr<Engine::Platform> platform,
                           std::optional<Presentation> presentation)
    : app_(std::make_unique<Engine::Application>(std::move(platform))) {
    presentation_ = presentation.value_or(app_->GetPlatform().IsHeadless() ? Presentation::LeftOut
                                                                           : Presentation::Built);
    RegisterGameTemplates(presentation_);
}

MatchSession::~MatchSession() {
    // Every object goes while the observers still listen, so nothing the teardown announces
    // is lost to them.
    app_.reset();
    while (!observers_.empty()) observers_.pop_back();  // the latest made goes first
    // The level scene turned collisions off between the formation pieces: whatever runs next
    // starts from the defaults.
    Engine::Physics::ResetSettings();
}

void MatchSession::Keep(std::unique_ptr<Observer> observer) {
    observers_.push_back(std::move(observer));
}

void MatchSession::Prepare(std::uint64_t seed) {
    Engine::Physics::ResetSettings();
    Engine::Random::InitState(seed);
}

MatchScene& MatchSession::Load(std::shared_ptr<GameData> data, std::optional<std::int32_t> level,
                               std::uint64_t seed,
                               const std::function<void(MatchScene&)>& alsoBuild) {
    Prepare(seed);
    scene_ = {};
    Engine::Scenes::Load("Level", [&](Engine::Scene&) {
        scene_ = BuildMatchScene(std::move(data), MakeGamePooler(), presentation_);
        if (alsoBuild) alsoBuild(scene_);
    });
    // The match's own level, never the player's progress: a headless match (and a balance
    // run's many at once) leaves the store alone, also when it continues after a win.
    if (GameManager* gm = scene_.level.gameManager.Get(); level && gm && gm->PlayerProfile)
        gm->PlayerProfile->UseOwnLevel(*level);
    return scene_;
}

LevelScene& MatchSession::LoadLevel(std::shared_ptr<GameData> data,
                                    std::shared_ptr<ObjectPooler> pooler, std::uint64_t seed) {
    Prepare(seed);
    scene_ = {};
    if (!pooler) pooler = MakeGamePooler();
    Engine::Scenes::Load("Level", [&](Engine::Scene&) {
        scene_.level = BuildLevelScene(std::move(data), std::move(pooler), presentation_);
    });
    return scene_.level;
}

}  // namespace Scenes
