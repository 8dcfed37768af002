/*
 * Adds a listener to the audio system while enabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"

namespace engine {

void AudioListener::OnEnable() { world().System<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
    // Unlike OnEnable, this tolerates a world without an audio system.
    if (AudioSystem* audio = world().FindSystem<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace engine
