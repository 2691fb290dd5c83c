/*
 * Tests the magazine for special weapons by itself: shots per weapon, timed recharging, the lights
 * and the choice of the next weapon. Magazine connects five real lights and offers helpers to load
 * a weapon and to let time pass in ticks of 1/300 s. Many calls act on the current weapon, so the
 * order in which weapons are selected and loaded matters. Recharging brings shots back up to a
 * weapon's target charge and moves only with ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/weapons/SpecialWeaponReloadController.h"

namespace sortie {
namespace {

constexpr float kDt = 1.0f / 300.0f;
using LightState = LightController::LightState;
using W = SpecialWeapon;
constexpr LightState U = LightState::Unlit;
constexpr LightState Y = LightState::Yellow;
constexpr LightState G = LightState::Green;

struct Magazine {
    Magazine() {
        for (auto& l : owned) {
            l = std::make_unique<LightController>();
            specials.Lights.push_back(l.get());
        }
        specials.SetMaxCapacity(5);
    }
    // Gives weapon w n shots and makes it current.
    void Give(W w, int n) {
        // SetAmmo acts on the current weapon, so selecting comes first. After several calls the
        // last weapon given is the current one.
        specials.SetWeapon(w);
        specials.SetAmmo(n);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame. A product that lands just below a whole number,
        // such as 5.99 × 300, would otherwise lose a frame.
        const int frames = static_cast<int>(s * 300.0f + 0.5f);
        for (int i = 0; i < frames; ++i) specials.Tick(kDt);
    }
    std::vector<LightState> Lights() const {
        std::vector<LightState> out;
        for (const auto& l : owned) out.push_back(l->State());
        return out;
    }
    std::unique_ptr<LightController> owned[5];
    SpecialWeaponReloadController specials;
};

TEST(SpecialWeaponReloadControllerTest, RechargeTimes) {
    const struct {
        W Weapon;
        float Seconds;
    } recharging[] = {
        {W::MM30, 6.0f},    {W::GuidedBomb, 6.0f}, {W::Mine, 6.0f},         {W::Cloak, 10.0f},
        {W::Amraam, 10.0f}, {W::Sraam, 8.0f},      {W::MultiNapalm, 18.0f},
    };
    for (const auto& c : recharging) {
        SCOPED_TRACE(ToString(c.Weapon));
        EXPECT_EQ(SpecialWeaponReloadController::RechargeSeconds(c.Weapon), c.Seconds);
        Magazine m;
        m.specials.Tick(kDt);  // the timers start at 0 and run out on the first frame
        m.specials.SetWeapon(c.Weapon);
        // Setting a target of 1 on an empty weapon also grants that shot at once.
        m.specials.SetTargetCharge(c.Weapon, 1);
        EXPECT_EQ(m.specials.GetAmmo(), 1);
        m.specials.Fire();
        EXPECT_EQ(m.specials.GetAmmo(), 0);
        // Nothing else has shots, so the weapon stays and its light shows the coming shot.
        EXPECT_EQ(m.specials._specialWeapon, c.Weapon);
        EXPECT_EQ(m.Lights(), (std::vector<LightState>{Y, U, U, U, U}));
        // Stops 0.01 s, or 3 frames, before the recharge is due; the 6 frames below then cross it.
        // For Sraam that is frame 2397 and then 2403, around 8 s × 300 = 2400.
        m.Seconds(c.Seconds - 0.01f);
        EXPECT_EQ(m.specials.GetAmmo(), 0);
        m.Seconds(0.02f);
        EXPECT_EQ(m.specials.GetAmmo(), 1);
        EXPECT_EQ(m.Lights(), (std::vector<LightState>{G, U, U, U, U}));
    }
    for (W w : {W::Rocket, W::Napalm, W::MiniRockets, W::ClusterBombs, W::SideWinder, W::ABomb}) {
        EXPECT_FALSE(SpecialWeaponReloadController::RechargeSeconds(w).has_value()) << ToString(w);
        Magazine m;
        // These weapons do not recharge, so a target charge is refused: it stays 0 and grants no
        // shot.
        m.specials.SetTargetCharge(w, 1);
        EXPECT_EQ(m.specials.GetTargetCharge(w), 0) << ToString(w);
        EXPECT_EQ(m.specials.Ammo(w), 0) << ToString(w);
    }
}

TEST(SpecialWeaponReloadControllerTest, TargetChargeGivesOneShotAndRechargesTheRest) {
    Magazine m;
    m.specials.SetWeapon(W::Sraam);
    m.specials.SetTargetCharge(W::Sraam, 2);
    EXPECT_EQ(m.specials.GetAmmo(), 1);
    // Green is the shot in hand, yellow the one still to come.
    EXPECT_EQ(m.Lights(), (std::vector<LightState>{G, Y, U, U, U}));
    // Timers that never ran stand at 0 and run out on the first frame.
    m.specials.Tick(kDt);
    EXPECT_EQ(m.specials.GetAmmo(), 2);
    // Setting the same target again on a full weapon must not hand out another shot.
    m.specials.SetTargetCharge(W::Sraam, 2);
    EXPECT_EQ(m.specials.GetAmmo(), 2);
    // Two shots start two timers; each brings one back 8 s after its shot.
    m.specials.Fire();
    // The first shot is at 0 s and the second at 1 s, so they are due back at 8 s and 9 s. The
    // checks below fall at 7.95 s (none), 8.05 s (one) and 9.05 s (both).
    m.Seconds(1.0f);
    m.specials.Fire();
    EXPECT_EQ(m.specials.GetAmmo(), 0);
    m.Seconds(6.95f);
    EXPECT_EQ(m.specials.GetAmmo(), 0);
    m.Seconds(0.1f);
    EXPECT_EQ(m.specials.GetAmmo(), 1);
    m.Seconds(1.0f);
    EXPECT_EQ(m.specials.GetAmmo(), 2);
    // Full: the timers stop, nothing more comes.
    m.Seconds(20.0f);
    EXPECT_EQ(m.specials.GetAmmo(), 2);

    m.specials.ClearAmmo();
    EXPECT_EQ(m.specials.GetAmmo(), 0);
    // Clearing removes the target as well, not just the shots.
    EXPECT_EQ(m.specials.GetTargetCharge(W::Sraam), 0);
}

TEST(SpecialWeaponReloadControllerTest, IncreaseAmmoIsCapped) {
    Magazine m;
    m.Give(W::Rocket, 5);
    m.specials.IncreaseAmmo(W::Rocket);
    EXPECT_EQ(m.specials.GetAmmo(), 5);
    m.specials.IncreaseAmmo(W::Napalm);
    // A weapon that is not current can gain a shot too. The lights keep showing the five rockets,
    // as they follow the current weapon.
    EXPECT_EQ(m.specials.Ammo(W::Napalm), 1);
    EXPECT_EQ(m.Lights(), (std::vector<LightState>{G, G, G, G, G}));
}

TEST(SpecialWeaponReloadControllerTest, SwitchAfterTheLastShot) {
    struct Case {
        const char* Name;
        std::vector<std::pair<W, int>> Ammo;     // besides the current weapon's single shot
        std::vector<std::pair<W, int>> Charges;  // target charges
        W Current;
        W Expected;
    };
    // Loaded weapons are preferred over ones that merely recharge, and neither group follows the
    // order of the lists here: napalm comes before the A-bomb and the mine before the Sraam,
    // though both are listed second.
    const Case cases[] = {
        {"loaded weapons first, in their order", {{W::ABomb, 1}, {W::Napalm, 2}}, {}, W::Rocket, W::Napalm},
        {"mini rockets lead", {{W::Rocket, 1}, {W::MiniRockets, 1}}, {}, W::SideWinder, W::MiniRockets},
        {"then a weapon that will recharge", {}, {{W::Sraam, 2}, {W::Mine, 1}}, W::Rocket, W::Mine},
        {"nothing at all: stays", {}, {}, W::ClusterBombs, W::ClusterBombs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Magazine m;
        // Lets the timers, which start at 0, run out before any target charge is set.
        m.specials.Tick(kDt);
        for (const auto& [w, n] : c.Charges) {
            m.specials.SetTargetCharge(w, n);
            m.specials.SetWeapon(w);
            // The target charge granted a shot, and this takes it away. The weapon is then empty
            // but due to recharge, which is the state the third case needs.
            m.specials.SetAmmo(0);
        }
        for (const auto& [w, n] : c.Ammo) m.Give(w, n);
        // Given last, so that it is the current weapon and Fire spends its single shot.
        m.Give(c.Current, 1);
        m.specials.Fire();
        EXPECT_EQ(m.specials._specialWeapon, c.Expected);
    }
    // A weapon with shots left stays.
    Magazine m;
    m.Give(W::Napalm, 1);
    m.Give(W::Rocket, 2);
    m.specials.Fire();
    EXPECT_EQ(m.specials._specialWeapon, W::Rocket);
    // One shot is left of two. The spent one leaves its light unlit, not yellow, because rockets
    // do not recharge.
    EXPECT_EQ(m.Lights(), (std::vector<LightState>{G, U, U, U, U}));
}

TEST(SpecialWeaponReloadControllerTest, CycleNextWeaponWraps) {
    struct Case {
        const char* Name;
        W Current;
        std::vector<std::pair<W, int>> Ammo;
        W Expected;
        bool Others;
    };
    // The search goes upwards through the weapon values and wraps at the end. From the rocket it
    // stops at the mine, the nearer of the two loaded weapons above it, and with no other weapon
    // loaded it ends where it began.
    const Case cases[] = {
        {"wraps past MultiNapalm", W::Napalm, {{W::Rocket, 1}}, W::Rocket, true},
        {"next one up", W::Rocket, {{W::Rocket, 1}, {W::Mine, 1}, {W::Sraam, 1}}, W::Mine, true},
        {"none anywhere: back where it started", W::Cloak, {}, W::Cloak, false},
        {"only the current one", W::Amraam, {{W::Amraam, 2}}, W::Amraam, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Magazine m;
        for (const auto& [w, n] : c.Ammo) m.Give(w, n);
        // Give has changed the current weapon while loading, so the starting point is set
        // afterwards.
        m.specials.SetWeapon(c.Current);
        EXPECT_EQ(m.specials.HasOtherWeapons(), c.Others);
        // The call both returns the new weapon and selects it; the next line checks the second
        // part.
        EXPECT_EQ(m.specials.CycleNextWeapon(), c.Expected);
        EXPECT_EQ(m.specials._specialWeapon, c.Expected);
    }
}

}  // namespace
}  // namespace sortie
