/*
 * Resets the clock, then either shows the consent panel or, when consent is already stored, goes
 * on to the loading panel. Both routes end by activating that panel.
 */
#include "core/Preloader.h"

#include "core/Utils.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/packages/analytics/EventAnalytics.h"

namespace game {

using namespace engine;

void Preloader::Start() {
    world().clock.timeScale = 1;
    if (Utils::PrivacyPolicy()) {
        // Stored consent skips the question; the loading panel then appears one frame later.
        StartSequence("LoadScene", LoadNextFrame());
    } else if (GameObject* panel = privacyPolicyPanel.Get()) {
        panel->SetActive(true);
    }
}

Sequence Preloader::LoadNextFrame() {
    co_await NextFrame();
    LoadScene();
}

// Loads nothing itself: activating the panel is what sets the load going.
void Preloader::LoadScene() {
    if (GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
}

void Preloader::PrivacyPolicyAccepted() {
    // Saved to the profile, so the next Start takes the direct route.
    Utils::PrivacyPolicy(true);
    if (GameObject* panel = privacyPolicyPanel.Get()) panel->SetActive(false);
    if (GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
    analytics::EventAnalytics::CustomEvent("Privacy Policy Accepted");
}

void Preloader::PrivacyPolicyLink() {
    Application::OpenURL(world().settings.GetString("privacyPolicyUrl"));
    analytics::EventAnalytics::CustomEvent("Privacy Policy Link");
}

}  // namespace game
