#pragma once
// Singleton<T>: base of every manager of which exactly one live instance exists; T is the
// deriving class (`class GameController : public Singleton<GameController>`). The rules are
// in basic_singleton.h; derived classes implement Init and never OnCreate.

#include "core/singleton/basic_singleton.h"
#include "engine/scene/component.h"

namespace Corvane::Core::Runtime::Singleton {

template <class T>
class Singleton : public BasicSingleton<T, Engine::Behaviour> {
protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;
};

}  // namespace Corvane::Core::Runtime::Singleton
