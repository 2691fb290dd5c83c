/*
 * Drives a bomb rack in fixed steps of 1/300 s and checks when its slots may fire again and what
 * their lights show. Each drop puts one slot into reload, so the tests count frames from that drop
 * and look at readiness around the expected time. Reload time depends on static state in GameCore,
 * which the first test sets before building its racks and the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/weapons/BombReloadController.h"

namespace sortie {
namespace {

constexpr float kDt = 1.0f / 300.0f;
using LightState = LightController::LightState;

// A rack with five lights.
struct Rack {
    Rack() {
        for (auto& l : owned) {
            l = std::make_unique<LightController>();
            rack.Lights.push_back(l.get());
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rack.Tick(kDt);
    }
    int Ready() const {
        int n = 0;
        for (const BombSlot& s : rack.Slots()) n += s.MayFire() ? 1 : 0;
        return n;
    }
    // Declared before the rack, so that the rack, which holds raw pointers to these lights, is
    // destroyed first.
    std::unique_ptr<LightController> owned[5];
    BombReloadController rack;
};

class BombReloadControllerTest : public ::testing::Test {
protected:
    void SetUp() override { GameCore::ResetProcessState(); }
    void TearDown() override { GameCore::ResetProcessState(); }
};

TEST_F(BombReloadControllerTest, ReloadTimeByPerkAndSpeed) {
    struct Case {
        int Perk;
        float GlobalSpeed;
        int NotReadyFrame, ReadyFrame;  // frames after the drop
    };
    // The expected frame is the time in seconds times 300, with one frame of slack on each side
    // for rounding in the timer: 2.5 s is frame 750, checked at 749 and 751.
    const Case cases[] = {
        {0, 1.0f, 749, 751},  // 2.5 s
        {5, 1.0f, 449, 451},  // 1.5 s
        {0, 1.5f, 499, 501},  // 2.5 / 1.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Perk);
        GameCore::PersistantState.PilotState.BombReloadUpgrade = c.Perk;
        GameCore::GlobalSpeed = c.GlobalSpeed;
        Rack r;
        r.rack.SetMaxCapacity(5);
        r.rack.SetCapacity(1);
        EXPECT_FALSE(r.rack.MayFire());
        // A new slot is not ready until the rack has ticked once.
        r.Frames(1);
        ASSERT_TRUE(r.rack.MayFire());
        r.rack.Fire();
        EXPECT_FALSE(r.rack.MayFire());
        EXPECT_EQ(r.owned[0]->State(), LightState::Yellow);
        r.Frames(c.NotReadyFrame);
        EXPECT_FALSE(r.rack.MayFire());
        r.Frames(c.ReadyFrame - c.NotReadyFrame);
        EXPECT_TRUE(r.rack.MayFire());
        EXPECT_EQ(r.owned[0]->State(), LightState::Green);
    }
}

TEST_F(BombReloadControllerTest, SlotsFireInOrderAndReloadIndependently) {
    Rack r;
    r.rack.SetMaxCapacity(5);
    r.rack.SetCapacity(3);
    r.Frames(1);
    EXPECT_EQ(r.Ready(), 3);
    r.rack.Fire();
    r.Frames(300);
    r.rack.Fire();
    r.rack.Fire();
    // Slot 0 has reloaded for 300 frames and the others for none. After 451 more they stand at 751
    // and 451 against the 750 needed, and after a further 300 the others reach 751 too.
    EXPECT_FALSE(r.rack.MayFire());
    // The first slot comes back 2.5 s after its own drop, the others a second later.
    r.Frames(451);
    EXPECT_EQ(r.Ready(), 1);
    EXPECT_TRUE(r.rack.Slots()[0].MayFire());
    r.Frames(300);
    EXPECT_EQ(r.Ready(), 3);
}

TEST_F(BombReloadControllerTest, CapacityLightsAndExtraBomb) {
    Rack r;
    r.rack.SetMaxCapacity(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.owned[i]->ActiveSelf(), i < 3) << i;
    r.rack.SetCapacity(2);
    r.Frames(1);
    r.rack.Fire();
    r.rack.Fire();
    r.Frames(10);
    ASSERT_EQ(r.Ready(), 0);
    // An extra bomb while both reload: three slots, all ready on the next frame.
    r.rack.IncreaseCapacity();
    EXPECT_EQ(r.rack.Capacity(), 3);
    r.Frames(1);
    EXPECT_EQ(r.Ready(), 3);
    // Capped at the maximum.
    r.rack.IncreaseCapacity();
    EXPECT_EQ(r.rack.Capacity(), 3);
    // Lowering the capacity puts out the lights above it.
    r.rack.SetCapacity(1);
    EXPECT_EQ(r.owned[1]->State(), LightState::Unlit);
    EXPECT_EQ(r.owned[2]->State(), LightState::Unlit);
    EXPECT_EQ(r.owned[0]->State(), LightState::Green);
}

TEST_F(BombReloadControllerTest, MoreSlotsThanLightsStillReload) {
    // No lights are attached, so both slots have an index past the end of the light list, and
    // ticking and firing must work without one.
    BombReloadController rack;
    rack.SetCapacity(2);
    rack.Tick(kDt);
    EXPECT_TRUE(rack.MayFire());
    rack.Fire();
    rack.Fire();
    EXPECT_FALSE(rack.MayFire());
}

}  // namespace
}  // namespace sortie
