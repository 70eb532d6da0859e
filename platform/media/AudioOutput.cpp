/*
 * Turns a sound clip into samples queued on one SDL device. The first sound opens the device, and
 * the outcome is remembered, so a machine without audio is asked once. Clips must already be at
 * the device's rate, since nothing here resamples.
 */
#include "platform/media/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace kampus {
namespace {

constexpr int kRate = 22050;

}  // namespace

AudioOutput::AudioOutput(Engine& engine) : engine_(engine) {}

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    // The subsystem is shut down only if open() started it, and after the device that depends on
    // it is closed.
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open() {
    // An earlier failure also ends here, so later sounds return quietly instead of retrying and
    // logging for each clip.
    if (device_ || triedOpen_) return device_ != 0;
    triedOpen_ = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warn(std::string("no sound: ") + SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued, not pulled: no audio thread touches our data
    SDL_AudioSpec got{};
    // With 0 as the allowed changes SDL converts to the wanted format itself, so the samples need
    // no check against `got`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        Log::Warn(std::string("no sound device: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::play(const SoundClip& clip) {
    if (clip.samples.empty()) return;
    if (!device_ && (engine_.config().headless || !open())) return;
    if (clip.sampleRate != kRate) {
        Log::Warn("sound clip at " + std::to_string(clip.sampleRate) + " Hz skipped: the device plays 22050 Hz");
        return;
    }
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, clip.samples.data(), Uint32(clip.samples.size() * sizeof(clip.samples[0]))) != 0) {
        Log::Warn(std::string("sound not queued: ") + SDL_GetError());
        return;
    }
    ++played_;
}

}  // namespace kampus
