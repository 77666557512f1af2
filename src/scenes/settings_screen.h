#pragma once
// The settings screen (ui/settings_panel.h), laid out on the screen's canvas over a shade that
// takes every touch: its heading, a button per setting, BACK, and the controls listed under
// them. Hidden at start; the title screen and the pause menu open it.

namespace Engine {
class SceneObject;
}
class SettingsPanel;

namespace Scenes {

// Canvas layout (units from the canvas centre, y up): the setting rows go down from the first
// by one step each (a new setting's row comes after the others, clear of the controls); BACK
// stands at the bottom.
inline constexpr float kSettingsFirstRowY = 560.0f;
inline constexpr float kSettingsRowStep = 170.0f;
inline constexpr float kSettingsBackY = -830.0f;

SettingsPanel& BuildSettingsScreen(Engine::SceneObject& canvasRoot);

}  // namespace Scenes
