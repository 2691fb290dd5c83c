// How far along the level the aircraft is, as the track in the flight view shows it.

#include <gtest/gtest.h>

#include "../../soak/PilotRun.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/hud/LevelProgress.h"
#include "game/levels/Level.h"
#include "game/objects/ObjectManager.h"

namespace sortie {
namespace {

using soak::PilotRun;

Level LevelOf(LevelMode mode, int length) {
    Level level;
    level.Mode = mode;
    level.Length = length;
    return level;
}

TEST(LevelProgressTest, FractionRunsFromTheStartToTheEndAndStaysWithinThem) {
    const Level level = LevelOf(LevelMode::HitAndRun, 6);
    const float start = LevelProgress::StartX();
    const float end = LevelProgress::EndX(level);
    struct Case {
        float X;
        float Fraction;
    };
    for (const Case c : {Case{start, 0.0f}, Case{start - 500.0f, 0.0f}, Case{(start + end) / 2.0f, 0.5f},
                         Case{end, 1.0f}, Case{end + 900.0f, 1.0f}}) {
        SCOPED_TRACE(c.X);
        EXPECT_FLOAT_EQ(LevelProgress::Fraction(level, c.X), c.Fraction);
    }
    // A level shorter than its start has nothing to show: the marker stays at the start.
    EXPECT_EQ(LevelProgress::Fraction(LevelOf(LevelMode::HitAndRun, 0), start + 10.0f), 0.0f);
}

// The track's end is where the game ends the level: a hit-and-run won by the aircraft, an escort
// by the jeep, just past it.
TEST(LevelProgressTest, TheEndIsWhereTheLevelIsWon) {
    for (const LevelMode mode : {LevelMode::HitAndRun, LevelMode::EscortJeep}) {
        for (const int length : {4, 6, 9}) {
            const Level level = LevelOf(mode, length);
            const float end = LevelProgress::EndX(level);
            const auto reached = [&](float x) {
                GameCore::GoalInputs world;
                world.PlayerX = x;
                world.JeepX = x;
                return GameCore::GoalReached(level, world);
            };
            EXPECT_FALSE(reached(end - 1.0f)) << length;
            EXPECT_TRUE(reached(end + 1.0f)) << length;
        }
    }
}

// In the game, the aircraft's marker starts at the track's left end and has reached its right
// end when the test pilot has won the first level, and the end screen hides the track; the jeep's
// marker shows on escort levels only, where the jeep is.
TEST(LevelProgressTest, TheMarkersFollowTheAircraftAndTheJeepInTheGame) {
    {
        PilotRun run({1, Campaign::Normal, GameMode::Levels}, "progress-flight");
        const LevelProgress& progress = *run.Interface().Progress;
        run.Step();
        const float width = progress.Track->Size.x;
        EXPECT_NEAR(progress.Aircraft->AnchoredPosition.x, 0.0f, 0.01f * width);
        EXPECT_FALSE(progress.Jeep->ActiveSelf());
        float previous = progress.Aircraft->AnchoredPosition.x;
        for (int i = 0; i < 60 * PilotRun::kStepsPerSecond && GameCore::State == GameState::Playing; ++i) {
            run.Step();
            const float x = progress.Aircraft->AnchoredPosition.x;
            EXPECT_NEAR(progress.Flown->Size.x, x, 0.01f);
            previous = x;
        }
        ASSERT_EQ(GameCore::State, GameState::LevelComplete);
        EXPECT_NEAR(previous, width, 0.01f * width);
        EXPECT_FALSE(progress.Jeep->ActiveSelf());
        EXPECT_TRUE(progress.Track->ActiveInHierarchy());
        // The end screen that follows has no track.
        for (int i = 0; i < 30 * PilotRun::kStepsPerSecond && GameCore::State != GameState::Restart; ++i)
            run.Step();
        ASSERT_EQ(GameCore::State, GameState::Restart);
        EXPECT_FALSE(progress.Track->ActiveInHierarchy());
    }
    {
        PilotRun run({1, Campaign::DailyMission, GameMode::Levels}, "progress-escort");
        const LevelProgress& progress = *run.Interface().Progress;
        run.Steps(5 * PilotRun::kStepsPerSecond);
        ASSERT_EQ(GameCore::State, GameState::Playing);
        const AceObject* jeep = run.Core().ObjectManager->EscortTarget;
        ASSERT_NE(jeep, nullptr);
        EXPECT_TRUE(progress.Jeep->ActiveInHierarchy());
        const float width = progress.Track->Size.x;
        EXPECT_NEAR(progress.Jeep->AnchoredPosition.x,
                    width * LevelProgress::Fraction(GameCore::_level, jeep->Position().x), 0.5f);
        EXPECT_GT(progress.Jeep->AnchoredPosition.x, 0.0f);
    }
}

}  // namespace
}  // namespace sortie
