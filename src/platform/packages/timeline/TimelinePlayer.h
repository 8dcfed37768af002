#pragma once
// The timeline player of cut-scenes. It plays a timeline asset
// (content/timelines/<timelineAsset>.json, {"duration": seconds}, see
// TimelineSystem) in game time, advanced at the animation step.
//
// - Play() starts from `time` (0 after Stop), or resumes a paused player;
//   Play(asset) switches to that asset and starts it from 0. Pause() holds
//   the time, Resume() goes on, Stop() ends: not playing, time back to 0,
//   and `stopped` is raised (once per run; never for a player that was not
//   running).
// - At the end of the asset: endMode None stops (raising
//   `stopped`); Loop wraps around and goes on; Hold stays on the last frame
//   and keeps playing until stopped, so a cut-scene waiting for the end never
//   sees one: None is therefore the default here.
// - `time` may be set at any moment; a time past the end is handled by the
//   next step as above.
// - playOnAwake plays it on its first frame (Start), so other components'
//   Awake / OnEnable can still switch it off, and again whenever it is
//   re-enabled. Disabling it stops it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

namespace engine {

enum class TimelineEndMode : int { Hold = 0, Loop = 1, None = 2 };
enum class TimelinePlayState : int { Paused = 0, Playing = 1 };

class TimelinePlayer : public Component {
public:
    std::string timelineAsset;
    bool playOnAwake = true;
    TimelineEndMode endMode = TimelineEndMode::None;
    EventList stopped;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Play(const std::string& asset);
    void Pause();
    void Resume();
    void Stop();
    TimelinePlayState state() const { return playing ? TimelinePlayState::Playing : TimelinePlayState::Paused; }
    double time() const { return currentTime; }
    void SetTime(double seconds);
    // Length of the asset in seconds; 0 when it could not be found.
    double duration() const;

    // One step of `dt` game seconds; called by TimelineSystem.
    void Advance(float dt);

private:
    bool LoadAsset();

    double currentTime = 0;
    double assetDuration = 0;
    std::string loadedAsset;
    bool playing = false;
    bool running = false;  // played and not yet stopped (playing or paused)
    bool startedOnce = false;
};

}  // namespace engine
