#include <gtest/gtest.h>

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "population/BreakableObject.h"
#include "population/DestructibleItem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

TEST(DestructiblesTest, ABreakablePartBreaksOnceWhenItsHitPointsRunOutAndGoesWithItsParticles) {
    auto w = testing_support::MakeWorld();
    GameObject* glass = w->CreateGameObject("Glass");
    auto* mesh = glass->AddComponent<MeshRenderer>();
    auto* particles = glass->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = 12;
    particles->startLifetime = 0.5f;
    particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);  // it started on creation
    auto* part = glass->AddComponent<BreakableObject>();
    Ref<GameObject> alive(glass);
    w->Step();
    part->ApplyDamage(100);
    EXPECT_FALSE(part->broken);
    EXPECT_TRUE(mesh->IsEnabled());
    part->ApplyDamage(100);
    EXPECT_TRUE(part->broken);
    EXPECT_FALSE(mesh->IsEnabled());
    EXPECT_EQ(particles->particleCount(), 12) << "one second's worth of particles at once";
    part->ApplyDamage(100);
    EXPECT_EQ(particles->particleCount(), 12) << "broken once only";
    w->RunFor(0.3f);
    EXPECT_TRUE(alive) << "waits for its particles";
    w->RunFor(0.5f);
    EXPECT_FALSE(alive);
}

TEST(DestructiblesTest, ADestructibleItemStopsAtZeroAndStays) {
    auto w = testing_support::MakeWorld();
    auto* item = w->CreateGameObject("Crate")->AddComponent<DestructibleItem>();
    item->health = 30;
    item->TakeDamage(20);
    EXPECT_FLOAT_EQ(item->health, 10);
    item->TakeDamage(20);
    EXPECT_FLOAT_EQ(item->health, 0);
    item->TakeDamage(5);
    EXPECT_FLOAT_EQ(item->health, 0);
}

}  // namespace
