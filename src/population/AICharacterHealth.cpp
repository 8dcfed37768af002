#include "population/AICharacterHealth.h"

#include <string>

#include "core/GameStateManager.h"
#include "core/Utils.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegisteredCall.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/ThirdPersonHealth.h"
#include "population/AICharacterControl.h"
#include "population/AIThirdPersonCharacter.h"
#include "population/AIThirdPersonCombat.h"
#include "population/CreateAI.h"

namespace game {

using namespace engine;

void AICharacterHealth::FindParts() {
    partsFound = true;
    rb = GetComponent<Rigidbody>();
    capsuleCollider = GetComponent<CapsuleCollider>();
    navMeshAgent = GetComponentInChildren<NavMeshAgent>(true);
    iThirdPersonCharacter = GetComponent<AIThirdPersonCharacter>();
    iCharacterControl = GetComponent<AICharacterControl>();
    iCharacterCombat = GetComponent<AIThirdPersonCombat>();
    animator = GetComponent<Animator>();
}

void AICharacterHealth::Start() {
    FindParts();
    SimulateDeath(false);
}

void AICharacterHealth::TakeDamage(int damage, int hitReactionAnimationID) {
    if (health <= 0 || invincible) return;
    // A hit in the frame the person was made comes before Start.
    if (!partsFound) FindParts();
    health -= static_cast<float>(damage);
    if (Image* bar = overheadHealthbar.Get()) {
        bar->SetFillAmount(health / 100.0f);
        ShowOverheadBar(true);
    }
    PlayRandom(hitSoundClips, false);
    const Vector3 push = transform().forward() * -kPushBack;
    if (AIThirdPersonCharacter* body = iThirdPersonCharacter.Get(); body && body->IsActiveAndEnabled())
        body->Push(push);
    else if (Rigidbody* main = rb.Get())
        main->AddForce(push, ForceMode::Impulse);
    if (!reactingToHit) StartSequence("ReactToHit", ReactToHit(hitReactionAnimationID));
    if (health <= 0) {
        health = 0;
        // The last push carries into the falling body: the same speed, at the chest.
        if (Ragdoll* ragdoll = GetComponentInChildren<Ragdoll>())
            ragdoll->AddHit(transform().forward() * (-kPushBack * ragdoll->mass()),
                            transform().position() + transform().up() * 1.3f);
        Death();
    }
}

void AICharacterHealth::React(int reactionID) { StartSequence("ReactToHit", ReactToHit(reactionID)); }

Sequence AICharacterHealth::ReactToHit(int reactionID) {
    reactingToHit = true;
    co_await GameSeconds(reactionID == 5 ? 0.0f : kReactionDelay);
    if (Animator* a = animator.Get()) a->SetTrigger("React" + std::to_string(reactionID));
    BloodVFX();
    // The trigger's state starts when the animator next advances.
    co_await NextFrame();
    float length = 0;
    if (Animator* a = animator.Get()) length = a->GetCurrentAnimatorStateInfo(0).length;
    co_await GameSeconds(length);
    reactingToHit = false;
}

void AICharacterHealth::BloodVFX() {
    GameStateManager* gsm = GameStateManager::Instance();
    if (!gsm) return;
    auto& effects = gsm->bloodEffect;
    if (effects.size() < 2 || !effects[0] || !effects[1]) {
        Log::Warning("AICharacterHealth.BloodVFX: the game state manager needs two blood effects");
        return;
    }
    const Transform& me = transform();
    Vector3 p = me.position();
    for (int i = 0; i < 2; ++i) effects[static_cast<size_t>(i)]->transform().SetPositionAndRotation(p, me.rotation());
    Random& random = world().random;
    float a = random.Range(0.9f, 1.0f);
    effects[0]->transform().SetPosition(p + me.forward() * 0.15f + me.up() * a + me.right() * 0.1f);
    float b = random.Range(0.5f, 1.0f);
    effects[1]->transform().SetPosition(p + me.forward() * 0.15f + me.up() * b - me.right() * 0.1f);
    for (const auto& effect : effects)
        if (ParticleSystem* particles = effect.Get()) {
            if (particles->isPlaying()) particles->Stop();
            particles->Play();
        }
}

void AICharacterHealth::SimulateDeath(bool doSimulate) {
    if (Rigidbody* body = rb.Get()) body->SetKinematic(doSimulate);
    if (Component* c = capsuleCollider.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = navMeshAgent.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = iThirdPersonCharacter.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = iCharacterControl.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = iCharacterCombat.Get()) c->SetEnabled(!doSimulate);
    if (Component* c = animator.Get()) c->SetEnabled(!doSimulate);
    TransformsRecurse(transform(), doSimulate);
}

void AICharacterHealth::TransformsRecurse(Transform& parent, bool enableRagdoll) {
    ThirdPersonHealth::TransformsRecurse(parent, enableRagdoll);
}

void AICharacterHealth::Death() {
    isDead = true;
    StopAllSequences();
    SimulateDeath(true);
    ShowOverheadBar(false);
    AICharacterControl* control = iCharacterControl.Get();
    if (control && control->isPolice) {
        Camera* main = Camera::Main();
        if (CreateAI* spawner = main ? main->GetComponentInParent<CreateAI>() : nullptr) {
            spawner->RemovePolice(&gameObject());
            if (GameObject* car = control->policeCar.Get()) world().Destroy(car);
        }
    }
    OnDeath.Invoke();
    world().Destroy(&gameObject(), kBodyRemovalDelay);
    if (!spawnObj.empty()) {
        if (GameObject* dropped = world().InstantiateTemplate(spawnObj))
            dropped->transform().SetPosition(transform().position());
    }
    if (Utils::isFirstTime() == 1 && !(control && control->isGoon))
        if (GameStateManager* gsm = GameStateManager::Instance()) gsm->wantedStars += 1;
    int missionIndex = -1;
    for (Component* c : world().AllComponents())
        if (c->TypeName() == "MissionManager") {
            missionIndex = RegisteredCall::ReadInt(*c, "currentActiveMissionIndex", -1);
            break;
        }
    Log::Info("Current Mission Index : " + std::to_string(missionIndex));
    PlayRandom(deathSoundClips, true);
}

void AICharacterHealth::ShowOverheadBar(bool show) {
    Image* bar = overheadHealthbar.Get();
    if (!bar) return;
    // The bar is the outermost canvas holding the image, below this person.
    GameObject* canvas = nullptr;
    for (GameObject* o = &bar->gameObject(); o && o != &gameObject(); o = o->Parent())
        if (o->GetComponent<Canvas>()) canvas = o;
    if (canvas && canvas->activeSelf() != show) canvas->SetActive(show);
}

void AICharacterHealth::PlayRandom(const std::vector<std::string>& clips, bool stopFirst) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    if (stopFirst && source->isPlaying()) source->Stop();
    if (clips.empty()) return;
    source->PlayOneShot(clips[static_cast<size_t>(world().random.Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace game
