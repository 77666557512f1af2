#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Engine {

namespace {

constexpr std::size_t kMaxVoices = 16;  // a burst beyond this drops the oldest sound

// The sound libraries under SDL write their own complaints to stderr while SDL looks for a
// device (ALSA gives eight lines on a machine with no sound card); SDL's error text says the
// same in one line, which the game logs. So stderr points at /dev/null while the device opens.
// Start-up runs on the main thread alone, so no other line is lost meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

class SdlAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;
        float volume = 1.0f;
    };

    ~SdlAudioBackend() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // stops the callback first
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = SoundClip::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;  // about 12 ms: a hit sounds with the hit
        want.callback = &SdlAudioBackend::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts for us
        if (device_ == 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Play(const std::string&, std::shared_ptr<const SoundClip> clip, float volume) override {
        if (!clip || clip->samples.empty()) return;
        SDL_LockAudioDevice(device_);
        if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
        voices_.push_back({std::move(clip), 0, volume});
        SDL_UnlockAudioDevice(device_);
    }

    void StopAll() override {
        SDL_LockAudioDevice(device_);
        voices_.clear();
        SDL_UnlockAudioDevice(device_);
    }

private:
    // SDL's audio thread, with the device locked.
    static void SDLCALL Fill(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                                 static_cast<std::size_t>(bytes) / sizeof(float));
    }

    void Mix(float* out, std::size_t count) {
        std::fill(out, out + count, 0.0f);
        for (Voice& v : voices_) {
            const std::vector<float>& s = v.clip->samples;
            const std::size_t n = std::min(count, s.size() - v.position);
            for (std::size_t i = 0; i < n; ++i) out[i] += s[v.position + i] * v.volume;
            v.position += n;
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
        std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    }

    SDL_AudioDeviceID device_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& error) {
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace Engine
