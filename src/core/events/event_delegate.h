#pragma once
// EventDelegate<T>: a typed handler for event class T, built from a listener object and one of
// its member functions: `EventDelegate<ShotHitEvent>(this, &GameController::ShotHitCallback)`.
//
// Identity is (listener, member function): a handler built again from the same object and
// method equals the one subscribed earlier, which is how a listener unsubscribes. An engine
// object (scene object or component) is identified by its instance id, anything else by its
// address. Handlers of engine objects also know whether their listener is still alive, so the
// bus skips those whose object was destroyed; a listener that is not an engine object must
// unsubscribe before it goes.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/events/game_event.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace Corvane::Core::Runtime::EventManager {

namespace detail {

// Room for any member function pointer (two words in the Itanium C++ ABI).
using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

struct DelegateKey {
    std::uintptr_t target = 0;  // instance id of an engine object, else the address
    bool engineObject = false;
    std::type_index listenerType = typeid(void);
    std::type_index eventType = typeid(void);
    MethodBytes method{};

    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

struct DelegateKeyHash {
    std::size_t operator()(const DelegateKey& k) const noexcept {
        std::size_t h = std::hash<std::uintptr_t>{}(k.target);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(k.listenerType.hash_code());
        mix(k.eventType.hash_code());
        for (std::size_t i = 0; i < k.method.size(); i += sizeof(std::size_t)) {
            std::size_t word;
            std::memcpy(&word, k.method.data() + i, sizeof word);
            mix(word);
        }
        return h;
    }
};

// The handler with its event type erased, as the bus keeps it in its lists.
struct ErasedDelegate {
    using Invoker = void (*)(void* target, const MethodBytes& method, GameEvent& e);

    DelegateKey key;
    // Followed only while `listener` is alive; a plain object must unsubscribe before it goes.
    void* target = nullptr;
    Invoker invoke = nullptr;
    MethodBytes method{};
    Engine::RefBase listener;  // set for engine objects only
    bool checkAlive = false;

    bool ListenerAlive() const { return !checkAlive || static_cast<bool>(listener); }
    void Call(GameEvent& e) const { invoke(target, method, e); }
};

}  // namespace detail

template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<GameEvent, T>,
                  "EventDelegate<T>: T must derive from GameEvent");

public:
    template <class L>
    EventDelegate(L* listener, void (L::*method)(const T&)) {
        Bind(listener, method);
    }
    template <class L>
    EventDelegate(L* listener, void (L::*method)(T&)) {
        Bind(listener, method);
    }

    void operator()(T& e) const { erased_.Call(e); }

    friend bool operator==(const EventDelegate& a, const EventDelegate& b) {
        return a.erased_.key == b.erased_.key;
    }

    const detail::ErasedDelegate& Erased() const { return erased_; }

private:
    template <class L, class M>
    void Bind(L* listener, M method) {
        static_assert(sizeof(M) <= sizeof(detail::MethodBytes),
                      "member function pointer too large");
        assert(listener && method &&
               "EventDelegate: build it from an object and one of its methods");
        detail::ErasedDelegate& d = erased_;
        d.target = listener;
        std::memcpy(d.method.data(), &method, sizeof(M));
        d.invoke = [](void* target, const detail::MethodBytes& bytes, GameEvent& e) {
            M m = nullptr;
            std::memcpy(&m, bytes.data(), sizeof(M));
            (static_cast<L*>(target)->*m)(static_cast<T&>(e));
        };
        d.key.listenerType = typeid(L);
        d.key.eventType = typeid(T);
        d.key.method = d.method;
        if constexpr (std::is_base_of_v<Engine::Object, L>) {
            d.key.target =
                static_cast<std::uintptr_t>(static_cast<std::uint32_t>(listener->InstanceId()));
            d.key.engineObject = true;
            d.listener = Engine::RefBase(listener);
            d.checkAlive = true;
        } else if constexpr (std::is_polymorphic_v<L>) {
            // The whole object's address, whichever base the handler was built through.
            d.key.target = reinterpret_cast<std::uintptr_t>(dynamic_cast<const void*>(listener));
        } else {
            d.key.target = reinterpret_cast<std::uintptr_t>(listener);
        }
    }

    detail::ErasedDelegate erased_;
};

}  // namespace Corvane::Core::Runtime::EventManager
