// A sound an object plays on demand (a pick-up, a click): holds its clip and hands it to the
// engine's audio output. Silent where the engine has no audio (headless, -batchmode).
#pragma once

#include "platform/engine/Component.h"
#include "platform/media/SoundClip.h"

namespace kampus {

class SoundEffect : public Component {
public:
    SoundClip clip;

    void Play();
};

}  // namespace kampus
