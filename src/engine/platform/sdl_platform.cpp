#include "engine/platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#ifndef __EMSCRIPTEN__
#include <future>
#include <system_error>
#endif

#include "engine/canvas/picture_cache.h"
#include "engine/log/log.h"
#include "engine/platform/quit_signals.h"
#include "engine/platform/window_manager.h"
#include "engine/render/frame_renderer.h"
#include "internal/gl_api.h"

namespace Engine {

struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<FrameRenderer> renderer;
    Uint64 lastCounter = 0;
    bool drewOnce = false;
    glm::ivec2 windowedSize{0};  // before going fullscreen
    glm::ivec2 windowedPlace{0};
    // Fullscreen done by hand: no window manager to do it, the window itself covers the
    // display, without its frame.
    bool ownFullscreen = false;
    bool frameCap = false;   // vsync asked for: frames never come faster than the cap
    bool offscreen = false;  // SDL's offscreen driver: the swap shows nothing
    Uint64 lastSwap = 0;
    // SDL finger id -> the game's finger index (1 and up; 0 is the mouse).
    std::map<SDL_FingerID, int> fingers;
    // Gamepads plugged in, by joystick instance id, with the keys each holds down (let go when
    // it is unplugged, so none stays held) and which way its left stick is pushed.
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::set<KeyCode> held;
    };
    std::map<SDL_JoystickID, Pad> pads;
    bool padsStarted = false;
    bool padsWanted = false;  // started after the first frame is shown (StartPads)

    ~Impl() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.controller);
        if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            renderer.reset();  // its GL objects go while their context is still there
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int FingerIndex(SDL_FingerID id, bool create) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        if (!create) return -1;
        int index = 1;
        for (bool taken = true; taken; ++index) {  // the lowest free index, as touch screens do
            taken = std::any_of(fingers.begin(), fingers.end(),
                                [&](const auto& f) { return f.second == index; });
            if (!taken) break;
        }
        fingers[id] = index;
        return index;
    }
};

namespace {

// Hints that must be in place before the video subsystem starts.
void SetInputHints() {
    // Our own SIGINT/SIGTERM handlers set a flag (quit_signals.h); SDL's would post a quit
    // event from inside the handler.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The mouse is finger 0 already; real touches are not to come back as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The first click into an unfocused window is a press like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

KeyCode ToKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
    static constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
        {SDLK_SPACE, KeyCode::Space},     {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_UP, KeyCode::Up},           {SDLK_DOWN, KeyCode::Down},
        {SDLK_LEFT, KeyCode::Left},       {SDLK_RIGHT, KeyCode::Right},
        {SDLK_F11, KeyCode::F11},         {SDLK_F12, KeyCode::F12},
    };
    for (const auto& [from, to] : kKeys)
        if (sym == from) return to;
    return KeyCode::None;  // keys the game has no use for
}

// A gamepad's buttons as the game's keys: A presses what Return presses (the focused entry,
// FIGHT, the throw), the D-pad walks menus as the arrows do.
KeyCode PadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        default:
            return KeyCode::None;
    }
}

// The left stick counts as pushed past half way and as let go below a third, so a stick
// resting near the threshold does not flicker.
constexpr float kStickPush = 0.5f;
constexpr float kStickLetGo = 0.35f;

constexpr Uint64 kMaxFramesPerSecond = 240;

// A display found by DisplayAvailable keeps SDL's video running for the window opened next:
// starting it means talking to the display server, ten milliseconds or more, and doing that
// twice in a row only delays the first frame.
bool videoKeptFromCheck = false;

struct ContextAttempt {
    int profile;
    int major, minor;
    const char* name;
};
constexpr ContextAttempt kAttempts[] = {
#ifndef __EMSCRIPTEN__  // a browser has WebGL 2, which is OpenGL ES 3.0, or nothing
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
#endif
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

}  // namespace

bool SdlPlatform::DisplayAvailable(std::string& why) {
#ifdef __EMSCRIPTEN__
    (void)why;
    return true;  // the page's canvas
#endif
    // Asking SDL with neither variable set would only try the drivers in turn (Wayland's
    // client library prints its own complaint). A driver named outright is asked all the same.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    SetInputHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // These two open no window anyone could see.
    if (name == "offscreen" || name == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "the video driver '" + name + "' shows nothing";
        return false;
    }
    // One start kept, however often the question is asked.
    if (videoKeptFromCheck)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    else
        videoKeptFromCheck = true;
    return true;
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

void SdlPlatform::SetIcon(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() < static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4)
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), size.x, size.y, 32, size.x * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // the window keeps the desktop's default picture
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string& error) {
    if (options.size.x <= 0 || options.size.y <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    SetInputHints();
    InstallQuitSignalHandlers();
    // Over SDL_VIDEODRIVER from the environment too: `shot` must never need a display.
    // The check's start becomes this window's, which ends it (Impl's destructor); a window
    // drawn offscreen needs the offscreen driver instead, so the display's start ends here.
    const bool kept = std::exchange(videoKeptFromCheck, false);
    if (kept && options.offscreen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if ((!kept || options.offscreen) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when the display does not answer: a window
    // nobody would see, so say it failed instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
        error = "the display did not answer (SDL fell back to its '" + driver + "' driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();

    // A window larger than the display would show only a part of the picture: it is fitted to
    // the display's usable area, keeping its shape. A picture drawn offscreen keeps its size.
    glm::ivec2 size = options.size;
    if (SDL_Rect usable; !options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                         usable.w > 0 && usable.h > 0 && (size.x > usable.w || size.y > usable.h)) {
        const double scale = std::min(static_cast<double>(usable.w) / size.x,
                                      static_cast<double>(usable.h) / size.y);
        const glm::ivec2 fitted{std::max(1, static_cast<int>(size.x * scale)),
                                std::max(1, static_cast<int>(size.y * scale))};
        Log::Info("window: " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                  " is larger than the display's " + std::to_string(usable.w) + "x" +
                  std::to_string(usable.h) + "; opened at " + std::to_string(fitted.x) + "x" +
                  std::to_string(fitted.y));
        size = fitted;
    }

    // A window paints every sprite picture at its start: kept between runs, they are read
    // back instead while the painting code stays the same. That, and drawing the glyphs, needs
    // no GL context, so it goes on beside the making of the window and its context, which take
    // tens of milliseconds of their own on a software driver.
    SpritePictures::UseCache(DefaultPictureCacheFile(), PainterCodeKey());
    std::unique_ptr<FrameRenderer> frameRenderer;
    std::string prepareError;
    const auto prepare = [&frameRenderer, &prepareError] {
        frameRenderer = MakeGlRenderer();
        return frameRenderer->Prepare(prepareError);
    };
#ifndef __EMSCRIPTEN__  // the browser build has no threads
    // Declared after what it fills, so an early return waits for it before they go.
    std::future<bool> prepared;
    try {
        prepared = std::async(std::launch::async, prepare);
    } catch (const std::system_error&) {
        prepare();  // no thread to be had: here, then
    }
#else
    prepare();
#endif

    // Fullscreen comes once the window is there (SetFullscreen): whether a window manager
    // will answer can only be asked then.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    std::string tried;
    for (const ContextAttempt& attempt : kAttempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // A profile decides the window's visual, so each attempt gets a window of its own.
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) break;
        tried += std::string(tried.empty() ? "" : "; ") + attempt.name + ": " + SDL_GetError();
        if (impl->window) SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->context) {
        error = "cannot open an OpenGL window (" + tried + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Adaptive vsync where there is one, plain vsync otherwise; without either frames still
    // run (the frame delta is measured, not assumed).
#ifndef __EMSCRIPTEN__  // a browser paces frames itself (RunFrameLoop)
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
    impl->frameCap = options.vsync;
    impl->offscreen = options.offscreen;

    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(std::move(impl)));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    platform->contextDescription_ =
        std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
#ifndef __EMSCRIPTEN__
    if (prepared.valid()) prepared.wait();
#endif
    platform->impl_->renderer = std::move(frameRenderer);
    if (!platform->impl_->renderer->Init(error)) {
        error = "the renderer cannot run on " + platform->contextDescription_ + ": " + error;
        return nullptr;
    }
    platform->fixedFrameSeconds_ = options.fixedFrameSeconds;
    platform->impl_->padsWanted = options.gamepads;
    platform->UpdateSizes();
    if (options.fullscreen) platform->SetFullscreen(true);
    return platform;
}

glm::ivec2 SdlPlatform::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

bool SdlPlatform::IsFullscreen() const {
    return impl_->ownFullscreen || (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
    SDL_Window* window = impl_->window;
    if (on) {
        impl_->windowedSize = WindowSize();
        SDL_GetWindowPosition(window, &impl_->windowedPlace.x, &impl_->windowedPlace.y);
        SDL_Rect display;
        const int index = SDL_GetWindowDisplayIndex(window);
        if (!impl_->offscreen && !WindowManagerRuns(window) && index >= 0 &&
            SDL_GetDisplayBounds(index, &display) == 0) {
            // SDL would only ask a window manager, and with none the window would stay as it
            // is while SDL believed it covered the screen, cropping the picture: the window
            // covers the display itself.
            impl_->ownFullscreen = true;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
            SDL_RaiseWindow(window);
        } else {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else if (impl_->ownFullscreen) {
        impl_->ownFullscreen = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, impl_->windowedSize.x, impl_->windowedSize.y);
        SDL_SetWindowPosition(window, impl_->windowedPlace.x, impl_->windowedPlace.y);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // Back to the window's own size, said outright: without a window manager to answer,
        // SDL would go on believing the window still covers the screen.
        if (impl_->windowedSize.x > 0)
            SDL_SetWindowSize(window, impl_->windowedSize.x, impl_->windowedSize.y);
    }
    UpdateSizes();
}

void SdlPlatform::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    drawable_ = {std::max(w, 1), std::max(h, 1)};
    view_ = GameViewport(drawable_);
}

glm::vec2 SdlPlatform::ToView(float windowX, float windowY) const {
    return WindowPointToViewPixels(view_, WindowSize(), drawable_, {windowX, windowY});
}

double SdlPlatform::NextFrameDelta() {
    if (fixedFrameSeconds_ > 0.0) return fixedFrameSeconds_;
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 before = impl_->lastCounter;
    impl_->lastCounter = now;
    if (before == 0 || now <= before) return 1.0 / 60.0;  // the first frame
    return static_cast<double>(now - before) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    using K = PlatformEvent::Kind;
    auto quit = [&] {
        if (quitSent_) return;
        quitSent_ = true;
        out.push_back({K::Quit});
    };
    auto pause = [&](bool on) {
        if (paused_ == on) return;
        paused_ = on;
        out.push_back({on ? K::Pause : K::Resume});
    };
    if (QuitSignalReceived()) quit();
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: {
                        UpdateSizes();
                        PlatformEvent r{K::Resize};
                        r.size = view_.size;
                        out.push_back(r);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                out.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, 0,
                     ToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.push_back(
                    {K::PointerMove, 0,
                     ToView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, seen twice
                const int index = impl_->FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (index < 0) break;  // a finger that went down before the window saw it
                const glm::ivec2 window = WindowSize();
                const glm::vec2 at = ToView(e.tfinger.x * static_cast<float>(window.x),
                                            e.tfinger.y * static_cast<float>(window.y));
                const K kind = e.type == SDL_FINGERDOWN ? K::FingerDown
                               : e.type == SDL_FINGERUP ? K::FingerUp
                                                        : K::FingerMove;
                out.push_back({kind, index, at});
                if (e.type == SDL_FINGERUP) impl_->fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                AddPad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                RemovePad(e.cdevice.which, out);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                PadKeyChange(e.cbutton.which, PadKey(e.cbutton.button),
                             e.type == SDL_CONTROLLERBUTTONDOWN, out);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                if (!x && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
                const float v = static_cast<float>(e.caxis.value) / 32767.0f;
                // SDL's stick y grows downward.
                const KeyCode less = x ? KeyCode::PadStickLeft : KeyCode::PadStickUp;
                const KeyCode more = x ? KeyCode::PadStickRight : KeyCode::PadStickDown;
                for (auto [key, along] : {std::pair{less, -v}, std::pair{more, v}}) {
                    const bool held = impl_->pads[e.caxis.which].held.contains(key);
                    if (!held && along > kStickPush) PadKeyChange(e.caxis.which, key, true, out);
                    if (held && along < kStickLetGo) PadKeyChange(e.caxis.which, key, false, out);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const KeyCode key = ToKey(e.key.keysym.sym);
                if (key == KeyCode::None) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.repeat) break;
                if (down && key == KeyCode::F11) SetFullscreen(!IsFullscreen());
                if (down && key == KeyCode::F12) screenshotPending_ = true;
                PlatformEvent k{down ? K::KeyDown : K::KeyUp};
                k.key = key;
                out.push_back(k);
                break;
            }
            default:
                break;
        }
    }
}

void SdlPlatform::AddPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("gamepad: cannot open it (") + SDL_GetError() + ")");
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    Impl::Pad& pad = impl_->pads[id];
    if (pad.controller) {  // already open (SDL tells of pads present at start-up twice)
        SDL_GameControllerClose(c);
        return;
    }
    pad.controller = c;
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("gamepad: ") + (name ? name : "a gamepad") + " connected");
}

void SdlPlatform::RemovePad(std::int32_t id, std::vector<PlatformEvent>& out) {
    const auto it = impl_->pads.find(id);
    if (it == impl_->pads.end()) return;
    const std::set<KeyCode> held = it->second.held;
    for (KeyCode key : held) PadKeyChange(id, key, false, out);
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    impl_->pads.erase(it);
    Log::Info("gamepad: disconnected");
}

void SdlPlatform::PadKeyChange(std::int32_t id, KeyCode key, bool down,
                               std::vector<PlatformEvent>& out) {
    if (key == KeyCode::None) return;
    std::set<KeyCode>& held = impl_->pads[id].held;
    if (down == held.contains(key)) return;
    if (down) {
        held.insert(key);
    } else {
        held.erase(key);
    }
    PlatformEvent k{down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp};
    k.key = key;
    out.push_back(k);
}

void SdlPlatform::RequestScreenshot() {
    screenshotPending_ = true;
}

void SdlPlatform::Draw() {
    // A minimised window shows nothing and may not block in the swap: rest instead of
    // spinning through frames nobody sees.
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) {
        StartPads();  // no frame to wait for
        SDL_Delay(16);
        return;
    }
    impl_->renderer->Render(drawable_);
    impl_->drewOnce = true;
    if (screenshotPending_) {
        screenshotPending_ = false;
        glm::ivec2 size;
        std::vector<std::uint8_t> rgba;
        if (!ReadFrame(size, rgba)) {
            Log::Warning("screenshot: the renderer gave no pixels back");
        } else if (onScreenshot) {
            onScreenshot(size, rgba);
        }
    }
    SDL_GL_SwapWindow(impl_->window);
    StartPads();
    // The offscreen driver draws into an EGL pbuffer, where a swap flushes nothing: Mesa's
    // software driver then keeps every frame's commands queued, half a megabyte a frame, until
    // a `shot` of the README's 20,000 frames would need gigabytes.
    if (impl_->offscreen) glFlush();
    // Where vsync does not hold the swap (a virtual display, a driver that ignores it), rest
    // rather than spin through a thousand frames a second nobody sees.
    if (impl_->frameCap) {
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 minimum = frequency / kMaxFramesPerSecond;
        const Uint64 spent = SDL_GetPerformanceCounter() - impl_->lastSwap;
        if (impl_->lastSwap != 0 && spent < minimum)
            SDL_Delay(static_cast<Uint32>((minimum - spent) * 1000 / frequency));
        impl_->lastSwap = SDL_GetPerformanceCounter();
    }
}

// Gamepads are welcome, not needed: pads present now and later arrive as "added" events, so
// their start (a look through the system's devices) waits until the first frame is on screen.
void SdlPlatform::StartPads() {
    if (!impl_->padsWanted) return;
    impl_->padsWanted = false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        impl_->padsStarted = true;
    } else {
        Log::Warning(std::string("gamepads: not available (") + SDL_GetError() + ")");
    }
}

bool SdlPlatform::ReadFrame(glm::ivec2& size, std::vector<std::uint8_t>& rgba) {
    if (!impl_->drewOnce) return false;
    size = drawable_;
    if (impl_->renderer->ReadPixels(drawable_, rgba)) return true;
    // A renderer that keeps no copy: the back buffer still holds the frame before its swap.
    glFinish();  // the offscreen driver draws late otherwise
    const auto w = static_cast<std::size_t>(drawable_.x), h = static_cast<std::size_t>(drawable_.y);
    std::vector<std::uint8_t> bottomUp(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable_.x, drawable_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4), w * 4,
                    rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4));
    return true;
}

}  // namespace Engine
