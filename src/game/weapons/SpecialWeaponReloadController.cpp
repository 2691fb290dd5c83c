/*
 * Holds a shot count and a target charge for each special weapon, plus one small set of recharge
 * timers that the recharging weapons share. Fire spends a shot, starts a free timer and picks
 * another weapon when the current one is empty. Tick runs the timers and gives back shots up to
 * the target charge. The lights describe the current weapon only, so they are redrawn after its
 * ammunition changes or another weapon takes its place.
 */
#include "game/weapons/SpecialWeaponReloadController.h"

#include <algorithm>

#include "game/effects/LightController.h"
#include "game/weapons/SideController.h"
#include "game/weapons/WeaponClock.h"

namespace sortie {

namespace {

using LightState = LightController::LightState;

// Tried in this order when the current weapon runs dry: first what has shots, then what will
// recharge.
constexpr SpecialWeapon kLoadedFallbacks[] = {
    SpecialWeapon::MiniRockets, SpecialWeapon::ClusterBombs, SpecialWeapon::Napalm,
    SpecialWeapon::Rocket,      SpecialWeapon::SideWinder,   SpecialWeapon::ABomb,
};
// Chosen by target charge, so the weapon picked may still have no shots and has to wait for a
// timer.
constexpr SpecialWeapon kRechargeFallbacks[] = {
    SpecialWeapon::MM30,   SpecialWeapon::Cloak, SpecialWeapon::Mine,        SpecialWeapon::GuidedBomb,
    SpecialWeapon::Amraam, SpecialWeapon::Sraam, SpecialWeapon::MultiNapalm,
};

// How many timers a target charge uses: never more than there are.
size_t TimersFor(int32_t targetCharge) {
    // The lower bound matters too: a negative charge cast to size_t would become a huge loop
    // limit.
    return static_cast<size_t>(std::clamp<int32_t>(
        targetCharge, 0, static_cast<int32_t>(SpecialWeaponReloadController::kTimerCount)));
}

}  // namespace

// An empty result also marks a weapon as not recharging: Recharges, and through it
// SetTargetCharge, relies on that.
std::optional<float> SpecialWeaponReloadController::RechargeSeconds(SpecialWeapon weapon) {
    switch (weapon) {
        case SpecialWeapon::MM30:
        case SpecialWeapon::GuidedBomb:
        case SpecialWeapon::Mine:
            return 6.0f;
        case SpecialWeapon::Cloak:
        case SpecialWeapon::Amraam:
            return 10.0f;
        case SpecialWeapon::Sraam:
            return 8.0f;
        case SpecialWeapon::MultiNapalm:
            return 18.0f;
        default:
            return std::nullopt;
    }
}

// Maps an out-of-range value to slot 0 so that the result can always index the arrays. Callers
// that must not touch slot 0 by mistake check the range first, as IncreaseAmmo does.
size_t SpecialWeaponReloadController::IndexOf(SpecialWeapon weapon) {
    const auto i = static_cast<size_t>(weapon);
    return i < kWeaponCount ? i : 0;
}

int32_t SpecialWeaponReloadController::Ammo(SpecialWeapon weapon) const {
    const auto i = static_cast<size_t>(weapon);
    return i < kWeaponCount ? _ammoLeft[i] : 0;
}

void SpecialWeaponReloadController::SetMaxCapacity(int32_t n) {
    for (size_t i = 0; i < Lights.size(); ++i) {
        if (Lights[i] != nullptr)
            Lights[i]->SetActive(static_cast<int64_t>(i) < n);
    }
    _maxCapacity = n;
}

// Sets the current weapon's count without applying the maximum capacity.
void SpecialWeaponReloadController::SetAmmo(int32_t n) {
    _ammoLeft[IndexOf(_specialWeapon)] = n;
    UpdateLights();
}

void SpecialWeaponReloadController::IncreaseAmmo(SpecialWeapon weapon) {
    if (static_cast<size_t>(weapon) >= kWeaponCount)
        return;
    int32_t& ammo = _ammoLeft[IndexOf(weapon)];
    ammo = std::min(ammo + 1, _maxCapacity);
    UpdateLights();
}

void SpecialWeaponReloadController::SetTargetCharge(SpecialWeapon weapon, int32_t n) {
    // Only the recharging weapons have a target charge.
    if (!Recharges(weapon))
        return;
    const size_t i = IndexOf(weapon);
    _targetCharge[i] = n;
    // With 1 shot left and n = 3 the count becomes 2 at once; the remaining shot has to come from
    // a timer.
    if (_ammoLeft[i] < n) {
        _ammoLeft[i] += 1;
        UpdateLights();
    }
}

int32_t SpecialWeaponReloadController::GetTargetCharge(SpecialWeapon weapon) const {
    const auto i = static_cast<size_t>(weapon);
    return i < kWeaponCount ? _targetCharge[i] : 0;
}

// With target charges at 0, Tick uses no timers, so nothing recharges until a new target is set.
void SpecialWeaponReloadController::ClearAmmo() {
    _ammoLeft.fill(0);
    _targetCharge.fill(0);
}

bool SpecialWeaponReloadController::HasOtherWeapons() const {
    for (size_t i = 0; i < kWeaponCount; ++i) {
        if (i != IndexOf(_specialWeapon) && _ammoLeft[i] > 0)
            return true;
    }
    return false;
}

SpecialWeapon SpecialWeaponReloadController::CycleNextWeapon() {
    size_t i = IndexOf(_specialWeapon);
    // The last of the kWeaponCount steps lands on the starting weapon again, so the loop ends
    // there when no other has shots.
    for (size_t step = 0; step < kWeaponCount; ++step) {
        i = (i + 1) % kWeaponCount;
        if (_ammoLeft[i] > 0)
            break;
    }
    _specialWeapon = static_cast<SpecialWeapon>(i);
    UpdateLights();
    return _specialWeapon;
}

void SpecialWeaponReloadController::Fire() {
    SetAmmo(GetAmmo() - 1);
    if (const std::optional<float> recharge = RechargeSeconds(_specialWeapon)) {
        // The target charge limits the slots in use: with a target of 3 and slots 0 and 1 running,
        // slot 2 gets the new time. If all usable slots are busy, no timer is started.
        const size_t timers = TimersFor(GetTargetCharge(_specialWeapon));
        for (size_t i = 0; i < timers; ++i) {
            if (reloadTimer[i] <= 0.0f) {
                reloadTimer[i] = *recharge;
                break;
            }
        }
    }
    if (GetAmmo() <= 0)
        SwitchAfterLastShot();
    // Needed after a switch: SetAmmo drew the lights for the weapon just fired, which may no
    // longer be the current one.
    UpdateLights();
}

void SpecialWeaponReloadController::SwitchAfterLastShot() {
    std::optional<SpecialWeapon> next;
    // The weapon just emptied cannot be picked here, as its count is no longer positive. It can be
    // picked in the second list if it has a target charge.
    for (SpecialWeapon w : kLoadedFallbacks) {
        if (Ammo(w) > 0) {
            next = w;
            break;
        }
    }
    if (!next) {
        for (SpecialWeapon w : kRechargeFallbacks) {
            if (GetTargetCharge(w) > 0) {
                next = w;
                break;
            }
        }
    }
    // With no candidate the empty weapon stays current and its button stays shown.
    if (!next)
        return;
    _specialWeapon = *next;
    if (SideController != nullptr)
        SideController->SetSpecial(*next);
}

void SpecialWeaponReloadController::Tick() {
    Tick(weapons::kStepSeconds);
}

void SpecialWeaponReloadController::Tick(float dt) {
    for (SpecialWeapon w : kRechargingWeapons) {
        const size_t wi = IndexOf(w);
        const size_t timers = TimersFor(_targetCharge[wi]);
        for (size_t i = 0; i < timers; ++i) {
            // Negative means idle. A timer is left below zero once it has elapsed, so it pays out
            // at most once per start.
            if (reloadTimer[i] < 0.0f)
                continue;
            reloadTimer[i] -= dt;
            // The shot goes to the weapon whose turn in the list takes the timer below zero, and
            // is lost if that weapon is already at its target. Zero itself is not enough: 6
            // seconds at a dt of 0.5 reach 0 after 12 steps and pay on the 13th.
            if (reloadTimer[i] < 0.0f && _ammoLeft[wi] < _targetCharge[wi]) {
                _ammoLeft[wi] += 1;
                UpdateLights();
            }
        }
    }
}

void SpecialWeaponReloadController::UpdateLights() {
    const int32_t ammo = GetAmmo();
    const int32_t charge = GetTargetCharge(_specialWeapon);
    for (size_t i = 0; i < Lights.size(); ++i) {
        LightController* light = Lights[i];
        if (light == nullptr)
            continue;
        const auto index = static_cast<int64_t>(i);
        // With 2 shots and a target charge of 4, lights 0 and 1 are green, 2 and 3 yellow, and the
        // rest unlit.
        if (index < ammo) {
            if (light->State() != LightState::Green)
                light->SetState(LightState::Green);
        } else {
            light->SetState(index < charge ? LightState::Yellow : LightState::Unlit);
        }
    }
}

}  // namespace sortie
