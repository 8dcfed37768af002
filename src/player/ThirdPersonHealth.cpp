#include "player/ThirdPersonHealth.h"

#include <string>

#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonCombat.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonStateController.h"
#include "player/ThirdPersonUserControl.h"

namespace game {

using namespace engine;

void ThirdPersonHealth::Start() {
    rb = GetComponent<Rigidbody>();
    capsuleCollider = GetComponent<CapsuleCollider>();
    thirdPersonCharacter = GetComponent<ThirdPersonCharacter>();
    thirdPersonUserControl = GetComponent<ThirdPersonUserControl>();
    thirdPersonCombat = GetComponent<ThirdPersonCombat>();
    animator = GetComponent<Animator>();
    CaptureRagdollPose();
    SimulateDeath(false);
}

void ThirdPersonHealth::Update() {
    // isDead is set only here, so after a fatal TakeDamage the next update runs
    // SimulateDeath(true) a second time, which repeats the same settings. Health lowered directly
    // gets the ragdoll here, but OnDeath is raised only by Death().
    if (health <= 0 && !isDead) {
        SimulateDeath(true);
        isDead = true;
    }
}

void ThirdPersonHealth::TakeDamage(int damage, int hitReactionAnimationID) {
    if (health <= 0 || invincible) return;
    UIManager* ui = UIManager::Instance();
    if (hasVest) {
        vestHealth -= static_cast<float>(damage);
        if (ui) ui->UpdateVest(vestHealth);
        if (vestHealth <= 0) {
            vestHealth = 0;
            hasVest = false;
            if (ui) ui->ShowHideVestBar(false);
            // The hit that breaks the vest counts on health too.
            health -= static_cast<float>(damage);
        }
    } else {
        health -= static_cast<float>(damage);
    }
    if (ui) {
        ui->UpdateHealth(health);
        ui->StartSequence("DamageOnHit", ui->DamageOnHit());
    }
    // Through the character, whose root motion would otherwise erase the push.
    const Vector3 push = transform().forward() * -kPushBack;
    if (ThirdPersonCharacter* character = thirdPersonCharacter.Get(); character && character->IsActiveAndEnabled())
        character->Push(push);
    else if (Rigidbody* body = rb.Get())
        body->AddForce(push, ForceMode::Impulse);
    if (!reactingToHit) StartSequence("ReactToHit", ReactToHit(hitReactionAnimationID));
    if (health <= 0) {
        health = 0;
        Death();
    }
}

Sequence ThirdPersonHealth::ReactToHit(int reactionID) {
    reactingToHit = true;
    co_await GameSeconds(0);
    float length = 0;
    if (Animator* a = animator.Get()) {
        // A cancel asked for before this hit must not cut the reaction it starts.
        a->ResetTrigger("CancelReaction");
        a->SetTrigger("React" + std::to_string(reactionID));
        length = a->GetCurrentAnimatorStateInfo(0).length;
    }
    BloodVFX();
    co_await GameSeconds(length);
    reactingToHit = false;
}

// Does not look at reactingToHit, unlike TakeDamage, so it starts a reaction even while one is
// running.
void ThirdPersonHealth::React(int reactionID) { StartSequence("ReactToHit", ReactToHit(reactionID)); }

void ThirdPersonHealth::BloodVFX() {
    GameStateManager* gsm = GameStateManager::Instance();
    if (!gsm) return;
    auto& effects = gsm->bloodEffect;
    if (effects.size() < 2 || !effects[0] || !effects[1]) {
        Log::Warning("ThirdPersonHealth.BloodVFX: the game state manager needs two blood effects");
        return;
    }
    const Transform& me = transform();
    Vector3 position = me.position();
    Quaternion rotation = me.rotation();
    // The two effects are shared objects moved to the player, not new ones per hit. They are then
    // offset to either side of the chest at slightly random heights.
    for (int i = 0; i < 2; ++i) effects[static_cast<size_t>(i)]->transform().SetPositionAndRotation(position, rotation);
    Random& random = world().random;
    float r1 = random.Range(0.9f, 1.0f);
    effects[0]->transform().SetPosition(position + me.forward() * 0.15f + me.up() * r1 + me.right() * 0.1f);
    float r2 = random.Range(0.5f, 1.0f);
    effects[1]->transform().SetPosition(position + me.forward() * 0.15f + me.up() * r2 - me.right() * 0.1f);
    for (const auto& effect : effects) {
        ParticleSystem* particles = effect.Get();
        if (!particles) continue;
        // Stopping first lets a second hit restart an effect that is still playing.
        if (particles->isPlaying()) particles->Stop();
        particles->Play();
    }
}

void ThirdPersonHealth::Death() {
    if (auto* controller = GetComponent<ThirdPersonStateController>()) controller->PlayerDied();
    StopAllSequences();
    reactingToHit = false;
    // The last push carries into the falling body: the same speed, at the chest.
    if (Ragdoll* ragdoll = GetComponentInChildren<Ragdoll>())
        ragdoll->AddHit(transform().forward() * (-kPushBack * ragdoll->mass()),
                        transform().position() + transform().up() * 1.3f);
    SimulateDeath(true);
    OnDeath.Invoke();
}

void ThirdPersonHealth::SimulateDeath(bool doSimulate) {
    // The player's own body takes the opposite setting to the ragdoll parts: kinematic while they
    // fall, free while they are held.
    if (Rigidbody* body = rb.Get()) body->SetKinematic(doSimulate);
    if (Component* c = capsuleCollider.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = thirdPersonCharacter.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = thirdPersonUserControl.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = thirdPersonCombat.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = animator.Get()) c->SetEnabled(!doSimulate);
    // Runs before the recursion makes the parts kinematic, so their speeds are cleared while they
    // are still free.
    if (!doSimulate) RestoreRagdollPose();
    TransformsRecurse(transform(), doSimulate);
}

void ThirdPersonHealth::TransformsRecurse(Transform& parent, bool enableRagdoll) {
    // Starts at the children, since the parent's own body and collider need the reverse settings.
    // A child with a collider but no body is switched too.
    for (Transform* child : parent.Children()) {
        GameObject& part = child->gameObject();
        if (Rigidbody* body = part.GetComponent<Rigidbody>()) body->SetKinematic(!enableRagdoll);
        if (Collider* collider = part.GetComponent<Collider>()) collider->SetEnabled(enableRagdoll);
        TransformsRecurse(*child, enableRagdoll);
    }
}

void ThirdPersonHealth::CaptureRagdollPose() {
    ragdollPose.clear();
    // An explicit stack walks the whole hierarchy. Visiting order does not matter, because the
    // poses are stored relative to each parent.
    std::vector<Transform*> pending(transform().Children().begin(), transform().Children().end());
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        if (t->gameObject().GetComponent<Rigidbody>())
            ragdollPose.push_back({Ref<Transform>(t), {t->localPosition(), t->localRotation()}});
        pending.insert(pending.end(), t->Children().begin(), t->Children().end());
    }
}

void ThirdPersonHealth::RestoreRagdollPose() {
    for (auto& [part, pose] : ragdollPose)
        if (Transform* t = part.Get()) {
            t->SetLocalPosition(pose.first);
            t->SetLocalRotation(pose.second);
            if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) {
                body->SetVelocity(Vector3(0));
                body->SetAngularVelocity(Vector3(0));
            }
        }
}

void ThirdPersonHealth::Revive() {
    isDead = false;
    SimulateDeath(false);
    // Health has to be above zero again before the next Update, or that would start the death
    // anew. The vest is not given back.
    health = maxHealth;
    if (UIManager* ui = UIManager::Instance()) ui->UpdateHealth(health);
}

void ThirdPersonHealth::GainHealth() {
    health = maxHealth;
    if (UIManager* ui = UIManager::Instance()) ui->UpdateHealth(health);
}

void ThirdPersonHealth::GetVest() {
    hasVest = true;
    // A new vest replaces what was left of the old one; strength does not add up.
    vestHealth = kVestStrength;
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowHideVestBar(true);
        ui->UpdateVest(vestHealth);
    }
}

}  // namespace game
