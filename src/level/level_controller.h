#pragma once
// LevelController: owns both sides' formations. It builds them from a level record — for each
// side a root rope from the branch anchor, a root plank on it, and below it the layout's slot
// tree as ropes, planks and units, all made by the object spawner — then turns, tags, stats
// and registers the units, and clears everything again before the next level.
//
// The lists hold every unit spawned for the current level in spawn order (a unit destroyed
// since tests as empty); the dictionaries hold the living ones by Id.
//
// A façade over small parts: the formation builder (formation_builder.h) builds a side, each
// team's fields are read through one Side view (side.h), the battle referee
// (battle_referee.cpp) keeps the registers and answers turn changes, and the enemy's attack
// (enemy_attack.h) aims the shot that the one shot path (shot.h) throws.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "battle/i_match.h"
#include "data/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "level/side.h"

namespace Engine {
class SceneObject;
}
class Army;
class ArmyDieEvent;
class Bar;
class Bough;
class ChangeTurnEvent;
class EndGameEvent;
class GameData;
class LevelData;
class ObjectPooler;
class Vines;

class LevelController : public Engine::Cloneable<LevelController> {
public:
    using ArmyList = ::ArmyList;
    using ArmyDict = ::ArmyDict;

    Engine::Ref<Bough> boughPlayer;
    Engine::Ref<Bough> boughEnemy;
    Engine::Ref<Engine::SceneObject> parentPlayer;
    Engine::Ref<Engine::SceneObject> parentEnemy;

    ArmyList players;
    ArmyList enemys;
    ArmyDict playerDict;
    ArmyDict enemyDict;
    // Whether the debug key A works: on in tests and the simulation; the window game turns it
    // off unless asked, since one stray key press would fire an enemy attack in the player's
    // turn.
    bool debugKeys = true;
    // The match whose turns the referee answers and whose routines run the enemy's attacks
    // (set by the scene builder; empty in a scene of formations alone).
    Engine::Ref<IMatch> match;
    // What the formations are made of: the designers' data and the object spawner, handed over
    // by the scene builder. A level load replaces the data with the game manager's (a live
    // reload may have changed it) and sets the difficulty, by which the enemy's stats scale.
    std::shared_ptr<const GameData> gameData;
    std::shared_ptr<const ObjectPooler> pooler;
    Difficulty difficulty = Difficulty::Normal;

    void OnEnable() override;
    // The debug key A starts an enemy attack, whatever the turn (when `debugKeys` is on).
    void OnUpdate() override;

    // Both sides, then the units' turn, stats and registration.
    void GenerateLevelData(const LevelData& data);
    // A level load's build: the data it read (once) and the match's difficulty, then as above.
    void GenerateLevelData(std::shared_ptr<const GameData> data, const LevelData& level,
                           Difficulty matchDifficulty);
    // One side's formation.
    void GenerateLevelData(const LevelData& data, Engine::SceneObject* parent, Bough* bough,
                           TeamType team);
    // Destroys every child of both side containers (at the end of the frame). The lists keep
    // their units, which test as empty once gone, until the next build.
    void Reset();

    // Placement steps, public for the referee and the tools that build formations by hand.
    void SetArmyRotate(const ArmyList& list, float angle, TeamType team, const glm::vec3& pos);
    void SetInfo(const LevelData& data, const ArmyList& list, TeamType team);
    void SetTagVine(Vines& _vine, TeamType team);
    void SetTagBar(Bar& _bar, TeamType team);
    void SetTagArmy(Army& _army, TeamType team);
    void ClearArmyList(TeamType team);
    void AddArmyDic(TeamType team, std::int32_t id, Army& army);

    // The team's fields (the player's for a unit of no side).
    Side SideOf(TeamType team);

    // A random living unit of the side, or nullptr out of battle or when none is left. Falling
    // units still count.
    Army* GetArmyAttack(TeamType team);
    // Starts one enemy attack: a shooter drawn now, its attack 1.5 s later, its stone 0.8 s
    // after that, steered at a random player unit with a random miss offset.
    void EnemyAttack();

private:
    GameState MatchState() const;
    Engine::SceneObject* GetPlayerTarget();
    Engine::Routine IeEnemyAttack(Engine::Ref<Army> army);
    void SubscribeReferee();
    void ArmyDieCallback(const ArmyDieEvent& e);
    void ChangeTurnEventCallback(const ChangeTurnEvent& e);
    // Hides the bars of both formations' units, ropes and planks.
    void HideHitPointBars();

    Engine::Ref<Bar> bar;
    Engine::Ref<Vines> vines;
    std::shared_ptr<EndGameEvent> endGameEvent;
};
