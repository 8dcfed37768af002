#include "population/AIThirdPersonCombat.h"

#include <string>

#include "core/Utils.h"
#include "platform/engine/Clock.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/ThirdPersonCombat.h"
#include "player/ThirdPersonHealth.h"
#include "population/AICharacterControl.h"
#include "population/AICharacterHealth.h"
#include "population/PoliceWeapon.h"

namespace game {

using namespace engine;

namespace {
constexpr int kPistolLayer = 1;

// Whether the player is in the middle of a punch or kick of his own.
bool PlayerIsHitting(const GameObject& player) {
    const ThirdPersonCombat* combat = player.GetComponent<ThirdPersonCombat>();
    return combat && combat->isHitting;
}
}  // namespace

void AIThirdPersonCombat::Start() {
    animator = GetComponent<Animator>();
    aiCharacterHealth = GetComponent<AICharacterHealth>();
    aiCharacterControl = GetComponent<AICharacterControl>();
}

bool AIThirdPersonCombat::ReactingToHit() const {
    const AICharacterHealth* health = aiCharacterHealth.Get();
    return health && health->reactingToHit;
}

void AIThirdPersonCombat::ShootPistol(float now) {
    if (now - lastHitTime <= kShotInterval) return;
    GameObject* gun = pistol.Get();
    if (gun) gun->SetActive(true);
    if (Animator* a = animator.Get()) a->SetLayerWeight(kPistolLayer, 1);
    if (PoliceWeapon* weapon = gun ? gun->GetComponent<PoliceWeapon>() : nullptr) weapon->Shoot();
    lastHitTime = now;
}

void AIThirdPersonCombat::Update() {
    Animator* a = animator.Get();
    if (a) a->SetBool("canFight", canFight);
    const AICharacterControl* control = aiCharacterControl.Get();
    bool police = control && control->isPolice;
    bool goon = control && control->isGoon;
    if (police && goon) return;
    if (!canFight || ReactingToHit()) return;
    float now = Time().time;
    if (police) {
        ShootPistol(now);
        return;
    }
    if (goon) {
        const Transform* t = control->target.Get();
        float distance = t ? math::Distance(t->position(), transform().position()) : 0;
        if (distance > kMeleeReach) {
            ShootPistol(now);
            return;
        }
        if (now - lastHitTime > inputInterval) {
            if (a) a->SetLayerWeight(kPistolLayer, 0);
            if (GameObject* gun = pistol.Get()) gun->SetActive(false);
            Fight();
            lastHitTime = now;
        }
        return;
    }
    if (a) a->SetLayerWeight(kPistolLayer, 0);
    if (now - lastHitTime > inputInterval) {
        Fight();
        lastHitTime = now;
    }
}

void AIThirdPersonCombat::Fight() {
    if (Animator* a = animator.Get()) a->SetBool("canFight", true);
    if (!captureInput) return;
    captureInput = false;
    if (noOfClicks <= 0) {
        noOfClicks += 1;
        StartSequence("Kick", Kick());
    } else if (noOfClicks == 1) {
        noOfClicks = 2;
    } else if (noOfClicks == 2) {
        noOfClicks = 3;
    }
}

void AIThirdPersonCombat::Hit(int damage, int reaction) {
    const AICharacterControl* control = aiCharacterControl.Get();
    const Transform* t = control ? control->target.Get() : nullptr;
    ThirdPersonHealth* health = t ? t->gameObject().GetComponent<ThirdPersonHealth>() : nullptr;
    if (!health || PlayerIsHitting(t->gameObject())) return;
    health->TakeDamage(damage, reaction);
}

float AIThirdPersonCombat::LayerZeroTime() const {
    const Animator* a = animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 2.0f;
}

Sequence AIThirdPersonCombat::FollowThrough(const char* move, int chainAt) {
    for (;;) {
        float t = LayerZeroTime();
        bool chain = noOfClicks == chainAt;
        if (t > kWindowOpens && chain) break;
        if (t > 1) {
            noOfClicks = 0;
            captureInput = true;
            if (Animator* a = animator.Get()) a->SetBool(move, false);
            co_return;
        }
        if (t > kWindowOpens) captureInput = true;
        co_await NextFrame();
    }
    if (Animator* a = animator.Get()) a->SetBool(move, false);
    if (chainAt == 2) StartSequence("Punch", Punch());
    else StartSequence("Kick2", Kick2());
}

Sequence AIThirdPersonCombat::Kick() {
    if (Animator* a = animator.Get()) a->SetBool("Kick", true);
    co_await GameSeconds(kHitDelay);
    // The tutorial spares the player the first kick only.
    if (!Utils::isTutorialActive) Hit(kMoveDamage, 0);
    co_await FollowThrough("Kick", 2);
}

Sequence AIThirdPersonCombat::Punch() {
    if (Animator* a = animator.Get()) a->SetBool("Punch", true);
    co_await GameSeconds(kHitDelay);
    Hit(kMoveDamage, 1);
    co_await FollowThrough("Punch", 3);
}

Sequence AIThirdPersonCombat::Kick2() {
    if (Animator* a = animator.Get()) a->SetBool("Kick2", true);
    co_await GameSeconds(kHitDelay);
    Hit(kMoveDamage, 2);
    while (LayerZeroTime() <= 1) co_await NextFrame();
    noOfClicks = 0;
    captureInput = true;
    if (Animator* a = animator.Get()) {
        a->SetBool("Punch", false);
        a->SetBool("Kick", false);
        a->SetBool("Kick2", false);
    }
}

}  // namespace game
