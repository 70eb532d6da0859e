// A scripted video source for component tests: it remembers what the player asked of it, and while
// it plays it gives one new 1x1 picture per frame whose red value counts the pictures.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/media/VideoSources.h"

namespace kampus::test {

struct FakeVideo {
    std::string address;
    bool loop = false, playing = false;
    bool audioOn = false;
    int audioTrack = -1;
    int opens = 0;
    int pictures = 0;  // handed out so far
};

class FakeVideoSource : public VideoSource {
public:
    explicit FakeVideoSource(FakeVideo& video) : video_(video) {}
    void open(const std::string& address, bool loop) override {
        video_.address = address;
        video_.loop = loop;
        ++video_.opens;
    }
    void play() override { video_.playing = true; }
    void pause() override { video_.playing = false; }
    void setAudio(bool on, int track) override {
        video_.audioOn = on;
        video_.audioTrack = track;
    }
    bool takeFrame(VideoFrame& into) override {
        if (!video_.playing || video_.address.empty()) return false;
        ++video_.pictures;
        into = {{std::uint8_t(video_.pictures), 0, 0, 255}, 1, 1};
        return true;
    }
    bool prepared() const override { return !video_.address.empty(); }
    std::string error() const override { return {}; }

private:
    FakeVideo& video_;
};

// Gives every player of `engine` a fake source; the fakes' records are kept in creation order, and
// `videos` must outlive the engine.
inline void useFakeVideo(Engine& engine, std::deque<FakeVideo>& videos) {
    engine.service<VideoSources>().make = [&videos] { return std::make_unique<FakeVideoSource>(videos.emplace_back()); };
}

}  // namespace kampus::test
