#include "core/LoadSceneManager.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

void LoadSceneManager::OnEnable() { StartSequence("LoadAsyncScene", LoadAsyncScene()); }

Sequence LoadSceneManager::LoadAsyncScene() {
    asyncLoad = world().Scenes().LoadSceneAsync(nextSceneName, LoadSceneMode::Single);
    // Returning here leaves Is_filling false, so Update does nothing and the bar stays put.
    if (asyncLoad->failed) {
        Log::Error("Loading screen: '" + nextSceneName + "' cannot be loaded");
        co_return;
    }
    fill = filler_image ? filler_image->fillAmount() : 0;
    Is_filling = true;
    // Set before the first wait, so the scene cannot activate ahead of the bar.
    asyncLoad->allowSceneActivation = false;
    co_await NextFrame();
}

void LoadSceneManager::Update() {
    if (!Is_filling || !asyncLoad) return;
    float target = asyncLoad->progress + 0.11111111f;
    // Covers a deltaTime share of the remaining gap, capped at 1 so that a long frame cannot
    // overshoot. At progress 0.9 the target is about 1.011; from 0.5 a 0.02 s frame gives about
    // 0.510. A target above 1 is what lets the bar actually reach 1.
    fill = fill + (target - fill) * std::min(1.0f, Time().deltaTime);
    if (Image* bar = filler_image.Get()) bar->SetFillAmount(fill);
    // The label shows what the bar shows: never more than 100 %.
    float shown = std::min(fill, 1.0f);
    if (Text* label = progrees_text.Get())
        label->text = std::to_string(static_cast<int>(std::lround(shown * 100.0f))) + "%";
    // fill stays at 1 or more from now on, so without the running test each frame of the final
    // wait would start another Loaded.
    if (fill >= 1 && !IsSequenceRunning("Loaded")) StartSequence("Loaded", Loaded());
}

Sequence LoadSceneManager::Loaded() {
    co_await RealSeconds(0.15f);
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

}  // namespace game
