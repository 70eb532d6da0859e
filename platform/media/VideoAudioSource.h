// Where a video player's sound goes: while this component is switched off (or muted) the player it
// is given to stays silent. Screens that take turns switch their audio source with their surface.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class VideoAudioSource : public Component {
public:
    bool mute = false;

    bool audible() const { return isActiveAndEnabled() && !mute; }
};

}  // namespace kampus
