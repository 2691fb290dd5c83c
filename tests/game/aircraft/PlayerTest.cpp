/*
 * Flies a real player aircraft in fixed steps through an empty scene and checks its speed,
 * steering, ceiling and side limits, ramming, hit points, crash, collision markers and exit
 * flight. Apart from the check of the static TurnToward, each test builds a Flight, which resets
 * the process-wide GameCore state, applies its settings and creates the player. A test then sets a
 * pose with Place, advances time with Frames and reads the player's public fields. Flight resets
 * the shared state again when it is destroyed, so no setting of one case reaches the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "content/aircraft/PlayerTemplate.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/ICollidable.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Tick takes no time argument, so the expected figures hold as long as one Tick stands for this
// step: 300 frames make one second, 450 make one and a half.
constexpr float kDt = 1.0f / 300.0f;

// The player from its real template over a flat, empty world (no ground pixels: only y <= 0 is
// ground), with the keyboard's heading steering and the global speed of the case.
class Flight {
public:
    // The order matters: the reset runs first so that it cannot undo the speed, control method and
    // perks written after it, and these are in place before the player is created. The aircraft,
    // checker and camera are set before Init and NewLevel run.
    explicit Flight(AircraftType type = AircraftType::F35, float globalSpeed = 1.0f, int speedPerk = 0,
                    int turnPerk = 0) {
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = globalSpeed;
        GameCore::PersistantState.ControlMethod = ControlMethod::Keyboard;
        GameCore::PersistantState.PilotState.SpeedUpgrade = speedPerk;
        GameCore::PersistantState.PilotState.TurnRateUpgrade = turnPerk;
        engine::SceneObject& object = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr));
        player = object.GetComponent<Player>();
        player->SetAircraft(*GetAircraft(type));
        checker.HeightCurve.assign(8192, 0);
        player->CollisionChecker = &checker;
        player->Camera = &camera;
        camera.Position = engine::Vec3(624.0f, 260.0f, -10.0f);
        player->Init(100);
        player->NewLevel();
    }
    ~Flight() { GameCore::ResetProcessState(); }
    // The player holds pointers to this object's own checker and camera, so a copied Flight would
    // have a player still tied to the original.
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) player->Tick();
    }
    // Puts the aircraft at `p` flying along `heading`.
    void Place(engine::Vec3 p, float heading) {
        // Position and ourPos are separate values (a falling aircraft moves the first and leaves
        // the second), so both are written. Asking for the heading it already has keeps the
        // aircraft from turning. Air speed, hit points and AboveSkyTimer are not written here and
        // carry over from the frames before.
        player->SetPosition(p);
        player->ourPos = p;
        player->zRot = heading;
        player->Direction = engine::Vec3(std::cos(heading), std::sin(heading), 0.0f);
        player->SetDirection(heading);
    }

    engine::Scene scene;
    CollisionChecker checker;
    engine::Camera camera;
    // Points into the scene, which holds the component; Flight does not delete it.
    Player* player = nullptr;
};

TEST(PlayerTest, TurnRateAndSpeedFigures) {
    struct Case {
        AircraftType Type;
        float GlobalSpeed;
        int SpeedPerk, TurnPerk;
        float TurnRate, NominalSpeed, FlightSpeed;
    };
    // The figures multiply out. The F4 at 1.5 with one turn perk turns at 120 x 1.1 x 1.5 = 198
    // and flies at 70 x 1.9 x 1.5 = 199.5. The B52 with one speed perk has 70 + 6 = 76 nominal and
    // covers 76 x 1.3 x 1.5 = 148.2 in a second.
    const Case cases[] = {
        {AircraftType::F35, 1.0f, 0, 0, 120.0f, 70.0f, 105.0f},
        {AircraftType::F35, 1.0f, 5, 5, 180.0f, 100.0f, 150.0f},
        {AircraftType::F4, 1.0f, 0, 0, 120.0f, 70.0f, 133.0f},
        {AircraftType::F4, 1.5f, 0, 1, 198.0f, 70.0f, 199.5f},
        {AircraftType::B52, 1.5f, 1, 0, 135.0f, 76.0f, 148.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.Type) << " at " << c.GlobalSpeed);
        Flight f(c.Type, c.GlobalSpeed, c.SpeedPerk, c.TurnPerk);
        EXPECT_FLOAT_EQ(f.player->GetTurnRate(), c.TurnRate);
        EXPECT_FLOAT_EQ(f.player->Speed, c.NominalSpeed);
        EXPECT_FLOAT_EQ(f.player->AirSpeed, c.NominalSpeed);
        // Level flight settles at the nominal air speed times the aircraft's and the game's
        // factors: one second covers that distance.
        f.Frames(300);
        // The distance is measured from here, after a second of settling, so the start-up does not
        // enter into it.
        const float x0 = f.player->Position().x;
        f.Frames(300);
        EXPECT_NEAR(f.player->Position().x - x0, c.FlightSpeed, 0.05f);
        // The aircraft's and the game's factors act on the distance flown and leave AirSpeed
        // itself at the nominal value.
        EXPECT_FLOAT_EQ(f.player->AirSpeed, c.NominalSpeed);
    }
}

TEST(PlayerTest, AVerticalClimbCostsAirSpeedDownToTheFloor) {
    Flight f(AircraftType::F35);
    // Starting at y = 50 leaves enough room for three seconds of climb below the soft ceiling, so
    // no height correction disturbs the heading.
    f.Place(engine::Vec3(1000.0f, 50.0f, 0.0f), kPi / 2.0f);
    f.Frames(300);
    // -30 for the climb, +6 x 1.7 of throttle.
    EXPECT_NEAR(f.player->AirSpeed, 70.0f - 19.8f, 0.05f);
    // The loss is 19.8 a second, so 28 is reached after about 2.1 seconds. Without the floor,
    // three seconds would leave 70 - 59.4 = 10.6.
    f.Frames(600);
    // Held at the floor of 0.4 x 70, which this frame's throttle then raises a little.
    EXPECT_FLOAT_EQ(f.player->AirSpeed, 0.4f * 70.0f + 1.7f * 6.0f * kDt);
    EXPECT_LT(f.player->Position().y, Player::kSoftCeiling);
}

TEST(PlayerTest, HeadingTurnsTheShortWayBy179And181Degrees) {
    struct Case {
        float RequestDegrees;
        float Sign;
    };
    // From heading 0, a request of 181 degrees is 179 the other way, so the turn is negative; -181
    // is likewise 179 and turns positive. Requests outside a half turn must therefore be wrapped
    // before the side is chosen.
    const Case cases[] = {{179.0f, 1.0f}, {181.0f, -1.0f}, {-179.0f, -1.0f}, {-181.0f, 1.0f}, {90.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.RequestDegrees);
        Flight f;
        f.Place(engine::Vec3(1000.0f, 300.0f, 0.0f), 0.0f);
        f.player->SetDirection(c.RequestDegrees * kPi / 180.0f);
        // 120 degrees a second over 1/300 second is 0.4 degrees a frame. Three frames turn 1.2
        // degrees, far short of each request, so the snap to the requested heading plays no part.
        const float stepRadians = f.player->GetTurnRate() * kDt * kPi / 180.0f;
        for (int frame = 1; frame <= 3; ++frame) {
            f.Frames(1);
            EXPECT_NEAR(f.player->zRot, c.Sign * stepRadians * static_cast<float>(frame), 1e-5f);
        }
    }
}

TEST(PlayerTest, TurnTowardWrapsAndSnapsToTheRequest) {
    struct Case {
        float Heading, Desired, Step, Expect;
    };
    // Headings are in radians but the step is in degrees. From 3.1 to -3.1 the gap across the back
    // is 2 pi - 6.2 = 0.083 radians, or 4.8 degrees, which is inside the 5-degree step and so
    // snaps. From 3.13 to -3.0 it is 8.8 degrees, so one degree is turned and the sum, just past
    // pi, has 2 pi taken off.
    const Case cases[] = {
        {0.0f, 0.1f, 10.0f, 0.1f},   // within one step: exactly the request
        {3.1f, -3.1f, 5.0f, -3.1f},  // across the back: the short way, snapped
        {3.13f, -3.0f, 1.0f, 3.13f + 1.0f * kPi / 180.0f - 2.0f * kPi},  // past pi: wrapped
        {-3.13f, 3.0f, 1.0f, -3.13f - 1.0f * kPi / 180.0f + 2.0f * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Heading << " -> " << c.Desired);
        const float turned = Player::TurnToward(c.Heading, c.Desired, c.Step);
        EXPECT_NEAR(turned, c.Expect, 1e-5f);
        EXPECT_LE(std::fabs(turned), kPi);
    }
}

TEST(PlayerTest, CeilingTimerAndHardCeiling) {
    // Level at 540: above the soft ceiling; the correction comes after just over two seconds.
    Flight f;
    f.Place(engine::Vec3(1000.0f, 540.0f, 0.0f), 0.0f);
    int frames = 0;
    // The limit of 900 frames turns a correction that never comes into a failed check instead of
    // an endless loop.
    while (!f.player->_targetPos.has_value() && frames < 900) {
        f.Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 600);
    EXPECT_LE(frames, 602);
    ASSERT_TRUE(f.player->_targetPos.has_value());
    // The correction is a target point 100 units ahead in the direction of flight, at the
    // correction altitude. Flying right, the heading down to it is negative.
    EXPECT_FLOAT_EQ(f.player->_targetPos->y, Player::kCorrectionAltitude);
    EXPECT_NEAR(f.player->_targetPos->x, f.player->ourPos.x + 100.0f, 1e-3f);
    EXPECT_LT(f.player->_desiredDirection, 0.0f);

    // A dip below 530 starts the count again.
    Flight g;
    g.Place(engine::Vec3(1000.0f, 540.0f, 0.0f), 0.0f);
    g.Frames(450);
    EXPECT_NEAR(g.player->AboveSkyTimer, 1.5f, 0.01f);
    // Keeping the current x changes nothing but the height, so the timer is cleared by the dip
    // alone.
    g.Place(engine::Vec3(g.player->ourPos.x, 500.0f, 0.0f), 0.0f);
    g.Frames(1);
    EXPECT_EQ(g.player->AboveSkyTimer, 0.0f);
    g.Place(engine::Vec3(g.player->ourPos.x, 540.0f, 0.0f), 0.0f);
    // Another 1.5 seconds stays under the limit of two. Had the first 1.5 been kept, the total of
    // 3 would have set a target.
    g.Frames(450);
    EXPECT_FALSE(g.player->_targetPos.has_value());

    // Above 560 the correction is immediate, and flying left it aims to the left.
    Flight h;
    h.Place(engine::Vec3(1000.0f, 570.0f, 0.0f), kPi);
    h.Frames(1);
    ASSERT_TRUE(h.player->_targetPos.has_value());
    EXPECT_NEAR(h.player->_targetPos->x, h.player->ourPos.x - 100.0f, 1e-3f);
}

TEST(PlayerTest, LeftBoundTurnsTheAircraftBack) {
    Flight f;
    // The aircraft is 500 units left of the camera and flying further left, which is past the left
    // bound. The player reads the camera through its pointer, so moving it here takes effect in
    // the next frame.
    f.camera.Position.x = 2000.0f;
    f.Place(engine::Vec3(1500.0f, 300.0f, 0.0f), kPi);
    f.Frames(1);
    ASSERT_TRUE(f.player->_targetPos.has_value());
    EXPECT_NEAR(f.player->_targetPos->x, f.player->ourPos.x + 200.0f, 1e-3f);
    EXPECT_TRUE(f.player->OutOfBoundsLeft());
    // The keyboard keeps a boundary target until it is reached; the stick methods drop it as
    // soon as the bound no longer holds.
    f.camera.Position.x = 1500.0f;
    f.Frames(1);
    EXPECT_TRUE(f.player->_targetPos.has_value());
    // The control method is read while flying, so the change acts on a target that is already set.
    GameCore::PersistantState.ControlMethod = ControlMethod::Joystick;
    f.Frames(1);
    EXPECT_FALSE(f.player->_targetPos.has_value());
}

// A collidable world object of a chosen kind, hit within 15 units of its position.
class Target : public AceObject, public ICollidable {
public:
    explicit Target(ObjectKind kind) : kind(kind) {}
    ObjectKind Kind() const override { return kind; }
    // A dead target reports no contact, whatever the distance.
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const override {
        return State != ObjectState::Dead && PointWithinRadius(p, radius, 15);
    }
    // Records the blast and then passes it to the base class, so the damage still takes effect on
    // the target.
    void HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 dir) override {
        ++blasts;
        lastProjectile = projectile;
        AceObject::HitByBomb(p, damage, projectile, dir);
    }
    int blasts = 0;
    ObjectKind lastProjectile = ObjectKind::None;

private:
    ObjectKind kind;
};

TEST(PlayerTest, RammingCostsOnceButABossEveryFrame) {
    struct Case {
        ObjectKind Kind;
        bool Boss;
        float HpAfterThreeFrames;
        int Blasts;
    };
    // Each contact costs 100 points. The tank is hit once, 1000 - 100 = 900, and is gone from the
    // list for the next frame; the boss stays and costs 3 x 100. A rammed object receives its
    // blast under its own kind, as lastProjectile shows.
    const Case cases[] = {
        {ObjectKind::Tank, false, 900.0f, 1},      // once, and the tank is destroyed
        {ObjectKind::Tank, true, 700.0f, 0},       // a boss hurts in every frame of contact
        {ObjectKind::Missile, false, 1000.0f, 0},  // missiles hurt through their own hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.Kind) << (c.Boss ? " boss" : ""));
        Flight f;
        // A thousand points replace the 100 given by Flight, so three contacts with a boss cannot
        // bring the player down and change its state midway.
        f.player->Init(1000);
        f.player->PlayerState = PlayerState::Moving;
        f.Place(engine::Vec3(1000.0f, 300.0f, 0.0f), 0.0f);
        auto& manager = f.scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        manager.SetCollisionChecker(&f.checker);
        f.player->ObjectManager = &manager;
        engine::SceneObject& body = f.scene.CreateObject("Target");
        auto& target = body.AddComponent<Target>(c.Kind);
        target.hp = target.startHp = 500.0f;
        target.State = ObjectState::Moving;
        target.IsBoss = c.Boss;
        target.ObjectManager = &manager;
        // Just ahead of the nose, so the contact lasts several frames.
        target.SetPosition(engine::Vec3(1030.0f, 300.0f, 0.0f));
        manager.AddAceObject(target);

        f.Frames(3);
        EXPECT_FLOAT_EQ(f.player->hp, c.HpAfterThreeFrames);
        EXPECT_EQ(target.blasts, c.Blasts);
        if (c.Blasts > 0) {
            EXPECT_EQ(target.lastProjectile, c.Kind);
            EXPECT_EQ(manager.NumCollisionObjects(), 0);
        }
    }
}

TEST(PlayerTest, HitsByStateAndHealth) {
    struct Case {
        PlayerState State;
        float Loss;
        float Hp;
        PlayerState After;
    };
    // Hit points are not clamped at zero: 50 - 100 leaves -50. Reaching zero starts the fall from
    // Moving, while Static takes the loss and keeps its state. Dead, EndLevel and NoGame lose
    // nothing.
    const Case cases[] = {
        {PlayerState::Moving, 40.0f, 60.0f, PlayerState::Moving},
        {PlayerState::Moving, 100.0f, 0.0f, PlayerState::Falling},
        {PlayerState::Falling, 100.0f, -50.0f, PlayerState::Falling},  // from 50 below
        {PlayerState::Static, 150.0f, -50.0f, PlayerState::Static},
        {PlayerState::Dead, 40.0f, 100.0f, PlayerState::Dead},
        {PlayerState::EndLevel, 40.0f, 100.0f, PlayerState::EndLevel},
        {PlayerState::NoGame, 40.0f, 100.0f, PlayerState::NoGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.State));
        Flight f;
        if (c.State == PlayerState::Falling)
            f.player->hp = 50.0f;
        f.player->PlayerState = c.State;
        f.player->Hit(c.Loss, ObjectKind::Shot);
        EXPECT_FLOAT_EQ(f.player->hp, c.Hp);
        EXPECT_EQ(f.player->PlayerState, c.After);
    }
}

TEST(PlayerTest, HealthNeverPassesTheMaximum) {
    Flight f;
    // 100 - 70 + 50 gives 80, below the maximum; the next 50 would give 130 and is cut to 100.
    f.player->Hit(70.0f, ObjectKind::Shot);
    f.player->AddHp(50.0f);
    EXPECT_FLOAT_EQ(f.player->hp, 80.0f);
    f.player->AddHp(50.0f);
    EXPECT_FLOAT_EQ(f.player->hp, 100.0f);
    f.player->DoubleHp();
    EXPECT_FLOAT_EQ(f.player->hp, 200.0f);
    EXPECT_FLOAT_EQ(f.player->_startHp, 200.0f);
    f.player->XHp();
    EXPECT_FLOAT_EQ(f.player->_startHp, 2000.0f);
    // Adding a single point ends at exactly 2000, which shows that XHp raised the current points
    // along with the maximum.
    f.player->AddHp(1.0f);
    EXPECT_FLOAT_EQ(f.player->hp, 2000.0f);
}

TEST(PlayerTest, AShotDownAircraftTumblesAndFallsUntilItDies) {
    Flight f;
    f.Place(engine::Vec3(1000.0f, 300.0f, 0.0f), 0.0f);
    f.player->Hit(100.0f, ObjectKind::Shot);
    ASSERT_EQ(f.player->PlayerState, PlayerState::Falling);
    // Steering no longer acts.
    f.player->SetDirection(1.0f);
    EXPECT_EQ(f.player->_desiredDirection, 0.0f);
    // Place gave Position and ourPos the same point, so this one value serves to check both the
    // movement of the first and the rest of the second.
    const engine::Vec3 start = f.player->Position();
    f.Frames(300);
    const engine::Vec3 p = f.player->Position();
    EXPECT_GT(p.x, start.x);
    EXPECT_LT(p.y, start.y);
    EXPECT_NEAR(f.player->zRot, 1.0f, 1e-3f);  // the wreck spins at one radian per second
    EXPECT_NEAR(f.player->xRot, 1.0f, 1e-3f);
    // The fall leaves ourPos where the flight ended.
    EXPECT_EQ(f.player->ourPos, start);
    f.player->Die();
    EXPECT_EQ(f.player->PlayerState, PlayerState::Dead);
    EXPECT_FALSE(f.player->Object().ActiveSelf());
}

TEST(PlayerTest, CollisionMarkersBoundTheHitTest) {
    Flight f;
    f.Place(engine::Vec3(1000.0f, 300.0f, 0.0f), 0.0f);
    // The offsets below lead away from the nose in +x, so they test this marker alone as long as
    // the first one in the list is the foremost.
    const engine::Vec3 nose = f.player->CollisionPoints.front()->WorldPosition();
    EXPECT_TRUE(f.player->IsCollision(nose + engine::Vec3(18.0f, 0.0f, 0.0f), 5.0f));  // 5 + 13, boundary
    EXPECT_FALSE(f.player->IsCollision(nose + engine::Vec3(18.01f, 0.0f, 0.0f), 5.0f));
    // Each axis is within 18, but the distance is 13 x 1.414 = 18.4, so the test must be a circle
    // and not a box.
    EXPECT_FALSE(f.player->IsCollision(nose + engine::Vec3(13.0f, 13.0f, 0.0f), 5.0f));  // in the box only
    // Ground is any marker at or below y = 0.
    EXPECT_FALSE(f.player->IsCollisionWithGround());
    f.Place(engine::Vec3(1000.0f, 3.5f, 0.0f), 0.0f);
    EXPECT_FALSE(f.player->IsCollisionWithGround());
    f.Place(engine::Vec3(1000.0f, 3.0f, 0.0f), 0.0f);  // the belly marker touches y = 0
    EXPECT_TRUE(f.player->IsCollisionWithGround());
}

TEST(PlayerTest, EveryModelHasItsOwnFirePoints) {
    Flight f;
    for (AircraftType type : kAircraftTypes) {
        SCOPED_TRACE(ToString(type));
        f.player->SetAircraft(*GetAircraft(type));
        // Models is indexed by the numeric value of the aircraft type, so the two must keep the
        // same order.
        const engine::SceneObject* model = f.player->Models[static_cast<size_t>(type)];
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->ActiveSelf());
        EXPECT_EQ(f.player->FirePos, model->FindChild("FirePos"));
        EXPECT_EQ(f.player->MissileFirePos, model->FindChild("MissileFirePos"));
        int shown = 0;
        // The same player takes on one type after another, so a count of one also proves that the
        // previous model was hidden.
        for (const engine::SceneObject* m : f.player->Models) shown += m->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    EXPECT_NE(f.player->B2, nullptr);
}

TEST(PlayerTest, ExitFlightRollsOnAtSixTimesTheNominalSpeed) {
    struct Case {
        AircraftType Type;
        bool Rolls;
    };
    for (const Case& c : {Case{AircraftType::F16, true}, Case{AircraftType::B52, false}}) {
        SCOPED_TRACE(ToString(c.Type));
        Flight f(c.Type);
        f.Place(engine::Vec3(1000.0f, 300.0f, 0.0f), 0.0f);
        // The exit target lies 2000 ahead at the same height. The speed is 6 x 70 = 420 units a
        // second, without the factor of the aircraft type, and the roll of the F16 is 3 radians a
        // second.
        f.player->SetEndLevelState();
        ASSERT_TRUE(f.player->_targetPos.has_value());
        EXPECT_EQ(*f.player->_targetPos, engine::Vec3(3000.0f, 300.0f, 0.0f));
        f.Frames(300);
        EXPECT_NEAR(f.player->ourPos.x, 1000.0f + 6.0f * 70.0f, 0.1f);
        EXPECT_NEAR(f.player->xRot, c.Rolls ? 3.0f : 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace sortie
