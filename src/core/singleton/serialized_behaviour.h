#pragma once
// SerializedBehaviour: the component base whose fields the designer data serializer may fill
// with dictionaries and other structures. Our components are plain C++, so any field may hold
// any structure already; the base exists so that components meant for that serializer stay a
// type of their own (SerializedSingleton derives from it, Singleton does not).

#include "engine/scene/component.h"

namespace Corvane::Core::Runtime::Singleton {

class SerializedBehaviour : public Engine::Behaviour {
protected:
    SerializedBehaviour() = default;
    SerializedBehaviour(const SerializedBehaviour&) = default;
};

}  // namespace Corvane::Core::Runtime::Singleton
