#pragma once
// SerializedSingleton<T>: the same one-live-instance base as Singleton<T>, for components
// derived from SerializedBehaviour.

#include "core/singleton/basic_singleton.h"
#include "core/singleton/serialized_behaviour.h"

namespace Corvane::Core::Runtime::Singleton {

template <class T>
class SerializedSingleton : public BasicSingleton<T, SerializedBehaviour> {
protected:
    SerializedSingleton() = default;
    SerializedSingleton(const SerializedSingleton&) = default;
};

}  // namespace Corvane::Core::Runtime::Singleton
