#pragma once
// PoolItemNotificationType: how a pool tells a pooled object that it was returned (and, the
// same way, that it was taken out again). Stored as 32 bits, as designers' data keeps it.

#include <cstdint>

namespace Corvane::Core::Runtime::Pool {

enum class PoolItemNotificationType : std::int32_t {
    None = 0,         // nothing is told
    Interface = 1,    // IFastPoolItem components on the object itself are called
    SendMessage = 2,  // the message "OnFastDestroy" ("OnFastInstantiate") goes to its components
    // Reserved for telling the object's children too; pools send nothing for it, so objects
    // described with it behave as with None.
    BroadcastMessage = 3,
};

}  // namespace Corvane::Core::Runtime::Pool
