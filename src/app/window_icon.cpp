#include "app/window_icon.h"

#include <cstdint>
#include <vector>

#include "engine/platform/sdl_platform.h"
#include "engine/render/pixel_image.h"
#include "scenes/sprite_art.h"

namespace App {

void ShowGameIcon(Engine::SdlPlatform& window) {
    // 64 pixels: what task bars and switchers ask for; window managers scale it for the rest.
    constexpr int kSize = 64;
    Engine::PixelImage image(kSize, kSize);
    Scenes::PaintGameIcon(image);
    std::vector<std::uint8_t> rgba;
    image.ToStraightRgba8(rgba);
    window.SetIcon({kSize, kSize}, rgba);
}

}  // namespace App
