// The engine's video player: plays a clip from a file or an address into the texture its surface
// shows, with its sound sent to an audio source. Decoding happens off the main thread; each frame
// the player only hands the newest finished picture to the texture cache.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/VideoSource.h"

namespace kampus {

class VideoAudioSource;

class VideoPlayer : public Component {
public:
    std::string url;            // a file path or an http(s) address
    bool playOnAwake = true;    // starts by itself once it has an address
    bool isLooping = true;
    std::string targetTexture;  // the texture key the pictures are drawn into (a MeshRenderer's texture)

    // Opens `url` paused on its first picture (again when the address changed since).
    void Prepare();
    void Play();
    void Pause();
    // Sends the sound of `track` to `output` (none: silent).
    void SetTargetAudioSource(int track, VideoAudioSource* output);
    void EnableAudioTrack(int track, bool enabled);

    bool isPrepared() const;
    bool isPlaying() const { return playing_; }
    // Why the clip cannot play, empty while it can (or while there is no source, in -batchmode).
    std::string error() const;
    // Pictures drawn into the texture so far.
    long framesShown() const { return framesShown_; }
    VideoSource* source() const { return source_.get(); }

protected:
    // A player switched off (or on an inactive object) stops decoding until it is switched on again.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void updateAudio();

    std::unique_ptr<VideoSource> source_;
    std::string openedUrl_;
    bool triedSource_ = false;
    bool autoStarted_ = false;
    bool playing_ = false;
    VideoAudioSource* audioOutput_ = nullptr;
    std::weak_ptr<void> audioOutputAlive_;
    int audioTrack_ = 0;
    bool audioTrackEnabled_ = false;
    bool audioSent_ = false, audioSentOn_ = false;
    int audioSentTrack_ = -1;
    long framesShown_ = 0;
    VideoFrame frame_;
};

}  // namespace kampus
