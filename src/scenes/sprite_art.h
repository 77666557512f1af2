#pragma once
// The game's pictures, painted when a renderer starts: unit-count badges, the fight and
// continue buttons, the win and loss icons, banners and captions, the panel background.
// Tinted ones (badges, buttons) are painted light so the image's colour shows true.

#include <glm/vec2.hpp>

namespace Engine {
class PixelImage;
}

namespace Scenes {

void RegisterSpriteArt();
// The pictures that carry words, painted again when the language has changed since they were
// last registered (RegisterSpriteArt registers them too).
void RegisterWordArt();

// For the other screens' pictures, so every panel has the same look: the glossy light plate
// the buttons and badges are painted on (`lip` pixels of darker edge below), and a picture
// painted the first time a renderer asks for it.
void PaintPlate(Engine::PixelImage& img, float radius, float lip);
void RegisterPainted(const char* name, glm::ivec2 size, void (*paint)(Engine::PixelImage&));

// The program's icon (the desktop's menu, the package), painted square at the image's size.
void PaintGameIcon(Engine::PixelImage& img);

}  // namespace Scenes
