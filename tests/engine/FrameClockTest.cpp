/*
 * Checks that a clock turns real frame times into whole steps of 1/300 s, carries the unused
 * fraction into the next call, and takes at most 0.1 s from one call.
 */
#include "engine/time/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace sortie::engine {
namespace {

TEST(FrameClockTest, StepsForRealTime) {
    const struct {
        const char* Name;
        std::vector<double> Seconds;
        std::vector<int> Steps;
    } cases[] = {
        {"60 Hz frame", {1.0 / 60}, {5}},
        {"300 Hz frame", {1.0 / 300, 1.0 / 300}, {1, 1}},
        {"fractions accumulate", {1.0 / 600, 1.0 / 600, 1.0 / 600}, {0, 1, 0}},
        {"120 Hz alternates", {1.0 / 120, 1.0 / 120, 1.0 / 120, 1.0 / 120}, {2, 3, 2, 3}},
        {"cap is exact", {0.1}, {30}},
        {"hitch drops the rest", {1.0, 0.0, 1.0 / 60}, {30, 0, 5}},
        {"just past the cap", {0.11, 1.0 / 600}, {30, 0}},
        {"nothing", {0.0}, {0}},
        {"negative and non-finite count as nothing",
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1.0 / 60},
         {0, 0, 0, 5}},
    };
    // A new clock for each row keeps a fraction left by one case from leaking into the next. In
    // the 0.11 s row, 33 steps' worth of time yields 30 and the other 3 are discarded, so the half
    // step that follows still gives 0.
    for (const auto& c : cases) {
        FrameClock clock;
        std::vector<int> got;
        for (double s : c.Seconds) got.push_back(clock.StepsFor(s));
        EXPECT_EQ(got, c.Steps) << c.Name;
    }
}

TEST(FrameClockTest, OddRefreshRatesKeepTheLongRunRate) {
    for (int hz : {50, 59, 75, 144, 165, 240, 1000}) {
        FrameClock clock;
        int total = 0;
        for (int i = 0; i < hz * 10; ++i) total += clock.StepsFor(1.0 / hz);
        // Ten seconds at 300 steps a second make 3000. The tolerance of one covers a fraction
        // still waiting in the clock.
        EXPECT_NEAR(total, 3000, 1) << hz << " Hz";
    }
}

TEST(FrameClockTest, CountsStepsAndGameTime) {
    FrameClock clock;
    EXPECT_EQ(clock.FrameCount(), 0);
    EXPECT_EQ(clock.Time(), 0.0);
    for (int i = 0; i < 450; ++i) clock.OnStep();
    EXPECT_EQ(clock.FrameCount(), 450);
    EXPECT_DOUBLE_EQ(clock.Time(), 1.5);
    EXPECT_EQ(clock.DeltaTime(), 1.0f / 300.0f);

    clock.SetTargetFrameRate(300);
    EXPECT_EQ(clock.TargetFrameRate(), 300);
}

}  // namespace
}  // namespace sortie::engine
