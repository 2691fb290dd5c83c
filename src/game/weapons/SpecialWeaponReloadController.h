#pragma once
// The special-weapon magazine: ammunition per weapon, the weapons that recharge toward a target
// charge, their shared recharge timers, and the automatic switch when a weapon runs dry.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/Enums.h"

namespace sortie {

class LightController;
class SideController;

// One weapon is current; the lights show its ammunition (green) and the shots it will recharge
// (yellow). Only MM30, Cloak, Mine, GuidedBomb, Sraam, Amraam and MultiNapalm recharge.
class SpecialWeaponReloadController {
public:
    static constexpr size_t kWeaponCount = static_cast<size_t>(SpecialWeapon::Count);
    static constexpr size_t kTimerCount = 5;
    // The recharging weapons, in the order the timers serve them.
    static constexpr std::array<SpecialWeapon, 7> kRechargingWeapons{
        SpecialWeapon::MM30,  SpecialWeapon::Cloak,  SpecialWeapon::Mine,        SpecialWeapon::GuidedBomb,
        SpecialWeapon::Sraam, SpecialWeapon::Amraam, SpecialWeapon::MultiNapalm,
    };

    // Seconds to recharge one shot; none for the weapons that only come from loadout and powerups.
    static std::optional<float> RechargeSeconds(SpecialWeapon weapon);

    // Set by the panel's layout.
    std::vector<sortie::LightController*> Lights;
    // Shown the button of the weapon an automatic switch selects; may be null.
    sortie::SideController* SideController = nullptr;
    SpecialWeapon _specialWeapon = SpecialWeapon::Rocket;

    void SetMaxCapacity(int32_t n);
    void SetWeapon(SpecialWeapon weapon) { _specialWeapon = weapon; }
    int32_t GetAmmo() const { return Ammo(_specialWeapon); }
    void SetAmmo(int32_t n);
    bool MayFire() const { return GetAmmo() > 0; }
    // One more shot of that weapon, capped at the maximum capacity.
    void IncreaseAmmo(SpecialWeapon weapon);
    // A recharging weapon refills up to n; below n it gains one shot at once.
    void SetTargetCharge(SpecialWeapon weapon, int32_t n);
    int32_t GetTargetCharge(SpecialWeapon weapon) const;
    void ClearAmmo();
    bool HasOtherWeapons() const;
    // The next weapon with ammunition, cyclically; the current one when none has any.
    SpecialWeapon CycleNextWeapon();
    // Takes one shot of the current weapon, starts its recharge, and switches when it ran dry.
    void Fire();
    // Runs the recharge timers by one frame.
    void Tick();
    void Tick(float dt);
    void UpdateLights();

    int32_t Ammo(SpecialWeapon weapon) const;
    int32_t MaxCapacity() const { return _maxCapacity; }
    float ReloadTimer(size_t slot) const { return slot < kTimerCount ? reloadTimer[slot] : 0.0f; }

private:
    static size_t IndexOf(SpecialWeapon weapon);
    static bool Recharges(SpecialWeapon weapon) { return RechargeSeconds(weapon).has_value(); }
    void SwitchAfterLastShot();

    int32_t _maxCapacity = 5;
    std::array<int32_t, kWeaponCount> _ammoLeft{};
    std::array<int32_t, kWeaponCount> _targetCharge{};
    std::array<float, kTimerCount> reloadTimer{};
};

}  // namespace sortie
