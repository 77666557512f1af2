#pragma once
// AutoReferencer<T>: an empty behaviour component base, T being the deriving class. Nothing in
// the game derives from it yet; it adds only copy-based cloning, so a deriving class is a
// complete component without writing Clone itself.

#include "engine/scene/component.h"

namespace Corvane::Core::Runtime::Utils {

template <class T>
class AutoReferencer : public Engine::Cloneable<T, Engine::Behaviour> {
protected:
    AutoReferencer() = default;
};

}  // namespace Corvane::Core::Runtime::Utils
