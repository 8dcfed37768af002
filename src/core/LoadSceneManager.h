#pragma once
// The loading screen: loads the next scene asynchronously behind a progress
// bar and lets it activate once the bar is full. The bar eases towards the
// load progress + 1/9, and a held load stops at 0.9, so the bar fills only by
// the easing and the screen always lasts a few seconds.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Image;
class Text;
struct AsyncOperation;
}  // namespace engine

namespace game {

class LoadSceneManager : public engine::Component {
public:
    engine::Ref<engine::Image> filler_image;
    engine::Ref<engine::Text> progrees_text;  // optional
    std::string nextSceneName;
    bool Is_filling = false;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;

    void OnEnable() override;
    void Update() override;

    engine::Sequence LoadAsyncScene();
    engine::Sequence Loaded();

private:
    float fill = 0;
};

}  // namespace game
