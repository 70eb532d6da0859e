/*
 * Plays a video through libmpv and hands out its pictures as RGBA frames. mpv's update callback
 * sets a flag and wakes the converter thread, which draws the picture into memory, copies it out
 * and leaves it in a single slot for takeFrame to collect. The mutex guards that slot and the
 * flags; prepared_ and error_ are touched on the caller's side alone and need no lock. mpv's
 * events are read inside takeFrame, so prepared() and playback errors advance only while it is
 * being called.
 */
#include "platform/media/MpvVideoSource.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/media/WebAddress.h"

namespace kampus {
namespace {

std::int64_t intProperty(mpv_handle* mpv, const char* name) {
    std::int64_t value = 0;
    // 0 stands for a value that cannot be read, which convertOne treats as a size not yet known.
    return mpv_get_property(mpv, name, MPV_FORMAT_INT64, &value) >= 0 ? value : 0;
}

}  // namespace

// Each failure returns before the converter starts and leaves mpv_ or render_ null, which the
// other methods test. The object stays usable and reports the reason through error().
MpvVideoSource::MpvVideoSource(Options options) : options_(std::move(options)) {
    mpv_ = mpv_create();
    if (!mpv_) {
        fail("the video library cannot start");
        return;
    }
    // A player inside our window: no terminal, keys, scripts, configuration files or on-screen
    // controls of mpv's own, and no helper programs fetching from video sites.
    const std::pair<const char*, const char*> settings[] = {
        {"vo", "libmpv"},          {"pause", "yes"},       {"idle", "yes"},         {"terminal", "no"},
        {"config", "no"},          {"load-scripts", "no"}, {"ytdl", "no"},          {"osc", "no"},
        {"input-default-bindings", "no"}, {"input-vo-keyboard", "no"}, {"hwdec", "no"},
        {"audio-display", "no"},   {"sub-auto", "no"},     {"video-timing-offset", "0"},
    };
    // These have to be set before mpv_initialize; "vo" in particular keeps mpv from opening a
    // window of its own. With "pause" on, a loaded file waits for play().
    for (auto [name, value] : settings) mpv_set_option_string(mpv_, name, value);
    if (!options_.audioOutput.empty()) mpv_set_option_string(mpv_, "ao", options_.audioOutput.c_str());
    if (mpv_initialize(mpv_) < 0) {
        fail("the video library cannot start");
        return;
    }
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&render_, mpv_, params) < 0) {
        render_ = nullptr;
        fail("the video library cannot draw pictures");
        return;
    }
    // Called on mpv's threads: only note that there is work and wake the converter.
    mpv_render_context_set_update_callback(
        render_,
        [](void* self) {
            auto* source = static_cast<MpvVideoSource*>(self);
            // The converter tests the flag under the same mutex, so an update cannot slip in
            // between its test and its sleep and be missed.
            std::lock_guard lock(source->mutex_);
            source->updatePending_ = true;
            source->wake_.notify_one();
        },
        this);
    // Started last, because the thread uses mpv_ and render_ without a lock and relies on both
    // staying unchanged until it is joined.
    converter_ = std::thread([this] { convertPictures(); });
}

MpvVideoSource::~MpvVideoSource() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        wake_.notify_one();
    }
    // The converter may be drawing with render_ outside the mutex, so it must finish before
    // anything is freed. The thread is not joinable when the constructor gave up early.
    if (converter_.joinable()) converter_.join();
    // The render context must go before the core it draws from.
    if (render_) mpv_render_context_free(render_);
    if (mpv_) mpv_terminate_destroy(mpv_);
}

void MpvVideoSource::fail(const std::string& why) {
    error_ = why;
    Log::Warn("video " + printableAddress(address_) + ": " + why);
}

void MpvVideoSource::open(const std::string& address, bool loop) {
    // Stored before the checks, so that a failure below is logged with the new address.
    address_ = address;
    prepared_ = false;
    error_.clear();
    if (!mpv_ || !render_) {
        fail("the video library is not running");
        return;
    }
    if (address.empty()) {
        fail("no address to play");
        return;
    }
    const char* looping = loop ? "inf" : "no";
    mpv_set_property_async(mpv_, 0, "loop-file", MPV_FORMAT_STRING, &looping);
    // "replace" stops whatever is playing. The end event of the old file then carries a reason
    // other than an error, and readEvents ignores it.
    const char* command[] = {"loadfile", address.c_str(), "replace", nullptr};
    mpv_command_async(mpv_, 0, command);
}

void MpvVideoSource::play() {
    if (!mpv_) return;
    int paused = 0;
    mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &paused);
}

void MpvVideoSource::pause() {
    if (!mpv_) return;
    int paused = 1;
    mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &paused);
}

void MpvVideoSource::setAudio(bool on, int track) {
    if (!mpv_) return;
    // mpv counts tracks from 1.
    const std::string audioTrack = on ? std::to_string(std::max(track, 0) + 1) : "no";
    const char* value = audioTrack.c_str();
    mpv_set_property_async(mpv_, 0, "aid", MPV_FORMAT_STRING, &value);
}

void MpvVideoSource::readEvents() {
    if (!mpv_) return;
    while (true) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty, so this
        // loop drains the queue without blocking the frame.
        mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (event->event_id == MPV_EVENT_FILE_LOADED) {
            prepared_ = true;
        } else if (event->event_id == MPV_EVENT_END_FILE) {
            auto* end = static_cast<mpv_event_end_file*>(event->data);
            // A normal end or a stop also arrives as this event and must not be reported as a
            // failure.
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                prepared_ = false;
                fail(std::string("cannot be played (") + mpv_error_string(end->error) + ")");
            }
        }
    }
}

bool MpvVideoSource::takeFrame(VideoFrame& into) {
    readEvents();
    std::lock_guard lock(mutex_);
    if (!haveFrame_) return false;
    // Swapping avoids copying the pixels under the lock. The caller's old picture lands in ready_,
    // and clearing haveFrame_ keeps it from being handed out again.
    std::swap(into, ready_);
    haveFrame_ = false;
    return true;
}

bool MpvVideoSource::waitFrame(int ms) {
    std::unique_lock lock(mutex_);
    // Waits without taking the picture; takeFrame still has to be called afterwards.
    return frameReady_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return haveFrame_ || closing_; }) &&
           haveFrame_;
}

void MpvVideoSource::convertPictures() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return updatePending_ || closing_; });
        if (closing_) return;
        // Cleared before drawing, so an update that arrives during convertOne causes another pass.
        // Several updates before the thread wakes merge into one.
        updatePending_ = false;
        // Drawing runs unlocked; otherwise takeFrame and mpv's callback would wait for a whole
        // conversion.
        lock.unlock();
        convertOne();
        lock.lock();
    }
}

void MpvVideoSource::convertOne() {
    // An update does not always bring a new picture; without the frame flag there is nothing to
    // draw.
    if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return;
    int width = int(intProperty(mpv_, "dwidth")), height = int(intProperty(mpv_, "dheight"));
    if (width <= 0 || height <= 0) width = 320, height = 180;
    if (width > options_.maxWidth) {
        // With a limit of 640, a 1920x1080 picture becomes 1080 * 640 / 1920 = 360 rows high. The
        // product is taken in 64 bits, and a very flat picture keeps at least one row.
        height = std::max(1, int(std::int64_t(height) * options_.maxWidth / width));
        width = options_.maxWidth;
    }
    // mpv wants rows 64-byte aligned for its fast path; the padding is dropped when copying out.
    const std::size_t stride = (std::size_t(width) * 4 + 63) / 64 * 64;
    std::vector<std::uint8_t> surface(stride * std::size_t(height));
    int size[2] = {width, height};
    // Zero tells mpv to draw at once and not hold this thread until the picture is due.
    int noWaiting = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
        {MPV_RENDER_PARAM_SW_STRIDE, const_cast<std::size_t*>(&stride)},
        {MPV_RENDER_PARAM_SW_POINTER, surface.data()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWaiting},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // A failed draw leaves the slot as it was, so a picture still waiting there can be taken.
    if (mpv_render_context_render(render_, params) < 0) return;
    mpv_render_context_report_swap(render_);

    VideoFrame frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = surface.data() + stride * std::size_t(y);
        std::uint8_t* to = frame.rgba.data() + std::size_t(width) * 4 * std::size_t(y);
        std::memcpy(to, from, std::size_t(width) * 4);
        for (int x = 0; x < width; ++x) to[x * 4 + 3] = 255;  // "rgb0" leaves the fourth byte undefined
    }
    // Locked only for the hand-over. A picture the main thread has not taken yet is replaced, so a
    // slow frame skips pictures and never builds a queue.
    std::lock_guard lock(mutex_);
    ready_ = std::move(frame);
    haveFrame_ = true;
    frameReady_.notify_all();
}

}  // namespace kampus
