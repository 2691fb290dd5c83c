#pragma once
// The rockets and air-to-air missiles: fly straight or home on a locked target, and blow a crater
// and a blast where they strike.

#include <optional>

#include "engine/scene/Template.h"
#include "game/combat/Destructible.h"
#include "game/core/Enums.h"
#include "game/objects/AceObject.h"
#include "game/objects/IProjectile.h"

namespace sortie {

namespace engine {
class SceneObject;
class SoundEmitter;
}  // namespace engine

class LockMarker;

// Fired by the player's aircraft and by the big helicopter. An anti-aircraft missile (PureAA) does
// a fifth of its power to anything that does not fly, and wobbles while it has no target.
class Rocket : public AceObject, public IProjectile, public IOwnExplosion {
public:
    // Homing turn rate, degrees per second before the global speed.
    static constexpr float kTurnRate = 145.0f;
    static constexpr int kHitMargin = 3;

    // The smoke trail, bound from the child "Smoke" in Awake unless set.
    engine::SceneObject* SmokePs = nullptr;
    float RocketSpeed = 200.0f;
    // Who fired it: the player's aircraft or the big helicopter.
    AceObject* Owner = nullptr;
    // The launch sound, the object's own emitter unless set.
    engine::SoundEmitter* FireRocket = nullptr;
    engine::Template TargetLockTemplate;
    // Unset: the crater is as large as the damage.
    std::optional<int> CraterRadius;
    bool PureAA = false;
    sortie::ExplosionType ExplosionType = sortie::ExplosionType::Rocket;
    // Wobble of an untargeted anti-aircraft missile, degrees per frame.
    float Flimisiness = 3.0f;

    ObjectKind Kind() const override { return ObjectKind::Rocket; }
    sortie::ExplosionType OwnExplosion() const override { return ExplosionType; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;

    void Fire(float angle);
    // Locks on: homes on the target and shows a marker over it.
    void SetTarget(AceObject* target);
    // The rocket's sprite at draw order `order`, its smoke one above.
    void SetSpriteOrder(int order);
    // Lets go of the target and its marker.
    void DropTarget();

    // Degrees; the rocket flies along −(cos, sin).
    double Angle() const { return _angle; }
    AceObject* Target() const { return _target; }
    const LockMarker* LockMarkerOf() const { return _targetLock; }

    // The damage of a strike: Power, a fifth of it (integer division) when an anti-aircraft
    // missile hits the ground or something that does not fly.
    static int StrikeDamage(int power, bool pureAA, bool groundHit, bool targetAirborne);

private:
    void ApplyRotation();
    // The target is still one of the manager's collidable objects.
    bool TargetInPlay() const;

    double _angle = 0.0;
    LockMarker* _targetLock = nullptr;
    AceObject* _target = nullptr;
};

}  // namespace sortie
