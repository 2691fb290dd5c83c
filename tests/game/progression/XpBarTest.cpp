/*
 * Ticks an XP bar by hand to check its speed, its stop at the target, and how the bar's scale and
 * the spark's position follow the value.
 */
#include <gtest/gtest.h>

#include "engine/ui/Widget.h"
#include "game/progression/XpBar.h"

namespace sortie {
namespace {

TEST(XpBarTest, FillsAtHalfABarPerSecondAndNeverMovesDown) {
    engine::Widget bar("Bar");
    engine::Widget spark("Spark");
    XpBar xp;
    xp.Bar = &bar;
    xp.Spark = &spark;
    xp.SetXp(0.2f);
    xp.SetTargetXp(0.5f);
    xp.Tick(0.1f, true);  // paused
    EXPECT_FLOAT_EQ(xp.Xp(), 0.2f);
    xp.Tick(0.2f, false);
    EXPECT_FLOAT_EQ(xp.Xp(), 0.3f);
    EXPECT_TRUE(xp.SparksPlaying());
    EXPECT_FLOAT_EQ(bar.Scale.x, 0.3f);
    // The spark travels a width of 316 centred on 0: at 0.3 that is 94.8 - 158 = -63.2.
    EXPECT_FLOAT_EQ(spark.AnchoredPosition.x, 0.3f * 316.0f - 158.0f);
    // A full second would add 0.5, but the value stops at the target.
    xp.Tick(1.0f, false);
    EXPECT_FLOAT_EQ(xp.Xp(), 0.5f);

    xp.SetTargetXp(0.1f);
    xp.Tick(1.0f, false);
    EXPECT_FLOAT_EQ(xp.Xp(), 0.5f);
    xp.Stop();
    EXPECT_FALSE(xp.SparksPlaying());
    EXPECT_FALSE(spark.ActiveSelf());
}

}  // namespace
}  // namespace sortie
