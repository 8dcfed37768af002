#include "population/GangHangout.h"

#include <cmath>

#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "population/AICharacterControl.h"
#include "population/DestroyWhenFar.h"

namespace game {

using namespace engine;

void GangHangout::OnEnable() {
    state.clear();
    for (const std::string& name : sites) state.push_back(Site{name, {}, {}, {}, true});
    StartSequence("Watch", Watch());
}

Sequence GangHangout::Watch() {
    for (;;) {
        GameStateManager* gsm = GameStateManager::Instance();
        const GameObject* player = gsm ? gsm->player.Get() : nullptr;
        for (Site& site : state) {
            // The city is built after the play scene comes up: look for the site until it is there.
            if (!site.at)
                if (GameObject* found = world().Find(site.name)) site.at = &found->transform();
            const Transform* at = site.at.Get();
            if (!at || !player) continue;
            float distance = math::Distance(at->position(), player->transform().position());
            if (distance > refillDistance) site.open = true;
            if (site.open && distance <= spawnDistance) Fill(site);
            Release(site);
        }
        co_await GameSeconds(kCheckInterval);
    }
}

void GangHangout::FillAll() {
    for (Site& site : state)
        if (site.at) Fill(site);
}

void GangHangout::Fill(Site& site) {
    site.open = false;
    const Transform* at = site.at.Get();
    if (!at || templates.empty()) return;
    for (const Ref<GameObject>& post : site.posts)
        if (GameObject* p = post.Get()) world().Destroy(p);
    site.members.clear();
    site.posts.clear();
    for (int i = 0; i < membersPerSite; ++i) {
        float angle = (static_cast<float>(i) / static_cast<float>(membersPerSite)) * 2 * math::Pi;
        Vector3 spot = at->position() + Vector3(std::sin(angle), 0, std::cos(angle)) * spread;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(spot, hit, 3, NavMesh::AllAreas)) continue;
        const std::string& kind = templates[static_cast<size_t>(nextTemplate++ % static_cast<int>(templates.size()))];
        GameObject* member = world().InstantiateTemplate(kind, hit.position, math::Euler(0, angle * math::Rad2Deg, 0));
        if (!member) continue;
        GameObject* post = world().CreateGameObject(site.name + " Post");
        post->transform().SetPosition(hit.position);
        if (DestroyWhenFar* far = member->GetComponent<DestroyWhenFar>()) far->human = false;
        if (AICharacterControl* control = member->GetComponent<AICharacterControl>()) {
            control->isIdle = true;
            control->state = NPCState::Attack;
            control->target = &post->transform();
            control->initialTarget = &post->transform();
        }
        site.members.emplace_back(member);
        site.posts.emplace_back(post);
    }
}

void GangHangout::Release(Site& site) {
    for (size_t i = 0; i < site.members.size(); ++i) {
        GameObject* member = site.members[i].Get();
        AICharacterControl* control = member ? member->GetComponent<AICharacterControl>() : nullptr;
        if (!control || !control->isIdle) continue;
        const GameObject* post = site.posts[i].Get();
        // Someone gave him a target other than his post: he joins the fight.
        if (control->target.Get() != (post ? &post->transform() : nullptr)) control->isIdle = false;
    }
}

}  // namespace game
