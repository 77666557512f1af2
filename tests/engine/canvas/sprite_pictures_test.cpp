// Painted sprite pictures: found by name, replaced by a later picture of the same name, and a
// generation that tells a renderer to upload again.

#include "engine/canvas/sprite_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

using Engine::SpritePicture;
using Engine::SpritePictures;

TEST(SpritePictures, APictureIsFoundByNameAndALaterOneReplacesIt) {
    EXPECT_EQ(SpritePictures::Find("test_never_added"), nullptr);
    const std::uint64_t before = SpritePictures::Generation();
    SpritePictures::Add("test_dot", {{1, 1}, {255, 0, 0, 255}});
    ASSERT_NE(SpritePictures::Find("test_dot"), nullptr);
    EXPECT_EQ(SpritePictures::Find("test_dot")->rgba[0], 255);
    EXPECT_GT(SpritePictures::Generation(), before);

    const std::uint64_t added = SpritePictures::Generation();
    SpritePictures::Add("test_dot", {{2, 1}, {0, 0, 255, 255, 0, 0, 255, 128}});
    const SpritePicture* replaced = SpritePictures::Find("test_dot");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->size, glm::ivec2(2, 1));
    EXPECT_EQ(replaced->rgba[7], 128);
    EXPECT_GT(SpritePictures::Generation(), added);
    const auto names = SpritePictures::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test_dot"), 1);
}

namespace {

TEST(SpritePictures, APainterRunsOnceWhenItsPictureIsFirstLookedUp) {
    int runs = 0;
    const std::uint64_t before = Engine::SpritePictures::Generation();
    Engine::SpritePictures::AddPainter("test_painted", {2, 1}, [&](Engine::SpritePicture& p) {
        ++runs;
        EXPECT_EQ(p.rgba.size(), 8u);  // cleared, at the registered size
        p.rgba[4] = 200;
    });
    EXPECT_GT(Engine::SpritePictures::Generation(), before);
    EXPECT_EQ(runs, 0) << "registering paints nothing";
    const Engine::SpritePicture* p = Engine::SpritePictures::Find("test_painted");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size, glm::ivec2(2, 1));
    EXPECT_EQ(p->rgba[4], 200);
    Engine::SpritePictures::Find("test_painted");
    EXPECT_EQ(runs, 1);
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/canvas/picture_cache.h"
#include "support/temp_dir.h"

namespace {

// A run of the program as far as its pictures go: the cache chosen, the painters registered,
// every picture looked up and the cache saved. Returns how many painters had to run.
int PaintRun(const std::filesystem::path& file, std::uint64_t key, std::uint8_t shade) {
    Engine::SpritePictures::UseCache({}, 0);  // a fresh process reads the file again
    Engine::SpritePictures::UseCache(file, key);
    const int before = Engine::SpritePictures::PaintersRun();
    for (const char* name : {"test_cached_a", "test_cached_b"})
        Engine::SpritePictures::AddPainter(name, {3, 2}, [shade](Engine::SpritePicture& p) {
            std::fill(p.rgba.begin(), p.rgba.end(), shade);
        });
    for (const char* name : {"test_cached_a", "test_cached_b"}) {
        const Engine::SpritePicture* p = Engine::SpritePictures::Find(name);
        EXPECT_TRUE(p && p->rgba.size() == 24u && p->rgba[23] == shade) << name;
    }
    Engine::SpritePictures::SaveCache();
    const int painted = Engine::SpritePictures::PaintersRun() - before;
    Engine::SpritePictures::UseCache({}, 0);
    return painted;
}

// Pictures painted once are read back while the painting code stays the same; any other file
// (another key, damaged, cut short, missing) is a miss that paints again and mends the file.
TEST(PictureCache, PaintedPicturesAreReadBackAndAnyBadFileIsAMiss) {
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "cache" / "pictures.bin";
    ASSERT_EQ(PaintRun(file, 7, 90), 2) << "nothing kept yet";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(PaintRun(file, 7, 90), 0) << "read back, none painted";

    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    const auto write = [&](const std::string& b) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << b;
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::uint64_t key;
    };
    const Case cases[] = {
        {"the painting code changed", [] {}, 8},
        {"cut short", [&] { write(bytes.substr(0, bytes.size() / 2)); }, 7},
        {"one byte changed", [&] { std::string b = bytes; b[b.size() / 2] ^= 1; write(b); }, 7},
        {"empty", [&] { write(""); }, 7},
        {"not a cache", [&] { write(std::string(bytes.size(), 'x')); }, 7},
        {"gone", [&] { std::filesystem::remove(file); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(bytes);
        c.spoil();
        // A new shade: only pictures painted now show it.
        EXPECT_EQ(PaintRun(file, c.key, 140), 2);
        EXPECT_EQ(PaintRun(file, c.key, 140), 0) << "the file was written again";
    }
    EXPECT_EQ(Engine::ReadPictureCache(file, 0).size(), 0u) << "key 0 keeps nothing";
}

}  // namespace
