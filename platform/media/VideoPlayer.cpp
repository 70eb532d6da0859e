/*
 * Drives a VideoSource from the component's life cycle and copies its pictures to the texture
 * cache. Prepare gets the source and opens the address; Update starts playback, passes on audio
 * changes and takes new frames. Without a source the calls just keep their settings.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/media/VideoAudioSource.h"
#include "platform/media/VideoSources.h"
#include "platform/render/TextureCache.h"

namespace kampus {

void VideoPlayer::Prepare() {
    // The factory is asked once per player, even if it gives nothing.
    if (!triedSource_) {
        triedSource_ = true;
        auto& sources = engine().service<VideoSources>();
        if (sources.make) source_ = sources.make();
        if (source_) sources.players_.push_back(this);
    }
    if (!source_ || url == openedUrl_) return;
    openedUrl_ = url;
    source_->open(url, isLooping);
    // A source opens paused, so a player whose address changed while playing has to be started
    // again.
    if (playing_) source_->play();
}

void VideoPlayer::Play() {
    Prepare();
    playing_ = true;
    if (source_) source_->play();
}

void VideoPlayer::Pause() {
    playing_ = false;
    if (source_) source_->pause();
}

void VideoPlayer::SetTargetAudioSource(int track, VideoAudioSource* output) {
    audioTrack_ = track;
    audioOutput_ = output;
    audioOutputAlive_ = output ? output->lifetime() : std::weak_ptr<void>{};
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    audioTrack_ = track;
    audioTrackEnabled_ = enabled;
}

bool VideoPlayer::isPrepared() const { return source_ && source_->prepared(); }

std::string VideoPlayer::error() const { return source_ ? source_->error() : std::string(); }

void VideoPlayer::updateAudio() {
    const bool outputAlive = audioOutput_ && !audioOutputAlive_.expired();
    const bool on = audioTrackEnabled_ && outputAlive && audioOutput_->audible();
    // Sends only changes; audioSent_ forces the first call through, even when the sound is off.
    if (audioSent_ && on == audioSentOn_ && audioTrack_ == audioSentTrack_) return;
    source_->setAudio(on, audioTrack_);
    audioSent_ = true;
    audioSentOn_ = on;
    audioSentTrack_ = audioTrack_;
}

void VideoPlayer::OnEnable() {
    // playing_ survives OnDisable, so a clip paused by the user stays paused here.
    if (source_ && playing_) source_->play();
}

void VideoPlayer::OnDisable() {
    if (source_) source_->pause();
}

void VideoPlayer::Update() {
    if (playOnAwake && !autoStarted_ && !url.empty()) {
        // Latched so that a later Pause is not undone by the next Update.
        autoStarted_ = true;
        Play();
    }
    if (!source_) return;
    updateAudio();
    // The frame is taken before the key is checked, so without a target texture the picture is
    // dropped.
    if (!source_->takeFrame(frame_) || targetTexture.empty()) return;
    auto& textures = engine().service<render::TextureCache>();
    textures.registerImage(targetTexture, std::move(frame_.rgba), frame_.width, frame_.height);
    // A new picture every frame: building mipmaps for each would cost more than it shows.
    if (framesShown_ == 0) textures.setSampling(targetTexture, {render::TextureSampling::Wrap::Clamp,
                                                    render::TextureSampling::Filter::Bilinear, 0});
    ++framesShown_;
}

void VideoPlayer::OnDestroy() {
    if (!source_) return;
    // The service holds raw pointers, so this one must leave the list before the player's memory
    // goes.
    std::erase(engine().service<VideoSources>().players_, this);
    source_.reset();  // closes the clip and its threads now, not when the object's memory goes
}

}  // namespace kampus
