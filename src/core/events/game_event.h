#pragma once
// GameEvent: the base of every event class on the bus. It carries nothing; the bus delivers an
// event to the handlers of its exact runtime class, which is why the class is polymorphic.

namespace Corvane::Core::Runtime::EventManager {

class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

}  // namespace Corvane::Core::Runtime::EventManager
