// The SDL mixer, heard through SDL's disk audio driver (it writes what the card would play to
// a file): clips playing together are summed, and the sum is clipped to -1..1.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/sdl_audio_backend.h"
#include "support/temp_dir.h"

namespace {

std::shared_ptr<const Engine::SoundClip> Flat(float level, std::size_t samples) {
    auto clip = std::make_shared<Engine::SoundClip>();
    clip->samples.assign(samples, level);
    return clip;
}

TEST(SdlMixer, ClipsPlayingTogetherAreSummedAndClipped) {
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "card.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        std::string error;
        auto card = Engine::MakeSdlAudioBackend(error);
        ASSERT_TRUE(card) << error;
        for (int i = 0; i < 3; ++i) card->Play("quarter", Flat(0.25f, 4000), 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        card->Play("loud", Flat(0.6f, 4000), 1.0f);
        card->Play("loud", Flat(0.6f, 4000), 1.0f);
        card->Play("soft", Flat(-0.2f, 4000), 0.5f);  // at half volume: -0.1
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }  // the device closes and the file is complete
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<float> heard;
    for (float f; in.read(reinterpret_cast<char*>(&f), sizeof f);) heard.push_back(f);
    ASSERT_FALSE(heard.empty());
    const auto has = [&](float level) {
        return std::any_of(heard.begin(), heard.end(),
                           [&](float s) { return std::abs(s - level) < 1e-6f; });
    };
    EXPECT_TRUE(has(0.75f)) << "three quarters together";
    EXPECT_TRUE(has(1.0f)) << "0.6 + 0.6 - 0.1 is clipped to full";
    EXPECT_FALSE(has(1.1f)) << "never beyond full";
    EXPECT_LE(*std::max_element(heard.begin(), heard.end()), 1.0f);
    EXPECT_EQ(heard.back(), 0.0f) << "silence once every clip ended";
}

}  // namespace
