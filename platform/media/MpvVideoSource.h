// A video source on libmpv: mpv reads and decodes on its own threads, a thread of ours converts
// each new picture to RGBA (mpv's software render target), and the main thread only takes the
// picture that is ready. Nothing here waits for the network or the decoder on the caller's thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/media/VideoSource.h"

struct mpv_handle;
struct mpv_render_context;

namespace kampus {

class MpvVideoSource : public VideoSource {
public:
    struct Options {
        // mpv's audio output: empty for the system's default, "null" for a silent one (tests).
        std::string audioOutput;
        // Pictures wider than this are scaled down before they reach the main thread.
        int maxWidth = 640;
    };
    explicit MpvVideoSource(Options options);
    ~MpvVideoSource() override;

    void open(const std::string& address, bool loop) override;
    void play() override;
    void pause() override;
    void setAudio(bool on, int track) override;
    bool takeFrame(VideoFrame& into) override;
    bool prepared() const override { return prepared_; }
    std::string error() const override { return error_; }
    bool waitFrame(int ms) override;

private:
    void readEvents();
    void convertPictures();  // the conversion thread
    void convertOne();
    void fail(const std::string& why);

    Options options_;
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::string address_;
    bool prepared_ = false;
    std::string error_;

    std::mutex mutex_;
    std::condition_variable wake_;       // mpv has something new to draw, or the source closes
    std::condition_variable frameReady_;  // a converted picture waits for the main thread
    bool updatePending_ = false;
    bool closing_ = false;
    bool haveFrame_ = false;
    VideoFrame ready_;
    std::thread converter_;
};

}  // namespace kampus
