/*
 * Checks how the machine gun's belt empties, refills and shows itself on four lights. The belt is
 * counted in single rounds, while capacity is counted in bursts and each light stands for one
 * burst. A Belt joins a controller to its own lights, and the tests fire, tick and read the round
 * count and light colours. Burst length and refill rate depend on static pilot perks and the
 * global speed, so these are set before the controller is set up and reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/weapons/MachineGunReloadController.h"

namespace sortie {
namespace {

// 300 ticks of this length make one second.
constexpr float kDt = 1.0f / 300.0f;
using LightState = LightController::LightState;
// One-letter names let a row of lights be read from left to right in the expected values.
constexpr LightState U = LightState::Unlit;
constexpr LightState Y = LightState::Yellow;
constexpr LightState G = LightState::Green;

// The lights are declared before the gun and so are destroyed after it, which keeps the gun's raw
// pointers good for its whole life. ResetLights runs once the four lights are in the list.
struct Belt {
    Belt() {
        for (auto& l : owned) {
            l = std::make_unique<LightController>();
            gun.Lights.push_back(l.get());
        }
        gun.ResetLights();
    }
    std::vector<LightState> Lights() const {
        std::vector<LightState> out;
        for (const auto& l : owned) out.push_back(l->State());
        return out;
    }
    std::unique_ptr<LightController> owned[4];
    MachineGunReloadController gun;
};

class MachineGunReloadControllerTest : public ::testing::Test {
protected:
    // Perks and global speed live in static state, so it is cleared before and after each test to
    // keep the tests independent.
    void SetUp() override { GameCore::ResetProcessState(); }
    void TearDown() override { GameCore::ResetProcessState(); }
};

TEST_F(MachineGunReloadControllerTest, BeltOfTwoBurstsAndItsLights) {
    Belt b;
    EXPECT_EQ(b.gun.FireBurst, 5);
    b.gun.SetMaxCapacity(3);
    // SetMaxCapacity works out the burst length: 5 is only the value before setup, and 8 is the
    // burst with no perks.
    EXPECT_EQ(b.gun.FireBurst, 8);
    EXPECT_FALSE(b.owned[3]->ActiveSelf());
    b.gun.SetCapacity(2);
    // Two bursts of 8 rounds.
    EXPECT_FLOAT_EQ(b.gun._ammoLeft, 16.0f);
    b.gun.UpdateLights();
    EXPECT_EQ(b.Lights(), (std::vector<LightState>{G, G, U, U}));
    b.gun.Fire(8);
    // 8 of 16 rounds are left: one full burst is green, and the spent one is yellow because it
    // will refill. Places beyond the capacity stay unlit. Fire updates the lights itself, while
    // the capacity changes are followed by a call to UpdateLights.
    EXPECT_EQ(b.Lights(), (std::vector<LightState>{G, Y, U, U}));
    b.gun.Fire(8);
    EXPECT_EQ(b.Lights(), (std::vector<LightState>{Y, Y, U, U}));
    EXPECT_FALSE(b.gun.MayFire());
    b.gun.IncreaseCapacity();
    // The larger belt comes full: 3 bursts of 8 rounds, though it was empty just before.
    EXPECT_FLOAT_EQ(b.gun._ammoLeft, 24.0f);
    b.gun.UpdateLights();
    EXPECT_EQ(b.Lights(), (std::vector<LightState>{G, G, G, U}));
    b.gun.IncreaseCapacity();
    // The capacity stops at the maximum of 3.
    EXPECT_EQ(b.gun.Capacity(), 3);

    // A perk level no play reaches gives the longest burst, not a negative one.
    GameCore::PersistantState.PilotState.MgFireRateUpgrade = 2147483647;
    // The burst is worked out again here, so the perk has to be set first. The result stops at the
    // largest int instead of wrapping round.
    b.gun.SetMaxCapacity(3);
    EXPECT_EQ(b.gun.FireBurst, 2147483647);
}

TEST_F(MachineGunReloadControllerTest, RefillRateByPerksAndSpeed) {
    struct Case {
        int FireRatePerk, ReloadPerk;
        float GlobalSpeed;
        float PerSecond;
    };
    // The rates fit 3 rounds a second, plus 2 for each perk at level 5, times the global speed: (3
    // + 2) * 1.5 = 7.5 in the third case.
    const Case cases[] = {
        {0, 0, 1.0f, 3.0f},
        {5, 5, 1.0f, 7.0f},
        {0, 5, 1.5f, 7.5f},
        {5, 0, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PerSecond);
        GameCore::PersistantState.PilotState.MgFireRateUpgrade = c.FireRatePerk;
        GameCore::PersistantState.PilotState.MgReloadUpgrade = c.ReloadPerk;
        GameCore::GlobalSpeed = c.GlobalSpeed;
        Belt b;
        b.gun.SetMaxCapacity(4);
        b.gun.SetCapacity(4);
        // Empties the belt whatever the perk makes of the burst length, so the count after one
        // second is the refill alone.
        b.gun.Fire(b.gun.FireBurst * 4);
        for (int i = 0; i < 300; ++i) b.gun.Tick(kDt);
        EXPECT_NEAR(b.gun._ammoLeft, c.PerSecond, 1e-3f);
        // Never beyond a full belt.
        for (int i = 0; i < 300 * 20; ++i) b.gun.Tick(kDt);
        // Twenty more seconds are ample: the slowest case needs 32 / 3, about 10.7 s, to fill its
        // 32 rounds.
        EXPECT_FLOAT_EQ(b.gun._ammoLeft, static_cast<float>(4 * b.gun.FireBurst));
    }
}

TEST_F(MachineGunReloadControllerTest, FractionalBeltIsNotABurst) {
    Belt b;
    b.gun.SetMaxCapacity(4);
    b.gun.SetCapacity(1);
    // Set directly, because whole bursts would not leave a fraction. Half a round short must block
    // the gun, while exactly 8 is enough.
    b.gun._ammoLeft = 7.5f;
    EXPECT_FALSE(b.gun.MayFire());
    b.gun._ammoLeft = 8.0f;
    EXPECT_TRUE(b.gun.MayFire());
}

}  // namespace
}  // namespace sortie
