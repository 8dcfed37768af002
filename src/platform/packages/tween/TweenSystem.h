#pragma once
// Tweens of a world, advanced once per frame at the animation step (after
// Update and sequences, before LateUpdate) in game time, or in real time for
// tweens set with SetRealTime(true). A new tween plays at once, advancing from
// the frame it is made in. A tween given its start value (Number, Value)
// shows it as soon as it is made; Move, Scale, Fade... read theirs from
// the target when the delay is over, and keep it for restarts.
//
// Every tween has a target (the transform, graphic or group it changes; none
// for Number unless bound to an owner): a destroyed target or link kills its
// tweens without callbacks, so a tween never touches freed memory.
//
// Under a canvas, Move / MoveLocal move a widget's pivot in canvas units
// (canvas space / relative to the parent's pivot) through its RectTransform;
// elsewhere they move the Transform in world / local units.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"
#include "platform/packages/tween/Tween.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
class World;

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    static TweenSystem& Current();

    Tween Move(Transform& target, Vector3 to, float duration);
    Tween MoveX(Transform& target, float x, float duration);
    Tween MoveY(Transform& target, float y, float duration);
    Tween MoveLocal(Transform& target, Vector3 to, float duration);
    Tween MoveLocalX(Transform& target, float x, float duration);
    Tween MoveLocalY(Transform& target, float y, float duration);
    Tween MoveAnchor(RectTransform& target, Vector2 to, float duration);
    Tween Scale(Transform& target, Vector3 to, float duration);
    Tween Scale(Transform& target, float to, float duration) { return Scale(target, Vector3(to), duration); }
    // Euler degrees, world / local.
    Tween Rotate(Transform& target, Vector3 to, float duration);
    Tween RotateLocal(Transform& target, Vector3 to, float duration);
    Tween Fade(Graphic& target, float to, float duration);
    Tween Fade(CanvasGroup& target, float to, float duration);
    Tween Tint(Graphic& target, Color to, float duration);
    Tween Fill(Image& target, float to, float duration);
    // Reveals the text's characters one after another, from none to all.
    Tween RevealText(Text& target, float duration);
    // A number from `from` to `to`; onStep gets each step's value.
    Tween Number(float from, float to, float duration, std::function<void(float)> onStep);

    // Any value: `apply` gets each step's value; `target` (may be null) kills the tween when destroyed.
    Tween Value(Object* target, Vector4 from, Vector4 to, float duration, std::function<void(const Vector4&)> apply,
             std::function<Vector4()> readStart = nullptr);

    // Kills the tweens of `target` (and, for a game object, of its components).
    // With complete, each jumps to its end first. Returns how many.
    int Kill(const Object& target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    void KillAll();
    bool IsTweening(const Object& target) const;
    // Tweens alive (playing or paused).
    int ActiveCount() const;

    void Animate(float dt) override;

private:
    static bool Targets(const TweenState& s, const Object& target);
    World& world;
    std::vector<std::shared_ptr<TweenState>> tweens;
};

}  // namespace engine
