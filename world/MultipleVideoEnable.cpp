/*
 * Keeps the index of the active screen and applies it through Show, which switches surface, sound
 * and playback together.
 */
#include "world/MultipleVideoEnable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/media/VideoAudioSource.h"
#include "platform/media/VideoPlayer.h"

namespace kampus {
namespace {

void SetScreen(GameObject* screen, bool on) {
    if (!screen) return;
    // Each part is optional: a screen lacking one still has the others switched.
    if (auto* surface = screen->GetComponent<MeshRenderer>()) surface->SetEnabled(on);
    if (auto* sound = screen->GetComponent<VideoAudioSource>()) sound->SetEnabled(on);
    if (auto* player = screen->GetComponent<VideoPlayer>()) {
        if (on) player->Play();
        else player->Pause();
    }
}

}  // namespace

void MultipleVideoEnable::Start() {
    index = 0;
    Show(index);
}

void MultipleVideoEnable::Show(std::int32_t screen) {
    // Turns everything off first, so Show need not know which screen was active before.
    for (GameObject* each : BaseGO) SetScreen(each, false);
    if (screen >= 0 && screen < std::int32_t(BaseGO.size())) SetScreen(BaseGO[std::size_t(screen)], true);
}

void MultipleVideoEnable::NextVid() {
    if (BaseGO.empty()) return;
    // With 3 screens, 2 is followed by 0. A single screen comes back to itself, paused and played
    // again.
    index = index + 1 >= std::int32_t(BaseGO.size()) ? 0 : index + 1;
    Show(index);
}

void MultipleVideoEnable::PreVideo() {
    if (BaseGO.empty()) return;
    index = index - 1 < 0 ? std::int32_t(BaseGO.size()) - 1 : index - 1;
    Show(index);
}

}  // namespace kampus
