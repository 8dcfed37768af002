/*
 * Checks particle counts, play state and motion by stepping a test world through known spans of
 * time. Make returns a started but idle system; a test sets its rate, lifetime or limit, calls
 * Play or Emit, runs the world and compares the count with what those numbers predict. Pausing,
 * stopping, child systems and hiding the object are covered the same way.
 */
#include <gtest/gtest.h>

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { world = testing_support::MakeWorld(); }
    // A system that does not start on its own.
    ParticleSystem* Make(const char* name = "Sparks", Transform* parent = nullptr) {
        GameObject* object = world->CreateGameObject(name);
        if (parent) object->transform().SetParent(parent);
        // The object is hidden while the component is added, so playOnAwake can be cleared before
        // the first enable would start the system.
        object->SetActive(false);
        auto* fx = object->AddComponent<ParticleSystem>();
        fx->playOnAwake = false;
        object->SetActive(true);
        world->Step();  // Start, so Update runs from now on
        return fx;
    }
    std::unique_ptr<World> world;
};

TEST_F(ParticleSystemTest, EmissionRateFillsUpToRateTimesLifetime) {
    ParticleSystem* fx = Make();
    fx->emissionRate = 20;
    fx->startLifetime = 1.5f;
    fx->Play();
    // 20 a second for 0.5 s gives 10; the margin of 1 allows for emission falling on either side
    // of a frame.
    world->RunFor(0.5f);
    EXPECT_NEAR(fx->particleCount(), 10, 1);
    world->RunFor(3.0f);
    EXPECT_NEAR(fx->particleCount(), 30, 1) << "steady state: 20 a second living 1.5 s";
    EXPECT_TRUE(fx->isPlaying());
    for (const Particle& p : fx->Particles()) EXPECT_LT(p.age, 1.5f);
}

TEST_F(ParticleSystemTest, NonLoopingRunStaysPlayingUntilItsLastParticleDies) {
    ParticleSystem* fx = Make();
    fx->loop = false;
    fx->duration = 1;
    fx->emissionRate = 10;
    fx->startLifetime = 2;
    fx->Play();
    // Emission ended at 1 s with about 10 particles out. The first die a little after 2 s and the
    // last near 3 s, so some remain at 2.55 s and none at 3.15 s.
    world->RunFor(1.05f);
    EXPECT_NEAR(fx->particleCount(), 10, 1);
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying());
    world->RunFor(1.5f);
    EXPECT_GT(fx->particleCount(), 0);
    world->RunFor(0.6f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, EmitAddsAtOnceUpToMaxParticles) {
    LogCapture log;
    ParticleSystem* fx = Make();
    fx->maxParticles = 25;
    fx->startLifetime = 0.5f;
    fx->Emit(10);
    EXPECT_EQ(fx->particleCount(), 10);
    EXPECT_FALSE(fx->isPlaying()) << "emitting by hand does not play it";
    // 10 live plus 30 more would be 40; the limit trims the call to 15 instead of refusing it.
    fx->Emit(30);
    EXPECT_EQ(fx->particleCount(), 25);
    fx->Emit(-3);
    EXPECT_EQ(fx->particleCount(), 25);
    EXPECT_EQ(log.Count("cannot emit -3 particles"), 1);
    // The system was not played, so particles emitted by hand must age without Play.
    world->RunFor(0.6f);
    EXPECT_EQ(fx->particleCount(), 0) << "they age out";
}

TEST_F(ParticleSystemTest, StopLetsParticlesAgeOutOrClearsThem) {
    ParticleSystem* fx = Make();
    fx->emissionRate = 30;
    fx->startLifetime = 1;
    fx->Play();
    world->RunFor(0.5f);
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    int left = fx->particleCount();
    EXPECT_GT(left, 10);
    world->RunFor(0.2f);
    EXPECT_GT(fx->particleCount(), 0);
    EXPECT_LE(fx->particleCount(), left) << "no new ones";
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->particleCount(), 0);

    fx->Play();
    world->RunFor(0.3f);
    fx->Pause();
    int frozen = fx->particleCount();
    // Two seconds is twice the lifetime, so any ageing during the pause would empty the system.
    world->RunFor(2);
    EXPECT_EQ(fx->particleCount(), frozen) << "paused: nothing ages";
    fx->Play();
    EXPECT_FALSE(fx->isPaused());
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheParent) {
    ParticleSystem* parent = Make("Explosion");
    ParticleSystem* smoke = Make("Smoke", &parent->transform());
    // Play and Stop reach child systems by default; Play(false) below starts the parent alone.
    parent->Play();
    EXPECT_TRUE(smoke->isPlaying());
    parent->Stop();
    EXPECT_FALSE(smoke->isPlaying());
    parent->Play(false);
    EXPECT_FALSE(smoke->isPlaying());
    parent->Emit(5);
    // Gives the child particles of its own, so Clear on the parent has something to remove there.
    smoke->Emit(5);
    parent->Clear();
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ShowingPlaysOnAwakeHidingClears) {
    GameObject* object = world->CreateGameObject("Fire");
    auto* fx = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(fx->isPlaying()) << "playOnAwake";
    world->RunFor(0.5f);
    EXPECT_GT(fx->particleCount(), 0);
    object->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheEmitterAlongItsForward) {
    ParticleSystem* fx = Make();
    fx->transform().SetPosition(Vector3(10, 0, 0));
    fx->startSpeed = 2;
    fx->shapeAngle = 0;
    fx->startLifetime = 5;
    fx->Emit(3);
    world->RunFor(1);
    // A zero angle sends particles straight along +z: 2 units a second for 1 s is 2. The 0.05
    // margin is a little more than one frame of travel, 2/60 or about 0.033.
    for (const Particle& p : fx->Particles()) {
        EXPECT_NEAR(p.position.x, 10, 1e-3f);
        EXPECT_NEAR(p.position.z, 2, 0.05f);
    }
}

TEST_F(ParticleSystemTest, GameTimeDrivesTheSimulation) {
    ParticleSystem* fx = Make();
    fx->emissionRate = 60;
    fx->Play();
    world->clock.timeScale = 0.00001f;
    // At normal speed 120 frames would emit about 120 particles. Scaled, about 0.00002 s of game
    // time passes, far less than the 1/60 s between two particles.
    world->RunFrames(120);
    EXPECT_EQ(fx->particleCount(), 0) << "paused game, frozen effects";
}

}  // namespace
