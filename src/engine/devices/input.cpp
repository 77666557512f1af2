/*
 * Holds one global snapshot of pointer, keys, mouse button and screen size that the getters read.
 * BeginFrame clears the previous frame's presses and releases, then applies the new events in
 * order; held states carry over until a release or Reset.
 */
#include "engine/devices/input.h"

#include <array>

namespace Engine {

namespace {
constexpr int kKeys = 256;
struct State {
    glm::vec2 pointer{0.0f};
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    // Whether any key went down / up this frame: most frames none does, and then neither the
    // new frame has anything to clear nor the game's key reads anything to find.
    bool anyDown = false, anyUp = false;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    glm::ivec2 screen{1080, 1920};
};
State g_input;

// Codes outside the table share slot 0, the one for KeyCode::None, so the arrays are never indexed
// out of bounds.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < kKeys ? i : 0;
}
}  // namespace

glm::vec2 Input::PointerPosition() {
    return g_input.pointer;
}
bool Input::GetKey(KeyCode key) {
    return g_input.held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return g_input.down[KeyIndex(key)];
}
bool Input::AnyKeyDown() {
    return g_input.anyDown;
}
bool Input::GetKeyUp(KeyCode key) {
    return g_input.up[KeyIndex(key)];
}
bool Input::GetMouseButton(int b) {
    // Only button 0 is tracked; other numbers answer false.
    return b == 0 && g_input.mouseHeld;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && g_input.mouseDown;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && g_input.mouseUp;
}
glm::ivec2 Input::ScreenSize() {
    return g_input.screen;
}

void Input::BeginFrame(const std::vector<PlatformEvent>& events, glm::ivec2 screenSize) {
    State& s = g_input;
    // Set before the events are read, so a Resize among them overrides it.
    s.screen = screenSize;
    if (s.anyDown) s.down.fill(false);
    if (s.anyUp) s.up.fill(false);
    s.anyDown = s.anyUp = false;
    s.mouseDown = s.mouseUp = false;
    using K = PlatformEvent::Kind;
    for (const auto& e : events) {
        switch (e.kind) {
            case K::PointerDown:
                s.pointer = e.position;
                s.mouseHeld = s.mouseDown = true;
                break;
            case K::PointerMove:
                s.pointer = e.position;
                break;
            case K::PointerUp:
                s.pointer = e.position;
                // The down flag is left alone, so a press and release within one frame report both
                // although the button no longer counts as held.
                s.mouseHeld = false;
                s.mouseUp = true;
                break;
            case K::KeyDown:
                // A repeated KeyDown for a held key is not a new press. The test has to come
                // before held is set, or no press would register.
                if (!s.held[KeyIndex(e.key)]) s.down[KeyIndex(e.key)] = s.anyDown = true;
                s.held[KeyIndex(e.key)] = true;
                break;
            case K::KeyUp:
                s.held[KeyIndex(e.key)] = false;
                s.up[KeyIndex(e.key)] = s.anyUp = true;
                break;
            case K::Resize:
                s.screen = e.size;
                break;
            // Finger, pause, resume and quit events change nothing here.
            default:
                break;
        }
    }
}

void Input::Reset() {
    g_input = State{};
}

}  // namespace Engine
