#pragma once
// The game's own icon on its window, so the task bar and the window switcher show the same
// picture as the menu entry (the icon command paints it for the install).

namespace Engine {
class SdlPlatform;
}

namespace App {

void ShowGameIcon(Engine::SdlPlatform& window);

}  // namespace App
