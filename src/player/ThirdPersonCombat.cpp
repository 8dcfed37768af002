#include "player/ThirdPersonCombat.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/Utils.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/CombatTargets.h"
#include "player/ThirdPersonHealth.h"
#include "player/ThirdPersonWeaponsController.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kRightSet[] = {"Punch", "Kick", "Kick2"};
constexpr const char* kLeftSet[] = {"PunchL", "KickL", "UpperCut"};
constexpr int kRightReactions[] = {0, 1, 2};
constexpr int kLeftReactions[] = {3, 4, 5};
constexpr const char* kSequenceNames[] = {"Punch", "Kick", "Kick2"};
}  // namespace

void ThirdPersonCombat::Start() {
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
    thirdPersonHealth = GetComponent<ThirdPersonHealth>();
    weaponsController = GetComponentInChildren<ThirdPersonWeaponsController>(true);
}

const char* ThirdPersonCombat::MoveBool(Move move) const {
    return (shift ? kRightSet : kLeftSet)[static_cast<int>(move)];
}

int ThirdPersonCombat::MoveReaction(Move move) const {
    return (shift ? kRightReactions : kLeftReactions)[static_cast<int>(move)];
}

bool& ThirdPersonCombat::Running(Move move) {
    switch (move) {
        case Move::Punch: return isPunching;
        case Move::Kick: return isKicking;
        default: return isKicking2;
    }
}

bool ThirdPersonCombat::OnFists() const {
    const ThirdPersonWeaponsController* weapons = weaponsController.Get();
    return !weapons || weapons->onFists;
}

void ThirdPersonCombat::Update() {
    // The fight control is only offered on fists; a mapped key must not punch with a firearm in hand.
    if (TouchInput::Current().GetButtonDown("Fight") && OnFists()) {
        Animator* a = animator.Get();
        if (DetectEnemy()) {
            if (a) {
                a->SetBool("Fight", true);
                a->SetTrigger("CancelReaction");
            }
            RotateToFaceEnemy();
            if (captureInput) {
                captureInput = false;
                if (noOfClicks <= 0) {
                    noOfClicks = 1;
                    if (!isPunching) StartSequence("Punch", Punch());
                } else if (noOfClicks < 3) {
                    ++noOfClicks;
                }
            }
        } else {
            if (a) a->SetBool("Fight", false);
            isHitting = false;
        }
    }
    isHitting = isPunching || isKicking || isKicking2;
}

Vector3 ThirdPersonCombat::ReachCentre() const {
    Vector3 offset(0);
    if (const auto* capsule = GetComponent<CapsuleCollider>()) offset = capsule->center();
    return transform().position() + offset;
}

float ThirdPersonCombat::ReachRadius() const {
    const auto* capsule = GetComponent<CapsuleCollider>();
    return (capsule ? capsule->height() : 1.8f) / 1.8f;
}

bool ThirdPersonCombat::DetectEnemy() {
    Vector3 centre = ReachCentre();
    std::vector<Collider*> inReach = Physics::OverlapSphere(centre, ReachRadius());
    // Nearest first: with several people in reach the one closest to the fists is hit.
    std::stable_sort(inReach.begin(), inReach.end(), [&](const Collider* a, const Collider* b) {
        return math::SqrLength(a->transform().position() - centre) < math::SqrLength(b->transform().position() - centre);
    });
    Transform* prop = nullptr;
    const Transform& me = transform().root();
    for (Collider* collider : inReach) {
        GameObject& object = collider->gameObject();
        if (&object.transform().root() == &me) continue;
        if (CombatTargets::OpponentInReach(object, transform(), enemy)) return true;
        if (!prop && (object.CompareTag("PostBox") || object.CompareTag("Pole"))) prop = &object.transform();
    }
    if (!prop) return false;
    enemy = prop;
    return true;
}

void ThirdPersonCombat::RotateToFaceEnemy() {
    const Transform* target = enemy.Get();
    if (!target) return;
    Vector3 local = transform().InverseTransformPoint(target->position());
    float degrees = std::atan2(local.x, local.z) * math::Rad2Deg;
    transform().Rotate(Vector3(0, degrees, 0));
}

Sequence ThirdPersonCombat::Punch() { return RunMove(Move::Punch); }
Sequence ThirdPersonCombat::Kick() { return RunMove(Move::Kick); }
Sequence ThirdPersonCombat::Kick2() { return RunMove(Move::Kick2); }

Sequence ThirdPersonCombat::RunMove(Move move) {
    Running(move) = true;
    if (Animator* a = animator.Get()) {
        a->SetTrigger("CancelReaction");
        a->SetBool(MoveBool(move), true);
    }
    co_await GameSeconds(kHitDelay);
    Hit(move);
    int asked = static_cast<int>(move) + 2;  // noOfClicks that asks for the next move
    bool last = move == Move::Kick2;
    while (true) {
        const Animator* a = animator.Get();
        float t = a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 2;
        bool chain = !last && noOfClicks >= asked;
        if (t > kWindowStart && chain) {
            Running(move) = false;
            if (Animator* an = animator.Get()) an->SetBool(MoveBool(move), false);
            Move next = static_cast<Move>(static_cast<int>(move) + 1);
            StartSequence(kSequenceNames[static_cast<int>(next)], RunMove(next));
            co_return;
        }
        if (t > 1) break;
        if (t > kWindowStart && !last) captureInput = true;
        co_await NextFrame();
    }
    Finish(move);
}

void ThirdPersonCombat::Finish(Move move) {
    if (Animator* a = animator.Get()) {
        if (move == Move::Kick2)
            for (Move m : {Move::Punch, Move::Kick, Move::Kick2}) a->SetBool(MoveBool(m), false);
        else
            a->SetBool(MoveBool(move), false);
    }
    noOfClicks = 0;
    captureInput = true;
    Running(move) = false;
    shift = !shift;
}

void ThirdPersonCombat::Hit(Move move) {
    Transform* target = enemy.Get();
    if (!target) return;
    GameObject& object = target->gameObject();
    AudioSource* source = audioSource.Get();
    auto play = [&](const std::vector<std::string>& clips, size_t first) {
        if (!source || clips.size() <= first) return;
        size_t pick = first + static_cast<size_t>(world().random.Range(0, static_cast<int>(clips.size() - first)));
        source->PlayOneShot(clips[pick]);
    };
    if (CombatTargets::MeleeHit(object, kDamage, MoveReaction(move))) {
        if (move == Move::Punch) {
            if (source && !hitSounds.empty()) source->PlayOneShot(hitSounds[0]);
        } else {
            play(hitSounds, 1);
        }
        return;
    }
    if (object.CompareTag("PostBox")) {
        play(hitMetalSounds, 0);
    } else if (object.CompareTag("Pole")) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(audio->poleElectricSFX);
    } else {
        return;
    }
    CombatTargets::Push(object, transform().forward() * kPropImpulse);
}

void ThirdPersonCombat::CreatePanic() {
    for (Collider* collider : Physics::OverlapSphere(ReachCentre(), kPanicRadius))
        CombatTargets::Panic(collider->gameObject(), enemy.Get());
}

}  // namespace game
