// Every text the game ships, in every language and in the long pseudo-language, is written
// with letters the font has and the glyph atlas holds: a translation never shows a '?'.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_atlas.h"
#include "engine/text/catalogue.h"
#include "engine/text/language.h"

namespace {

// The originals of the committed template: each msgid with its continued lines, the header's
// empty one left out.
std::vector<std::string> TemplateTexts() {
    std::ifstream in(std::filesystem::path(RR_SOURCE_DIR) / "po" / "roperumble.pot");
    std::vector<std::string> out;
    bool inOriginal = false;
    const auto quoted = [](const std::string& s, std::size_t from) {
        return s.substr(from + 1, s.size() - from - 2);
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgid \"", 0) == 0) {
            out.push_back(quoted(line, 6));
            inOriginal = true;
        } else if (inOriginal && !line.empty() && line[0] == '"') {
            out.back() += quoted(line, 0);
        } else {
            inOriginal = false;
            if (!out.empty() && out.back().empty()) out.pop_back();
        }
    }
    return out;
}

TEST(CatalogueGlyphs, EveryShippedTextHasItsLetters) {
    // Every covered character the atlas can hold, so a letter the font lacks is caught here
    // rather than only in the language that writes it.
    std::u32string all;
    for (const auto& r : Engine::GlyphAtlas::kRanges)
        for (char32_t cp = r.first; cp <= r.last; ++cp) all += cp;
    Engine::TextureAtlas atlas(4096);
    Engine::GlyphAtlas glyphs;
    std::string error;
    ASSERT_TRUE(glyphs.Build(atlas, error, 80, true, all)) << error;
    const auto check = [&](const std::string& language, const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            const std::uint32_t cp = Engine::GlyphAtlas::NextCodepoint(text, i);
            EXPECT_TRUE(Engine::GlyphAtlas::Covers(cp) && glyphs.Get(cp).present)
                << language << ": U+" << std::hex << cp << " in \"" << text << "\"";
        }
    };
    const std::vector<std::string> originals = TemplateTexts();
    ASSERT_GT(originals.size(), 40u);
    for (const std::string& english : originals) check("en@long", Engine::PseudoLong(english));

    const std::filesystem::path locale = std::filesystem::path(RR_TEST_BINARY_DIR) / "locale";
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(locale)) {
        const std::string code = entry.path().filename().string();
        const std::optional<Engine::Catalogue> catalogue =
            Engine::ReadCatalogueFile(entry.path() / "LC_MESSAGES" / "roperumble.mo", error);
        ASSERT_TRUE(catalogue) << error;
        EXPECT_EQ(catalogue->Size(), originals.size()) << code << " translates every text";
        for (const auto& [english, translated] : catalogue->Texts()) check(code, translated);
        ++languages;
    }
    EXPECT_EQ(languages, 6);
    for (std::string_view code : {"de", "es", "fr", "it", "pt_BR", "ru"})
        EXPECT_NE(Engine::LanguageName(code), code) << "the settings screen names it";
}

}  // namespace
