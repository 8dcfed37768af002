#include "population/DestructibleItem.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"

namespace game {

using namespace engine;

void DestructibleItem::TakeDamage(float dmg) {
    health -= dmg;
    if (health > 0) return;
    health = 0;
    OnDestruct();
}

void DestructibleItem::OnDestruct() {
    if (!destructSound.empty()) AudioSource::PlayClipAtPoint(destructSound, transform().position());
}

}  // namespace game
