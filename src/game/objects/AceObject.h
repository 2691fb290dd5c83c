#pragma once
// The base of every world object: hit points, life state, score, damage, boss state, the links
// to the level's services and the default damage, ground, bounds and hit-test behaviour.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "game/core/Enums.h"
#include "game/levels/BossUpgrade.h"
#include "game/objects/ObjectKind.h"

namespace sortie {

namespace engine {
class SceneObject;
}

class ObjectManager;
class CollisionChecker;
class GroundController;
class Player;

// A scene component built from a template; the object manager wires its services and owns
// its registration. Derived classes override Kind() with their own class identity.
class AceObject : public engine::Component {
public:
    // Seconds of one game step: the smoothed frame time every object update uses.
    static constexpr float kDeltaTime = 1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond);
    // The shortest reload or fire interval of any enemy gun: at most 60 shots a second, whatever
    // the step rate. Reloads that shrink with the level would otherwise fall below one step and
    // fire every step, piling shells up faster than they leave.
    static constexpr float kMinReload = 1.0f / 60.0f;
    static float FloorReload(float seconds) { return seconds < kMinReload ? kMinReload : seconds; }

    AceObject();
    ~AceObject() override;

    float hp = 0.0f;
    // The denominator of GetHpFraction: hit points at Init or when made a boss.
    float startHp = 0.0f;
    ObjectState State = ObjectState::Inactive;
    // Marker child shown when the object becomes the boss.
    engine::SceneObject* BossStar = nullptr;
    bool IsBoss = false;
    sortie::ObjectManager* ObjectManager = nullptr;
    sortie::CollisionChecker* CollisionChecker = nullptr;
    sortie::GroundController* GroundController = nullptr;
    // Child markers over the object's shape, tested by the collision-points hit test.
    std::vector<engine::SceneObject*> CollisionPoints;
    // Score for destroying it; 0 gives none.
    int Points = 0;
    // Damage it deals to the player's aircraft, or a player projectile to what it hits.
    int Power = 0;
    // The player's aircraft has rammed it, so a ram counts once.
    bool Collided = false;
    // Movement speed in units per second.
    float Speed = 18.0f;
    sortie::Player* Player = nullptr;
    // The escort jeep's object on an escort level, when it existed at registration.
    engine::SceneObject* EscortObject = nullptr;
    bool MustBeDestroyed = false;
    // A flying target (anti-air rockets only go for these).
    bool IsAirborne = false;
    // The multipliers that made this object a boss, as they stood after SetBoss applied them.
    std::optional<sortie::BossUpgrade> BossUpgrade;
    float ReloadTime = 0.0f;
    float ReloadTimer = 0.0f;

    // Drops the manager's references to an object the scene takes away; classes that override
    // it call it too.
    void OnDestroy() override;

    // The run-time class, compared by identity in hit tests and damage.
    virtual ObjectKind Kind() const { return ObjectKind::AceObject; }
    bool IsKindOf(ObjectKind ancestor) const { return sortie::IsKindOf(Kind(), ancestor); }
    // In the object manager's collision or other list.
    bool IsListed() const { return listings > 0; }
    // Through the marker interfaces, learned once: the hot paths ask for every object every step.
    bool IsCollidable() const { return (Markers() & kCollidableMarker) != 0; }
    bool IsProjectile() const { return (Markers() & kProjectileMarker) != 0; }

    // ---- Overridable behaviour, with the defaults every class starts from.
    // After damage that did not kill.
    virtual void TookDamage() {}
    // A machine-gun or 30 mm bullet: its Power comes off; dropping below 0 kills, exactly 0 does not.
    virtual void Hit(AceObject& bullet);
    // Blast damage; reaching 0 kills.
    virtual void HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 projectileDir);
    // Fire damage; reaching 0 kills.
    virtual void HitByNapalm(engine::Vec3 p, float damage);
    // Puts the object on the ground: the mean height over x−2 … x+2, plus 2.
    virtual void AdjustY();
    // Removes the object once it leaves the level.
    virtual void Tick();
    // The hit test; the base object is never hit.
    virtual bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const;
    // Sets startHp and the muzzle speed from the level (capped at 500 by the caller).
    virtual void Init(int level);

    // Makes it the level's boss; changes the level's record where the class asks for it.
    void SetBoss(sortie::BossUpgrade& bossUpgrade, int level);
    float GetHpFraction() const { return hp / startHp; }
    // Muzzle speed of this object's shots, units per second.
    int FireSpeed() const { return _fireSpeed; }

    // ---- The three hit-test forms: a box of half-width r = radius + margin on both axes,
    // then a 3-D distance strictly below r.
    // Around `centre`.
    static bool WithinRadiusOf(engine::Vec3 centre, engine::Vec3 p, int radius, int margin);
    // Around the object's own position.
    bool PointWithinRadius(engine::Vec3 p, int radius, int margin) const;
    // Around a shape child's position (false without one).
    static bool ShapeWithinRadius(const engine::SceneObject* mainShape, engine::Vec3 p, int radius,
                                  int margin);
    // Around each collision point in turn.
    bool CollisionPointsWithinRadius(engine::Vec3 p, int radius, int margin) const;

    // The object's position in the world.
    engine::Vec3 Position() const { return Object().WorldPosition(); }
    void SetPosition(engine::Vec3 p);

protected:
    int _fireSpeed = 0;

private:
    friend class sortie::ObjectManager;
    // How often the manager lists it (more than once only if registered twice), and no later than
    // where in its list: entries only ever move toward the front.
    int32_t listings = 0;
    size_t listSlot = 0;

    static constexpr uint8_t kMarkersKnown = 1;
    static constexpr uint8_t kCollidableMarker = 2;
    static constexpr uint8_t kProjectileMarker = 4;
    // The run-time class never changes once built, so its markers are read once (not from a
    // constructor or destructor, where the class is not yet or no longer the final one).
    uint8_t Markers() const { return markers != 0 ? markers : LearnMarkers(); }
    uint8_t LearnMarkers() const;
    mutable uint8_t markers = 0;
};

}  // namespace sortie
