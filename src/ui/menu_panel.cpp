/*
 * Keeps one focused entry among the panel's buttons, moves it, presses it and colours the entries
 * to match. CanFocus decides both where MoveFocus may stop and which entries PaintFocus draws as
 * locked.
 */
#include "ui/menu_panel.h"

#include <glm/glm.hpp>

#include "engine/audio/audio.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"

namespace {
constexpr glm::vec4 kFocusedColour{1.0f, 0.72f, 0.15f, 1.0f};
constexpr glm::vec4 kEntryColour{0.35f, 0.38f, 0.45f, 1.0f};
constexpr glm::vec4 kLockedColour{0.2f, 0.21f, 0.25f, 0.85f};
}  // namespace

bool MenuPanel::CanFocus(int entry) const {
    const Engine::Button* b = buttons[static_cast<std::size_t>(entry)].Get();
    return b && b->interactable && b->IsActiveAndEnabled();
}

// An index out of range leaves the focus alone but still repaints. The entry is not checked with
// CanFocus, so the focus can rest on a locked one.
void MenuPanel::SetFocused(int entry) {
    if (entry >= 0 && entry < static_cast<int>(buttons.size())) focused_ = entry;
    PaintFocus();
}

void MenuPanel::MoveFocus(int delta) {
    const int n = static_cast<int>(buttons.size());
    if (n == 0 || delta == 0) return;
    // The remainder of a negative number is negative in C++, hence the added n: from entry 0 of 7,
    // a step of -1 gives (-1 + 7) % 7 = 6.
    int at = ((focused_ + delta) % n + n) % n;
    // An entry that cannot be picked passes the focus on in the direction of travel; with
    // none to pick it stays where it was.
    const int step = delta > 0 ? 1 : -1;
    for (int tries = 0; tries < n && !CanFocus(at); ++tries) at = ((at + step) % n + n) % n;
    if (CanFocus(at)) focused_ = at;
    PaintFocus();
}

void MenuPanel::PressFocused() {
    if (focused_ >= static_cast<int>(buttons.size())) return;
    Engine::Button* button = buttons[static_cast<std::size_t>(focused_)].Get();
    // Asked again at the press, since an entry may have been locked or hidden after it got the
    // focus.
    if (IsOpen() && button && button->IsClickable()) button->onClick.Invoke();
}

void MenuPanel::PaintFocus() {
    images_.resize(buttons.size());
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        Engine::Button* b = buttons[static_cast<std::size_t>(i)].Get();
        Engine::Image* image =
            b ? images_[static_cast<std::size_t>(i)].On(b->GetSceneObject()) : nullptr;
        if (!image) continue;
        image->color = !CanFocus(i) ? kLockedColour : i == focused_ ? kFocusedColour : kEntryColour;
    }
}

std::string MenuPanel::SoundCaption() {
    if (Engine::Audio::Muted()) return Engine::Tr("SOUND: OFF");
    return Engine::Tr(Engine::Audio::DeviceMissing() ? N_("NO SOUND") : N_("SOUND: ON"));
}
