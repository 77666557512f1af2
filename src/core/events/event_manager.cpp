#include "core/events/event_manager.h"

namespace Corvane::Core::Runtime::EventManager {

EventManager& EventManager::Instance() {
    static EventManager instance;
    return instance;
}

const EventManager::Entry* EventManager::Find(const std::type_info& type) const {
    // type_info objects of one class are normally one object: compare addresses first, and
    // names only when a class's type_info was duplicated across shared libraries.
    for (const Entry& e : delegates)
        if (e.type == &type) return &e;
    for (const Entry& e : delegates)
        if (*e.type == type) return &e;
    return nullptr;
}

EventManager::Entry* EventManager::Find(const std::type_info& type) {
    return const_cast<Entry*>(static_cast<const EventManager&>(*this).Find(type));
}

void EventManager::Add(const std::type_info& type, detail::ErasedDelegate handler) {
    if (delegateLookup.contains(handler.key)) return;

    auto list = std::make_shared<HandlerList>();
    Entry* entry = Find(type);
    if (entry) {
        list->reserve(entry->handlers->size() + 1);
        // Handlers whose engine object is gone are never called again: drop them here, so
        // listeners that never unsubscribe do not pile up over many levels.
        for (const detail::ErasedDelegate& h : *entry->handlers) {
            if (h.ListenerAlive()) {
                list->push_back(h);
            } else {
                delegateLookup.erase(h.key);
            }
        }
    }
    list->push_back(handler);
    delegateLookup.insert(handler.key);
    if (entry) {
        entry->handlers = std::move(list);
    } else {
        delegates.push_back({&type, std::move(list)});
    }
}

void EventManager::Remove(const std::type_info& type, const detail::DelegateKey& key) {
    if (!delegateLookup.contains(key)) return;
    delegateLookup.erase(key);
    Entry* entry = Find(type);
    if (!entry) return;
    auto list = std::make_shared<HandlerList>();
    list->reserve(entry->handlers->size());
    for (const detail::ErasedDelegate& h : *entry->handlers)
        if (!(h.key == key)) list->push_back(h);
    if (list->empty()) {
        delegates.erase(delegates.begin() + (entry - delegates.data()));
    } else {
        entry->handlers = std::move(list);
    }
}

void EventManager::Raise(GameEvent& e) {
    const Entry* entry = Find(typeid(e));
    if (!entry) return;
    // Holding the list keeps it alive and unchanged for this raise, whatever the handlers
    // subscribe or unsubscribe meanwhile (copying a shared_ptr allocates nothing).
    std::shared_ptr<const HandlerList> handlers = entry->handlers;
    for (const detail::ErasedDelegate& h : *handlers)
        if (h.ListenerAlive()) h.Call(e);
}

}  // namespace Corvane::Core::Runtime::EventManager
