/*
 * Tests a camera shake whose strength swells and fades over three seconds while its offset wanders
 * between random targets. Shake starts it from zero, Tick advances it with a random generator
 * passed in, and Active turns false at the end. Fixed seeds make the runs repeatable. The last
 * test applies shake preferences through the shared Accessibility state and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/Random.h"
#include "game/effects/Accessibility.h"
#include "game/effects/ScreenShakerContoller.h"
#include "services/Preferences.h"

namespace sortie {
namespace {

constexpr float kStep = 1.0f / 300.0f;

TEST(ScreenShaker, SwellsToThePeakAndEndsAfterThreeSeconds) {
    ScreenShakerContoller shaker;
    Random rand(7);
    shaker.Shake();
    struct Sample {
        int steps;  // since Shake
        float magnitude;
        bool active;
    };
    // The magnitude rises by 1 per second up to 1.5 s and falls back at the same rate: 450 steps
    // give 1.5, 600 steps are 2 s and give 1.0, 870 are 2.9 s and give 0.1. The end is due at step
    // 900, and the last sample leaves five steps of slack.
    const Sample samples[] = {{150, 0.5f, true}, {300, 1.0f, true}, {450, 1.5f, true},
                              {600, 1.0f, true}, {870, 0.1f, true}, {905, 0.0f, false}};
    int done = 0;
    for (const Sample& s : samples) {
        // The counter carries over from one sample to the next, so the steps count from Shake. It
        // goes on counting after the shake has ended, when Tick is no longer called.
        for (; done < s.steps; ++done) {
            if (shaker.Active)
                shaker.Tick(kStep, rand);
        }
        if (s.active) {
            EXPECT_NEAR(shaker.Magnitude(), s.magnitude, 0.01f) << s.steps;
        }
        EXPECT_EQ(shaker.Active, s.active) << s.steps;
    }
}

TEST(ScreenShaker, ARestartBeginsAgainFromZeroMagnitude) {
    ScreenShakerContoller shaker;
    Random rand(11);
    shaker.Shake();
    // 400 steps are 1.33 s, still on the rise, so the restart has a magnitude well above zero to
    // clear.
    for (int i = 0; i < 400; ++i) shaker.Tick(kStep, rand);
    ASSERT_GT(shaker.Magnitude(), 1.0f);
    shaker.Shake();
    EXPECT_TRUE(shaker.Active);
    EXPECT_EQ(shaker.Life, 0.0f);
    EXPECT_EQ(shaker.Magnitude(), 0.0f);
    shaker.Tick(kStep, rand);
    EXPECT_NEAR(shaker.Magnitude(), kStep, 1e-6f);
    shaker.Reset();
    EXPECT_FALSE(shaker.Active);
    EXPECT_EQ(shaker.Life, 0.0f);
    EXPECT_EQ(shaker.Magnitude(), 0.0f);
}

// Over whole shakes with many seeds: y stays at or above the unshaken height, x within its band,
// and the offset never jumps faster than it may move.
TEST(ScreenShaker, OffsetStaysInItsBandAndYNeverGoesNegative) {
    for (int seed : {1, 2, 3, 42, 1000, -77, 123456789}) {
        ScreenShakerContoller shaker;
        Random rand(seed);
        shaker.Shake();
        float minY = 0.0f;
        float minX = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        int targets = 0;
        engine::Vec3 lastTarget = shaker.TargetPos;
        while (shaker.Active) {
            const engine::Vec3 before = shaker.CurrentPos;
            shaker.Tick(kStep, rand);
            const engine::Vec3 d = shaker.CurrentPos - before;
            // The offset may move at most 100 units a second, a third of a unit per step.
            // Comparing squares avoids a root, and the factor 1.0001 allows for rounding.
            EXPECT_LE(d.x * d.x + d.y * d.y, (100.0f * kStep) * (100.0f * kStep) * 1.0001f);
            minY = std::min(minY, shaker.CurrentPos.y);
            minX = std::min(minX, shaker.CurrentPos.x);
            maxX = std::max(maxX, shaker.CurrentPos.x);
            maxY = std::max(maxY, shaker.CurrentPos.y);
            if (!(shaker.TargetPos == lastTarget))
                ++targets;
            lastTarget = shaker.TargetPos;
            EXPECT_GE(shaker.TargetPos.y, 0.0f);
            EXPECT_EQ(shaker.TargetPos.z, 0.0f);
        }
        EXPECT_GE(minY, 0.0f) << seed;
        // The limits follow from the peak magnitude of 1.5: x reaches at most 6 × 1.5 - 3 = 6 and
        // y at most 4 × 1.5 = 6.
        EXPECT_GE(minX, -3.0f) << seed;
        EXPECT_LE(maxX, 6.0f * 1.5f - 3.0f) << seed;
        EXPECT_LE(maxY, 4.0f * 1.5f) << seed;
        // Without these two lower limits, a shaker that never moved or never picked a new target
        // would pass the band checks.
        EXPECT_GT(maxY, 0.5f) << seed;
        EXPECT_GT(targets, 5) << seed;
    }
}


// The shake strength scales what the camera sees, never the wandering behind it: the generator
// is drawn from exactly as often whatever the strength, so the option cannot change a run.
TEST(ScreenShaker, StrengthScalesTheOffsetButNotTheDraws) {
    struct Case {
        ShakeStrength strength;
        float scale;
    };
    const Case cases[] = {{ShakeStrength::Off, 0.0f}, {ShakeStrength::Reduced, 0.4f}, {ShakeStrength::Full, 1.0f}};
    for (const Case& c : cases) {
        Preferences prefs;
        prefs.Shake = c.strength;
        Accessibility::Apply(prefs);
        ScreenShakerContoller full;
        ScreenShakerContoller scaled;
        // Equal seeds give both shakers the same random numbers, so any difference comes from the
        // strength alone.
        Random fullRand(5);
        Random scaledRand(5);
        full.Shake();
        scaled.Shake();
        float peak = 0.0f;
        // 700 steps are 2.33 s, past the peak at 1.5 s and still within the shake.
        for (int i = 0; i < 700; ++i) {
            // An explicit strength of 1 overrides the preference; the call below passes none and
            // takes the one applied above.
            full.Tick(kStep, fullRand, 1.0f);
            scaled.Tick(kStep, scaledRand);
            // Compared exactly, so the scaled offset must be the full one multiplied once, not a
            // walk towards smaller targets.
            EXPECT_EQ(scaled.CurrentPos.x, full.CurrentPos.x * c.scale) << i;
            EXPECT_EQ(scaled.CurrentPos.y, full.CurrentPos.y * c.scale) << i;
            peak = std::max(peak, full.CurrentPos.y);
        }
        EXPECT_GT(peak, 0.5f);
        // The next numbers agree only if both generators have been drawn from equally often.
        EXPECT_EQ(fullRand.NextDouble(), scaledRand.NextDouble()) << static_cast<int>(c.strength);
    }
    Accessibility::Reset();
}

}  // namespace
}  // namespace sortie
