// Placeholder backend until the OpenGL renderer lands: draws nothing, reads back nothing.
#include "engine/render/frame_renderer.h"

namespace Engine {
namespace {
class NullRenderer final : public FrameRenderer {
public:
    bool Init(std::string&) override { return true; }
    void Render(glm::ivec2) override {}
    bool ReadPixels(glm::ivec2, std::vector<std::uint8_t>&) override { return false; }
    FrameStats LastFrame() const override { return {}; }
};
}  // namespace

std::unique_ptr<FrameRenderer> MakeGlRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace Engine
