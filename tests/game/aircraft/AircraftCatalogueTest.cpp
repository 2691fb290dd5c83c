/*
 * Holds the aircraft definitions to their expected figures and checks the timed cloak of the B2.
 * The catalogue tests look definitions up by type and compare them with rows written out here, so
 * a deliberate change of a figure has to be made in both places. The cloak tests build a small
 * model in a scene, move time forward by updating that scene, and read the cloak state and tints
 * straight from the components.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/B2.h"

namespace sortie {
namespace {

// Each bool adds 0 or 1, so the sum is the number of these weapons an aircraft has. Homing
// missiles are not counted; the weapons table checks them in a column of their own.
int WeaponFlags(const Aircraft& a) {
    return a.Has30mm + a.HasGuidedBomb + a.HasMine + a.HasStingers + a.HasCloak + a.HasMultiNapalm +
           a.HasAmraam + a.HasSraam;
}

TEST(AircraftCatalogue, EveryTypeHasOneDefinitionOfItsOwnType) {
    std::set<int32_t> seen;
    for (AircraftType t : kAircraftTypes) {
        std::optional<Aircraft> a = GetAircraft(t);
        ASSERT_TRUE(a.has_value()) << ToString(t);
        EXPECT_EQ(a->Type, t);
        EXPECT_TRUE(seen.insert(static_cast<int32_t>(t)).second) << ToString(t) << " listed twice";
    }
    // The list covers exactly the values 0..11.
    EXPECT_EQ(seen.size(), 12u);
    // Twelve different integers whose smallest is 0 and largest is 11 leave no gap, so these
    // checks together with the size prove full coverage.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 11);
    for (int32_t v : {-1, 12, 1000}) EXPECT_FALSE(GetAircraft(static_cast<AircraftType>(v)).has_value()) << v;
}

TEST(AircraftCatalogue, FiguresOfEveryAircraft) {
    struct Row {
        AircraftType type;
        float rotate, speed, turn;
        int32_t bombs, mg;
        float hp, throttle, pitch;
    };
    // clang-format off
    const Row rows[] = {
        {AircraftType::F35,     1.0f,  1.5f,  1.2f,  1, 1, 1.0f, 1.7f,  1.0f},
        {AircraftType::F16,     1.1f,  1.6f,  1.4f,  1, 2, 1.0f, 2.0f,  0.97f},
        {AircraftType::B52,     0.35f, 1.3f,  0.9f,  2, 1, 2.0f, 1.3f,  0.5f},
        {AircraftType::T50,     1.0f,  1.5f,  1.3f,  1, 1, 1.1f, 1.7f,  1.05f},
        {AircraftType::A10,     0.9f,  1.44f, 1.15f, 1, 1, 1.3f, 1.7f,  0.9f},
        {AircraftType::F22,     1.0f,  1.55f, 1.1f,  1, 1, 1.0f, 1.6f,  0.95f},
        {AircraftType::B2,      0.6f,  1.35f, 1.1f,  1, 1, 1.5f, 1.5f,  0.8f},
        {AircraftType::Harrier, 1.0f,  1.45f, 1.1f,  1, 1, 1.4f, 1.7f,  0.9f},
        {AircraftType::F18,     1.0f,  1.65f, 1.2f,  1, 1, 1.2f, 1.7f,  0.95f},
        {AircraftType::F4,      1.1f,  1.9f,  1.2f,  1, 1, 1.1f, 1.7f,  0.94f},
        {AircraftType::SU35,    1.1f,  1.55f, 1.3f,  1, 1, 1.3f, 1.5f,  0.98f},
        {AircraftType::EURO,    1.28f, 1.58f, 1.4f,  1, 1, 1.0f, 1.75f, 1.01f},
    };
    // clang-format on
    for (const Row& r : rows) {
        Aircraft a = *GetAircraft(r.type);
        SCOPED_TRACE(ToString(r.type));
        // Exact: the figures are the floats nearest the decimals.
        EXPECT_EQ(a.RotateRate, r.rotate);
        EXPECT_EQ(a.Speed, r.speed);
        EXPECT_EQ(a.TurnRate, r.turn);
        EXPECT_EQ(a.BombsPerDrop, r.bombs);
        EXPECT_EQ(a.MgShotsPerShot, r.mg);
        EXPECT_EQ(a.HpFactor, r.hp);
        EXPECT_EQ(a.Throttle, r.throttle);
        EXPECT_EQ(a.Pitch, r.pitch);
    }
}

TEST(AircraftCatalogue, WeaponsAndStartingLoads) {
    struct Row {
        AircraftType type;
        bool Aircraft::*flag;  // nullptr: none
        bool homing;
        int32_t startMissiles, startABomb;
    };
    const Row rows[] = {
        {AircraftType::F35, nullptr, false, 0, 0},
        {AircraftType::F16, nullptr, false, 0, 0},
        {AircraftType::B52, nullptr, false, 0, 0},
        {AircraftType::T50, nullptr, true, 3, 0},
        {AircraftType::A10, &Aircraft::Has30mm, false, 0, 0},
        {AircraftType::F22, &Aircraft::HasStingers, false, 0, 0},
        {AircraftType::B2, &Aircraft::HasCloak, false, 0, 1},
        {AircraftType::Harrier, &Aircraft::HasMine, false, 0, 0},
        {AircraftType::F18, &Aircraft::HasGuidedBomb, false, 0, 0},
        {AircraftType::F4, &Aircraft::HasMultiNapalm, false, 0, 0},
        {AircraftType::SU35, &Aircraft::HasSraam, false, 0, 0},
        {AircraftType::EURO, &Aircraft::HasAmraam, false, 0, 0},
    };
    for (const Row& r : rows) {
        Aircraft a = *GetAircraft(r.type);
        SCOPED_TRACE(ToString(r.type));
        // A row names its weapon by pointer to member. A count of 1 together with that flag being
        // set means no other flag is set; a count of 0 rules them all out.
        EXPECT_EQ(WeaponFlags(a), r.flag ? 1 : 0);
        if (r.flag) {
            EXPECT_TRUE(a.*r.flag);
        }
        EXPECT_EQ(a.HomingMissiles, r.homing);
        EXPECT_EQ(a.StartMissiles, r.startMissiles);
        EXPECT_EQ(a.StartABomb, r.startABomb);
    }
}

TEST(AircraftCatalogue, FactoriesAgreeWithTheLookup) {
    EXPECT_EQ(F35::GetAircraft(), *GetAircraft(AircraftType::F35));
    EXPECT_EQ(B2::GetAircraft(), *GetAircraft(AircraftType::B2));
    EXPECT_EQ(Euro::GetAircraft().Type, AircraftType::EURO);
}

class B2CloakTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The child with its own renderer exists before B2 is added, so the whole model is in
        // place when the cloak component arrives. The pointers kept by the fixture refer to
        // objects inside its scene.
        engine::SceneObject& model = scene.CreateObject("B2");
        body = &model.AddComponent<engine::SpriteRenderer>();
        engine::SceneObject& part = scene.CreateObject("Engines", &model);
        engines = &part.AddComponent<engine::SpriteRenderer>();
        cloak = &model.AddComponent<B2>();
        cloak->CloakMaterial = {0.5f, 0.5f, 1.0f, 0.25f};
    }
    // One update stands for 1/300 s, so 300 steps make a second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.UpdateAll();
    }

    engine::Scene scene;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* engines = nullptr;
    B2* cloak = nullptr;
};

TEST_F(B2CloakTest, HidesForFiveSecondsThenShowsTheNormalLook) {
    Steps(10);
    EXPECT_FALSE(cloak->Cloaked);
    cloak->Cloak();
    EXPECT_TRUE(cloak->Cloaked);
    EXPECT_EQ(body->Tint, cloak->CloakMaterial);
    EXPECT_EQ(engines->Tint, cloak->CloakMaterial);
    // Five seconds take 1500 steps. The checks at 1497 and 1501 bracket that point and leave a
    // little room for rounding in the summed time.
    Steps(1497);  // 4.99 s
    EXPECT_TRUE(cloak->Cloaked);
    Steps(4);  // 5.003 s
    EXPECT_FALSE(cloak->Cloaked);
    EXPECT_EQ(body->Tint, cloak->NormalMaterial);
    EXPECT_EQ(engines->Tint, cloak->NormalMaterial);
}

TEST_F(B2CloakTest, CloakingAgainRestartsTheFiveSeconds) {
    // If the second call were ignored, the cloak would end at step 1500, well before the check at
    // step 2400. The last 310 steps bring the count since the second call to 1510.
    cloak->Cloak();
    Steps(1200);  // 4 s
    cloak->Cloak();
    Steps(1200);  // 8 s after the first, 4 after the second
    EXPECT_TRUE(cloak->Cloaked);
    Steps(310);
    EXPECT_FALSE(cloak->Cloaked);
}

TEST_F(B2CloakTest, TimerStandsWhileTheModelIsHidden) {
    cloak->Cloak();
    cloak->Object().SetActive(false);
    // 2000 steps are 6.7 s, longer than a cloak lasts, so it can only survive them if time does
    // not count while the object is inactive.
    Steps(2000);
    cloak->Object().SetActive(true);
    EXPECT_TRUE(cloak->Cloaked);
    Steps(1510);
    EXPECT_FALSE(cloak->Cloaked);
}

}  // namespace
}  // namespace sortie
