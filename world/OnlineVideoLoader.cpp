/*
 * Sets up the assigned player once at start: the address first, then the routing of audio track 0,
 * and preparation last, after both are set.
 */
#include "world/OnlineVideoLoader.h"

#include "platform/engine/GameObject.h"
#include "platform/media/VideoAudioSource.h"
#include "platform/media/VideoPlayer.h"

namespace kampus {

void OnlineVideoLoader::Start() {
    if (!videoPlayer) return;
    videoPlayer->url = videoUrl;
    videoPlayer->SetTargetAudioSource(0, videoPlayer->gameObject().GetComponent<VideoAudioSource>());
    videoPlayer->EnableAudioTrack(0, true);
    videoPlayer->Prepare();
}

}  // namespace kampus
