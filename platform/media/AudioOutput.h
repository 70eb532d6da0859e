// The engine's output for short sounds (engine.service<AudioOutput>()): one SDL audio device, fed
// by queueing a clip's samples, so nothing runs on another thread of ours and a frame never waits.
// A headless engine (tests, -batchmode) stays silent and opens no device; open() does it anyway
// (tests of the device run it with SDL_AUDIODRIVER=dummy).
//
// Trap: the device plays one sound at a time; a new sound cuts the previous one short rather than
// mixing with it, which is what quick pick-ups want.
#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/media/SoundClip.h"

namespace kampus {

class AudioOutput : public EngineService {
public:
    explicit AudioOutput(Engine& engine);
    ~AudioOutput() override;

    // Plays `clip` from its start (opening the device on the first sound of a window engine).
    void play(const SoundClip& clip);
    // Opens the device at 22050 Hz mono; false (logged once) when the system has no audio.
    bool open();
    bool isOpen() const { return device_ != 0; }
    // Sounds handed to the device so far.
    int played() const { return played_; }

private:
    Engine& engine_;
    std::uint32_t device_ = 0;
    bool triedOpen_ = false;
    bool ownsSubsystem_ = false;
    int played_ = 0;
};

}  // namespace kampus
