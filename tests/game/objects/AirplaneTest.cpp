/*
 * Checks how an airplane flies, rolls, steers and falls, by stepping it in frames of 1/300 second
 * and comparing the result with hand-worked numbers. Move drives air speed, the turn-around and
 * the random wobble; MoveTowardsTarget bends the heading towards a target position; TickFall
 * replaces normal flight for a wreck. The wobble draws from the shared GameCore::Rand, so tests
 * either keep the plane in a state that draws nothing or reseed the generator just before the
 * frame. Turn rate and fall also scale with GameCore::GlobalSpeed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "ObjectFixtures.h"
#include "game/core/GameCore.h"
#include "game/objects/Airplane.h"

namespace sortie::objects_test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;

// Calls Move directly, so 300 steps are one second of flight.
void Steps(Airplane& a, int n) {
    for (int i = 0; i < n; ++i) a.Move();
}

struct AirSpeedCase {
    std::string Name;
    engine::Vec3 Direction;
    float Start;
    int Frames;
    float Expected;
    float Tolerance;
};

class AirplaneAirSpeedTest : public ::testing::TestWithParam<AirSpeedCase> {};

// Speed 70, throttle 1.7, no wobble.
TEST_P(AirplaneAirSpeedTest, ClimbDiveAndLevelFlight) {
    const AirSpeedCase c = GetParam();
    ObjectWorld world;
    Airplane& a = world.Add<Airplane>({1000, 300, 0});
    a.Speed = 70;
    a.Throttle = 1.7f;
    a.Direction = c.Direction;
    // Set on its own because AirSpeed is the changing value, while Speed is the cruise value it is
    // drawn to.
    a.AirSpeed = c.Start;
    Steps(a, c.Frames);
    EXPECT_NEAR(a.AirSpeed, c.Expected, c.Tolerance);
}

// In the floor row the tolerance of 0.001 is far below the 0.034 that one frame of throttle adds.
// It therefore fixes the order: throttle added before the floor was applied would leave exactly
// 28. The level rows approach 70 from both sides, which shows cruise is a resting point and not
// just an upper limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirplaneAirSpeedTest,
    ::testing::Values(
        // −30 + 6 × 1.7 = −19.8 per second while below cruise and above the floor.
        AirSpeedCase{"VerticalClimbLosesSpeed", {0, 1, 0}, 60, 300, 40.2f, 0.01f},
        // Floored at 0.4 × 70, then one frame of throttle on top.
        AirSpeedCase{"ClimbStopsAtTheFloor", {0, 1, 0}, 30, 300, 28.0f + 1.7f * 6.0f / 300.0f, 1e-3f},
        // dA/dt = 27.5 − 0.1 (A − 70): 345 − 245 e^−0.1 after one second.
        AirSpeedCase{"DiveAboveCruiseIsDamped", {0, -1, 0}, 100, 300, 123.31f, 0.05f},
        AirSpeedCase{"LevelFlightSettlesAtCruise", {1, 0, 0}, 35, 3000, 70.0f, 0.05f},
        AirSpeedCase{"LevelFlightFromAboveSettlesAtCruise", {1, 0, 0}, 120, 9000, 70.0f, 0.05f}),
    [](const auto& info) { return info.param.Name; });

struct TurnCase {
    std::string Name;
    int XDir;
    float DirectionX;
    int ExpectXDir;
    bool TurnsAround;
    float ExpectTarget;
};

class AirplaneTurnAroundTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(AirplaneTurnAroundTest, FlipsOnlyOutsideTheBand) {
    const TurnCase c = GetParam();
    ObjectWorld world;
    Airplane& a = world.Add<Airplane>({1000, 300, 0});
    a.xDir = c.XDir;
    // The roll target starts out matching the side flown, 0 for right and π for left, so a changed
    // value can come only from the turn-around.
    a.xRotTarget = c.XDir == 1 ? 0.0f : kPi;
    a.RotateState = RotateState::Left;  // a wobble in progress draws nothing
    // Completes the direction to unit length, pointing upwards.
    const float y = std::sqrt(1.0f - c.DirectionX * c.DirectionX);
    a.Direction = {c.DirectionX, y, 0};
    a.Move();
    EXPECT_EQ(a.xDir, c.ExpectXDir);
    EXPECT_EQ(a.RotateState == RotateState::TurnAround, c.TurnsAround);
    EXPECT_EQ(a.xRotTarget, c.ExpectTarget);
}

INSTANTIATE_TEST_SUITE_P(Cases, AirplaneTurnAroundTest,
                         ::testing::Values(TurnCase{"LeftToRight", -1, 0.31f, 1, true, 0.0f},
                                           TurnCase{"LeftStaysInTheBand", -1, 0.3f, -1, false, kPi},
                                           TurnCase{"RightToLeft", 1, -0.31f, -1, true, kPi},
                                           TurnCase{"RightStaysInTheBand", 1, -0.3f, 1, false, 0.0f},
                                           TurnCase{"StraightUpKeepsItsSide", 1, 0.0f, 1, false, 0.0f},
                                           TurnCase{"AlreadyLeft", -1, -1.0f, -1, false, kPi}),
                         [](const auto& info) { return info.param.Name; });

TEST(AirplaneRollTest, TurnAroundRollsAtTwoRadiansPerSecond) {
    ObjectWorld world;
    Airplane& a = world.Add<Airplane>({1000, 300, 0});
    a.Direction = {-1, 0, 0};
    // Side and direction already agree, so Move finishes the running roll without starting
    // another.
    a.xDir = -1;
    a.xRotTarget = kPi;
    a.RotateState = RotateState::TurnAround;
    // π / (2 / 300) = 471.2 frames.
    Steps(a, 471);
    EXPECT_EQ(a.RotateState, RotateState::TurnAround);
    EXPECT_NEAR(a.xRot, 471.0f * 2.0f / 300.0f, 1e-4f);
    // Frame 472 would overshoot to about 3.147, so the roll is set to the target itself, which is
    // why exact equality holds.
    a.Move();
    EXPECT_EQ(a.RotateState, RotateState::Straight);
    EXPECT_EQ(a.xRot, kPi);
}

TEST(AirplaneRollTest, WobbleSwingsEachWayAndEndsAfterThreeSeconds) {
    for (RotateState side : {RotateState::Left, RotateState::Right}) {
        ObjectWorld world;
        Airplane& a = world.Add<Airplane>({1000, 300, 0});
        a.Direction = {1, 0, 0};
        a.MaxRotate = 0.5f;
        a.RotateState = side;
        // Half of the three-second swing, where the roll equals MaxRotate, positive for Left and
        // negative for Right.
        Steps(a, 450);  // 1.5 s: the top of the swing
        EXPECT_NEAR(a.xRot, side == RotateState::Left ? 0.5f : -0.5f, 1e-4f);
        int frames = 450;
        // The frame limit keeps a wobble that does not end from hanging the test.
        while (a.RotateState == side && frames < 1000) {
            a.Move();
            ++frames;
        }
        // The timer is a sum of float steps, so rounding may push the end from frame 900 to 901.
        EXPECT_GE(frames, 900);
        EXPECT_LE(frames, 901);
        EXPECT_EQ(a.xRotTick, 0.0f);
    }
}

// The first seed whose generator's first draws satisfy `pick`.
template <class Pick>
int32_t FindSeed(Pick pick) {
    // Tries seeds in a fixed order, so the same one is found on each run. The result is -1 if none
    // fits, which the caller must check.
    for (int32_t seed = 1; seed < 100000; ++seed) {
        Random r(seed);
        const double first = r.NextDouble();
        const double second = r.NextDouble();
        if (pick(first, second))
            return seed;
    }
    return -1;
}

TEST(AirplaneRollTest, StraightFlightDrawsForAWobbleEveryFrame) {
    struct Case {
        std::string Name;
        bool (*Pick)(double, double);
        RotateState Expect;
        int Draws;
    };
    // The draws are made in turn: below 0.003 on the first starts a Left wobble and skips the
    // second draw, otherwise the second decides on Right. Draws is the number used up.
    const Case cases[] = {
        {"Left", [](double a, double) { return a < 0.003; }, RotateState::Left, 1},
        {"Right", [](double a, double b) { return a >= 0.003 && b < 0.003; }, RotateState::Right, 2},
        {"Neither", [](double a, double b) { return a >= 0.003 && b >= 0.003; }, RotateState::Straight, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectWorld world;
        Airplane& a = world.Add<Airplane>({1000, 300, 0});
        a.Direction = {1, 0, 0};
        // A leftover timer value, to show that a new wobble starts again from zero.
        a.xRotTick = 1.0f;
        const int32_t seed = FindSeed(c.Pick);
        ASSERT_GT(seed, 0);
        // Seeded right before Move, so that nothing in the setup can use up the draws being
        // tested.
        GameCore::Rand = Random(seed);
        Random expected(seed);
        // A twin generator is advanced by the expected number of draws. If the next values of both
        // agree afterwards, Move took exactly that many. This relies on Next and NextDouble
        // advancing the generator equally.
        for (int i = 0; i < c.Draws; ++i) expected.Next();
        a.Move();
        EXPECT_EQ(a.RotateState, c.Expect);
        if (c.Expect != RotateState::Straight) {
            EXPECT_EQ(a.xRotTick, 0.0f);
        }
        EXPECT_EQ(GameCore::Rand.Next(), expected.Next());
    }
}

TEST(AirplaneSteeringTest, TurnRateFollowsTheGlobalSpeed) {
    ObjectWorld world;
    Airplane& a = world.Add<Airplane>({1000, 300, 0});
    GameCore::GlobalSpeed = 1.5f;
    EXPECT_FLOAT_EQ(a.GetTurnRate(), 150.0f);
    GameCore::GlobalSpeed = 1.0f;
    EXPECT_FLOAT_EQ(a.GetTurnRate(), 100.0f);
    a.AirSpeed = 42;
    // GetSpeed reports the current air speed, not the cruise value in Speed.
    EXPECT_EQ(a.GetSpeed(), 42.0f);
}

struct SteerCase {
    std::string Name;
    float ZRot;           // radians, before
    engine::Vec3 Offset;  // target − position
    float ExpectZRot;     // radians, after
    bool TargetCleared;
};

class AirplaneSteeringCaseTest : public ::testing::TestWithParam<SteerCase> {};

// Global speed 1.5: at most 0.5 degrees per frame.
TEST_P(AirplaneSteeringCaseTest, TurnsTheShorterWayByTheRate) {
    const SteerCase c = GetParam();
    ObjectWorld world;
    GameCore::GlobalSpeed = 1.5f;
    Airplane& a = world.Add<Airplane>({1000, 300, 0});
    a.zRot = c.ZRot;
    // Direction has to agree with zRot at the start, since the arrival case expects it to come
    // back untouched.
    a.Direction = {std::cos(c.ZRot), std::sin(c.ZRot), 0};
    const engine::Vec3 before = a.Direction;
    a._targetPos = engine::Vec3{1000, 300, 0} + c.Offset;
    a.MoveTowardsTarget();
    EXPECT_NEAR(a.zRot, c.ExpectZRot, 1e-5f);
    EXPECT_EQ(a._targetPos.has_value(), !c.TargetCleared);
    if (c.TargetCleared) {
        // On arrival the target is dropped and the heading stays as it was, with no last turn in
        // the same frame.
        EXPECT_EQ(a.Direction, before);
    } else {
        EXPECT_NEAR(a.Direction.x, std::cos(c.ExpectZRot), 1e-5f);
        EXPECT_NEAR(a.Direction.y, std::sin(c.ExpectZRot), 1e-5f);
    }
}

// The rate of 150 degrees per second is 0.5 per frame. The offset (3, 3.9) is about 4.92 long and
// counts as reached, while exactly 5 does not. Bearings 179 and 181 lie either side of straight
// back, so they turn opposite ways. A difference of 0.3 degrees is less than one step and is taken
// whole. In the last row about 365.73 degrees becomes 365.23, not 5.23.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirplaneSteeringCaseTest,
    ::testing::Values(
        SteerCase{"ReachedWithinFive", 0.3f, {3, 3.9f, 0}, 0.3f, true},
        SteerCase{"FiveAwayStillSteers", 0.0f, {0, 5, 0}, 0.5f * kDeg, false},
        SteerCase{"QuarterTurnUp", 0.0f, {0, 200, 0}, 0.5f * kDeg, false},
        SteerCase{"Bearing179TurnsUp",
                  0.0f,
                  {-200 * std::cos(1 * kDeg), 200 * std::sin(1 * kDeg), 0},
                  0.5f * kDeg,
                  false},
        SteerCase{"Bearing181TurnsDown",
                  0.0f,
                  {-200 * std::cos(1 * kDeg), -200 * std::sin(1 * kDeg), 0},
                  -0.5f * kDeg,
                  false},
        SteerCase{"SmallDifferenceLandsExactly",
                  0.0f,
                  {200 * std::cos(0.3f * kDeg), 200 * std::sin(0.3f * kDeg), 0},
                  0.3f * kDeg,
                  false},
        // The heading is not wrapped: a full turn plus a bit stays above 2π.
        SteerCase{
            "UnwrappedHeading", 2 * kPi + 0.1f, {300, 0, 0}, (360.0f + 0.1f / kDeg - 0.5f) * kDeg, false}),
    [](const auto& info) { return info.param.Name; });

TEST(AirplaneFallTest, OneFrameOfFalling) {
    ObjectWorld world;
    GameCore::GlobalSpeed = 1.5f;
    Airplane& a = world.Add<Airplane>({500, 300, 0});
    a.Direction = {1, 0, 0};
    a.AirSpeed = 100;
    a._tempForce = {30, 0, 0};
    const float dt = AceObject::kDeltaTime;
    a.TickFall();
    EXPECT_FLOAT_EQ(a.xRot, dt);
    EXPECT_FLOAT_EQ(a.zRot, dt);
    EXPECT_FLOAT_EQ(a._previousXRot, dt);
    EXPECT_FLOAT_EQ(a._previousZRot, dt);
    // The fall scales with the global speed, whereas the two rotations above advance at a plain 1
    // radian per second.
    EXPECT_FLOAT_EQ(a.Direction.y, -dt * 1.5f);
    // The push fades to 30 percent over a second. It is faded first and then applied: about 29.88
    // / 300 = 0.0996 in x, without the global speed factor.
    const float push = 30.0f * std::pow(0.3f, dt);
    EXPECT_FLOAT_EQ(a._tempForce.x, push);
    EXPECT_NEAR(a.Position().x, 500 + 100 * dt * 1.5f + push * dt, 1e-4f);
    // The move uses the direction already bent in this frame: 0.005 × 100 × 0.005 puts it 0.0025
    // lower. With the old level direction y would stay at 300.
    EXPECT_NEAR(a.Position().y, 300 - dt * 1.5f * 100 * dt * 1.5f, 1e-4f);
    const engine::Vec3 euler = a.Object().EulerAngles();
    // The object's angles are in degrees, while xRot and zRot are in radians.
    EXPECT_NEAR(euler.x, dt / kDeg, 1e-2f);
    EXPECT_NEAR(euler.z, dt / kDeg, 1e-2f);
}

TEST(AirplaneFallTest, TinyPushIsLeftAloneAndTheWreckGoesBelowMinus400) {
    ObjectWorld world;
    Airplane& a = world.Add<Airplane>({500, -399.9f, 0});
    a.Direction = {0, -1, 0};
    a.AirSpeed = 100;
    a._tempForce = {1e-6f, 0, 0};
    // A wreck just above -400 is still registered, though it is far below y 0, where Tick removes
    // an object.
    ASSERT_TRUE(world.Registered(a));
    a.TickFall();
    // Exact equality shows the fade was skipped, as even one frame of it would change the value.
    EXPECT_EQ(a._tempForce.x, 1e-6f);
    EXPECT_LT(a.Position().y, -400.0f);
    EXPECT_FALSE(world.Registered(a));
}

}  // namespace
}  // namespace sortie::objects_test
