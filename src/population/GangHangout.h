#pragma once
// Keeps a few gang members standing at each of the city's gang hang-outs
// (site objects found by name once the city is built). They hold their
// post (stationed) until someone makes them go for a target, from then on
// they fight like any gang member. A hang-out fills again only after the
// player has been away from it (farther than `refillDistance`), so the
// members he beat stay beaten while he is around.
//
// Members are not counted against the spawner's pedestrian budget.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GangHangout : public engine::Component {
public:
    static constexpr float kCheckInterval = 0.5f;  // s of game time between looks at the hang-outs

    // --- settings ---
    std::vector<std::string> sites{"Gang Hangout 1", "Gang Hangout 2", "Gang Hangout 3"};
    std::vector<std::string> templates{"GangMember", "GangMemberGreen", "GangMemberPurple"};
    int membersPerSite = 3;
    float spawnDistance = 120;   // m: the player this close fills an empty hang-out
    float refillDistance = 150;  // m: the player this far lets a hang-out fill again
    float spread = 2.2f;         // m from the site's centre to each member's post

    void OnEnable() override;

    // For event lists: fill every hang-out now, wherever the player is.
    void FillAll();

private:
    struct Site {
        std::string name;
        engine::Ref<engine::Transform> at;
        std::vector<engine::Ref<engine::GameObject>> members;
        std::vector<engine::Ref<engine::GameObject>> posts;
        bool open = true;  // may be filled
    };
    engine::Sequence Watch();
    void Fill(Site& site);
    void Release(Site& site);
    std::vector<Site> state;
    int nextTemplate = 0;
};

}  // namespace game
