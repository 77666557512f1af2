#pragma once
// EventManager: the game's one typed event bus. A listener subscribes a handler for one event
// class; a raiser hands the bus an event object; the bus calls, before Raise returns and in
// subscription order, every handler subscribed for exactly that event's runtime class
// (handlers of a base class are not called).
//
//     auto& bus = EventManager::Instance();
//     bus.AddListener<EndGameEvent>({this, &GameController::EndGameCallback});
//     bus.Raise(endGameEvent);
//
// A raise walks the handler list as it was when the raise began: handlers that subscribe or
// unsubscribe during it change later raises only, and a handler may raise another event,
// which runs to its end first. Lists are replaced, never edited, when handlers come and go, so
// a raise copies nothing and allocates nothing. Handlers of destroyed engine objects are
// skipped. A handler that throws ends the raise; the exception reaches the raiser.
//
// Main thread only. The bus lives for the whole process and is never cleared.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/events/game_event.h"

namespace Corvane::Core::Runtime::EventManager {

class EventManager {
public:
    template <class T>
    using EventDelegate = Corvane::Core::Runtime::EventManager::EventDelegate<T>;

    static EventManager& Instance();

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Subscribing a handler equal to one already subscribed is ignored.
    template <class T>
    void AddListener(const EventDelegate<T>& del) {
        Add(typeid(T), del.Erased());
    }
    // Unsubscribing a handler that is not subscribed is ignored.
    template <class T>
    void RemoveListener(const EventDelegate<T>& del) {
        Remove(typeid(T), del.Erased().key);
    }
    // Shorthands: AddListener(this, &Army::EndGameCallback).
    template <class L, class T>
    void AddListener(L* listener, void (L::*method)(const T&)) {
        AddListener(EventDelegate<T>(listener, method));
    }
    template <class L, class T>
    void AddListener(L* listener, void (L::*method)(T&)) {
        AddListener(EventDelegate<T>(listener, method));
    }
    template <class L, class T>
    void RemoveListener(L* listener, void (L::*method)(const T&)) {
        RemoveListener(EventDelegate<T>(listener, method));
    }
    template <class L, class T>
    void RemoveListener(L* listener, void (L::*method)(T&)) {
        RemoveListener(EventDelegate<T>(listener, method));
    }

    void Raise(GameEvent& e);
    void Raise(GameEvent&& e) { Raise(e); }

    // How many handlers are subscribed for T (dead listeners included until pruned).
    template <class T>
    std::size_t ListenerCount() const {
        const Entry* entry = Find(typeid(T));
        return entry ? entry->handlers->size() : 0;
    }
    template <class T>
    bool HasEntry() const {
        return Find(typeid(T)) != nullptr;
    }

private:
    using HandlerList = std::vector<detail::ErasedDelegate>;
    struct Entry {
        const std::type_info* type;                   // static storage
        std::shared_ptr<const HandlerList> handlers;  // never empty; replaced, never edited
    };

    EventManager() = default;

    void Add(const std::type_info& type, detail::ErasedDelegate handler);
    void Remove(const std::type_info& type, const detail::DelegateKey& key);
    Entry* Find(const std::type_info& type);
    const Entry* Find(const std::type_info& type) const;

    // Per event class, its ordered handlers; a class with no handler has no entry. A handful
    // of classes exist, so a flat list searched by type beats hashing on every raise.
    std::vector<Entry> delegates;
    // Every subscribed handler, so a repeated subscription is found without a list walk.
    std::unordered_set<detail::DelegateKey, detail::DelegateKeyHash> delegateLookup;
};

}  // namespace Corvane::Core::Runtime::EventManager
