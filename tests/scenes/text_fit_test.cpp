// Every text of the screens fits its plate in every shipped language and in the long
// pseudo-language (which stands for the translations still to come).

#include "engine/render/text_fit.h"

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
#include "support/text_walk.h"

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
    TextFit() : MatchFixture(Scenes::Presentation::Built) {}
    void TearDown() override {
        Engine::SetLanguage("en");
        Engine::SetCatalogueFolder({});
    }
};

// The walk of every screen (tests/support/text_walk.h) in each language, upright and on a
// desktop window, at every text size.
TEST(TextWalk, EveryScreenFitsInEveryLanguageAtEverySizeAndShape) {
    // The walk runs an application of its own, so no fixture's here; English again after.
    struct English {
        ~English() {
            Engine::SetLanguage("en");
            Engine::SetCatalogueFolder({});
        }
    } english;
    const std::vector<TestSupport::WalkedScreen> screens(std::begin(TestSupport::kEveryScreen),
                                                         std::end(TestSupport::kEveryScreen));
    Engine::SetCatalogueFolder(std::filesystem::path(RR_TEST_BINARY_DIR) / "locale");
    for (const std::string& language : Engine::AvailableLanguages()) {
        ASSERT_EQ(Engine::SetLanguage(language), language);
        for (const auto o :
             {TestSupport::Orientation::Portrait, TestSupport::Orientation::Landscape})
            for (const int size : {100, 125, 150}) {
                SCOPED_TRACE(
                    language +
                    (o == TestSupport::Orientation::Portrait ? " portrait " : " landscape ") +
                    std::to_string(size) + "%");
                for (const TestSupport::TextOffender& t : TestSupport::WalkTexts(screens, size, o))
                    ADD_FAILURE() << t.Describe();
            }
    }
}

// What a label shows at other moments than the walk's (the enemy's turn, MAX, the lesson's
// steps) fits the same label, as the frame builder lays it out: inside its box, no smaller
// than 14 px at 540x960 (28 units of the 1080x1920 canvas).
TEST_F(TextFit, TextsALabelShowsInTurnFitItInEveryLanguage) {
    constexpr float kLeast = 28.0f, kSlack = 0.5f;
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
            [](Scenes::MatchScene& built) { Scenes::BuildTitleScreens(built, true, true); });
        app.RunFrames(40);
        std::set<std::string> seen;
        for (const auto& root : Engine::Scenes::Current().Roots())
            for (Engine::Text* label : root->GetComponentsInChildren<Engine::Text>(true)) {
                const Engine::UiRect* rect = label->GetRect();
                if (label->text.empty() || !rect) continue;
                const auto box = rect->LocalRect();
                for (const std::string& text : Shown(label->text)) {
                    if (!seen.insert(text).second) continue;
                    const Engine::TextFit fit = Engine::FitText(glyphs, text, label->fontSize,
                                                                box.width, box.height, kLeast);
                    EXPECT_TRUE(fit.width <= box.width + kSlack &&
                                fit.TotalHeight() <= box.height + kSlack &&
                                fit.height >= kLeast - kSlack)
                        << "\"" << text << "\" in " << label->GetSceneObject().Parent()->name
                        << " (" << box.width << "x" << box.height << ", font " << label->fontSize
                        << ") is drawn " << fit.width << " wide, " << fit.lineCount
                        << " line(s) of " << fit.height;
                }
            }
    }
}

}  // namespace
