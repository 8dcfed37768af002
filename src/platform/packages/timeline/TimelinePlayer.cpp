#include "platform/packages/timeline/TimelinePlayer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/packages/timeline/TimelineSystem.h"

namespace engine {

void TimelinePlayer::Start() {
    startedOnce = true;
    if (playOnAwake && !running) Play();
}

void TimelinePlayer::OnEnable() {
    world().System<TimelineSystem>().Add(*this);
    if (startedOnce && playOnAwake && !running) Play();
}

void TimelinePlayer::OnDisable() {
    if (TimelineSystem* timelines = world().FindSystem<TimelineSystem>()) timelines->Remove(*this);
    Stop();
}

bool TimelinePlayer::LoadAsset() {
    if (timelineAsset.empty()) {
        Log::Warning("TimelinePlayer on '" + gameObject().Path() + "' has no timeline asset");
        return false;
    }
    if (loadedAsset != timelineAsset) {
        std::optional<double> d = world().System<TimelineSystem>().AssetDuration(timelineAsset);
        if (!d) return false;
        assetDuration = *d;
        loadedAsset = timelineAsset;
    }
    return true;
}

void TimelinePlayer::Play() {
    if (running) {
        playing = true;  // resumes a paused player; a playing one goes on
        return;
    }
    if (!LoadAsset()) return;
    running = playing = true;
}

void TimelinePlayer::Play(const std::string& asset) {
    playing = running = false;  // a restart, not an end: `stopped` is not raised
    currentTime = 0;
    timelineAsset = asset;
    Play();
}

void TimelinePlayer::Pause() {
    if (running) playing = false;
}

void TimelinePlayer::Resume() {
    if (running) playing = true;
}

void TimelinePlayer::Stop() {
    bool wasRunning = running;
    playing = running = false;
    currentTime = 0;
    if (wasRunning) stopped.Invoke();
}

void TimelinePlayer::SetTime(double seconds) {
    if (std::isfinite(seconds)) currentTime = seconds;
}

double TimelinePlayer::duration() const { return loadedAsset == timelineAsset ? assetDuration : 0.0; }

void TimelinePlayer::Advance(float dt) {
    if (!playing) return;
    currentTime += dt;
    if (currentTime < assetDuration) return;
    switch (endMode) {
        case TimelineEndMode::Hold: currentTime = assetDuration; break;
        case TimelineEndMode::Loop:
            currentTime = assetDuration > 0 ? std::fmod(currentTime, assetDuration) : 0.0;
            break;
        case TimelineEndMode::None: Stop(); break;
    }
}

}  // namespace engine
