#pragma once
// The mission pop-up panel: its image and the first text among the image's
// children, both found when the panel starts.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Popup : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> _text;

    void Awake() override;
    void Start() override;
    // Rewinds and plays the first tween animation on the pop-up image.
    void ShowPopup();
    // Slides the image to x = 20 (canvas units) over 0.3 s.
    void HidePopup();

private:
    void FindParts();
};

}  // namespace game
