/*
 * Turns the player's triggers into launches. Single shots go to the launcher at once, while
 * napalm, mini rockets, sidewinders and both guns only arm a sequencer that TickFire later steps
 * and empties. Special weapons all pass through UseSpecial, whereas plain bombs and the machine
 * gun ask their own reload controllers. Bursts make no progress unless TickFire runs, and it
 * should run once per step of weapons::kStepSeconds, because that is the time it adds on each
 * call.
 */
#include <cstdint>

#include "engine/audio/SoundEmitter.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/B2.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/weapons/BombReloadController.h"
#include "game/weapons/IWeaponLauncher.h"
#include "game/weapons/MachineGunReloadController.h"
#include "game/weapons/SpecialWeaponReloadController.h"
#include "game/weapons/WeaponClock.h"

// The player's weapon triggers and the per-frame step of its burst sequencers.

namespace sortie {

namespace {

constexpr float kRadToDeg = 57.29578f;
// Missiles fly backwards in their own frame, so they leave at heading + 180.
constexpr float kMissileTurn = 180.0f;
// Bombs leave nose down.
constexpr float kBombTurn = 90.0f;
// A B52 drops its pair this far either side of the aircraft.
constexpr float kPairOffset = 5.0f;

// The static default stands in when no upgrade state is set, so callers can read levels without a
// null check and the returned reference stays valid.
const AircraftState& Upgrades() {
    static const AircraftState none;
    return GameCore::AircraftState != nullptr ? *GameCore::AircraftState : none;
}

// A fresh random offset in [−half, half) on each of x and y.
engine::Vec3 Scatter(float half) {
    // The two draws are separate statements because the evaluation order of constructor arguments
    // is unspecified; this way x takes the first draw and y the second. With half = 7, a draw of
    // 0.75 gives 0.75 * 14 - 7 = 3.5.
    const auto r1 = static_cast<float>(GameCore::Rand.NextDouble());
    const auto r2 = static_cast<float>(GameCore::Rand.NextDouble());
    return engine::Vec3(r1 * (2.0f * half) - half, r2 * (2.0f * half) - half, 0.0f);
}

}  // namespace

float Player::HeadingDegrees() const {
    return zRot * kRadToDeg;
}

// A launcher set in Launcher wins; otherwise the member adapter is pointed at the current
// ObjectManager on each call, so a changed manager is picked up. The result may point into this
// Player, so callers must not delete it or keep it longer than the Player. Null means there is
// nothing to launch with.
IWeaponLauncher* Player::WeaponLauncher() {
    if (Launcher != nullptr)
        return Launcher;
    if (ObjectManager == nullptr)
        return nullptr;
    _objectManagerLauncher.Manager = ObjectManager;
    return &_objectManagerLauncher;
}

engine::Vec3 Player::FirePoint() const {
    return FirePos != nullptr ? FirePos->WorldPosition() : ourPos;
}

engine::Vec3 Player::MissilePoint() const {
    return MissileFirePos != nullptr ? MissileFirePos->WorldPosition() : ourPos;
}

void Player::PlayShotSound(const std::shared_ptr<const engine::SoundClip>& clip) {
    if (GameCore::PersistantState.SoundFxEnabled && _soundEmitter != nullptr && clip != nullptr)
        _soundEmitter->PlayOneShot(clip);
}

// Check and payment in one: true means the reload controller's Fire() has already been called.
// Call it once per trigger pull and test it before looking up the launcher, as the callers do, so
// a refused shot has no effect.
bool Player::UseSpecial() {
    if (PlayerState != PlayerState::Moving || SpecialWeaponReloadController == nullptr)
        return false;
    if (SpecialWeaponReloadController->GetAmmo() <= 0)
        return false;
    SpecialWeaponReloadController->Fire();
    return true;
}

void Player::DropBomb(int32_t bombDamageLevel) {
    if (PlayerState != PlayerState::Moving || BombReloadController == nullptr)
        return;
    if (!BombReloadController->MayFire())
        return;
    BombReloadController->Fire();
    IWeaponLauncher* launcher = WeaponLauncher();
    if (launcher == nullptr)
        return;
    const float angle = HeadingDegrees() + kBombTurn;
    // A value of 2 or more drops exactly one pair, at x - 5 and x + 5 along the world x axis
    // whatever the heading. Both bombs come out of the single Fire() above.
    if (AirCraft.BombsPerDrop < 2) {
        launcher->AddBomb(ourPos, Direction * GetSpeed(), angle, bombDamageLevel);
        return;
    }
    const engine::Vec3 offset(kPairOffset, 0.0f, 0.0f);
    launcher->AddBomb(ourPos - offset, Direction * GetSpeed(), angle, bombDamageLevel);
    launcher->AddBomb(ourPos + offset, Direction * GetSpeed(), angle, bombDamageLevel);
}

// The level bonus is an integer division: with bombDamageLevel 3, level index 99 still gives 3 and
// index 250 gives 5.
void Player::DropABomb(int32_t bombDamageLevel) {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    // One more level for every hundred levels flown.
    const int32_t level = bombDamageLevel + GameCore::_level.Index / 100;
    launcher->AddABomb(ourPos, Direction * GetSpeed(), HeadingDegrees() + kBombTurn, level);
}

void Player::DropMine(int32_t bombDamageLevel) {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    launcher->AddMine(ourPos, Direction * GetSpeed(), HeadingDegrees() + kBombTurn, bombDamageLevel);
}

void Player::DropGuidedBomb(int32_t /*bombDamageLevel*/) {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    launcher->AddGuidedBomb(ourPos, Direction * GetSpeed(), HeadingDegrees() + kBombTurn, 0, this);
}

void Player::FireClusterBombs() {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    launcher->AddClusterBomb(ourPos, Direction * GetSpeed(), HeadingDegrees() + kBombTurn,
                             GameCore::PersistantState.PilotState.ClusterBombUpgrade);
}

// One UseSpecial() pays for the whole burst. Each napalm leaves in a later TickFire from the
// ourPos of that moment, so the drops spread along the flight path.
void Player::DropNapalm() {
    if (UseSpecial())
        NapalmFireController.Activate(3, 0.375f);
}

void Player::FireMultiNapalm() {
    if (UseSpecial())
        MultiNapalmFireController.Activate(10, 0.2f);
}

void Player::FireRocket() {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    // The last argument grows by 10 for each RocketDamageLevel: level 3 gives 80.
    launcher->AddRocket(MissilePoint(), HeadingDegrees() + kMissileTurn,
                        10 * Upgrades().RocketDamageLevel + 50);
}

void Player::FireMiniRockets() {
    if (UseSpecial())
        MiniRocketFireController.Activate(4);
}

void Player::FireSideWinders() {
    if (UseSpecial())
        SideWinderFireController.Activate(2);
}

void Player::FireAmraam() {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    launcher->AddAmraam(MissilePoint(), HeadingDegrees() + kMissileTurn,
                        20 * Upgrades().RocketDamageLevel + 200);
}

void Player::FireSraam() {
    IWeaponLauncher* launcher = UseSpecial() ? WeaponLauncher() : nullptr;
    if (launcher == nullptr)
        return;
    launcher->AddSraam(MissilePoint(), HeadingDegrees() + kMissileTurn,
                       10 * Upgrades().RocketDamageLevel + 60);
}

// Dividing by GlobalSpeed shortens the interval as the game speeds up: 0.003 becomes 0.0015 at
// speed 2. GlobalSpeed must not be zero. TickFire asks ReadyToFire() once per call, so at most one
// 30mm bullet leaves per tick however short the interval is.
void Player::Fire30mm() {
    if (UseSpecial())
        _30mmFireController.Activate(30, 0.003f / GameCore::GlobalSpeed);
}

void Player::Cloak() {
    if (UseSpecial() && B2 != nullptr)
        B2->Cloak();
}

void Player::FireBullet() {
    if (PlayerState != PlayerState::Moving || MachineGunReloadController == nullptr)
        return;
    auto& gun = *MachineGunReloadController;
    if (!gun.MayFire())
        return;
    // A burst still running is restarted: only the shots it adds are paid for.
    const int32_t added = _fireController.Activate(gun.FireBurst, 0.032f / GameCore::GlobalSpeed);
    // Activate has to run first, since its result is the number of shots booked here.
    gun.Fire(added);
}

// Each sequencer follows the same order: Tick, ReadyToFire, Fire, then the launch. Fire() comes
// before the launcher check, so a burst still runs out when there is no launcher. Several
// sequencers can release a shot in the same call.
void Player::TickFire() {
    const float dt = weapons::kStepSeconds;
    const float heading = HeadingDegrees();
    IWeaponLauncher* launcher = WeaponLauncher();

    NapalmFireController.Tick(dt);
    if (NapalmFireController.ReadyToFire()) {
        NapalmFireController.Fire();
        if (launcher != nullptr)
            launcher->AddNapalm(ourPos, Direction * GetSpeed());
    }

    MultiNapalmFireController.Tick(dt);
    if (MultiNapalmFireController.ReadyToFire()) {
        MultiNapalmFireController.Fire();
        if (launcher != nullptr)
            launcher->AddMiniNapalm(ourPos, Direction * GetSpeed(), 3 * Upgrades().BombDamageLevel + 20);
    }

    MiniRocketFireController.Tick(dt);
    if (MiniRocketFireController.ReadyToFire()) {
        MiniRocketFireController.Fire();
        if (launcher != nullptr) {
            const int32_t perk = GameCore::PersistantState.PilotState.MiniRocketsUpgrade;
            launcher->AddMiniRocket(MissilePoint(), heading + kMissileTurn, 4 * perk + 20);
        }
    }

    SideWinderFireController.Tick(dt);
    if (SideWinderFireController.ReadyToFire()) {
        SideWinderFireController.Fire();
        if (launcher != nullptr)
            launcher->AddSideWinder(MissilePoint(), heading + kMissileTurn);
    }

    _30mmFireController.Tick(dt);
    if (_30mmFireController.ReadyToFire()) {
        _30mmFireController.Fire();
        // ShotsLeft() is read after Fire(), and only multiples of six play the sound: between 29
        // and 0 those are 24, 18, 12, 6 and 0.
        if (_30mmFireController.ShotsLeft() % 6 == 0)
            PlayShotSound(Fire30mmSound);
        // The scatter is drawn outside the launcher check, so the shared random sequence moves on
        // by two draws per shot with or without a launcher.
        const engine::Vec3 muzzle = FirePoint() + Scatter(7.0f);
        if (launcher != nullptr)
            launcher->Add30mmBullet(muzzle, heading, 10, this);
    }

    _fireController.Tick(dt);
    if (_fireController.ReadyToFire()) {
        _fireController.Fire();
        PlayShotSound(MgFire);
        const int32_t power = Upgrades().MgDamageLevel + 3;
        const engine::Vec3 muzzle = FirePoint() + Scatter(1.5f);
        if (launcher != nullptr)
            launcher->AddBullet(muzzle, heading, power, this);
        // A value above 1 adds just one more bullet, with its own draw and twice the spread of the
        // first, 3 instead of 1.5.
        if (AirCraft.MgShotsPerShot > 1) {
            const engine::Vec3 second = FirePoint() + Scatter(3.0f);
            if (launcher != nullptr)
                launcher->AddBullet(second, heading, power, this);
        }
    }
}

}  // namespace sortie
