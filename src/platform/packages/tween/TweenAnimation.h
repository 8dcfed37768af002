#pragma once
// A tween designers set on an object (a banner's pop, a panel's slide, a
// dialogue line's reveal). Values are four numbers used as the type needs:
// Move / LocalMove / AnchorPos x, y(, z); Scale and Rotate x, y, z (Euler
// degrees); Fade x; Color r, g, b, a; FillAmount x. TextReveal types the
// text's current content out over `duration` (from / to unused).
//
// isRelative adds from / to to the target's value when the tween was first
// built; useCurrentAsFrom starts from the value the target had then. Both
// are taken once, so replaying never drifts. The target is `target`, or this
// object when empty.
//
// Restart rebuilds the tween from the current fields (a changed duration
// applies) and plays it from the start, whether it finished, was killed or
// never ran; the HUD replays its banners this way. With autoPlay the tween is
// built and played at Start, unless something played it already.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/packages/tween/Ease.h"
#include "platform/packages/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
public:
    enum class AnimationType : int {
        Move = 0, LocalMove = 1, AnchorPos = 2, Scale = 3, Rotate = 4, LocalRotate = 5,
        Fade = 6, Color = 7, FillAmount = 8, TextReveal = 9,
    };

    AnimationType animationType = AnimationType::Move;
    Ref<GameObject> target;
    Vector4 from{0};
    Vector4 to{0};
    bool useCurrentAsFrom = false;
    bool isRelative = false;
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool ignoreTimeScale = false;
    std::string id;
    EventList onComplete;

    void Start() override;
    void OnDestroy() override;

    // Builds the tween from the fields (killing the previous one); plays it when autoPlay.
    void CreateTween();
    void Play();
    void Pause();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();
    bool IsPlaying() const { return tween.IsPlaying(); }
    bool HasTween() const { return tween.IsActive(); }

private:
    bool Build();
    Vector4 CurrentValue(GameObject& object, bool& ok) const;

    Tween tween;
    bool captured = false;
    Vector4 capturedValue{0};
};

}  // namespace engine
