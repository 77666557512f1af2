#pragma once
// MenuPanel: a panel of buttons that the keyboard walks as well as the pointer clicks — the
// pause menu, the title screen, the level grid. One entry has the focus and is drawn
// highlighted; the arrows move it (Left and Right by one entry, Up and Down by a row of
// `columns` entries, wrapping round the ends) past entries that cannot be picked (inactive or
// not interactable); Space or Enter presses it as a click would; Esc is the panel's Back.
// ScreenKeys gives the keys to whichever menu is open.

#include <vector>

#include "engine/canvas/image.h"
#include "engine/scene/cached_component.h"
#include "engine/scene/ref.h"
#include "ui/base_ui.h"

namespace Engine {
class Button;
}

class MenuPanel : public BaseUI {
public:
    // Filled by each menu's builder (PauseMenu, scenes/screen_panels.cpp; Title and Levels,
    // scenes/title_screens.cpp), in entry order (rows of `columns` for a grid).
    std::vector<Engine::Ref<Engine::Button>> buttons;
    int columns = 1;

    // Whether the menu has the keys now.
    virtual bool IsOpen() const { return IsVisible(); }
    // Esc on the open menu.
    virtual void Back() {}

    int Focused() const { return focused_; }
    void SetFocused(int entry);
    void MoveFocus(int delta);
    // An arrow: dx entries across, dy rows down.
    void Step(int dx, int dy) { MoveFocus(dx + dy * columns); }
    void PressFocused();

    // The sound entry's caption: SOUND: ON or OFF as the switch stands, NO SOUND when sound is
    // on but no sound card could be opened (the game plays silent).
    static std::string SoundCaption();

protected:
    MenuPanel() = default;
    MenuPanel(const MenuPanel&) = default;

    // Colours the entries' pictures: the focused one, the others, the ones that cannot be
    // picked.
    void PaintFocus();

private:
    bool CanFocus(int entry) const;

    int focused_ = 0;
    // The entries' pictures, painted every frame by the menus that show a live state.
    std::vector<Engine::CachedComponent<Engine::Image>> images_;
};
