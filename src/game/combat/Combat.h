#pragma once
// Combat resolution: what an impact, a kill, a hit on the player or a pickup leads to — effects,
// area damage, score, the repair perk, praise texts and powerup drops.

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"
#include "game/objects/ObjectKind.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Camera;
class SoundEmitter;
class Widget;
}  // namespace engine

class AceObject;
class ExplosionController;
class GameCore;
class ObjectManager;

// One per game scene, beside the object manager whose objects it resolves. Area operations walk
// a copy of the collision list, because the damage they deal can remove objects.
class Combat : public engine::Component {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    // The colour of praise texts: asked for as (102, 255, 0, 1) on the 0–255 scale, where every
    // channel above 1 clamps at full, so yellow.
    static constexpr engine::Color kPraiseColour{1.0f, 1.0f, 0.0f, 1.0f};

    sortie::ObjectManager* ObjectManager = nullptr;
    sortie::GameCore* GameCore = nullptr;
    sortie::ExplosionController* ExplosionController = nullptr;
    engine::SoundEmitter* BombDestroyed = nullptr;
    engine::SoundEmitter* BombHit = nullptr;
    engine::SoundEmitter* PowerupPickup = nullptr;
    engine::SoundEmitter* MissileClip = nullptr;
    // One crate template per PowerupType; an empty one drops nothing.
    std::array<engine::Template, static_cast<size_t>(PowerupType::Count)> PowerupTemplates;
    // The interface layer praise texts float on, and the camera that places them; without a
    // layer no praise is shown.
    engine::Widget* OverlayLayer = nullptr;
    engine::Camera* Camera = nullptr;
    // The burning flake a destroyed tree scatters ten of, and the burst of wall fragments a
    // destroyed house leaves; without them nothing is left behind.
    engine::Template AshesTemplate;
    engine::Template WallExplosionTemplate;

    // ---- Rules, also used by the tests.
    // The score a kill pays in the campaign: halved (integer division) outside Normal.
    static int ScoreFor(int points, Campaign campaign);
    // The repair perk's heal for a kill: startHp × level / 9.
    static float RepairFor(float startHp, int repairLevel);
    // The drop chance after the early-level and Easy boosts.
    static double DropChance(double weaponChance, int levelIndex, Campaign campaign);
    // The weapon drop of SpawnPowerUps for a draw d; none when nothing drops (SpawnPowerUp is
    // PowerupType::Count).
    static std::optional<PowerupType> WeaponDropFor(double d, double chance, bool hasMiniRockets,
                                                    bool hasClusterBombs);
    // SpawnPowerUp's table for a draw d in [0, 1) and the aircraft's own special.
    static PowerupType PowerupFor(double d, PowerupType ownSpecial);
    // The aircraft's own special as a crate: MM30, GuidedBomb, Mine, Amraam, Sraam, MultiNapalm,
    // else Rocket.
    static PowerupType OwnSpecialOf(bool has30mm, bool hasGuidedBomb, bool hasMine, bool hasAmraam,
                                    bool hasSraam, bool hasMultiNapalm);
    // "Dirt" on stone, sand and road levels, "DirtSand" on the desert ones.
    static ExplosionType GroundBurstFor(LevelType type);
    // The blast of ExplodeBomb for the bomb's kind and power.
    static ExplosionType BombBlastFor(ObjectKind bomb, int power);
    // The effect on the player for the source's kind.
    static ExplosionType PlayerHitEffectFor(ObjectKind source);
    // Rotation of a bullet's dirt on a slope of `slope` degrees, so it sprays perpendicular to it.
    static engine::Quat BulletDirtRotation(float slope);
    static engine::Quat PointingUp();

    // ---- The operations world objects call.
    void DestroyAceObject(AceObject& obj, engine::Vec3 hitPoint, ObjectKind projectile,
                          engine::Vec3 projectileDir);
    void Explode(AceObject& explodingObject, ObjectKind projectile, engine::Vec3 hitPoint, int radius,
                 bool isWater, bool explodeInWater, bool destroyOtherTargets, engine::Vec3 projectileDir);
    // `bomb` may be none (a blast without a bomb): then the power is 0.
    void ExplodeBomb(engine::Vec3 p, int radius, AceObject* bomb, bool isWater, bool dirt);
    void ExplodeNapalm(engine::Vec3 p, int radius, AceObject* napalm, bool isWater);
    void KillNearby(engine::Vec3 p, int radius, AceObject* bomb);
    void HitByBombAt(engine::Vec3 p, int radius, float damage, ObjectKind projectile,
                     engine::Vec3 projectileDir);
    void DestroyObjectsAt(engine::Vec3 p, int radius, ObjectKind projectile, engine::Vec3 projectileDir);
    void ExplodeAceObject(AceObject& obj, int craterRadius);
    void CreateCrater(engine::Vec3 position, int radius);
    void PlayerHit(AceObject& source);
    // `type` is the crate's own powerup type.
    void PickupPowerup(AceObject& powerup, PowerupType type);
    void SpawnPowerUps(engine::Vec3 position, int maxStars, double weaponChance);
    void SpawnPowerUp(engine::Vec3 position);
    // A crate of the type at the position, registered with the object manager; none without a template.
    AceObject* AddPowerup(engine::Vec3 position, PowerupType type);
    void BulletHitGround(AceObject& bullet);
    void MM30BulletHitGround(AceObject& bullet);
    void BulletHitWater(AceObject& bullet);
    void BulletHitObject(AceObject& bullet, AceObject& hitObject);
    void PlayMissileSound();
    // A floating praise word (a string-table key) at a world point.
    void Praise(std::string_view key, engine::Vec3 at);
    // More than two soldiers dead within the last second: they are marked so that they are not
    // counted again, and the squad earns its praise.
    bool SquadWiped();

private:
    void Effect(ExplosionType type, engine::Vec3 at, engine::Quat rotation = engine::Quat::Identity());
    void GroundBurst(engine::Vec3 at);
    void Play(engine::SoundEmitter* sound) const;
    void Remove(AceObject& obj);
    // The object's own death when it has one, else it is removed.
    void Kill(AceObject& obj, engine::Vec3 hitPoint, ObjectKind projectile);
    void BulletDirt(AceObject& bullet, ExplosionType type);

    // ---- The rows of DestroyAceObject (CombatDestroy.cpp).
    void DestroyBase(AceObject& base, engine::Vec3 hitPoint, ObjectKind projectile);
    // A bomb's hit that earns a "Nice" when it lands close to the object.
    void BombHitNear(const AceObject& obj, engine::Vec3 hitPoint);
    // A tank, truck or vessel: debris where it stood, its own death, then up to `drops` crates.
    void DestroyVehicle(AceObject& vehicle, engine::Vec3 hitPoint, ObjectKind projectile, engine::Quat debris,
                        int drops);
    void DestroySoldier(AceObject& soldier, engine::Vec3 hitPoint, ObjectKind projectile);
    void DestroyJeep(AceObject& jeep);
    void DestroyMachineGunner(AceObject& gunner, engine::Vec3 hitPoint, ObjectKind projectile);
    // A helicopter or fighter: shot down the first time, its wreck removed the second.
    void DestroyAircraft(AceObject& aircraft, engine::Vec3 hitPoint, ObjectKind projectile,
                         double wreckWeaponChance);
    void DestroyRocket(AceObject& rocket);
    void DestroyTree(AceObject& tree);
    void DestroyHouse(AceObject& house, ObjectKind projectile, engine::Vec3 projectileDir);
    void DestroyAAGun(AceObject& gun, engine::Vec3 hitPoint, ObjectKind projectile);
};

}  // namespace sortie
