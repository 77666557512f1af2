#pragma once
// The game's pictures, painted when a renderer starts: unit-count badges, the fight and
// continue buttons, the win and loss icons, banners and captions, the panel background.
// Tinted ones (badges, buttons) are painted light so the image's colour shows true.

namespace Content {

void RegisterSpriteArt();

}  // namespace Content
