#include "ui/settings_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/text/language.h"
#include "match/player_pref_param.h"
#include "match/player_settings.h"
#include "ui/level_caption.h"
#include "ui/title_panel.h"

namespace {

std::string OnOff(bool on) {
    return Engine::Tr(on ? N_("ON") : N_("OFF"));
}

// Every caption of the screens and of what is kept across loads, in the new language; the
// captions built from parts are written again by their owners.
void RetranslateScreens() {
    for (const Engine::Scene* scene : {&Engine::Scenes::Current(), &Engine::Scenes::Kept()})
        for (const auto& root : scene->Roots()) {
            for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true))
                text->text = Engine::Retranslated(text->text);
            for (LevelCaption* caption : root->GetComponentsInChildren<LevelCaption>(true))
                caption->Show(caption->Level());
        }
}

}  // namespace

void SettingsPanel::Open(MenuPanel* opener) {
    opener_ = opener;
    open_ = true;
    // The title's own panel steps aside; the pause menu stays open under it (the match
    // stays frozen).
    if (auto* title = dynamic_cast<TitlePanel*>(opener)) title->Hide();
    SetFocused(Volume);
    ShowState();
    Show();
    Engine::Log::Info("screen: settings");
}

void SettingsPanel::Back() {
    if (!open_) return;
    open_ = false;
    Hide();
    if (auto* title = dynamic_cast<TitlePanel*>(opener_.Get())) title->Open();
}

void SettingsPanel::NextVolume() {
    PlayerSettings::NextVolume();
    ShowState();
}

void SettingsPanel::NextTextSize() {
    PlayerSettings::NextTextSize();
    ShowState();
}

void SettingsPanel::ToggleTeamMarks() {
    PlayerSettings::ToggleTeamMarks();
    ShowState();
}

void SettingsPanel::ToggleFullscreen() {
    PlayerSettings::ToggleFullscreen();
    ShowState();
}

void SettingsPanel::NextLanguage() {
    // The pseudo-language is a check for layouts, chosen with --lang, not a player's language.
    std::vector<std::string> choices = Engine::AvailableLanguages();
    std::erase(choices, std::string(Engine::kPseudoLong));
    const auto at = std::find(choices.begin(), choices.end(), Engine::CurrentLanguage());
    const std::string next =
        at == choices.end() || std::next(at) == choices.end() ? choices.front() : *std::next(at);
    Engine::SetLanguage(next);
    Engine::SettingsStore::Current().SetString(PlayerPrefParam::GAME_LANGUAGE, next);
    Engine::Log::Info("settings: language " + next);
    RetranslateScreens();
    if (paintWords) paintWords();
    ShowState();
}

void SettingsPanel::OnUpdate() {
    if (open_) ShowState();  // F11 switches fullscreen from outside the menu too
}

void SettingsPanel::ShowState() {
    const auto percent = [](int n) { return std::to_string(n) + "%"; };
    const std::string shown[kEntries] = {
        Engine::TrFormat("EFFECTS VOLUME: %s", {percent(PlayerSettings::Volume())}),
        Engine::TrFormat("TEXT SIZE: %s", {percent(PlayerSettings::TextSize())}),
        Engine::TrFormat("TEAM MARKS: %s",
                         {Engine::Tr(PlayerSettings::TeamMarks() ? N_("SHAPES") : N_("COLOUR"))}),
        Engine::TrFormat("FULLSCREEN: %s", {OnOff(PlayerSettings::Fullscreen())}),
        Engine::TrFormat("LANGUAGE: %s", {Engine::LanguageName(Engine::CurrentLanguage())}),
        Engine::Tr("BACK"),
    };
    for (int i = 0; i < kEntries; ++i)
        if (captions[i]) captions[i]->text = shown[i];
    PaintFocus();
}
