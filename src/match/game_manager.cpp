/*
 * Creates the player's profile at start-up and passes the application's pause and quit on to it,
 * and the pause also to a process scheduler when one is set.
 */
#include "match/game_manager.h"

#include <string>

#include "engine/log/log.h"

// The scheduler is not taken over: a copy has none until SetProcessManager gives it one.
GameManager::GameManager(const GameManager& other)
    : Singleton(other),
      pooler(other.pooler),
      gameData(other.gameData),
      difficulty(other.difficulty) {}

void GameManager::Init() {
    PlayerProfile = std::make_shared<::PlayerProfile>();
}

void GameManager::OnAppPause(bool pause) {
    Engine::Log::Debug(std::string("---------------OnApplicationPause = ") +
                       (pause ? "True" : "False"));
    if (pause && PlayerProfile) PlayerProfile->Save();
    if (processManager_) processManager_->PauseProcesses(pause);
}

void GameManager::OnAppQuit() {
    Engine::Log::Debug("---------------OnApplicationQuit");
    if (PlayerProfile) PlayerProfile->Save();
}
