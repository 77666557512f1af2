// Every text of the screens fits its plate in every shipped language and in the long
// pseudo-language: drawn no smaller than 14 px at 540x960 after the shrink that keeps a line
// inside its box. A label that shows several texts in turn (the turn banner, the meter, the
// lesson's steps) is measured with each of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "scenes/title_screens.h"
#include "support/match_fixture.h"

namespace {

// What the same label shows at other moments.
const std::vector<std::vector<std::string>> kTurns{
    {"YOUR TURN", "ENEMY TURN", "PLAYER 1'S TURN", "PLAYER 2'S TURN"},
    {"POWER", "MAX"},
    {"SOUND: ON", "SOUND: OFF", "NO SOUND"},
    {"PLAYER 1 WINS", "PLAYER 2 WINS"},
    {"PRESS ANYWHERE", "DRAG BACK TO AIM", "LET GO TO THROW", "DRAG BACK TO AIM, LET GO TO THROW"},
    {"NORMAL", "EASY", "HARD"},
};
// Texts written into a label as it shows, with the longest values they take.
std::vector<std::string> Shown(const std::string& text) {
    for (const auto& group : kTurns)
        for (const std::string& english : group)
            if (Engine::Tr(english) == text) {
                std::vector<std::string> all;
                for (const std::string& e : group) all.push_back(Engine::Tr(e));
                return all;
            }
    return {text};
}

class TextFit : public TestSupport::MatchFixture {
protected:
    TextFit() : MatchFixture(Content::Presentation::Built) {}
    void TearDown() override {
        Engine::SetLanguage("en");
        Engine::SetCatalogueFolder({});
    }
};

TEST_F(TextFit, EveryTextFitsItsPlateInEveryLanguage) {
    // 14 px at 540x960 is 28 units of the 1080x1920 canvas.
    constexpr float kLeast = 28.0f, kFill = 0.8f;
    Engine::SetCatalogueFolder(std::filesystem::path(RR_TEST_BINARY_DIR) / "locale");
    for (const std::string& language : Engine::AvailableLanguages()) {
        SCOPED_TRACE(language);
        ASSERT_EQ(Engine::SetLanguage(language), language);
        Engine::TextureAtlas atlas(2048);
        Engine::GlyphAtlas glyphs;
        std::string error;
        ASSERT_TRUE(glyphs.Build(atlas, error, 80, true, Engine::LanguageLetters())) << error;
        auto data = TestSupport::ShippedGameData();
        ASSERT_TRUE(data);
        session.Load(
            data, std::nullopt, Engine::RandomGenerator::kDefaultSeed,
            [](Content::MatchScene& built) { Content::BuildTitleScreens(built, true, true); });
        app.RunFrames(40);
        std::set<std::string> seen;
        for (const auto& root : Engine::Scenes::Current().Roots())
            for (Engine::Text* label : root->GetComponentsInChildren<Engine::Text>(true)) {
                const Engine::UiRect* rect = label->GetRect();
                if (label->text.empty() || !rect) continue;
                for (const std::string& text : Shown(label->text)) {
                    const float width = glyphs.Measure(text, label->fontSize);
                    const float room = rect->LocalRect().width * kFill;
                    const float drawn =
                        width > room ? label->fontSize * room / width : label->fontSize;
                    if (!seen.insert(text).second) continue;
                    EXPECT_GE(drawn, kLeast)
                        << "\"" << text << "\" in " << label->GetSceneObject().Parent()->name
                        << " (" << rect->LocalRect().width << " wide, font " << label->fontSize
                        << ") is drawn " << drawn << " tall";
                }
            }
    }
}

}  // namespace
