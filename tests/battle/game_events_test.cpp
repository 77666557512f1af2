// The game's events: one reused event object per raiser, read by handlers that take it by
// reference.

#include "battle/game_events.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "core/events/event_manager.h"

using Corvane::Core::Runtime::EventManager::EventManager;
using Corvane::Core::Runtime::EventManager::GameEvent;

namespace {
// Copies the fields out during each call, because the events arrive by reference and the raiser
// changes and reuses the same object.
struct Referee {
    std::vector<std::pair<std::int32_t, TeamType>> deaths;
    std::vector<bool> ends;
    void ArmyDieCallback(const ArmyDieEvent& e) { deaths.emplace_back(e.Id, e.teamType); }
    void EndGameCallback(const EndGameEvent& e) { ends.push_back(e.IsWin); }
};
}  // namespace

TEST(GameEvents, OneReusedEventObjectCarriesItsFieldsOfTheMomentToEveryRaise) {
    static_assert(sizeof(TeamType) == 1 && sizeof(Turn) == 1, "stored in one byte");
    static_assert(std::is_base_of_v<GameEvent, ShotHitEvent>);

    Referee referee;
    auto& bus = EventManager::Instance();
    bus.AddListener(&referee, &Referee::ArmyDieCallback);
    bus.AddListener(&referee, &Referee::EndGameCallback);

    ArmyDieEvent die;
    die.Id = 41;
    die.teamType = TeamType::Enemy;
    EndGameEvent end;
    bus.Raise(die);
    end.IsWin = true;
    bus.Raise(end);
    // Changing the reused object must not alter what was recorded from the earlier raise, so ends
    // holds true, then false.
    end.IsWin = false;
    bus.Raise(end);
    // Raised again with its fields untouched, so the same id and team are expected twice.
    bus.Raise(die);

    using Death = std::pair<std::int32_t, TeamType>;
    EXPECT_EQ(referee.deaths, (std::vector<Death>{{41, TeamType::Enemy}, {41, TeamType::Enemy}}));
    EXPECT_EQ(referee.ends, (std::vector<bool>{true, false}));
    // The bus holds the address of a local object, so both handlers come off before referee goes
    // out of scope.
    bus.RemoveListener(&referee, &Referee::ArmyDieCallback);
    bus.RemoveListener(&referee, &Referee::EndGameCallback);
}
