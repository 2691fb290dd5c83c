#pragma once
// The aircraft the player flies: steering by heading or target, health and damage smoke, the
// ceiling and the left bound, ramming, the crash fall and the exit flight after a level.

#include <array>
#include <memory>

#include "engine/math/Vec.h"
#include "game/aircraft/Aircraft.h"
#include "game/core/Enums.h"
#include "game/objects/Airplane.h"
#include "game/weapons/FireController.h"
#include "game/weapons/MiniRocketFireController.h"
#include "game/weapons/NapalmFireController.h"
#include "game/weapons/ObjectManagerLauncher.h"

namespace sortie {

namespace engine {
class Camera;
class SceneObject;
class SoundEmitter;
struct SoundClip;
}  // namespace engine

class BombReloadController;
class IWeaponLauncher;
class MachineGunReloadController;
class SpecialWeaponReloadController;

class B2;
class GameCore;

// Built from the player template once per run. The game core ticks it (Tick) every frame of a
// level; its own component update does nothing. Steering input only acts in state Moving.
class Player : public Airplane {
public:
    // Above the soft ceiling for longer than kSkyGraceSeconds, or above the hard one at once,
    // the aircraft is steered down to kCorrectionAltitude.
    static constexpr float kSoftCeiling = 530.0f;
    static constexpr float kHardCeiling = 560.0f;
    static constexpr float kCorrectionAltitude = 480.0f;
    static constexpr float kSkyGraceSeconds = 2.0f;
    // How far left of the camera the aircraft may drift before it is turned back.
    static constexpr float kLeftBound = 450.0f;
    // Distance added to the collision markers in IsCollision.
    static constexpr float kHitMargin = 13.0f;
    // Where every level starts.
    static constexpr engine::Vec3 kLevelStart{624.0f, 379.0f, 0.0f};

    // The model children, in the order of the aircraft types' values; bound by name in Awake
    // ("F35", "F16", ..., "EURO") unless set before.
    std::array<engine::SceneObject*, 12> Models{};
    // The B2 model's cloak.
    sortie::B2* B2 = nullptr;
    // Muzzle and launch points for models without their own "FirePos" / "MissileFirePos".
    engine::SceneObject* GenericFirePos = nullptr;
    engine::SceneObject* GenericMissileFirePos = nullptr;

    float _startHp = 100.0f;
    // Receives the crash reports.
    sortie::GameCore* GameCore = nullptr;
    sortie::PlayerState PlayerState = sortie::PlayerState::NoGame;
    Aircraft AirCraft;
    engine::SoundEmitter* _soundEmitter = nullptr;
    // Heading asked for by direction steering, radians.
    float _desiredDirection = 0.0f;
    // The position of the last movement step.
    engine::Vec3 ourPos;
    // Seconds spent above the soft ceiling.
    float AboveSkyTimer = 0.0f;
    // The view the left bound is measured against; without one there is no left bound.
    const engine::Camera* Camera = nullptr;

    ObjectKind Kind() const override { return ObjectKind::Player; }
    void Awake() override;
    // The bullet form stays available; the player's own Hit takes a hit-point loss.
    using AceObject::Hit;

    // Shows the model of the aircraft's type and takes its fire points.
    void SetAircraft(const Aircraft& aircraft);
    // Start of a game: hit points, nominal speed from the speed perk, state NoGame.
    void Init(int hp) override;
    // Start of a level: state Moving at the level's start point, angles level.
    void NewLevel();
    // The per-frame step of the state, then the weapons.
    void Tick() override;

    void SetDirection(float angle);
    void SetTarget(engine::Vec3 point);

    float GetSpeed() const override;
    // Degrees per second.
    float GetTurnRate() const override;

    // A loss of hit points taken by `by` (the projectile's class, or the rammed unit's); with
    // the log on each loss writes one line saying what took it and what is left.
    void Hit(float hpLoss, ObjectKind by);
    void AddHp(float amount);
    void DoubleHp();
    void XHp();
    void Die();
    void SetEndLevelState();
    void SetStaticState();
    bool Cloaked() const;

    // Whether the point is within radius + 13 of any collision marker.
    bool IsCollision(engine::Vec3 point, float radius) const;
    bool IsCollisionWithGround() const;
    bool IsCollisionWithWater() const;
    // Also runs the soft-ceiling timer.
    bool IsCollisionWithSky();
    // Ramming: positive when an object was rammed this frame; RammedKind() names its class.
    float IsCollisionWithObject();
    ObjectKind RammedKind() const { return _rammedKind; }
    bool OutOfBoundsLeft() const;

    // Whether the control method steers by heading (the others only fly toward targets).
    static bool SteersByHeading(ControlMethod method);
    // Whether a boundary correction lasts only while its condition holds.
    static bool ClearsBoundaryTarget(ControlMethod method);
    // One frame of heading steering: the heading (radians) turned toward `desired` (radians) by
    // at most `maxStepDegrees`, wrapped into [−π, π].
    static float TurnToward(float heading, float desired, float maxStepDegrees);

    // The steps of Tick, by state.
    void Move() override;
    void TickFall() override;
    void EndLevel();

    // ---- Weapons. Every trigger acts only in state Moving; the sequencers fire the rest of a
    // salvo from TickFire in every state.
    // Gun and cannon shot sounds, played on _soundEmitter when sound effects are on.
    std::shared_ptr<const engine::SoundClip> MgFire;
    std::shared_ptr<const engine::SoundClip> Fire30mmSound;
    // The ammunition of the three weapon groups: the active side panel's, set by the game core.
    sortie::BombReloadController* BombReloadController = nullptr;
    sortie::MachineGunReloadController* MachineGunReloadController = nullptr;
    sortie::SpecialWeaponReloadController* SpecialWeaponReloadController = nullptr;
    // Where projectiles are launched instead of the object manager's launchers (tests).
    IWeaponLauncher* Launcher = nullptr;
    FireController _30mmFireController;
    sortie::NapalmFireController NapalmFireController;
    sortie::NapalmFireController MultiNapalmFireController;
    sortie::MiniRocketFireController MiniRocketFireController;
    sortie::MiniRocketFireController SideWinderFireController;

    void DropBomb(int32_t bombDamageLevel);
    void DropABomb(int32_t bombDamageLevel);
    void DropMine(int32_t bombDamageLevel);
    // The guided bomb's power is the same at every upgrade level.
    void DropGuidedBomb(int32_t bombDamageLevel);
    void FireClusterBombs();
    void DropNapalm();
    void FireMultiNapalm();
    void FireRocket();
    void FireMiniRockets();
    void FireSideWinders();
    void FireAmraam();
    void FireSraam();
    void Fire30mm();
    void Cloak();
    void FireBullet();
    // One frame of every sequencer: each fires at most one shot.
    void TickFire();
    // Heading in degrees.
    float HeadingDegrees() const;

private:
    ObjectKind _rammedKind = ObjectKind::None;
    // Takes one shot of the current special weapon; false (nothing taken) when there is none or
    // the player cannot fire.
    bool UseSpecial();
    // Launcher when set, else the object manager's launchers; none without either.
    IWeaponLauncher* WeaponLauncher();
    engine::Vec3 FirePoint() const;
    engine::Vec3 MissilePoint() const;
    void PlayShotSound(const std::shared_ptr<const engine::SoundClip>& clip);

    void UpdateDamageSmoke();
    ObjectManagerLauncher _objectManagerLauncher;
    // Turns the object by the change of xRot (own x axis) and zRot (world z axis).
    void ApplyRotationChange();
    void ReportCrashes();
    void VibrateDevice() const;
};

}  // namespace sortie
