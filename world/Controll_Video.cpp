/*
 * Switches the surface between two texture keys and drives the player from the trigger callbacks.
 */
#include "world/Controll_Video.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/media/VideoPlayer.h"

namespace kampus {

void Controll_Video::Start() {
    auto* surface = gameObject().GetComponent<MeshRenderer>();
    if (surface) {
        // Saved before the thumbnail replaces it, since OnTriggerEnter restores the surface from
        // maintext; without this the player's pictures would stay unseen.
        maintext = surface->texture;
        if (!thumbnail.empty()) surface->texture = thumbnail;
    }
    if (vidplayer) vidplayer->Prepare();
}

void Controll_Video::OnTriggerEnter(Collider&) {
    if (auto* surface = gameObject().GetComponent<MeshRenderer>()) surface->texture = maintext;
    if (vidplayer) vidplayer->Play();
}

void Controll_Video::OnTriggerExit(Collider&) {
    if (vidplayer) vidplayer->Pause();
}

}  // namespace kampus
