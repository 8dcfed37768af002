/*
 * Runs a timeline clock on two flags: running spans a whole run, pauses included, while playing
 * decides whether Advance moves the time. OnEnable joins the TimelineSystem, which calls Advance,
 * and OnDisable leaves it and stops. When the time reaches the asset's length, Advance holds,
 * wraps or stops.
 */
#include "platform/packages/timeline/PlayableDirector.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/packages/timeline/TimelineSystem.h"

namespace engine {

void PlayableDirector::Start() {
    startedOnce = true;
    if (playOnAwake && !running) Play();
}

void PlayableDirector::OnEnable() {
    world().System<TimelineSystem>().Add(*this);
    // The first enable comes before Start, so startedOnce leaves that first play to Start.
    if (startedOnce && playOnAwake && !running) Play();
}

void PlayableDirector::OnDisable() {
    if (TimelineSystem* timelines = world().FindSystem<TimelineSystem>()) timelines->Remove(*this);
    Stop();
}

bool PlayableDirector::LoadAsset() {
    if (playableAsset.empty()) {
        Log::Warning("PlayableDirector on '" + gameObject().Path() + "' has no playable asset");
        return false;
    }
    if (loadedAsset != playableAsset) {
        std::optional<double> d = world().System<TimelineSystem>().AssetDuration(playableAsset);
        if (!d) return false;
        assetDuration = *d;
        // Stored only on success, so after a failed lookup duration() gives 0 and the next Play
        // asks again.
        loadedAsset = playableAsset;
    }
    return true;
}

void PlayableDirector::Play() {
    if (running) {
        playing = true;  // resumes a paused director; a playing one goes on
        return;
    }
    if (!LoadAsset()) return;
    running = playing = true;
}

void PlayableDirector::Play(const std::string& asset) {
    playing = running = false;  // a restart, not an end: `stopped` is not raised
    currentTime = 0;
    playableAsset = asset;
    Play();
}

void PlayableDirector::Pause() {
    if (running) playing = false;
}

void PlayableDirector::Resume() {
    if (running) playing = true;
}

void PlayableDirector::Stop() {
    bool wasRunning = running;
    playing = running = false;
    currentTime = 0;
    // Raised last, with the state already reset, so a handler may call Play() and its new run is
    // kept.
    if (wasRunning) stopped.Invoke();
}

void PlayableDirector::SetTime(double seconds) {
    if (std::isfinite(seconds)) currentTime = seconds;
}

double PlayableDirector::duration() const { return loadedAsset == playableAsset ? assetDuration : 0.0; }

void PlayableDirector::Advance(float dt) {
    if (!playing) return;
    currentTime += dt;
    if (currentTime < assetDuration) return;
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold: currentTime = assetDuration; break;
        case DirectorWrapMode::Loop:
            // With a 2 s asset, time 2.3 wraps to 0.3. A zero length is kept out of fmod, which
            // would give NaN.
            currentTime = assetDuration > 0 ? std::fmod(currentTime, assetDuration) : 0.0;
            break;
        case DirectorWrapMode::None: Stop(); break;
    }
}

}  // namespace engine
