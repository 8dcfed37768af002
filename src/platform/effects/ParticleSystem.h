#pragma once
// A particle effect. Particles are simulated in game time as ages with a
// position and a velocity each (world space, so the renderer can draw them
// and a moved emitter leaves its particles behind); no rendering happens here.
//
// Semantics:
// - Play() starts emitting `emissionRate` particles per second for `duration`
//   seconds, again and again when `loop`. Playing an already playing system
//   changes nothing; playing a paused one resumes it; playing a stopped one
//   starts again from time 0.
// - Stop() ends emission at once: isPlaying turns false and the live
//   particles age out (StopEmittingAndClear removes them too). A non-looping
//   system that reaches its duration stops emitting but counts as playing
//   until its last particle has died.
// - Emit(n) adds n particles now, playing or not. No more than maxParticles
//   live at once; extra ones are not made.
// - Each particle lives startLifetime seconds; particleCount counts the
//   living. IsAlive is true while playing or while particles live.
// - Play, Stop, Pause and Clear act on every particle system in the
//   object's children too when withChildren (the default).
// - Showing the object plays it when playOnAwake; hiding it stops and clears it.
// - Each system draws its randomness from its own generator, seeded from its
//   object's path, so a run repeats and effects never shift the draws of the
//   world's generator that gameplay relies on.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor;
    float emissionRate = 10;   // particles per second while playing
    int maxParticles = 1000;
    float shapeRadius = 0;     // particles start within this sphere around the object
    float shapeAngle = 25;     // degrees around the object's forward they fly within
    float gravityModifier = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances the simulation by `seconds` of game time (Update does it each frame).
    void Simulate(float seconds);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused && particles.empty(); }
    bool IsAlive() const { return playing || !particles.empty(); }
    int particleCount() const { return static_cast<int>(particles.size()); }
    float time() const { return elapsed; }
    const std::vector<Particle>& Particles() const { return particles; }

private:
    template <class F> void ForEachSystem(bool withChildren, F apply);
    void PlaySelf();
    void SpawnOne();
    float Random01();

    std::vector<Particle> particles;
    float elapsed = 0;        // seconds into the current run of `duration`
    float emitCarry = 0;      // fraction of a particle owed by the emission rate
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    uint32_t randomState = 0;
};

}  // namespace engine
