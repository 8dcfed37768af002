/*
 * Awake claims the singleton that Instance returns, and Start takes the AudioSource from its own
 * object. Without a source, or with an empty name, PlayClip does nothing.
 */
#include "core/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Singleton.h"

namespace game {

using namespace engine;

AudioManager* AudioManager::Instance() { return Singleton<AudioManager>::Instance(); }

void AudioManager::Awake() { Singleton<AudioManager>::Claim(*this); }

void AudioManager::Start() { audioSource = GetComponent<AudioSource>(); }

void AudioManager::PlayClip(std::string clip) {
    if (clip.empty()) return;
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
}

}  // namespace game
