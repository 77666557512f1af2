// Painted sprite pictures: found by name, replaced by a later picture of the same name, and a
// generation that tells a renderer to upload again.

#include "engine/ui/sprite_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

using Engine::SpritePicture;
using Engine::SpritePictures;

// Exercises the static picture registry through its add, find and generation calls. The registry
// is shared state, so the tests use names of their own and compare the generation with a value
// read just beforehand, not with a fixed number. A picture can enter with its pixels ready, or as
// a painter that fills them on the first lookup.
TEST(SpritePictures, APictureIsFoundByNameAndALaterOneReplacesIt) {
    EXPECT_EQ(SpritePictures::Find("test_never_added"), nullptr);
    const std::uint64_t before = SpritePictures::Generation();
    SpritePictures::Add("test_dot", {{1, 1}, {255, 0, 0, 255}});
    ASSERT_NE(SpritePictures::Find("test_dot"), nullptr);
    EXPECT_EQ(SpritePictures::Find("test_dot")->rgba[0], 255);
    EXPECT_GT(SpritePictures::Generation(), before);

    const std::uint64_t added = SpritePictures::Generation();
    // Two pixels at four bytes each make eight, so byte 7 checked below is the second pixel's
    // alpha.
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
    // The lambda counts through a reference to runs, so the painting has to happen while this
    // test's locals exist.
    Engine::SpritePictures::AddPainter("test_painted", {2, 1}, [&](Engine::SpritePicture& p) {
        ++runs;
        EXPECT_EQ(p.rgba.size(), 8u);  // cleared, at the registered size
        p.rgba[4] = 200;
    });
    // The generation rises at registration, before there are any painted pixels.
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
