#pragma once
// The soldier on foot: walks along the terrain, kneels for three-shot volleys at a fixed upward
// slant, is thrown by blasts when killed, and may run off burning after napalm.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/combat/Destructible.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"
#include "game/objects/infantry/SoldierState.h"

namespace sortie {

namespace engine {
class ClockService;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class AnimationController;

// Children bound in Awake: the first sprite renderer found is the soldier's own sprite (with the
// walking animation on it, when there is one) and "BurnPs" holds the flames, hidden until used.
// The template is drawn facing right; Init turns it to face left.
class Soldier : public AceObject, public ICollidable, public IDestructible {
public:
    using SoldierState = sortie::SoldierState;

    static constexpr float kSightRange = 1000.0f;
    static constexpr float kMaxSlope = 80.0f;
    static constexpr float kLeftTurn = 500.0f;
    static constexpr float kRightTurnFromEnd = 800.0f;
    // The slope and the turns are looked at on every fifth frame only.
    static constexpr int kSlopeFrames = 5;
    static constexpr int kVolley = 3;
    static constexpr int kShotPower = 10;
    static constexpr float kBurnSeconds = 4.0f;
    static constexpr double kRunChance = 0.2;
    static constexpr int kHitMargin = 15;

    engine::Sprite FallingSprite;
    // [0] aiming, [1] firing.
    std::array<engine::Sprite, 2> FireSprite;
    // Running on fire; [1] is also the charred body.
    std::array<engine::Sprite, 4> RunningSprite;
    std::shared_ptr<const engine::Template> SoldierShotTemplate;
    engine::SceneObject* BurnPs = nullptr;
    float _speedModifier = 1.0f;
    // −1 facing and walking left, +1 right.
    int _direction = -1;
    SoldierState _state = SoldierState::Moving;
    // Velocity of the dead body while it falls.
    engine::Vec3 FallDirection;
    float _fallRotation = 0.0f;
    float _fallRotationChange = 0.0f;
    int _shotsFired = 0;
    float ShotPauseDelay = 0.0f;
    float _shotReloadTime = 0.0f;
    // Where the kneeling pose stands against the walking one.
    engine::Vec3 _fireAdjustment{11.0f, -6.0f, 0.0f};
    // Seconds burning or dead.
    float DeathTimer = 0.0f;
    float RunTimer = 0.0f;
    // Fires from a post and returns to it after each volley.
    bool wasStanding = false;
    // Horizontal slant added to the shots.
    float _aimError = 0.0f;
    // The wall clock whose second seeds the start delay; second 0 without one.
    const engine::ClockService* Clock = nullptr;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Soldier; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;

    virtual void TickStand();
    virtual void FireShot();
    virtual void TickFire();
    virtual void EnterMoveState();
    virtual void EnterStandState();
    virtual void EnterFireState();
    virtual void SetFall(engine::Vec3 hitPoint, ObjectKind projectile);
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void FlipDirection();
    void MoveInSlope();
    void TickMove();
    void EnterRunningState();
    void SetSprite(const engine::Sprite& sprite);
    void DieFire();
    void TickDieFire();
    void TickRun();
    void TickDie();

    // The walking animation on or off; off stays off through pausing and un-pausing.
    void SetWalking(bool walking);
    // Draw order of the soldier's own sprites.
    virtual void SetSpriteOrder(int order);
    engine::SpriteRenderer* SpritePart() const { return spritePart; }
    // Fires from a post: placed there, or back from a volley it fired there.
    bool AtPost() const { return wasStanding || _state == SoldierState::Standing; }

    // Levels: 10 s; Endless: 10 × 0.8^level.
    static float ReloadTimeFor(GameMode mode, int level);
    // The fall of a body dx to the right of the blast (negative: to its left): a blast close by
    // throws it higher and spins it faster, away from the blast.
    struct Fall {
        engine::Vec3 Direction;
        float RotationChange;
    };
    static Fall FallFrom(float dx, ObjectKind projectile);
    // Frames updated so far: MoveInSlope looks at the ground on every fifth, the first included.
    int64_t Frames() const { return frames; }

protected:
    bool PlayerPresent() const;
    bool PlayerCloaked() const;
    bool PlayerDead() const;
    bool PlayerWithin(float range) const;
    engine::Vec3 PlayerPosition() const;
    // Flames on or off.
    void ShowFlames(bool on);
    void Tint(float r, float g, float b);
    // The facing rotation for the current direction.
    void Face();

private:
    engine::SpriteRenderer* spritePart = nullptr;
    AnimationController* walking = nullptr;
    int64_t frames = 0;
};

}  // namespace sortie
