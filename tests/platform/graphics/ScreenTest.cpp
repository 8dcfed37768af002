/*
 * Checks how Screen derives the render size from the window size and scale, and how it treats
 * refused values. Screen is static state shared by all tests, so each test first makes a world,
 * which puts the defaults back.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/graphics/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(ScreenTest, RenderScaleTruncatesAndSurvivesResizes) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1920, 1080);
    Screen::SetRenderScale(0.75f);
    EXPECT_EQ(Screen::width(), 1440);
    EXPECT_EQ(Screen::height(), 810);
    EXPECT_FLOAT_EQ(Screen::renderScale(), 0.75f);
    Screen::SetWindowSize(1280, 720);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    // Many of these sizes do not scale to whole pixels: 1007 * 0.75 is 755.25 and becomes 755.
    // Working the scale out again from such truncated sizes would let it creep.
    for (int i = 0; i < 20; ++i) Screen::SetWindowSize(1000 + i * 7, 700 - i * 3);
    Screen::SetWindowSize(1280, 720);
    EXPECT_EQ(Screen::width(), 960) << "repeated resizes must not drift the scale";
}

TEST(ScreenTest, BadSizesAreRefusedAndLeaveTheScreenAlone) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1280, 720);
    Screen::SetResolution(800, 600, false);
    LogCapture log;
    struct Case {
        int w, h;
    };
    for (Case c : {Case{0, 600}, Case{800, -1}, Case{20000, 10}}) Screen::SetResolution(c.w, c.h);
    Screen::SetWindowSize(0, 0);
    Screen::SetRenderScale(0);
    Screen::SetRenderScale(-1);
    // Three resolutions, one window size and two render scales are refused, each with one message.
    EXPECT_EQ(log.Count("Screen."), 6);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::windowWidth(), 1280);
}

TEST(ScreenTest, EveryWorldStartsFromTheDefaults) {
    {
        auto world = testing_support::MakeWorld();
        Screen::SetWindowSize(640, 480);
        Screen::SetResolution(320, 240);
        Screen::SetTargetFrameRate(30);
        EXPECT_EQ(Screen::targetFrameRate(), 30);
        Screen::SetTargetFrameRate(-1);
        EXPECT_EQ(Screen::targetFrameRate(), 0) << "a negative cap means no cap";
    }
    // The first world is gone by now, and its 320 x 240 resolution must not carry over.
    auto world = testing_support::MakeWorld();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::targetFrameRate(), 0);
}
