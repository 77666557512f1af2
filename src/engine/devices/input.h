#pragma once
// Input: the frame's pointer and keyboard state, fed by the platform at the start of each
// frame. Screen coordinates are pixels with the origin at the bottom left, y up.

#include <glm/glm.hpp>
#include <vector>

namespace Engine {

enum class KeyCode : int {
    None = 0,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space = ' ',
    Digit0 = '0',
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape = 27,
    Return = 13,
    // Keys with no character of their own, above the character range.
    Up = 200,
    Down,
    Left,
    Right,
    F11 = 211,
    F12,
    // A gamepad's buttons of its own (its A is Return and its D-pad the arrows, so menus take
    // them as they take keys), and its left stick held past half way in a direction.
    PadB,
    PadStart,
    PadStickLeft,
    PadStickRight,
    PadStickUp,
    PadStickDown,
};

// What a platform reports; the headless platform's input script is a list of these.
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,  // the mouse's left button: finger 0
        FingerDown,
        FingerMove,
        FingerUp,  // real touches: fingers 1 and up
        KeyDown,
        KeyUp,
        Pause,
        Resume,
        Quit,
        Resize,
    };
    Kind kind;
    int finger = 0;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    glm::ivec2 size{0};
};

class Input {
public:
    static glm::vec2 PointerPosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // pressed during this frame
    static bool AnyKeyDown();             // some key was pressed during this frame
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::ivec2 ScreenSize();

private:
    friend class Application;
    // A new frame's events.
    static void BeginFrame(const std::vector<PlatformEvent>& events, glm::ivec2 screenSize);
    static void Reset();
};

}  // namespace Engine
