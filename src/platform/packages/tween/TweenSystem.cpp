#include "platform/packages/tween/TweenSystem.h"

#include <cassert>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Slots a value does not need are zero, and the apply lambdas read back the same slots: a single
// number travels in x, a colour in x, y, z, w.
Vector4 V(Vector3 v) { return Vector4(v, 0); }
Vector4 V(Vector2 v) { return Vector4(v, 0, 0); }
Vector4 V(Color c) { return Vector4(c.r, c.g, c.b, c.a); }
Vector4 V(float f) { return Vector4(f, 0, 0, 0); }

// The widget's rect when the transform is a widget under a canvas.
RectTransform* WidgetOf(Transform& t) {
    // A RectTransform without a root canvas counts as a plain transform and is moved through
    // Transform.
    RectTransform* rt = t.GetComponent<RectTransform>();
    return rt && rt->RootCanvas() ? rt : nullptr;
}

// Position tweens, world or local, per axis mask (x, y, z).
Tween MoveTween(TweenSystem& system, Transform& target, Vector3 to, Vector3 mask, bool local, float duration) {
    Ref<Transform> t(&target);
    Ref<RectTransform> widget(WidgetOf(target));
    bool isWidget = static_cast<bool>(widget);
    auto read = [t, widget, isWidget, local]() -> Vector4 {
        if (isWidget) {
            RectTransform* rt = widget.Get();
            if (!rt) return Vector4(0);
            return V(local ? rt->localPosition() : rt->position());
        }
        Transform* tr = t.Get();
        if (!tr) return Vector4(0);
        return V(local ? tr->localPosition() : tr->position());
    };
    auto apply = [t, widget, isWidget, local, mask](const Vector4& v) {
        Vector3 value(v);
        if (isWidget) {
            RectTransform* rt = widget.Get();
            if (!rt) return;
            Vector2 current = local ? rt->localPosition() : rt->position();
            Vector2 next{mask.x > 0 ? value.x : current.x, mask.y > 0 ? value.y : current.y};
            if (local) rt->SetLocalPosition(next);
            else rt->SetPosition(next);
            return;
        }
        Transform* tr = t.Get();
        if (!tr) return;
        Vector3 current = local ? tr->localPosition() : tr->position();
        Vector3 next = current + (value - current) * mask;
        if (local) tr->SetLocalPosition(next);
        else tr->SetPosition(next);
    };
    // Axes left out of the mask are never written, so they keep moving freely.
    return system.Value(&target, Vector4(0), Vector4(to, 0), duration, apply, read);
}

}  // namespace

TweenSystem::TweenSystem(World& w) : world(w) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
    World* w = World::Current();
    assert(w && "TweenSystem::Current() needs a running World: create one first");
    return w->System<TweenSystem>();
}

Tween TweenSystem::Value(Object* target, Vector4 from, Vector4 to, float duration,
                      std::function<void(const Vector4&)> apply, std::function<Vector4()> readStart) {
    auto s = std::make_shared<TweenState>();
    if (target) {
        s->target = target;
        s->hasTarget = true;
    }
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warning("Tween: duration " + std::to_string(duration) + " is not a length of time; using 0");
        duration = 0;
    }
    s->from = from;
    s->to = to;
    s->duration = duration;
    s->apply = std::move(apply);
    s->readStart = std::move(readStart);
    tweens.push_back(s);
    // A given start value shows at once; one read from the target is already showing.
    if (!s->readStart) Tween::ApplyAt(*s, 0);
    return Tween(s);
}

Tween TweenSystem::Move(Transform& target, Vector3 to, float duration) {
    return MoveTween(*this, target, to, Vector3(1), false, duration);
}
Tween TweenSystem::MoveX(Transform& target, float x, float duration) {
    return MoveTween(*this, target, Vector3(x, 0, 0), Vector3(1, 0, 0), false, duration);
}
Tween TweenSystem::MoveY(Transform& target, float y, float duration) {
    return MoveTween(*this, target, Vector3(0, y, 0), Vector3(0, 1, 0), false, duration);
}
Tween TweenSystem::MoveLocal(Transform& target, Vector3 to, float duration) {
    return MoveTween(*this, target, to, Vector3(1), true, duration);
}
Tween TweenSystem::MoveLocalX(Transform& target, float x, float duration) {
    return MoveTween(*this, target, Vector3(x, 0, 0), Vector3(1, 0, 0), true, duration);
}
Tween TweenSystem::MoveLocalY(Transform& target, float y, float duration) {
    return MoveTween(*this, target, Vector3(0, y, 0), Vector3(0, 1, 0), true, duration);
}

Tween TweenSystem::MoveAnchor(RectTransform& target, Vector2 to, float duration) {
    Ref<RectTransform> rt(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [rt](const Vector4& v) {
            if (RectTransform* r = rt.Get()) r->anchoredPosition = Vector2(v.x, v.y);
        },
        [rt]() { return rt ? V(rt->anchoredPosition) : Vector4(0); });
}

Tween TweenSystem::Scale(Transform& target, Vector3 to, float duration) {
    Ref<Transform> t(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [t](const Vector4& v) {
            if (Transform* tr = t.Get()) tr->SetLocalScale(Vector3(v));
        },
        [t]() { return t ? V(t->localScale()) : Vector4(0); });
}

Tween TweenSystem::Rotate(Transform& target, Vector3 to, float duration) {
    Ref<Transform> t(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [t](const Vector4& v) {
            if (Transform* tr = t.Get()) tr->SetEulerAngles(Vector3(v));
        },
        [t]() { return t ? V(t->eulerAngles()) : Vector4(0); });
}

Tween TweenSystem::RotateLocal(Transform& target, Vector3 to, float duration) {
    Ref<Transform> t(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [t](const Vector4& v) {
            if (Transform* tr = t.Get()) tr->SetLocalEulerAngles(Vector3(v));
        },
        [t]() { return t ? V(t->localEulerAngles()) : Vector4(0); });
}

Tween TweenSystem::Fade(Graphic& target, float to, float duration) {
    Ref<Graphic> g(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [g](const Vector4& v) {
            if (Graphic* gr = g.Get()) gr->color.a = v.x;
        },
        [g]() { return g ? V(g->color.a) : Vector4(0); });
}

Tween TweenSystem::Fade(CanvasGroup& target, float to, float duration) {
    Ref<CanvasGroup> g(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [g](const Vector4& v) {
            if (CanvasGroup* gr = g.Get()) gr->alpha = v.x;
        },
        [g]() { return g ? V(g->alpha) : Vector4(0); });
}

Tween TweenSystem::Tint(Graphic& target, Color to, float duration) {
    Ref<Graphic> g(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [g](const Vector4& v) {
            if (Graphic* gr = g.Get()) gr->color = Color{v.x, v.y, v.z, v.w};
        },
        [g]() { return g ? V(g->color) : Vector4(0); });
}

Tween TweenSystem::Fill(Image& target, float to, float duration) {
    Ref<Image> image(&target);
    return Value(
        &target, Vector4(0), V(to), duration,
        [image](const Vector4& v) {
            if (Image* i = image.Get()) i->SetFillAmount(v.x);
        },
        [image]() { return image ? V(image->fillAmount()) : Vector4(0); });
}

Tween TweenSystem::RevealText(Text& target, float duration) {
    Ref<Text> text(&target);
    float count = static_cast<float>(target.CharacterCount());
    return Value(&target, V(0.0f), V(count), duration, [text, count](const Vector4& v) {
        Text* t = text.Get();
        if (!t) return;
        // Fully shown at the end, so later text changes show whole.
        t->maxVisibleCharacters = v.x >= count ? -1 : static_cast<int>(std::floor(v.x));
    });
}

Tween TweenSystem::Number(float from, float to, float duration, std::function<void(float)> onStep) {
    return Value(nullptr, V(from), V(to), duration, [onStep = std::move(onStep)](const Vector4& v) {
        if (onStep) onStep(v.x);
    });
}

// A tween whose target is gone, or that never had one, matches nothing.
bool TweenSystem::Targets(const TweenState& s, const Object& target) {
    const Object* t = s.target.Get();
    if (!t) return false;
    if (t == &target) return true;
    // A game object also matches tweens on its components. The reverse does not hold: passing one
    // component does not match tweens on its siblings.
    if (auto* object = dynamic_cast<const GameObject*>(&target))
        if (auto* component = dynamic_cast<const Component*>(t)) return &component->gameObject() == object;
    return false;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int count = 0;
    // Iterates over a copy because completing a tween can run callbacks that add tweens, which
    // could reallocate the list in mid-loop.
    auto snapshot = tweens;
    for (auto& s : snapshot) {
        // Killed entries stay listed until Animate removes them; skipping them keeps the count
        // right.
        if (s->killed || !Targets(*s, target)) continue;
        Tween(s).Kill(complete);
        ++count;
    }
    return count;
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    int count = 0;
    auto snapshot = tweens;
    for (auto& s : snapshot) {
        if (s->killed || s->id != id) continue;
        Tween(s).Kill(complete);
        ++count;
    }
    return count;
}

// Sets the flags without completing anything or running callbacks. The list itself is untouched,
// so a callback may call this while Animate is running.
void TweenSystem::KillAll() {
    for (auto& s : tweens) s->killed = true;
}

// A paused tween counts as tweening; a completed one does not, even if it is still listed.
bool TweenSystem::IsTweening(const Object& target) const {
    for (auto& s : tweens)
        if (!s->killed && !s->completed && !s->TargetsGone() && Targets(*s, target)) return true;
    return false;
}

// Unlike IsTweening, this includes completed tweens that have not been killed.
int TweenSystem::ActiveCount() const {
    int count = 0;
    for (auto& s : tweens)
        if (!s->killed && !s->TargetsGone()) ++count;
    return count;
}

void TweenSystem::Animate(float dt) {
    // Tweens made by callbacks wait for the next frame.
    auto snapshot = tweens;
    for (auto& s : snapshot) {
        // Checked per entry, since a callback earlier in this same loop may have killed it.
        if (s->killed) continue;
        if (s->TargetsGone()) {
            s->killed = true;
            continue;
        }
        // Completed tweens that were not killed stay in the list and are passed over here.
        if (!s->playing || s->completed) continue;
        double step = s->unscaledTime ? world.clock.unscaledDeltaTime : dt;
        if (s->delayElapsed < s->delay) {
            s->delayElapsed += step;
            if (s->delayElapsed < s->delay) continue;
            // Time beyond the delay is carried into the tween. With a delay of 0.5, 0.45 already
            // waited and a step of 0.1, about 0.05 goes to elapsed.
            step = s->delayElapsed - s->delay;
            s->delayElapsed = s->delay;
        }
        s->elapsed += step;
        // Covers all loops: a duration of 2 with 3 loops ends at 6. Negative loops never reach the
        // total.
        double total = s->loops < 0 || s->duration <= 0 ? INFINITY : static_cast<double>(s->duration) * s->loops;
        // The small tolerance absorbs rounding in the summed steps, which could otherwise delay
        // the end by a frame. Zero duration is tested separately, so it completes even with
        // endless loops.
        if (s->duration <= 0 || s->elapsed + 1e-6 >= total) {
            Tween(s).Complete();
            continue;
        }
        Tween::ApplyAt(*s, s->elapsed);
    }
    // Runs after the loop and on the real list, so it also drops tweens killed, or whose targets
    // were destroyed, by callbacks during this frame.
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& s) { return s->killed || s->TargetsGone(); });
}

}  // namespace engine
