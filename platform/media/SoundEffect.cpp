/*
 * Passes the component's clip to the engine's audio output for playing.
 */
#include "platform/media/SoundEffect.h"

#include "platform/engine/Engine.h"
#include "platform/media/AudioOutput.h"

namespace kampus {

void SoundEffect::Play() { engine().service<AudioOutput>().play(clip); }

}  // namespace kampus
