// The radial emote menu of the world's interface: a switch button (or key L) opens a ring of
// Wave, Point and Dance buttons that play the emote on the local player.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "player/ButtonEmote.h"
#include "player/RadialMenuUI.h"

namespace kampus::scenes {

struct EmoteMenu {
    ButtonEmote& emotes;
    RadialMenuUI& radial;
    GameObject& panel;  // the ring, shown while open
    ui::Button& toggle;
    ui::Button& wave;
    ui::Button& point;
    ui::Button& dance;
};

// The root object "EmoteMenu" holds the emote target, the switch and the ring's animator (awake
// from the scene's start, before any player arrives); the widgets go into `hud` as "EmoteMenu".
EmoteMenu EmoteMenuPrefab(Engine& engine, GameObject& hud);

}  // namespace kampus::scenes
