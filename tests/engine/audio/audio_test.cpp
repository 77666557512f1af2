// Audio: named clips, the mute that keeps sounds from every backend, and the synthesizer the
// game's effects are made with.

#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/log/log_capture.h"

namespace {

using Engine::Audio;
using Engine::SoundClip;
using Engine::SynthNote;
using Engine::Wave;

// Records plays and stops, as the sound card's backend would receive them.
class RecordingBackend final : public Engine::AudioBackend {
public:
    // Kept outside the backend, which is handed to Audio as a unique_ptr, so a test can read the
    // record without holding a pointer to the backend.
    struct Log {
        std::vector<std::pair<std::string, float>> plays;
        int stops = 0;
    };
    explicit RecordingBackend(Log& log) : log_(log) {}
    void Play(const std::string& name, std::shared_ptr<const SoundClip> clip,
              float volume) override {
        // A failed ASSERT returns from Play only, so a play without a clip marks the test failed
        // and is not logged.
        ASSERT_TRUE(clip);
        log_.plays.emplace_back(name, volume);
    }
    void StopAll() override { ++log_.stops; }

private:
    Log& log_;
};

class AudioTest : public ::testing::Test {
protected:
    // Audio is used through static calls, so its state would otherwise carry over from one test to
    // the next.
    AudioTest() { Audio::Reset(); }
    ~AudioTest() override { Audio::Reset(); }
};

TEST_F(AudioTest, APlayReachesTheBackendByNameAndAMutedOneNothing) {
    RecordingBackend::Log log;
    Audio::SetBackend(std::make_unique<RecordingBackend>(log));
    Audio::RegisterClip("hit", Engine::Synthesize({{0.05f}}));

    Audio::Play("hit", 0.5f);
    // An unknown name is dropped before the backend: three calls so far end in two logged plays.
    Audio::Play("no such clip");
    Audio::Play("hit", 7.0f);  // louder than full is full
    ASSERT_EQ(log.plays.size(), 2u);
    EXPECT_EQ(log.plays[0], std::make_pair(std::string("hit"), 0.5f));
    EXPECT_EQ(log.plays[1].second, 1.0f);

    Audio::SetMuted(true);
    EXPECT_EQ(log.stops, 1) << "muting silences what already plays";
    // Muting again while muted is no change, so the stop count stays at 1.
    Audio::SetMuted(true);
    EXPECT_EQ(log.stops, 1);
    Audio::Play("hit");
    EXPECT_EQ(log.plays.size(), 2u);
    Audio::SetMuted(false);
    Audio::Play("hit");
    EXPECT_EQ(log.plays.size(), 3u);
}

// A clip registered by its maker is made at its first play, once, and not at all by a muted
// play or a question about it; a run that never plays it never pays for it.
TEST_F(AudioTest, AClipMakerRunsAtTheFirstPlayOnly) {
    RecordingBackend::Log log;
    Audio::SetBackend(std::make_unique<RecordingBackend>(log));
    int made = 0;
    Audio::RegisterClipMaker("hit", [&made] {
        ++made;
        return Engine::Synthesize({{0.05f}});
    });
    EXPECT_TRUE(Audio::HasClip("hit"));
    Audio::SetMuted(true);
    Audio::Play("hit");
    EXPECT_EQ(made, 0);
    Audio::SetMuted(false);
    Audio::Play("hit");
    Audio::Play("hit");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log.plays.size(), 2u);  // the backend asserts each play brings its samples

    // Registered again, by samples or by maker, the newer clip plays.
    Audio::RegisterClip("hit", Engine::Synthesize({{0.05f}}));
    Audio::Play("hit");
    Audio::RegisterClipMaker("hit", [&made] {
        made += 10;
        return Engine::Synthesize({{0.05f}});
    });
    Audio::Play("hit");
    EXPECT_EQ(made, 11);
    EXPECT_EQ(log.plays.size(), 4u);
}

// The player's effects volume scales every clip's own loudness; nonsense is full volume.
TEST_F(AudioTest, TheEffectsVolumeScalesEveryPlay) {
    RecordingBackend::Log log;
    Audio::SetBackend(std::make_unique<RecordingBackend>(log));
    Audio::RegisterClip("hit", Engine::Synthesize({{0.05f}}));
    Audio::SetVolume(0.5f);
    Audio::Play("hit", 0.5f);
    Audio::SetVolume(0.0f);
    Audio::Play("hit");
    Audio::SetVolume(std::nanf(""));
    Audio::Play("hit", 0.8f);
    ASSERT_EQ(log.plays.size(), 3u);
    EXPECT_FLOAT_EQ(log.plays[0].second, 0.25f);
    EXPECT_FLOAT_EQ(log.plays[1].second, 0.0f);
    EXPECT_FLOAT_EQ(log.plays[2].second, 0.8f);
    Audio::Reset();
    EXPECT_EQ(Audio::Volume(), 1.0f);
}

TEST_F(AudioTest, TheSilentBackendRemembersWhatAPlayerWouldHaveHeard) {
    Audio::RegisterClip("throw", Engine::Synthesize({{0.05f}}));
    ASSERT_NE(Audio::Silent(), nullptr) << "headless runs start silent";
    Audio::Play("throw");
    Audio::SetMuted(true);
    Audio::Play("throw");
    // One entry from two plays, since the second came while muted.
    EXPECT_EQ(Audio::Silent()->played, std::vector<std::string>{"throw"});
}

// A run that starts muted opens no sound card; turning the sound on opens it then, once. A
// machine without one says so in one warning and plays on silent.
TEST_F(AudioTest, TheSoundCardOpensOnlyWhenSoundIsWanted) {
    struct Case {
        const char* name;
        bool startMuted;
        bool cardThere;
    };
    for (const Case& c :
         {Case{"muted, then sound on", true, true}, Case{"sound on from the start", false, true},
          Case{"no sound card", false, false}}) {
        SCOPED_TRACE(c.name);
        // The fixture resets once around the whole loop, so each case has to start afresh here.
        Audio::Reset();
        Audio::RegisterClip("hit", Engine::Synthesize({{0.05f}}));
        RecordingBackend::Log log;
        int opened = 0;
        Engine::LogCapture capture;
        // The mute goes first because handing over the opener with the sound on opens the card at
        // once; the count is checked straight after.
        Audio::SetMuted(c.startMuted);
        Audio::SetDeviceOpener([&](std::string& error) -> std::unique_ptr<Engine::AudioBackend> {
            ++opened;
            if (!c.cardThere) {
                error = "no card";
                return nullptr;
            }
            return std::make_unique<RecordingBackend>(log);
        });
        EXPECT_EQ(opened, c.startMuted ? 0 : 1);
        // In the muted case this is the call that opens the card. The off and on that follow would
        // show a second attempt, after a success as well as after a failure.
        Audio::SetMuted(false);
        Audio::SetMuted(true);
        Audio::SetMuted(false);
        EXPECT_EQ(opened, 1) << "tried once";
        Audio::Play("hit");
        EXPECT_EQ(log.plays.size(), c.cardThere ? 1u : 0u);
        // Taken after all the switching, so the single expected warning also shows that a missing
        // card is not reported again on each unmute.
        const auto warnings = capture.Texts(Engine::LogLevel::Warning);
        if (c.cardThere) {
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_EQ(warnings,
                      std::vector<std::string>{"sound: no audio device (no card), playing silent"});
            EXPECT_NE(Audio::Silent(), nullptr);
        }
    }
}

TEST(Synth, NotesFollowEachOtherWithinTheirVolumeAndEndInSilence) {
    const std::vector<SynthNote> notes = {
        {0.10f, 200.0f, 800.0f, Wave::Square, 0.0f, 0.0f, 0.0f, 0.5f},
        {0.05f, 440.0f, 440.0f, Wave::Sine, 1.0f, 0.01f, 5.0f, 0.8f},
        {0.02f, 300.0f, 100.0f, Wave::Saw, 0.3f, 0.0f, 50.0f, 0.2f},
    };
    const SoundClip clip = Engine::Synthesize(notes);
    // The length is cut to whole samples for each note separately, so the clip is compared with
    // the sum of the three counts and not with 0.17 s converted at once, which could differ by a
    // sample.
    const auto samples = [](float seconds) {
        return static_cast<std::size_t>(static_cast<double>(seconds) * SoundClip::kSampleRate);
    };
    const std::size_t first = samples(0.10f), second = samples(0.05f), third = samples(0.02f);
    ASSERT_EQ(clip.samples.size(), first + second + third);
    EXPECT_NEAR(clip.Seconds(), 0.17f, 1e-3f);

    // A note's stretch of the clip, with end one past its last sample.
    struct Span {
        std::size_t begin, end;
        float volume;
    };
    for (const Span& s : {Span{0, first, 0.5f}, Span{first, first + second, 0.8f},
                          Span{first + second, clip.samples.size(), 0.2f}}) {
        SCOPED_TRACE(s.begin);
        float loudest = 0.0f;
        for (std::size_t i = s.begin; i < s.end; ++i)
            loudest = std::max(loudest, std::abs(clip.samples[i]));
        // The margin allows for float rounding at full volume. The check below it keeps an
        // all-silent note from passing.
        EXPECT_LE(loudest, s.volume + 1e-6f);
        EXPECT_GT(loudest, 0.0f);
        // The last sample of a note is silent: notes join without a click.
        EXPECT_NEAR(clip.samples[s.end - 1], 0.0f, 1e-3f);
    }
    // Samples are compared exactly, with no tolerance, so noise that differed between calls would
    // fail here.
    EXPECT_EQ(Engine::Synthesize(notes).samples, clip.samples) << "the same notes, the same sound";
    EXPECT_TRUE(Engine::Synthesize({{-1.0f}}).samples.empty()) << "a negative length is none";
}

}  // namespace
