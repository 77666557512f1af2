#include "engine/devices/touch_input.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace Engine {

namespace {
struct FingerState {
    Finger finger;
    bool wentDown = false;  // this frame
    bool wentUp = false;    // this frame
};
struct Subscriber {
    ITouchHandler* handler;
    RefBase object;  // set when the handler is an engine object
    bool isObject;
};
std::map<int, FingerState> g_fingers;
std::vector<Subscriber> g_subscribers;
std::vector<PlatformEvent> g_held;     // events put off to the next frame, in arrival order
std::vector<PlatformEvent> g_virtual;  // virtual fingers' events for the next frame
// The list as a pass began, kept between frames so a pass allocates nothing once it has grown.
std::vector<Subscriber> g_walk;
bool g_walking = false;  // a handler that dispatches again gets a copy of its own
// detail::ObjectsFreed() when the list was last rid of dead handlers: only a freed object can
// leave one behind, so the list needs looking at only when that count moved.
std::uint64_t g_freedAtPrune = ~0ull;

bool Alive(const Subscriber& s) {
    return !s.isObject || static_cast<bool>(s.object);
}
}  // namespace

void TouchInput::Subscribe(ITouchHandler& handler) {
    if (IsSubscribed(handler)) return;
    auto* obj = dynamic_cast<Object*>(&handler);
    g_subscribers.push_back({&handler, RefBase(obj), obj != nullptr});
}

void TouchInput::Unsubscribe(ITouchHandler& handler) {
    std::erase_if(g_subscribers, [&](const Subscriber& s) { return s.handler == &handler; });
}

bool TouchInput::IsSubscribed(const ITouchHandler& handler) {
    return std::any_of(g_subscribers.begin(), g_subscribers.end(),
                       [&](const Subscriber& s) { return s.handler == &handler && Alive(s); });
}

std::vector<Finger> TouchInput::Fingers() {
    std::vector<Finger> out;
    for (auto& [id, f] : g_fingers)
        if (f.finger.isTouching) out.push_back(f.finger);
    return out;
}

void TouchInput::PressVirtual(int finger, glm::vec2 screen) {
    g_virtual.push_back({PlatformEvent::Kind::FingerDown, finger, screen});
}
void TouchInput::MoveVirtual(int finger, glm::vec2 screen) {
    g_virtual.push_back({PlatformEvent::Kind::FingerMove, finger, screen});
}
void TouchInput::ReleaseVirtual(int finger, glm::vec2 screen) {
    g_virtual.push_back({PlatformEvent::Kind::FingerUp, finger, screen});
}

void TouchInput::BeginFrame(const std::vector<PlatformEvent>& events) {
    // Most frames have no finger down and nothing to apply.
    if (g_fingers.empty() && g_held.empty() && g_virtual.empty() && events.empty()) return;
    // Released fingers are gone; the rest start the frame unchanged.
    std::erase_if(g_fingers, [](const auto& kv) { return !kv.second.finger.isTouching; });
    for (auto& [id, f] : g_fingers) f.wentDown = f.wentUp = false;
    // Events held back last frame come first: they happened before this frame's.
    std::vector<PlatformEvent> held;
    held.swap(g_held);
    std::set<int> holding;  // fingers whose remaining events wait for the next frame
    using K = PlatformEvent::Kind;
    auto apply = [&holding](const PlatformEvent& e) {
        int id;
        if (e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp) {
            id = 0;
        } else if (e.kind == K::FingerDown || e.kind == K::FingerMove || e.kind == K::FingerUp) {
            id = e.finger;
        } else {
            return;
        }
        bool down = e.kind == K::PointerDown || e.kind == K::FingerDown;
        bool up = e.kind == K::PointerUp || e.kind == K::FingerUp;
        auto it = g_fingers.find(id);
        // A press of a finger already released this frame would turn its up into a down with
        // the up still pending: the press and everything after it for that finger wait for the
        // next frame, so the finger's handlers always see down, updates, up in that order.
        if (holding.contains(id) || (down && it != g_fingers.end() && it->second.wentUp)) {
            holding.insert(id);
            g_held.push_back(e);
            return;
        }
        if (down) {
            FingerState& f = g_fingers[id];
            if (!f.finger.isTouching) {
                f.finger = Finger{id, e.position, e.position, e.position, true};
                f.wentDown = true;
            }
            f.finger.screenPosition = e.position;
        } else if (it != g_fingers.end() && it->second.finger.isTouching) {
            it->second.finger.screenPosition = e.position;
            if (up) {
                it->second.finger.isTouching = false;
                it->second.wentUp = true;
            }
        }
    };
    for (const auto& e : held) apply(e);
    for (const auto& e : events) apply(e);
    std::vector<PlatformEvent> virtualEvents;
    virtualEvents.swap(g_virtual);
    for (const auto& e : virtualEvents) apply(e);
}

void TouchInput::Dispatch() {
    // Handlers may subscribe or unsubscribe while being told; each pass walks the list as it
    // was when the pass began and skips those removed meanwhile.
    auto notify = [](auto call, auto wanted) {
        std::vector<Subscriber> own;
        const bool outer = !g_walking;
        std::vector<Subscriber>& subs = outer ? g_walk : own;
        subs.assign(g_subscribers.begin(), g_subscribers.end());
        g_walking = true;
        for (auto& [id, f] : g_fingers) {
            if (!wanted(f)) continue;
            for (auto& s : subs) {
                if (!Alive(s) || !IsSubscribed(*s.handler)) continue;
                call(*s.handler, f.finger);
            }
        }
        if (outer) {
            g_walking = false;
            g_walk.clear();
        }
    };
    // Most frames have no finger at all: then no pass has anyone to tell.
    if (!g_fingers.empty()) {
        notify([](ITouchHandler& h, const Finger& f) { h.OnFingerDown(f); },
               [](const FingerState& f) { return f.wentDown; });
        notify([](ITouchHandler& h, const Finger& f) { h.OnFingerUpdate(f); },
               [](const FingerState& f) { return f.finger.isTouching; });
        notify([](ITouchHandler& h, const Finger& f) { h.OnFingerUp(f); },
               [](const FingerState& f) { return f.wentUp; });
    }
    for (auto& [id, f] : g_fingers) f.finger.lastScreenPosition = f.finger.screenPosition;
    if (detail::ObjectsFreed() == g_freedAtPrune) return;
    g_freedAtPrune = detail::ObjectsFreed();
    std::erase_if(g_subscribers, [](const Subscriber& s) { return !Alive(s); });
}

void TouchInput::Reset() {
    g_fingers.clear();
    g_subscribers.clear();
    g_held.clear();
    g_virtual.clear();
    g_freedAtPrune = ~0ull;
}

}  // namespace Engine
