// The language the game speaks: placeholders a translator may move, the long pseudo-language,
// the system's choice and the fall back to English.

#include "engine/text/language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/render/glyph_atlas.h"
#include "engine/text/catalogue.h"
#include "support/temp_dir.h"

namespace {

using Engine::TrFormat;

// Back to English for the tests after this one.
struct LanguageTest : ::testing::Test {
    // The language and the catalogue folder are set through free functions and outlive a test.
    // gtest calls TearDown even when an ASSERT ends the body early, so a failure cannot leave
    // Portuguese on for later tests.
    void TearDown() override {
        Engine::SetLanguage("en");
        Engine::SetCatalogueFolder({});
    }
};

TEST_F(LanguageTest, FormatsFillPlaceholdersInAnyOrderAndNeverMore) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* out;
    };
    const Case cases[] = {
        {"LEVEL %d", {"3"}, "LEVEL 3"},
        {"%d of %d reached", {"4", "12"}, "4 of 12 reached"},
        {"%2$s, %1$s", {"a", "b"}, "b, a"},  // a translator moved them
        {"100%% %s", {"x"}, "100% x"},
        {"%d and %d", {"1"}, "1 and "},  // a placeholder with no argument shows nothing
        {"%n%x%", {"1"}, "%n%x%"},       // nothing else is a placeholder
        {"%9$s", {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // TrFormat looks its format up as a text first. In English it comes back unchanged, so
        // these cases show the filling alone.
        EXPECT_EQ(TrFormat(c.format, c.args), c.out);
    }
}

TEST_F(LanguageTest, PseudoLongIsLongerAccentedAndKeepsPlaceholders) {
    for (const std::string english :
         {"MAX", "LEVEL %d", "DRAG BACK TO AIM, LET GO TO THROW", "%2$s of %1$s"}) {
        SCOPED_TRACE(english);
        const std::string pseudo = Engine::PseudoLong(english);
        std::size_t letters = 0;
        std::vector<std::uint32_t> cps;
        // NextCodepoint moves i itself, so the loop header advances just the count. Counting bytes
        // would count an accented letter twice and make the text look longer than it is.
        for (std::size_t i = 0; i < pseudo.size(); ++letters)
            cps.push_back(Engine::GlyphAtlas::NextCodepoint(pseudo, i));
        // At least 1.4 times as long, in whole numbers: "MAX" has 3 letters, 3 * 14 = 42, so 5
        // code points are enough and 4 are not.
        EXPECT_GE(letters * 10, english.size() * 14);
        EXPECT_EQ(pseudo.front(), '[');
        EXPECT_EQ(pseudo.back(), ']');
        for (std::uint32_t cp : cps) EXPECT_TRUE(Engine::GlyphAtlas::Covers(cp)) << cp;
        if (english.find('%') != std::string::npos) {
            EXPECT_EQ(TrFormat(english, {"1", "2"}).find('%'), std::string::npos);
        }
    }
    // substr counts bytes: Ł and Ë take two, so "[ŁËVËŁ" is 10 bytes and " %d" makes 13.
    EXPECT_EQ(Engine::PseudoLong("LEVEL %d").substr(0, 13), "[ŁËVËŁ %d");
    Engine::SetLanguage("en@long");
    EXPECT_EQ(TrFormat("LEVEL %d", {"7"}), "[ŁËVËŁ 7 ~]");
}

TEST_F(LanguageTest, TheSystemsChoiceInOrderWithoutCodesets) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {{{"LANGUAGE", "pt_BR:fr::de"}, {"LANG", "ru_RU.UTF-8"}}, {"pt_BR", "fr", "de", "ru_RU"}},
        {{{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, {"it_IT"}},
        {{{"LC_MESSAGES", "sr_RS.UTF-8@latin"}, {"LANG", "fr_FR"}}, {"sr_RS@latin"}},
        {{{"LC_ALL", ""}, {"LANG", "es_ES.UTF-8"}}, {"es_ES"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // A static local needs no capture, so the lambda below still converts to a plain function
        // pointer. Its initialiser runs once, hence the separate assignment for each case.
        static const std::map<std::string, std::string>* env = nullptr;
        env = &c.env;
        const auto get = [](const char* name) -> const char* {
            const auto it = env->find(name);
            return it == env->end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Engine::SystemLanguages(get), c.wanted);
    }
}

TEST_F(LanguageTest, FallsBackToTheLanguageAloneThenToEnglishWithOneLine) {
    // A folder holding a "pt" catalogue and a damaged "xx" one.
    TestSupport::TempDir dir;
    const auto write = [&](const std::string& code, const std::string& bytes) {
        const auto folder = dir.Path() / code / "LC_MESSAGES";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "roperumble.mo", std::ios::binary) << bytes;
    };
    // "QUIT" -> "SAIR", little-endian, as msgfmt writes it.
    std::string mo(28 + 16, '\0');
    // Writes v at byte offset at, lowest byte first, whatever the byte order of the machine
    // running the test.
    const auto word = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            mo[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
    };
    // The header: the magic number, one text, the table of originals at 28 and that of
    // translations at 36. The words left at zero are the revision and an absent hash table.
    word(0, 0x950412de);
    word(8, 1);
    word(12, 28);
    word(16, 36);
    // A table entry is a length without its final zero, then an offset. "QUIT" starts at 28 + 16 =
    // 44 and takes 5 bytes with its zero, so "SAIR" starts at 49.
    word(28, 4);
    word(32, 44);
    word(36, 4);
    word(40, 49);
    mo += std::string("QUIT") + '\0' + "SAIR" + '\0';
    write("pt", mo);
    write("xx", "not a catalogue");
    Engine::SetCatalogueFolder(dir.Path());

    // Each wish is tried in full and then without its territory before the next one: "pt_BR" gives
    // "pt" although "de" follows.
    EXPECT_EQ(Engine::PickLanguage({"ja_JP", "pt_BR", "de"}), "pt");
    EXPECT_EQ(Engine::PickLanguage({"ja_JP"}), "en");
    EXPECT_EQ(Engine::PickLanguage({"C", "pt"}), "en") << "the C locale is English";
    Engine::LogCapture log;
    EXPECT_EQ(Engine::SetLanguage("pt_BR.UTF-8"), "pt");
    EXPECT_EQ(Engine::Tr("QUIT"), "SAIR");
    EXPECT_EQ(Engine::Tr("WAIT"), "WAIT") << "a text it lacks shows in English";
    EXPECT_TRUE(log.Entries().empty());
    // A code names a folder: one that would climb out of the catalogues' folder is refused.
    Engine::SetCatalogueFolder(dir.Path() / "xx");
    log.Clear();
    EXPECT_EQ(Engine::SetLanguage("../pt"), "en");
    EXPECT_EQ(Engine::PickLanguage({"../pt"}), "en");
    // One warning for both calls above: the two together must not report the same refusal twice.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
    Engine::SetCatalogueFolder(dir.Path());
    for (const char* unknown : {"ja", "xx"}) {
        SCOPED_TRACE(unknown);
        log.Clear();
        EXPECT_EQ(Engine::SetLanguage(unknown), "en");
        EXPECT_EQ(Engine::Tr("QUIT"), "QUIT");
        // ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Texts(Engine::LogLevel::Warning)[0].find("the game speaks English"),
                  std::string::npos);
    }
    // A label built in one language shows the next one's text after a change.
    Engine::SetLanguage("pt");
    // Retranslated takes a text as shown, finds its English original and gives that in the current
    // language. A text it does not know, such as "3", comes back as it was.
    const std::string shown = Engine::Tr("QUIT");
    Engine::SetLanguage("en@long");
    EXPECT_EQ(Engine::Retranslated(shown), Engine::PseudoLong("QUIT"));
    EXPECT_EQ(Engine::Retranslated("3"), "3");
    Engine::SetLanguage("pt");
    EXPECT_EQ(Engine::Retranslated(Engine::PseudoLong("QUIT")), "SAIR");
    Engine::SetLanguage("en");
    EXPECT_EQ(Engine::Retranslated("SAIR"), "QUIT");
    Engine::SetLanguage("pt");
    EXPECT_EQ(Engine::Retranslated("QUIT"), "SAIR");
    EXPECT_EQ(Engine::Retranslated("LEVEL 3"), "LEVEL 3") << "its owner writes it again";

    const std::vector<std::string> available = Engine::AvailableLanguages();
    // "xx" is listed though its catalogue cannot be read: the damage shows when the language is
    // set.
    EXPECT_EQ(available, (std::vector<std::string>{"en", "pt", "xx", "en@long"}));
}

}  // namespace
