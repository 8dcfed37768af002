#include <gtest/gtest.h>

#include "platform/physics/ExternalVelocity.h"

using engine::ExternalVelocity;
using engine::Vector3;

TEST(ExternalVelocityTest, APushTravelsItsSpeedOverTheDragAndDiesAway) {
    ExternalVelocity push;
    push.AddImpulse({0, 0, -3.4f}, 2);  // 1.7 m/s
    EXPECT_FLOAT_EQ(push.Current().z, -1.7f);
    float travelled = 0;
    const float dt = 0.02f;
    for (int i = 0; i < 200; ++i) travelled += push.Step(dt).z * dt;
    EXPECT_NEAR(travelled, -1.7f / push.drag, 0.03f);
    EXPECT_EQ(push.Current(), Vector3(0)) << "nothing is left after four seconds";
    push.AddImpulse({1, 0, 0}, 0);
    EXPECT_FLOAT_EQ(push.Current().x, 1) << "a body without mass counts as 1 kg";
}
