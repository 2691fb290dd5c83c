#include <gtest/gtest.h>

#include "engine/sdl/FramePacer.h"

namespace sortie::sdl {
namespace {

using Mode = FramePacer::Mode;

TEST(FramePacerTest, FramesComeAtTheDisplaysRateOrTheGamesWhenLower) {
    struct Case {
        int Refresh;
        int Target;
        int Rate;
    };
    const Case cases[] = {
        {60, 300, 60}, {144, 300, 144}, {240, 300, 240}, {360, 300, 300}, {0, 300, 60},
        {-5, 300, 60}, {60, 30, 30},    {60, 0, 60},     {75, -1, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::FrameRate(c.Refresh, c.Target), c.Rate)
            << c.Refresh << " Hz, game " << c.Target;
    EXPECT_EQ(FramePacer::Choose(true), Mode::VSync);
    EXPECT_EQ(FramePacer::Choose(false), Mode::Sleep);
}

TEST(FramePacerTest, WithoutVSyncEachFrameStartsOneRefreshAfterTheLast) {
    FramePacer pacer(50, false, 300);  // 20 ms frames
    ASSERT_EQ(pacer.CurrentMode(), Mode::Sleep);
    struct Frame {
        double Presented;
        double Sleep;
    };
    const Frame frames[] = {
        {1.000, 0.020},  // the first: a whole frame
        {1.025, 0.015},  // slept to 1.020, drew for 5 ms: the rest until 1.040
        {1.050, 0.010},  // a slow frame is made up for from the next deadline, 1.060
        {1.061, 0.019},  // late by 1 ms: no sleep owed, the next deadline is 1.080
        {1.200, 0.000},  // far behind: no rush to catch up, the cadence starts again from now
        {1.205, 0.015},
    };
    for (const Frame& f : frames) EXPECT_NEAR(pacer.AfterPresent(f.Presented), f.Sleep, 1e-9) << f.Presented;

    // A display of another rate: the next deadline is the new interval after the last, 1.230.
    pacer.SetRate(100, 300);
    EXPECT_NEAR(pacer.Interval(), 0.010, 1e-12);
    EXPECT_NEAR(pacer.AfterPresent(1.221), 0.009, 1e-9);
}

TEST(FramePacerTest, VSyncThatDoesNotWaitIsReplacedBySleeping) {
    struct Case {
        double Gap;  // between presents
        bool Ignored;
    };
    // At 60 Hz a refresh is 16.7 ms: frames 1 ms apart did not wait; 16 ms apart they did.
    const Case cases[] = {{0.001, true}, {0.010, true}, {0.016, false}, {0.0167, false}, {0.033, false}};
    for (const Case& c : cases) {
        FramePacer pacer(60, true, 300);
        double t = 5.0;
        double slept = 0.0;
        for (size_t i = 0; i <= FramePacer::kJudgedFrames; ++i) {
            EXPECT_EQ(pacer.CurrentMode(), Mode::VSync);
            const double sleep = pacer.AfterPresent(t);
            slept += sleep;
            t += sleep + c.Gap;
        }
        EXPECT_EQ(pacer.VSyncIgnored(), c.Ignored) << c.Gap;
        EXPECT_EQ(pacer.CurrentMode(), c.Ignored ? Mode::Sleep : Mode::VSync) << c.Gap;
        if (!c.Ignored) {
            EXPECT_EQ(slept, 0.0) << "vsync paces the frames";
            continue;
        }
        // From then on each frame sleeps out the rest of its refresh.
        EXPECT_NEAR(slept, 1.0 / 60, 1e-9) << "the frame it was judged on waits a refresh";
        EXPECT_NEAR(pacer.AfterPresent(t), 1.0 / 60 - c.Gap, 1e-9) << c.Gap;
    }
}

}  // namespace
}  // namespace sortie::sdl
