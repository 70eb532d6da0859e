// What a video player draws from: one opened clip or stream that decodes on threads of its own and
// hands finished pictures to the main thread. The real one plays with libmpv (MpvVideoSource);
// tests give the player a scripted one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kampus {

// One decoded picture, RGBA rows top row first.
struct VideoFrame {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

class VideoSource {
public:
    virtual ~VideoSource() = default;

    // Starts opening `address` (a file path or an http(s) address), paused on its first picture.
    // Returns at once; a failure shows later in error().
    virtual void open(const std::string& address, bool loop) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Sound on `track` (counted from 0) to the audio device, or no sound at all.
    virtual void setAudio(bool on, int track) = 0;

    // --- main thread, once per frame ---
    // Moves the newest finished picture into `into`; false when none is new since the last call.
    virtual bool takeFrame(VideoFrame& into) = 0;
    // The clip is open and its first picture known.
    virtual bool prepared() const = 0;
    // Why the clip cannot play (empty while it can).
    virtual std::string error() const = 0;
    // Blocks up to `ms` for a new picture (tests wait on real decoding with it); true when one is ready.
    virtual bool waitFrame(int /*ms*/) { return false; }
};

}  // namespace kampus
