#pragma once
// The registry and factory of a level's world objects: templates per kind, pooling by tag, the
// collision and other lists, the activation window around the player, and the queries of the
// game core and the weapons.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"
#include "game/levels/Level.h"
#include "game/objects/ObjectKind.h"
#include "game/objects/ObjectQueries.h"
#include "game/objects/TagPools.h"
#include "game/objects/infantry/SoldierState.h"

namespace sortie {

namespace engine {
class SceneObject;
class SoundEmitter;
}  // namespace engine

class AceObject;
class CollisionChecker;
class Combat;
class ExplosionController;
class GroundController;
class LinkCheck;
class Player;
class Soldier;
// ---- Projectile launchers: forward declarations.
class ABomb;
class AircraftBullet;
class Bomb;
class ClusterBomb;
class GuidedBomb;
class Mine;
class Missile;
class Napalm;
class Rocket;
// ---- End of projectile launcher declarations.

// The decoration templates of a level.
struct DecorSet {
    engine::Template Palm1;
    engine::Template Palm2;
    engine::Template House1;
    engine::Template House2;
    engine::Template Tree;
};

// One per game scene; the game core clears it at every level preparation. A template is known by
// its address: the fields below, or any template that outlives the manager. Templates whose root
// carries a tag are pooled: removed copies are switched off and handed out again.
class ObjectManager : public engine::Component {
public:
    // Projectiles go for good outside [player − 900, player + 1100].
    static constexpr float kProjectileBehind = 900.0f;
    static constexpr float kProjectileAhead = 1100.0f;
    // Other objects switch off outside [player − 900, player + 2800] and back on inside
    // [player − 600, player + 2300].
    static constexpr float kSwitchOffBehind = 900.0f;
    static constexpr float kSwitchOffAhead = 2800.0f;
    static constexpr float kSwitchOnBehind = 600.0f;
    static constexpr float kSwitchOnAhead = 2300.0f;

    engine::Template TankTemplate;
    engine::Template BigTankTemplate;
    engine::Template BaseTemplate;
    engine::Template SoldierTemplate;
    engine::Template TruckTemplate;
    engine::Template ShipTemplate;
    engine::Template HelicopterTemplate;
    engine::Template EnemyFighterTemplate;
    engine::Template MachineGunnerTemplate;
    DecorSet Decor;
    engine::Template BirdFlockTemplate;
    engine::Template JeepTemplate;
    engine::Template BigHeliTemplate;
    engine::Template HouseTemplate1;
    engine::Template HouseTemplate2;
    engine::Template HouseTemplate3;
    engine::Template RebelTemplate;
    engine::Template AAGunTemplate;
    engine::Template DesertTankTemplate;
    engine::Template BazookaRebel;
    engine::Template Boat;
    engine::Template DesertHeli;

    // Played by the A-bomb's blast.
    engine::SoundEmitter* NukeSound = nullptr;
    sortie::ExplosionController* ExplosionController = nullptr;
    // Resolves kills: score, effects and each kind's own death.
    sortie::Combat* Combat = nullptr;
    // Built on first use: the template of every creatable ObjectType.
    std::map<ObjectType, const engine::Template*> TemplateDict;
    sortie::Player* Player = nullptr;
    sortie::CollisionChecker* CollisionChecker = nullptr;
    sortie::GroundController* GroundController = nullptr;
    // Every pooled object ever created; never shrinks.
    std::vector<engine::SceneObject*> ObjectPool;
    // The jeep to escort, or none.
    AceObject* EscortTarget = nullptr;
    // The object queries of the level's checker, over this manager's collision list.
    ObjectQueries Queries;

    // Declares the links and the templates of every creatable unit and projectile.
    void NeedLinks(LinkCheck& need) const;

    void OnDestroy() override;

    void InitializeTemplateDict();

    // ---- Creation and registration.
    // A new copy, or for a tagged template the first switched-off pooled copy of that tag,
    // switched on. None for an empty template.
    engine::SceneObject* CreateFromTemplate(const engine::Template& recipe);
    engine::SceneObject* CreateFromTemplate(const engine::Template& recipe, engine::Vec3 position,
                                            engine::Quat rotation);
    // Sets Player and EscortObject; appends to the collision list or the other list.
    void AddAceObject(AceObject& obj);
    void InitializeAceObject(AceObject& obj);
    // Out of its list; a pooled copy is switched off, any other copy destroyed at the end of the step.
    void RemoveAceObject(AceObject& obj);
    // Drops every reference to an object that is going away (from its OnDestroy).
    void Forget(AceObject& obj);
    // A copy of the type's template on the ground at x, initialised for min(level, 500) and
    // registered. None (logged once per type) when the type has no template yet.
    AceObject* CreateAceObject(int x, ObjectType type, int level);
    // The escort jeep always starts at x = 800; `position` is not used.
    AceObject* SpawnJeep(engine::Vec3 position);
    // A soldier of the type (soldier, rebel or bazooka rebel) at exactly the position, in the
    // state; at a post (Standing) it stops walking, draws at order 0 and takes up its post.
    // None when the type has no template or builds no soldier.
    Soldier* AddSoldier(engine::Vec3 position, SoldierState state, ObjectType objectType);

    // A kill: resolved by combat when it is linked; otherwise the object is just taken out of play.
    void DestroyAceObject(AceObject& obj, engine::Vec3 hitPoint, ObjectKind projectile,
                          engine::Vec3 projectileDir);

    // Places up to four bases and adds their points to the level's MaxScore.
    void CreateBases(Level& level);
    // Palms, trees and background houses; stores the level.
    void CreateDecor(const Level& level);
    // Stores the checker and gives it the collision list.
    void SetCollisionChecker(sortie::CollisionChecker* checker);
    void ClearObjects();
    void ClearGame() { ClearObjects(); }

    // ---- Per frame, while a level is played: nothing once the player flies the exit.
    void Tick(sortie::Player& player);
    // The projectile removal and activation window around the player's x.
    void TickWindow(float playerX);

    // ---- Queries.
    int NumCollisionObjects() const { return static_cast<int>(_collisionObjects.size()); }
    int NumAliveEnemies() const;
    int NumAliveBases() const;
    bool HasAliveEnemiesBehind(float px) const;
    bool HasAliveBasesBehind(float px) const;
    // Seven rings 30 apart, left window before right, each 15 wide; ground targets only.
    AceObject* FindClosestEnemyAt(float x) const;
    // The missile seeker: looks along −(cos angle, sin angle) up to 1000 units, with search radii
    // 20, 60 and 180. maxRadius is not used.
    AceObject* GetObjectInPath(engine::Vec3 position, float angle, bool onlyAircraft,
                               float maxRadius = 0.0f) const;

    const std::vector<AceObject*>& CollisionObjects() const { return _collisionObjects; }
    const std::vector<AceObject*>& OtherObjects() const { return _otherObjects; }
    const Level& CurrentLevel() const { return _level; }

    // ---- Projectile launchers (ObjectManagerLaunchers.cpp). Each copies its template at the
    // position (pooled when tagged), wires the services, sets the launch values and registers
    // the copy; each returns it, or none when the template is empty or builds no such projectile.
    // Angles are degrees, directions are velocities.
    engine::Template BombTemplate;
    engine::Template ABombTemplate;
    engine::Template RocketTemplate;
    engine::Template MiniRocketTemplate;
    engine::Template ClusterBombTemplate;
    engine::Template SideWinderTemplate;
    engine::Template GuidedBombTemplate;
    engine::Template MineTemplate;
    engine::Template AmraamTemplate;
    engine::Template MultiNapalmTemplate;
    engine::Template SraamTemplate;
    engine::Template NapalmTemplate;
    engine::Template MiniNapalmTemplate;
    engine::Template AircraftBulletTemplate;
    engine::Template Bullet30mmTemplate;

    Bomb* AddBomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel);
    ABomb* AddABomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel);
    Mine* AddMine(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel);
    // Placed at depth 0; the owner is not kept.
    GuidedBomb* AddGuidedBomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel,
                              AceObject* owner);
    ClusterBomb* AddClusterBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                int32_t damageLevel);
    // A bomblet the cluster bomb copied: spread by up to ±150 around `direction`, power from the
    // pilot's cluster-bomb perk.
    void AddCluster(Bomb& bomblet, engine::Vec3 direction);
    // With homing missiles the first object in the launch path becomes the target.
    Rocket* AddRocket(engine::Vec3 position, float angle, int32_t power);
    Rocket* AddMiniRocket(engine::Vec3 position, float angle, int32_t power);
    // The anti-aircraft missiles lock on the first aircraft in the launch path.
    Rocket* AddSideWinder(engine::Vec3 position, float angle);
    Rocket* AddSraam(engine::Vec3 position, float angle, int32_t power);
    Rocket* AddAmraam(engine::Vec3 position, float angle, int32_t power);
    Napalm* AddNapalm(engine::Vec3 position, engine::Vec3 direction);
    Napalm* AddMiniNapalm(engine::Vec3 position, engine::Vec3 direction, int32_t power);
    AircraftBullet* AddBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner);
    AircraftBullet* Add30mmBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner);
    // Power 10, speed × 2.5 × GlobalSpeed; the model turned along the flight like the player's.
    AircraftBullet* AddEnemyBullet(engine::Vec3 position, float angle, AceObject* owner, float speed);
    // The missile a truck carries: a copy of MissileTemplate hung on `carrier` at a local point
    // with a tilt (degrees), wired but not registered until it is fired. None without a template.
    engine::Template MissileTemplate;
    Missile* LoadMissile(engine::SceneObject& carrier, engine::Vec3 localPosition, float tilt);
    // ---- End of projectile launchers.

private:
    void LogMissingTemplate(ObjectType type);
    // Out of its list; a jeep stops being the escort.
    void Unlist(AceObject& obj);
    // A removed jeep stops being the escort.
    void DropEscort(AceObject& obj);
    // Removes every listed object of `list` that `doomed` picks, in one pass, keeping the order.
    template <class Doomed>
    void RemoveListedIf(std::vector<AceObject*>& list, Doomed doomed);

    std::vector<AceObject*> _collisionObjects;
    std::vector<AceObject*> _otherObjects;
    Level _level;
    // The tag each template's copies carry, learned from its first copy, and its pool (none
    // for an untagged template).
    struct TemplateTag {
        std::string Tag;
        TagPools::Pool* Pool = nullptr;
    };
    std::map<const engine::Template*, TemplateTag> templateTags;
    TagPools pools;
    std::vector<AceObject*> retiring;
    std::set<ObjectType> loggedMissing;
};

}  // namespace sortie
