/*
 * Simulates one emitter's particles on the CPU. Update feeds the frame's game time to Simulate,
 * which moves and retires the living first, then spawns what the emission rate owes through
 * SpawnOne. Play, Stop, Pause and Clear only change flags or empty the list, for this system and
 * optionally those below it.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {
constexpr float Gravity = -9.81f;
}

// Only this system is started, so each child follows its own playOnAwake.
void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() { Simulate(Time().deltaTime); }

// The child search can return this very system too, hence the check that keeps it from being
// handled twice.
template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F apply) {
    apply(*this);
    if (!withChildren) return;
    // Hidden children are left alone: they were stopped and cleared when hidden.
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (system != this) apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

// A system whose run has ended but whose particles still live is playing without emitting, so it
// passes the second check and starts over, keeping those particles.
void ParticleSystem::PlaySelf() {
    if (paused) {
        paused = false;
        return;
    }
    if (playing && emitting) return;
    playing = emitting = true;
    elapsed = 0;
    emitCarry = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.playing = s.emitting = s.paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A dead system is left unpaused; otherwise its next Play would only clear the flag and
        // emit nothing.
        if (s.IsAlive()) s.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Log::Warning("ParticleSystem on '" + gameObject().Path() + "': cannot emit " + std::to_string(count) +
                     " particles");
        return;
    }
    for (int i = 0; i < count; ++i) SpawnOne();
}

// Returns a value from 0 up to but not including 1. State 0 means not yet seeded, which works
// because these xorshift steps never turn a nonzero state into 0. The top 24 bits are used since a
// float holds them exactly, so rounding cannot produce 1.
float ParticleSystem::Random01() {
    if (randomState == 0) {
        // FNV-1a of the path: the same object gets the same effect every run.
        uint32_t hash = 2166136261u;
        for (char c : gameObject().Path()) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        randomState = hash ? hash : 1;
    }
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles.size()) >= std::max(0, maxParticles)) return;
    const Transform& t = transform();
    Particle p;
    // A point in the emitter sphere (rejection sampling keeps it uniform).
    Vector3 offset(0);
    if (shapeRadius > 0) {
        do offset = Vector3(Random01(), Random01(), Random01()) * 2.0f - 1.0f;
        while (math::SqrLength(offset) > 1);
        offset *= shapeRadius;
    }
    // A direction in the cone around forward.
    float cosMin = std::cos(math::Clamp(shapeAngle, 0.0f, 180.0f) * math::Deg2Rad);
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
    // crowding its axis. At 180 degrees cosMin is -1, and a draw of 0.5 gives cosine 0, straight
    // sideways.
    float cosTheta = 1 - Random01() * (1 - cosMin);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = Random01() * 2 * math::Pi;
    Vector3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    p.position = t.position() + t.rotation() * offset;
    p.velocity = t.rotation() * direction * startSpeed;
    p.lifetime = std::max(0.0f, startLifetime);
    p.size = startSize;
    particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (paused || !(seconds > 0)) return;
    for (auto& p : particles) {
        p.age += seconds;
        p.velocity.y += Gravity * gravityModifier * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing the dead before spawning frees their places under maxParticles in the same step.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting) {
        float run = std::max(duration, 0.001f);
        // A run that doesn't loop emits only for the time it has left: at 4.5 of 5 seconds, a 0.75
        // second step at rate 10 owes 5 particles, not 7.5.
        float emitTime = loop ? seconds : std::min(seconds, run - elapsed);
        elapsed += seconds;
        emitCarry += std::max(0.0f, emissionRate) * std::max(0.0f, emitTime);
        int count = static_cast<int>(emitCarry);
        // The fraction carries over, so slow rates still emit: 10 per second in 0.25 second steps
        // gives 2 particles, then 3.
        emitCarry -= static_cast<float>(count);
        for (int i = 0; i < count; ++i) SpawnOne();
        if (elapsed >= run) {
            // The remainder is kept so loops don't drift, and fmod copes with a step longer than
            // several runs. The 0.001 floor on run keeps the divisor above zero.
            if (loop) elapsed = std::fmod(elapsed, run);
            else {
                elapsed = run;
                emitting = false;
            }
        }
    }
    if (playing && !emitting && particles.empty()) playing = false;
}

}  // namespace engine
