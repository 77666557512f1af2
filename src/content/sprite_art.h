#pragma once
// The game's pictures, painted when a renderer starts: unit-count badges, the fight and
// continue buttons, the win and loss icons, banners and captions, the panel background.
// Tinted ones (badges, buttons) are painted light so the image's colour shows true.

namespace Engine {
class PixelImage;
}

namespace Content {

void RegisterSpriteArt();

// The program's icon (the desktop's menu, the package), painted square at the image's size.
void PaintGameIcon(Engine::PixelImage& img);

}  // namespace Content
