#include "hud/Popup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/packages/tween/TweenAnimation.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

// Found as early as the object wakes, so a message sent before the first
// frame (a mission starting with the scene) still lands in the text.
void Popup::Awake() { FindParts(); }
void Popup::Start() { FindParts(); }

void Popup::FindParts() {
    if (!image) image = GetComponent<Image>();
    if (!_text) {
        if (Image* i = image.Get()) {
            for (Transform* child : i->transform().Children())
                if (Text* t = child->gameObject().GetComponentInChildren<Text>(true)) {
                    _text = t;
                    break;
                }
        }
    }
}

void Popup::ShowPopup() {
    FindParts();
    Image* i = image.Get();
    if (!i) return;
    if (auto* tween = i->GetComponent<TweenAnimation>()) tween->Restart();
}

void Popup::HidePopup() {
    Image* i = image.Get();
    if (!i) return;
    TweenSystem::Current().MoveX(i->transform(), 20, 0.3f);
}

}  // namespace game
