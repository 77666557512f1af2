#pragma once
// SdlPlatform: the game in a real window. SDL2 gives the window, an OpenGL 3.3 core context
// (OpenGL ES 3.0 where core is missing), real frame times and the events:
// - the mouse's left button is finger 0 (PointerDown/Move/Up); real touches are fingers 1 and
//   up. SDL's copies of mouse events as touches (touchId SDL_MOUSE_TOUCHID) are dropped, and
//   touches are not copied into mouse events, so nothing arrives twice;
// - positions are mapped into the game's view (viewport.h: the whole of a window at least as
//   wide as 9:16, else a 9:16 view letterboxed), in its own pixels, origin at the bottom left,
//   which is the screen the game sees (ScreenSize());
// - minimising or losing focus pauses (one Pause per pause), restoring resumes;
// - closing the window, SIGINT and SIGTERM quit;
// - F11 toggles fullscreen here (the game sees the key too): through the window manager, or,
//   on an X server with none, by the window covering the display itself; F12 reads the next
//   drawn frame back and hands it to `onScreenshot`;
// - a window asked larger than the display is fitted to its usable area, keeping its shape;
// - gamepads (SDL's game controller API), plugged in and out while it runs, arrive as keys:
//   A as Return, the D-pad as the arrows, B, Start and the left stick's four directions as
//   keys of their own; a pad unplugged lets go of whatever it held.
// Draw() renders through the FrameRenderer and swaps (vsync when the driver allows it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/viewport.h"

namespace Engine {

class FrameRenderer;

struct WindowOptions {
    std::string title = "Rope Rumble";
    glm::ivec2 size{540, 960};  // window points
    bool fullscreen = false;
    // SDL's offscreen video driver: no display needed, nothing shown (`shot`).
    bool offscreen = false;
    bool vsync = true;
    // Gamepads listened to (`shot`, a picture made by script, has no use for them).
    bool gamepads = true;
    // Seconds each frame advances when above 0 (`shot`: the same frames, the same picture);
    // otherwise the real time between frames.
    double fixedFrameSeconds = 0.0;
};

class SdlPlatform : public Platform {
public:
    // The window with its context and renderer, or null with `error` set to one line.
    static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options, std::string& error);
    // Whether a window can be opened here (a display to talk to); `why` says what is missing.
    static bool DisplayAvailable(std::string& why);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool IsHeadless() const override { return false; }
    double NextFrameDelta() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Draw() override;
    // The game's view in drawable pixels.
    glm::ivec2 ScreenSize() const override { return view_.size; }

    glm::ivec2 DrawableSize() const { return drawable_; }
    glm::ivec2 WindowSize() const;
    Viewport View() const { return view_; }
    bool IsFullscreen() const override;
    void SetFullscreen(bool on) override;
    void SetTitle(const std::string& title);
    // The picture the desktop shows for the window (X: _NET_WM_ICON): straight RGBA rows from
    // the top, `size` pixels. SDL keeps its own copy.
    void SetIcon(glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
    // "OpenGL 4.5 (Core Profile) Mesa ..." and the like: what the context turned out to be.
    const std::string& ContextDescription() const { return contextDescription_; }

    // Delivered with the next frame's events, before the window's own (scripted input: the
    // `shot` command's autoplay, tests).
    void Inject(const PlatformEvent& e) override { injected_.push_back(e); }

    // The next drawn frame is read back (before its swap) and handed to `onScreenshot`, as an
    // F12 press does.
    void RequestScreenshot();
    // Drawable size, RGBA rows from the top.
    std::function<void(glm::ivec2 size, const std::vector<std::uint8_t>& rgba)> onScreenshot;

private:
    bool ReadFrame(glm::ivec2& size, std::vector<std::uint8_t>& rgba);
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    void UpdateSizes();
    void StartPads();
    void AddPad(int deviceIndex);
    void RemovePad(std::int32_t id, std::vector<PlatformEvent>& out);
    void PadKeyChange(std::int32_t id, KeyCode key, bool down, std::vector<PlatformEvent>& out);
    glm::vec2 ToView(float windowX, float windowY) const;

    std::unique_ptr<Impl> impl_;
    glm::ivec2 drawable_{0};
    Viewport view_;
    std::string contextDescription_;
    std::vector<PlatformEvent> injected_;
    double fixedFrameSeconds_ = 0.0;
    bool paused_ = false;
    bool screenshotPending_ = false;
    bool quitSent_ = false;
};

}  // namespace Engine
