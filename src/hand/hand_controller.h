#pragma once
// HandController: the hand overlay — a finger picture over the screen that makes touches
// visible. It jumps to where a finger presses, shows the raised finger and 0.1 s later the
// pressing finger with a click effect, follows the finger while it is held, and after the
// release shows the raised finger again and hides. It can follow the mouse between touches,
// carry a drop shadow, be turned, and outline a 9:16 recording frame on the screen. It takes
// no part in the game's rules and consumes no input.
//
// The switches are static, shared by every instance, and start off: nothing shows until
// something sets `isShowHand` (the play command's --hand, or the key H while playing).
//
// Hand positions are local to the overlay's own rectangle; the hand's rectangle is anchored
// at that rectangle's pivot so that its anchored position is the local point.

#include <glm/glm.hpp>
#include <vector>

#include "core/singleton/singleton.h"
#include "engine/canvas/sprite.h"
#include "engine/devices/touch_input.h"
#include "engine/math/rect.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

namespace Engine {
class Canvas;
class Image;
class ParticleSystem;
class Shadow;
class UiRect;
}  // namespace Engine

class HandController : public Corvane::Core::Runtime::Singleton::Singleton<HandController>,
                       public Engine::ITouchHandler {
public:
    // Shared switches (not stored with the scene).
    inline static bool isShowHand = false;
    inline static bool isHandShadow = false;
    inline static bool isHandFollowMouse = false;
    inline static glm::vec2 handOffset{0.0f};  // overlay units, added to every hand position
    inline static float handRotation = 0.0f;   // degrees about the axis out of the screen
    inline static bool isFrame16x9 = false;
    inline static glm::ivec2 frameSize{9, 16};
    // The 1-based type until the first SetHandType, the 0-based picture index after it.
    inline static int handTypeIndex = 1;
    // Makes `type` (1-based) the one the next set-up selects, as on a fresh start.
    static void SelectTypeAtSetUp(int type);

    // Filled by the hand overlay's builder (BuildHandOverlay, scenes/hand_overlay.cpp).
    Engine::Ref<Engine::ParticleSystem> clickEff;
    Engine::Ref<Engine::UiRect> handTrans;
    Engine::Ref<Engine::Image> handImg;
    Engine::Ref<Engine::Shadow> handShadow;
    std::vector<Engine::Sprite> fingerUpSprites;
    std::vector<Engine::Sprite> fingerDownSprites;
    float tapTime = 0.0f;  // seconds the last picture of a press or release is held

    HandController() = default;
    HandController(const HandController&) = default;

    void Init() override {}
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnDrawDebug() override;

    void OnFingerDown(const Engine::Finger& finger) override;
    void OnFingerUpdate(const Engine::Finger& finger) override;
    void OnFingerUp(const Engine::Finger& finger) override;

    void HandDown(const glm::vec2& screenPoint);
    void UpdateHandPos(const glm::vec2& screenPoint);
    void HandUp(const glm::vec2& screenPoint);

    // The first-play lesson's own gesture (press, drag back, release): the same pictures and
    // click as a touch's, shown whatever `isShowHand` says, since no touch makes them.
    void GuideDown(const glm::vec2& screenPoint);
    void GuideMove(const glm::vec2& screenPoint);
    void GuideUp(const glm::vec2& screenPoint);
    // The lesson is over: the hand goes (unless it follows the mouse).
    void GuideEnd();

    // handType is 1-based; types wrap round the pictures. A type below 1, or no pictures, is
    // ignored: there is no picture to pick.
    void SetHandType(int handType);
    void SetHandFollowMouse(bool _isHandFollowMouse);
    void SetHandShadow(bool isShadow);
    // Turns the picture; `handRotation` stays as it was.
    void SetHandRotation(int rotation);

    // The recording frame in screen pixels for the current screen. A frame height of 0 leaves
    // it as it was.
    void CalculateFrameRect();
    Engine::Rect FrameRect() const { return frameRect; }
    bool IsHolding() const { return isHolding; }
    // The set-up of the first frame has run.
    bool HasStarted() const { return started_; }

    // The frame for a screen of W × H pixels: whole parts of H ÷ frameSize.y, centred
    // horizontally (x negative when the frame is wider than the screen).
    static Engine::Rect FrameRectFor(int W, int H, glm::ivec2 frameSize);

private:
    // The screen point as a hand position: false when the engine cannot convert it.
    bool ToHandPosition(const glm::vec2& screenPoint, glm::vec2& position) const;
    bool PlaceHand(const glm::vec2& screenPoint);
    void Press(const glm::vec2& screenPoint);
    void Release(const glm::vec2& screenPoint);
    void ShowPicture(const std::vector<Engine::Sprite>& sprites);
    void SetHandVisible(bool visible);
    void FollowMouse();
    Engine::Routine CoHandDown();
    Engine::Routine CoHandUp();

    Engine::Ref<Engine::UiRect> rectTrans;
    bool isHolding = false;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Rect frameRect{};
    bool started_ = false;
    // `handTypeIndex` holds a picture index, not a type: a second overlay of the run (a scene
    // loaded again) must not take the index for a type, or it would show the type before.
    inline static bool typeSelected_ = false;
};
