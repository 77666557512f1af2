#pragma once
// ReplayBadge: what a replay in the window says over the match — REPLAY and its speed in a
// corner, PAUSED across the middle while it stands still. It lives in the scene kept across
// loads, outside the match's own scene, so the match plays and digests as recorded.

#include <string>

#include "engine/scene/ref.h"
#include "engine/text/language.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace App {

class ReplayBadge {
public:
    // Builds it into the running application (after the match's scene is loaded).
    ReplayBadge();
    void Show(int speed, bool paused);

    static std::string ModeText(int speed) {
        return Engine::TrFormat("REPLAY x%d", {std::to_string(speed)});
    }

private:
    Engine::Ref<Engine::Text> mode_;
    Engine::Ref<Engine::Text> paused_;
    Engine::Ref<Engine::Image> pausedPlate_;
};

}  // namespace App
