#include "platform/packages/tween/TweenAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {
const char* AnimationTypeName(TweenAnimation::AnimationType type) {
    switch (type) {
        case TweenAnimation::AnimationType::Move: return "Move";
        case TweenAnimation::AnimationType::LocalMove: return "LocalMove";
        case TweenAnimation::AnimationType::AnchorPos: return "AnchorPos";
        case TweenAnimation::AnimationType::Scale: return "Scale";
        case TweenAnimation::AnimationType::Rotate: return "Rotate";
        case TweenAnimation::AnimationType::LocalRotate: return "LocalRotate";
        case TweenAnimation::AnimationType::Fade: return "Fade";
        case TweenAnimation::AnimationType::Color: return "Color";
        case TweenAnimation::AnimationType::FillAmount: return "FillAmount";
        case TweenAnimation::AnimationType::TextReveal: return "TextReveal";
    }
    return "unknown";
}

// A RectTransform counts only with a root canvas; without one, Move and LocalMove work on the
// plain Transform.
RectTransform* Widget(GameObject& o) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    return rt && rt->RootCanvas() ? rt : nullptr;
}
}  // namespace

// Packs the value that the animation type acts on into a Vector4. `ok` turns false when the object
// lacks the component that type needs, and Build then gives up.
Vector4 TweenAnimation::CurrentValue(GameObject& object, bool& ok) const {
    ok = true;
    Transform& t = object.transform();
    switch (animationType) {
        case AnimationType::Move:
            if (RectTransform* rt = Widget(object)) return Vector4(rt->position(), 0, 0);
            return Vector4(t.position(), 0);
        case AnimationType::LocalMove:
            if (RectTransform* rt = Widget(object)) return Vector4(rt->localPosition(), 0, 0);
            return Vector4(t.localPosition(), 0);
        case AnimationType::AnchorPos:
            if (auto* rt = object.GetComponent<RectTransform>()) return Vector4(rt->anchoredPosition, 0, 0);
            break;
        case AnimationType::Scale: return Vector4(t.localScale(), 0);
        case AnimationType::Rotate: return Vector4(t.eulerAngles(), 0);
        case AnimationType::LocalRotate: return Vector4(t.localEulerAngles(), 0);
        case AnimationType::Fade:
            // A Graphic wins over a CanvasGroup. Build picks in the same order, so the alpha read
            // is the alpha written.
            if (auto* g = object.GetComponent<Graphic>()) return Vector4(g->color.a, 0, 0, 0);
            if (auto* g = object.GetComponent<CanvasGroup>()) return Vector4(g->alpha, 0, 0, 0);
            break;
        case AnimationType::Color:
            if (auto* g = object.GetComponent<Graphic>()) return Vector4(g->color.r, g->color.g, g->color.b, g->color.a);
            break;
        case AnimationType::FillAmount:
            if (auto* i = object.GetComponent<Image>()) return Vector4(i->fillAmount(), 0, 0, 0);
            break;
        case AnimationType::TextReveal:
            // The zero only reports that a Text exists; Build's TextReveal case uses neither start
            // nor end.
            if (object.GetComponent<Text>()) return Vector4(0);
            break;
    }
    ok = false;
    return Vector4(0);
}

bool TweenAnimation::Build() {
    tween.Kill();
    tween = Tween();
    GameObject* object = target ? target.Get() : &gameObject();
    bool ok = false;
    Vector4 current = CurrentValue(*object, ok);
    if (!ok) {
        Log::Error("TweenAnimation on '" + gameObject().name + "': a " + AnimationTypeName(animationType) +
                   " tween needs a matching widget on '" + object->name + "'");
        return false;
    }
    if (!captured) {
        capturedValue = current;
        captured = true;
    }
    Vector4 start = useCurrentAsFrom ? capturedValue : from;
    Vector4 end = to;
    if (isRelative) {
        if (!useCurrentAsFrom) start += capturedValue;
        end += capturedValue;
    }

    TweenSystem& tweens = world().System<TweenSystem>();
    Transform& t = object->transform();
    // Start values are given, so each build shows its first value at once.
    switch (animationType) {
        case AnimationType::Move:
        case AnimationType::LocalMove: {
            bool local = animationType == AnimationType::LocalMove;
            Ref<Transform> tr(&t);
            Ref<RectTransform> widget(Widget(*object));
            bool isWidget = static_cast<bool>(widget);
            tween = tweens.Value(&t, start, end, duration, [tr, widget, isWidget, local](const Vector4& v) {
                if (isWidget) {
                    if (RectTransform* rt = widget.Get()) {
                        if (local) rt->SetLocalPosition({v.x, v.y});
                        else rt->SetPosition({v.x, v.y});
                    }
                } else if (Transform* x = tr.Get()) {
                    if (local) x->SetLocalPosition(Vector3(v));
                    else x->SetPosition(Vector3(v));
                }
            });
            break;
        }
        case AnimationType::AnchorPos: {
            Ref<RectTransform> rt(object->GetComponent<RectTransform>());
            tween = tweens.Value(rt.Get(), start, end, duration, [rt](const Vector4& v) {
                if (RectTransform* r = rt.Get()) r->anchoredPosition = {v.x, v.y};
            });
            break;
        }
        case AnimationType::Scale: {
            Ref<Transform> tr(&t);
            tween = tweens.Value(&t, start, end, duration, [tr](const Vector4& v) {
                if (Transform* x = tr.Get()) x->SetLocalScale(Vector3(v));
            });
            break;
        }
        case AnimationType::Rotate:
        case AnimationType::LocalRotate: {
            bool local = animationType == AnimationType::LocalRotate;
            Ref<Transform> tr(&t);
            tween = tweens.Value(&t, start, end, duration, [tr, local](const Vector4& v) {
                if (Transform* x = tr.Get()) {
                    if (local) x->SetLocalEulerAngles(Vector3(v));
                    else x->SetEulerAngles(Vector3(v));
                }
            });
            break;
        }
        case AnimationType::Fade: {
            if (Graphic* g = object->GetComponent<Graphic>()) {
                Ref<Graphic> gr(g);
                tween = tweens.Value(g, start, end, duration, [gr](const Vector4& v) {
                    if (Graphic* x = gr.Get()) x->color.a = v.x;
                });
            } else {
                Ref<CanvasGroup> group(object->GetComponent<CanvasGroup>());
                tween = tweens.Value(group.Get(), start, end, duration, [group](const Vector4& v) {
                    if (CanvasGroup* x = group.Get()) x->alpha = v.x;
                });
            }
            break;
        }
        case AnimationType::Color: {
            Ref<Graphic> gr(object->GetComponent<Graphic>());
            tween = tweens.Value(gr.Get(), start, end, duration, [gr](const Vector4& v) {
                if (Graphic* x = gr.Get()) x->color = Color{v.x, v.y, v.z, v.w};
            });
            break;
        }
        case AnimationType::FillAmount: {
            Ref<Image> image(object->GetComponent<Image>());
            tween = tweens.Value(image.Get(), start, end, duration, [image](const Vector4& v) {
                if (Image* x = image.Get()) x->SetFillAmount(v.x);
            });
            break;
        }
        case AnimationType::TextReveal:
            tween = tweens.RevealText(*object->GetComponent<Text>(), duration);
            break;
    }
    tween.BindTo(*this)
        .SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRealTime(ignoreTimeScale)
        .SetAutoKill(false)
        .SetId(id);
    Ref<TweenAnimation> self(this);
    tween.OnComplete([self] {
        if (TweenAnimation* a = self.Get()) a->onComplete.Invoke();
    });
    return true;
}

void TweenAnimation::CreateTween() {
    if (!Build()) return;
    // Rewind shows the start value and leaves the tween paused until DOPlay.
    if (!autoPlay) tween.Rewind();
}

void TweenAnimation::Start() {
    // A live tween made by an earlier call is kept, not rebuilt.
    if (autoPlay && !tween.IsActive()) CreateTween();
}

void TweenAnimation::OnDestroy() { tween.Kill(); }

void TweenAnimation::Play() {
    if (!tween.IsActive() && !Build()) return;
    if (tween.IsComplete()) tween.Restart();
    else tween.Play();
}

void TweenAnimation::Pause() { tween.Pause(); }

void TweenAnimation::Restart() {
    if (Build()) tween.Restart();
}

void TweenAnimation::Rewind() {
    if (!tween.IsActive() && !Build()) return;
    tween.Rewind();
}

void TweenAnimation::Complete() { tween.Complete(); }

void TweenAnimation::Kill() {
    tween.Kill();
    tween = Tween();
}

}  // namespace engine
