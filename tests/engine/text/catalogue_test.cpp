// The compiled-catalogue reader: files in either byte order, and damaged or cut-short files
// refused with a reason rather than read past their end.

#include "engine/text/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Catalogue;
using Engine::ReadCatalogue;

// A .mo file as msgfmt lays it out: header, the originals' table, the translations' table, then
// the strings, each followed by a NUL.
struct MoFile {
    std::string bytes;
    bool bigEndian = false;
    void Word(std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes[at + static_cast<std::size_t>(k)] =
                static_cast<char>(bigEndian ? v >> (24 - 8 * k) : v >> (8 * k));
    }
};

MoFile Make(const std::vector<std::pair<std::string, std::string>>& texts, bool bigEndian = false) {
    MoFile f;
    f.bigEndian = bigEndian;
    const std::size_t n = texts.size(), originals = 28, translations = originals + 8 * n;
    f.bytes.assign(translations + 8 * n, '\0');
    f.Word(0, 0x950412de);
    f.Word(8, static_cast<std::uint32_t>(n));
    f.Word(12, static_cast<std::uint32_t>(originals));
    f.Word(16, static_cast<std::uint32_t>(translations));
    const auto put = [&](std::size_t entry, const std::string& s) {
        f.Word(entry, static_cast<std::uint32_t>(s.size()));
        f.Word(entry + 4, static_cast<std::uint32_t>(f.bytes.size()));
        f.bytes += s;
        f.bytes += '\0';
    };
    for (std::size_t i = 0; i < n; ++i) {
        put(originals + 8 * i, texts[i].first);
        put(translations + 8 * i, texts[i].second);
    }
    return f;
}

const std::vector<std::pair<std::string, std::string>> kTexts{
    {"", "Language: de\nContent-Type: text/plain; charset=UTF-8\n"},
    {"LEVEL %d", "LEVEL %d"},
    {"QUIT", "BEENDEN"},
    {"SKIP", ""},  // untranslated
};

TEST(Catalogue, ReadsBothByteOrders) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        std::string error;
        const std::optional<Catalogue> c = ReadCatalogue(Make(kTexts, big).bytes, error);
        ASSERT_TRUE(c) << error;
        ASSERT_TRUE(c->Find("QUIT"));
        EXPECT_EQ(*c->Find("QUIT"), "BEENDEN");
        EXPECT_FALSE(c->Find("SKIP")) << "an empty translation shows the original";
        EXPECT_FALSE(c->Find("WAIT"));
        EXPECT_EQ(c->Size(), 2u);
        EXPECT_EQ(c->HeaderField("Language"), "de");
    }
}

TEST(Catalogue, RefusesDamagedFilesWithAReason) {
    struct Case {
        const char* name;
        std::function<void(MoFile&)> damage;
        const char* says;
    };
    const std::vector<Case> cases{
        {"empty", [](MoFile& f) { f.bytes.clear(); }, "too short"},
        {"wrong magic", [](MoFile& f) { f.Word(0, 0x12345678); }, "magic"},
        {"unknown revision", [](MoFile& f) { f.Word(4, 2u << 16); }, "revision"},
        {"cut in its strings", [](MoFile& f) { f.bytes.resize(f.bytes.size() - 3); }, "text"},
        {"cut in its tables", [](MoFile& f) { f.bytes.resize(40); }, "cut short"},
        {"a count past the file", [](MoFile& f) { f.Word(8, 0x7fffffff); }, "cut short"},
        {"an offset past the file", [](MoFile& f) { f.Word(28 + 4, 0xfffffff0u); }, "outside"},
        {"a length that wraps", [](MoFile& f) { f.Word(28, 0xffffffffu); }, "outside"},
        {"tables over each other", [](MoFile& f) { f.Word(16, 28 + 8); }, "overlap"},
        {"a table over the header", [](MoFile& f) { f.Word(12, 4); }, "overlap"},
        {"a string over a table", [](MoFile& f) { f.Word(28 + 4, 28); }, "outside"},
        {"no NUL after a string", [](MoFile& f) { f.bytes.back() = 'x'; }, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoFile f = Make(kTexts);
        c.damage(f);
        std::string error;
        EXPECT_FALSE(ReadCatalogue(f.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
