#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "content/demopilot/DemoFlight.h"
#include "content/demopilot/DemoPilotTemplates.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/AutoPlayer.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"

namespace sortie {
namespace {

// A menu's world: an object manager, combat, and the demo flight that keeps aircraft in it.
class DemoWorld {
public:
    DemoWorld() : clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30))) {
        GameCore::ResetProcessState();
        GameCore::Rand = Random(11);
        eng = std::make_unique<engine::Engine>(clock);
        engine::Scene& scene = eng->GetScene();
        objects = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        combat = &scene.CreateObject("Combat").AddComponent<Combat>();
        combat->ObjectManager = objects;
        objects->Combat = combat;
        flight = &BuildDemoFlight(scene, *objects, DemoPilotTemplates{}, &clock);
    }
    ~DemoWorld() {
        eng.reset();
        GameCore::ResetProcessState();
    }
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    AutoPlayer* Only() const {
        if (objects->CollisionObjects().size() != 1)
            return nullptr;
        return dynamic_cast<AutoPlayer*>(objects->CollisionObjects().front());
    }

    engine::ClockService clock;
    std::unique_ptr<engine::Engine> eng;
    ObjectManager* objects = nullptr;
    Combat* combat = nullptr;
    DemoFlight* flight = nullptr;
};

TEST(AutoPlayerTest, WandersBetweenTargetsInsideTheDemoSky) {
    DemoWorld w;
    w.eng->Step();
    // At most one target in the world: the flight adds aircraft until there are two.
    w.eng->Step();
    ASSERT_EQ(w.objects->NumCollisionObjects(), 2);
    auto* pilot = dynamic_cast<AutoPlayer*>(w.objects->CollisionObjects().front());
    ASSERT_NE(pilot, nullptr);
    const float startX = pilot->Position().x;
    // Entered at one side, at most a step or two of flight ago.
    EXPECT_TRUE(std::fabs(startX - DemoFlight::kLeftX) < 2.0f ||
                std::fabs(startX - DemoFlight::kRightX) < 2.0f)
        << startX;
    EXPECT_FLOAT_EQ(pilot->hp, 50.0f);
    EXPECT_GE(pilot->ReloadTimer, 0.0f);
    EXPECT_LT(pilot->ReloadTimer, 6.0f);
    int targets = 0;
    std::optional<engine::Vec3> last;
    for (int i = 0; i < 300 * 60; ++i) {
        w.eng->Step();
        ASSERT_TRUE(pilot->_targetPos.has_value());
        const engine::Vec3 t = *pilot->_targetPos;
        if (last != t) {
            ++targets;
            EXPECT_GE(t.x, 500.0f);
            EXPECT_LE(t.x, 1499.0f);
            EXPECT_GE(t.y, 0.0f);
            EXPECT_LE(t.y, 499.0f);
            EXPECT_EQ(t.x, std::trunc(t.x));
            last = t;
        }
        // A target reached is replaced in the same step.
        EXPECT_GE((t - pilot->Position()).SqrLength(), AutoPlayer::kArrivedSqr - 1e-3f) << i;
    }
    EXPECT_GT(targets, 5);
}

TEST(AutoPlayerTest, AShotDownDemoAircraftFallsThroughTheGroundAndGoesBelowMinus400) {
    DemoWorld w;
    w.eng->Step();
    w.eng->Step();
    auto* pilot = dynamic_cast<AutoPlayer*>(w.objects->CollisionObjects().front());
    ASSERT_NE(pilot, nullptr);
    const engine::Vec3 at = pilot->Position();
    EXPECT_TRUE(pilot->IsWithinRadius(at + engine::Vec3(14.0f, 0.0f, 0.0f), 0, ObjectKind::Bomb));
    EXPECT_FALSE(pilot->IsWithinRadius(at + engine::Vec3(15.0f, 0.0f, 0.0f), 0, ObjectKind::Bomb));
    w.combat->DestroyObjectsAt(at, 5, ObjectKind::Bomb, engine::Vec3{});
    EXPECT_EQ(pilot->State, ObjectState::Dead);
    EXPECT_FLOAT_EQ(pilot->hp, 0.0f);
    int steps = 0;
    float lowest = at.y;
    while (w.objects->NumCollisionObjects() == 2 && steps < 300 * 120) {
        lowest = std::min(lowest, pilot->Position().y);
        w.eng->Step();
        ++steps;
    }
    // Still falling after the ground (y 0), gone once below −400; the other one flies on.
    EXPECT_LT(lowest, -390.0f);
    EXPECT_LT(steps, 300 * 120);
    ASSERT_EQ(w.objects->NumCollisionObjects(), 1);
    // With one target left the flight sends in another.
    w.eng->Step();
    EXPECT_EQ(w.objects->NumCollisionObjects(), 2);
}

}  // namespace
}  // namespace sortie
