/*
 * Builds the settings screen once under the canvas root and returns its panel, left hidden. A
 * table pairs each button with the SettingsPanel method it calls; the loop makes the buttons,
 * hooks up their clicks and stores pointers to button and caption in the panel, which repaints the
 * captions later. The table's order is the panel's own entry order, so the two have to change
 * together.
 */
#include "scenes/settings_screen.h"

#include <glm/glm.hpp>

#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_element.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "presentation/panel_parts.h"
#include "scenes/sprite_art.h"
#include "ui/settings_panel.h"

namespace Scenes {

using Engine::SceneObject;
using glm::vec2;

SettingsPanel& BuildSettingsScreen(SceneObject& canvasRoot) {
    SceneObject& screen = FullScreen(canvasRoot, "SettingsPanel");
    Picture(screen, "", {0.02f, 0.03f, 0.08f, 0.92f}, {1080.0f, 1920.0f}, true);
    Animated(screen, Engine::UiAnimationKind::Fade);
    SettingsPanel& panel = screen.AddComponent<SettingsPanel>();
    constexpr vec2 kCentre{0.5f, 0.5f};
    Label(Box(screen, "Heading", kCentre, {0.0f, 760.0f}, {900.0f, 150.0f}), Engine::Tr("SETTINGS"),
          110.0f);

    struct Row {
        const char* name;
        const char* caption;  // until the first frame paints the setting's state
        void (SettingsPanel::*action)();
    };
    // An entry too many fails to compile, but one too few would leave a null name and action in
    // the last row.
    const Row rows[SettingsPanel::kEntries] = {
        {"VolumeButton", "EFFECTS VOLUME: 100%", &SettingsPanel::NextVolume},
        {"TextSizeButton", "TEXT SIZE: 100%", &SettingsPanel::NextTextSize},
        {"TeamMarksButton", "TEAM MARKS: COLOUR", &SettingsPanel::ToggleTeamMarks},
        {"FullscreenButton", "FULLSCREEN: OFF", &SettingsPanel::ToggleFullscreen},
        {"LanguageButton", "LANGUAGE: ENGLISH", &SettingsPanel::NextLanguage},
        {"BackButton", "BACK", &SettingsPanel::Back},
    };
    for (int i = 0; i < SettingsPanel::kEntries; ++i) {
        const Row& row = rows[i];
        // The setting rows land at 560, 390, 220, 50 and -120; BACK leaves the column for its
        // fixed place at -830.
        const float y = i == SettingsPanel::BackButton ? kSettingsBackY
                                                       : kSettingsFirstRowY - kSettingsRowStep * i;
        const vec2 size =
            i == SettingsPanel::BackButton ? vec2{440.0f, 150.0f} : vec2{900.0f, 150.0f};
        Engine::Button& b =
            MakeButton(screen, row.name, kCentre, {0.0f, y}, size, "button_menu", row.caption);
        b.onClick.AddListener(panel, row.action);
        panel.buttons[static_cast<std::size_t>(i)] = &b;
        // Relies on MakeButton putting the words in a child named Text, since the result of
        // FindChild is used unchecked.
        panel.captions[i] = b.GetSceneObject().FindChild("Text")->GetComponent<Engine::Text>();
    }

    // The controls, listed for reading: nothing here is pressed.
    constexpr const char* kControls[] = {
        N_("CONTROLS"),
        N_("Drag back, release: throw"),
        N_("Arrows: aim  Space: throw"),
        N_("Esc: cancel aim or pause"),
        N_("Pad: stick aims, A throws"),
        N_("B cancels, Start pauses"),
        N_("M: sound  F11: fullscreen"),
    };
    // Under the setting rows.
    constexpr float kControlsTop = -270.0f, kControlsStep = 68.0f;
    float y = kControlsTop;
    for (const char* line : kControls) {
        // Compares pointers, not text: only the first entry, the heading, gets the larger size.
        Label(Box(screen, "Controls", kCentre, {0.0f, y}, {1000.0f, 66.0f}), Engine::Tr(line),
              line == kControls[0] ? 56.0f : 46.0f);
        y -= kControlsStep;
    }
    // RegisterWordArt returns at once while the language is unchanged, so the panel can call it
    // repeatedly at little cost.
    panel.paintWords = RegisterWordArt;
    screen.GetComponent<Engine::UIElement>()->Hide(false);
    return panel;
}

}  // namespace Scenes
