#include "population/DeactivateSelf.h"

#include "platform/engine/GameObject.h"

namespace game {

void DeactivateSelf::OnEnable() { Invoke("DeactivateSelfObject", timeToWait); }

void DeactivateSelf::DeactivateSelfObject() { gameObject().SetActive(false); }

}  // namespace game
