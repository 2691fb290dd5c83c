/*
 * Drives one star by hand through two flights. Fall leaves the widget where it is and shrinks it,
 * while the second flight gets its target and speeds written straight into the fields. State links
 * both: Moving while a flight runs, Arrived before the first one and once the target position is
 * reached.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/hud/MovingStar.h"

namespace sortie {
namespace {

TEST(MovingStarTest, FallsShrinkingInPlaceThenFliesToItsTargetAndArrives) {
    engine::Scene scene;
    engine::Widget widget;
    widget.AnchoredPosition = engine::Vec2(-340.0f, 120.0f);
    MovingStar& star = scene.CreateObject("star").AddComponent<MovingStar>(widget);
    EXPECT_EQ(star.State, StarState::Arrived);
    star.Fall();
    EXPECT_EQ(star.State, StarState::Moving);
    EXPECT_FLOAT_EQ(widget.Scale.x, 30.0f);
    star.Tick();
    EXPECT_LT(widget.Scale.x, 30.0f);
    // At its own position it arrives at once; the scale never drops below its target.
    EXPECT_EQ(star.State, StarState::Arrived);
    // Ticking on after arrival must do no harm: the scale settles at 4 and the position stays put.
    for (int i = 0; i < 900; ++i) star.Tick();
    EXPECT_FLOAT_EQ(widget.Scale.x, 4.0f);
    EXPECT_FLOAT_EQ(widget.AnchoredPosition.x, -340.0f);

    star._targetPos = engine::Vec3(600.0f, 500.0f, 0.0f);
    star._targetScale = 1.0f;
    star._moveSpeed = 15.0f;
    star._scaleSpeed = 3.0f;
    star.State = StarState::Moving;
    int ticks = 0;
    // The cap turns a star that never arrives into a failed test instead of a hang.
    while (star.State != StarState::Arrived && ticks < 1000) {
        star.Tick();
        ++ticks;
    }
    EXPECT_EQ(star.State, StarState::Arrived);
    EXPECT_FLOAT_EQ(widget.AnchoredPosition.x, 600.0f);
    EXPECT_FLOAT_EQ(widget.AnchoredPosition.y, 500.0f);
    EXPECT_LT(ticks, 100);
}

}  // namespace
}  // namespace sortie
