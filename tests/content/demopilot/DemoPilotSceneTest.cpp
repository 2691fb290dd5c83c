/*
 * Runs the demo scene on a stepped clock and follows its two aircraft through a shot, a fall and a
 * replacement. The process-wide game state is reset before the scene is built and again once the
 * inner block has destroyed it.
 */
#include <gtest/gtest.h>

#include "content/demopilot/DemoFlight.h"
#include "content/demopilot/DemoPilotScene.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/AutoPlayer.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"

namespace sortie {
namespace {

TEST(DemoPilotSceneTest, TwoDemoAircraftFlyOverTheLandscapeAndAShotBringsOneDown) {
    GameCore::ResetProcessState();
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
    engine::Engine eng(clock);
    {
        DemoPilotScene demo({eng, nullptr, {}, false});
        EXPECT_GT(demo.Checker().LevelWidth(), 0);
        eng.RunSteps(300);
        ASSERT_EQ(demo.Objects().NumCollisionObjects(), 2);
        auto* pilot = dynamic_cast<AutoPlayer*>(demo.Objects().CollisionObjects().front());
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(pilot->State, ObjectState::Moving);
        // Aimed 20 units off along x, the shot must still kill, and within the call itself: no
        // step runs before the state is read.
        demo.ShootAt(pilot->Position() + engine::Vec3(20.0f, 0.0f, 0.0f));
        EXPECT_EQ(pilot->State, ObjectState::Dead);
        // It falls out of the world and another takes its place.
        eng.RunSteps(300 * 20);
        // The list is read afresh, as the pilot pointer may be stale after 6000 steps.
        EXPECT_EQ(demo.Objects().NumCollisionObjects(), 2);
        for (const AceObject* o : demo.Objects().CollisionObjects()) EXPECT_EQ(o->State, ObjectState::Moving);
    }
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
