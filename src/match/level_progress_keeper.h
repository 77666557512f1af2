#pragma once
// LevelProgressKeeper: writes down each finished match for the level grid (level_progress.h):
// the level number being played, won or lost. Only the window game has one — simulations and
// balance runs play levels for their own sake and leave the player's progress alone.

#include "engine/scene/component.h"

class EndGameEvent;

class LevelProgressKeeper : public Engine::Cloneable<LevelProgressKeeper> {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EndGameCallback(const EndGameEvent& e);
};
