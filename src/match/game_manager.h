#pragma once
// GameManager: the application-level manager of the level scene. It holds the designers' content
// (`gameData`, and the object spawner `pooler`, both set when the scene is built): the scene
// builder hands the spawner to the level controller, and each level load reads the data here
// once and hands it down with the build. It owns the player's profile. The profile saves each change
// of the level number itself; the manager saves it again when the application goes to the
// background or quits. A resume saves nothing.

#include <memory>

#include "core/process/process_manager.h"
#include "core/singleton/singleton.h"
#include "data/types.h"
#include "match/player_profile.h"

class GameData;
class ObjectPooler;

class GameManager : public Corvane::Core::Runtime::Singleton::Singleton<GameManager> {
public:
    using ProcessManagerType = Corvane::Core::Runtime::Process::ProcessManager;

    GameManager() = default;
    // A copy made from a template shares the designer assets and gets its own profile in Init.
    GameManager(const GameManager& other);

    // Creates the profile, which loads the saved level number.
    void Init() override;
    void OnAppPause(bool pause) override;
    void OnAppQuit() override;

    // A scheduler whose processes follow the application's pause. The game assigns none, so
    // pauses are forwarded only where a tool or another game sets one.
    ProcessManagerType* ProcessManager() const { return processManager_.get(); }
    void SetProcessManager(std::shared_ptr<ProcessManagerType> manager) {
        processManager_ = std::move(manager);
    }

    std::shared_ptr<ObjectPooler> pooler;
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<::PlayerProfile> PlayerProfile;
    // The difficulty the matches play at, read when a level is built (a change shows from the
    // next level built): the one place it is held. The headless matches set it from their
    // settings, the window game from its options.
    Difficulty difficulty = Difficulty::Normal;

private:
    std::shared_ptr<ProcessManagerType> processManager_;
};
