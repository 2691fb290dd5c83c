/*
 * Resolves impacts into effects, sounds, damage, removals and crates. Static rule functions make
 * the choices from plain values, and the operations feed them the level, the pilot's upgrades and
 * random draws. Bombs and napalm show their burst first and then damage the object manager's
 * collision objects within reach, while kills go through DestroyAceObject. Crate drops run from
 * SpawnPowerUps through SpawnPowerUp to AddPowerup, which creates and registers the crate. Most
 * links are tested before use, so a missing one drops its own part of the outcome and the rest
 * goes on.
 */
#include "game/combat/Combat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SoundEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Destructible.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/effects/ExplosionController.h"
#include "game/hud/FadeText.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CollisionChecker.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

const engine::Vec3 kXAxis{1.0f, 0.0f, 0.0f};

}  // namespace

// PowerupTemplates is not declared here, because AddPowerup copes with empty entries.
void Combat::NeedLinks(LinkCheck& need) const {
    need.For("Combat")
        .Need("ObjectManager", ObjectManager)
        .Need("GameCore", GameCore)
        .Need("ExplosionController", ExplosionController)
        .Need("BombDestroyed", BombDestroyed)
        .Need("BombHit", BombHit)
        .Need("PowerupPickup", PowerupPickup)
        .Need("MissileClip", MissileClip)
        .Need("OverlayLayer", OverlayLayer)
        .Need("Camera", Camera)
        .Need("AshesTemplate", AshesTemplate)
        .Need("WallExplosionTemplate", WallExplosionTemplate);
}

int Combat::ScoreFor(int points, Campaign campaign) {
    // An odd score loses its half point: 25 pays 12 outside Normal.
    return campaign == Campaign::Normal ? points : points / 2;
}

float Combat::RepairFor(float startHp, int repairLevel) {
    // The heal scales with the victim's starting hp, not the player's: 90 hp at level 3 gives 30,
    // and level 9 would give all 90.
    return startHp * static_cast<float>(repairLevel) / 9.0f;
}

double Combat::DropChance(double weaponChance, int levelIndex, Campaign campaign) {
    double c = weaponChance;
    // The boosts multiply. A chance of 0.25 becomes 0.325 on level index 39 and 0.40625 there on
    // Easy, while index 40 gets no early boost. The result is not clamped to 1.
    if (levelIndex < 40)
        c *= 1.3;
    if (campaign == Campaign::Easy)
        c *= 1.25;
    return c;
}

std::optional<PowerupType> Combat::WeaponDropFor(double d, double c, bool hasMiniRockets,
                                                 bool hasClusterBombs) {
    // The draw falls into bands scaled by c. With c = 0.2, below 0.2 gives the general table, up
    // to 0.23 mini rockets, up to 0.28 cluster bombs, and above that nothing. A band whose weapon
    // the pilot lacks yields nothing, as its draws do not pass to the next band.
    if (d < c)
        return PowerupType::Count;
    if (d < 1.15 * c && hasMiniRockets)
        return PowerupType::MiniRockets;
    if (d >= 1.15 * c && d < 1.4 * c && hasClusterBombs)
        return PowerupType::ClusterBombs;
    return std::nullopt;
}

PowerupType Combat::PowerupFor(double d, PowerupType ownSpecial) {
    // 0.67 and 0.84 are single-precision constants compared with the double draw.
    if (d < 0.125)
        return ownSpecial;
    if (d < 0.25)
        return PowerupType::Rocket;
    if (d < 0.5)
        return PowerupType::Napalm;
    if (d < static_cast<double>(0.67f))
        return PowerupType::MachineGunAmmo;
    if (d < static_cast<double>(0.84f))
        return PowerupType::ExtraBomb;
    return PowerupType::Hp;
}

PowerupType Combat::OwnSpecialOf(bool has30mm, bool hasGuidedBomb, bool hasMine, bool hasAmraam,
                                 bool hasSraam, bool hasMultiNapalm) {
    // The order is a priority: an aircraft with several specials gets crates only for the first
    // one listed here.
    if (has30mm)
        return PowerupType::MM30;
    if (hasGuidedBomb)
        return PowerupType::GuidedBomb;
    if (hasMine)
        return PowerupType::Mine;
    if (hasAmraam)
        return PowerupType::Amraam;
    if (hasSraam)
        return PowerupType::Sraam;
    if (hasMultiNapalm)
        return PowerupType::MultiNapalm;
    return PowerupType::Rocket;
}

ExplosionType Combat::GroundBurstFor(LevelType type) {
    switch (type) {
        case LevelType::DesertHills:
        case LevelType::DesertWater:
        case LevelType::DesertTown:
            return ExplosionType::DirtSand;
        default:
            return ExplosionType::Dirt;
    }
}

ExplosionType Combat::BombBlastFor(ObjectKind bomb, int power) {
    if (bomb == ObjectKind::GuidedBomb)
        return ExplosionType::Fire;
    // The limit is strict, so a mine of power 30 still makes the small blast.
    if (bomb == ObjectKind::Mine)
        return power > 30 ? ExplosionType::Mine : ExplosionType::Small;
    return ExplosionType::Normal;
}

ExplosionType Combat::PlayerHitEffectFor(ObjectKind source) {
    // The order settles the effect for a kind that matches more than one test.
    if (IsKindOf(source, ObjectKind::Missile) || IsKindOf(source, ObjectKind::BazookaRocket))
        return ExplosionType::Normal;
    if (IsKindOf(source, ObjectKind::Rocket))
        return ExplosionType::Rocket;
    return ExplosionType::Small;
}

engine::Quat Combat::BulletDirtRotation(float slope) {
    // The slope tilts only the first angle: 0 degrees gives -90 and 10 degrees gives -100.
    return engine::Quat::Euler(-90.0f - slope, -90.0f, 90.0f);
}

engine::Quat Combat::PointingUp() {
    // A turn of 270 degrees about x equals one of -90, which brings the local z axis onto world
    // up.
    return engine::Quat::AngleAxis(270.0f, kXAxis);
}

void Combat::Effect(ExplosionType type, engine::Vec3 at, engine::Quat rotation) {
    if (ExplosionController != nullptr)
        ExplosionController->InitExplosion(type, at, rotation);
}

void Combat::GroundBurst(engine::Vec3 at) {
    // Before `::` the name GameCore means the class and not the member pointer of the same name,
    // so such static state is read without a null test on the link.
    Effect(GroundBurstFor(GameCore::_level.LevelType), at, PointingUp());
}

void Combat::Play(engine::SoundEmitter* sound) const {
    // The setting is read at each call, so switching sound effects off silences the next sound
    // without further work.
    if (sound != nullptr && GameCore::PersistantState.SoundFxEnabled)
        sound->Play();
}

void Combat::Remove(AceObject& obj) {
    if (ObjectManager != nullptr)
        ObjectManager->RemoveAceObject(obj);
}

void Combat::Kill(AceObject& obj, engine::Vec3 hitPoint, ObjectKind projectile) {
    // The cast goes sideways from AceObject to an interface that only some objects implement.
    // Those handle their own death and are not removed here, so a caller must not assume that the
    // object has left play after Kill.
    if (auto* mortal = dynamic_cast<IDestructible*>(&obj)) {
        mortal->Die(hitPoint, projectile);
    } else {
        Remove(obj);
    }
}

void Combat::Praise(std::string_view key, engine::Vec3 at) {
    // Leaving before the object is created avoids a text object with no layer to be shown on.
    if (OverlayLayer == nullptr)
        return;
    engine::SceneObject& object = GetScene().CreateObject("FadeText");
    object.SetWorldPosition(at);
    FadeText& text = object.AddComponent<FadeText>();
    text.Attach(*OverlayLayer, Camera);
    text.Initialize(Localizer::GetString(key), kPraiseColour);
}

void Combat::SpawnPowerUps(engine::Vec3 position, int maxStars, double weaponChance) {
    const double c = DropChance(weaponChance, GameCore::_level.Index, GameCore::Campaign);
    Random& rand = GameCore::Rand;
    for (int i = 0; i < maxStars; ++i) {
        // Every star has its own draw against the same boosted chance, so maxStars is an upper
        // limit. With c = 0.325, five tries leave 1.6 stars on average. One further draw then
        // decides the weapon crate, whatever the stars did.
        if (rand.NextDouble() < c)
            AddPowerup(position, PowerupType::Star);
    }
    const PilotState& pilot = GameCore::PersistantState.PilotState;
    const auto drop = WeaponDropFor(rand.NextDouble(), c, pilot.HasMiniRockets, pilot.HasClusterBombs);
    if (!drop.has_value())
        return;
    // Count serves as a marker for "draw again from the general table". It must not reach
    // AddPowerup as a type, where it would be out of range and drop nothing.
    if (*drop == PowerupType::Count) {
        SpawnPowerUp(position);
    } else {
        AddPowerup(position, *drop);
    }
}

void Combat::SpawnPowerUp(engine::Vec3 position) {
    // Without a GameCore the result is the same as for an aircraft that has no special.
    PowerupType own = PowerupType::Rocket;
    if (GameCore != nullptr) {
        const Aircraft& a = GameCore->SelectedAircraft();
        own = OwnSpecialOf(a.Has30mm, a.HasGuidedBomb, a.HasMine, a.HasAmraam, a.HasSraam, a.HasMultiNapalm);
    }
    AddPowerup(position, PowerupFor(GameCore::Rand.NextDouble(), own));
}

AceObject* Combat::AddPowerup(engine::Vec3 position, PowerupType type) {
    const auto index = static_cast<size_t>(type);
    // The range test must precede the array access, because Count converts to an index one past
    // the last template.
    if (ObjectManager == nullptr || index >= PowerupTemplates.size() || !PowerupTemplates[index])
        return nullptr;
    engine::SceneObject* made =
        ObjectManager->CreateFromTemplate(PowerupTemplates[index], position, engine::Quat::Identity());
    if (made == nullptr)
        return nullptr;
    AceObject* crate = made->GetComponent<AceObject>();
    if (crate == nullptr)
        return nullptr;
    // The crate is initialized before it is added, so it does not enter the manager's list half
    // set up.
    ObjectManager->InitializeAceObject(*crate);
    ObjectManager->AddAceObject(*crate);
    return crate;
}

void Combat::Explode(AceObject& explodingObject, ObjectKind projectile, engine::Vec3 hitPoint, int radius,
                     bool isWater, bool explodeInWater, bool destroyOtherTargets,
                     engine::Vec3 projectileDir) {
    if (isWater) {
        Effect(ExplosionType::Water, hitPoint, PointingUp());
        if (explodeInWater)
            Effect(ExplosionType::Normal, hitPoint);
    } else {
        GroundBurst(hitPoint);
        Effect(ExplosionType::Normal, hitPoint);
    }
    // The struck object is destroyed outright, whatever its hp, before its neighbours take area
    // damage of 100.
    DestroyAceObject(explodingObject, hitPoint, projectile, projectileDir);
    if (destroyOtherTargets)
        HitByBombAt(hitPoint, radius, 100.0f, projectile, projectileDir);
}

void Combat::HitByBombAt(engine::Vec3 p, int radius, float damage, ObjectKind projectile,
                         engine::Vec3 projectileDir) {
    if (ObjectManager == nullptr)
        return;
    const std::vector<AceObject*> targets = ObjectManager->CollisionObjects();
    for (AceObject* obj : targets) {
        // Reach is measured as for a bomb whatever the projectile is; the real kind goes only into
        // the damage call.
        if (obj->IsWithinRadius(p, radius, ObjectKind::Bomb))
            obj->HitByBomb(p, damage, projectile, projectileDir);
    }
}

void Combat::KillNearby(engine::Vec3 p, int radius, AceObject* bomb) {
    if (ObjectManager == nullptr)
        return;
    const int power = bomb != nullptr ? bomb->Power : 0;
    const bool aBomb = bomb != nullptr && bomb->Kind() == ObjectKind::ABomb;
    // Reach is measured from p, but the objects are told that the blast came from the bomb's own
    // position. Without a bomb both are p.
    const engine::Vec3 from = bomb != nullptr ? bomb->Position() : p;
    const std::vector<AceObject*> targets = ObjectManager->CollisionObjects();
    for (AceObject* obj : targets) {
        if (!obj->IsWithinRadius(p, radius, ObjectKind::Bomb))
            continue;
        // A boss takes a third of an ABomb's power, in whole numbers: 100 becomes 33. With no bomb
        // the damage is 0, yet HitByBomb is still called on everything in reach.
        const int damage = obj->IsBoss && aBomb ? power / 3 : power;
        obj->HitByBomb(from, static_cast<float>(damage), ObjectKind::Bomb, engine::Vec3{});
    }
}

void Combat::ExplodeBomb(engine::Vec3 p, int radius, AceObject* bomb, bool isWater, bool dirt) {
    // Without `dirt` neither the splash nor the ground burst appears, but the blast and the damage
    // are the same.
    if (dirt) {
        if (isWater) {
            Effect(ExplosionType::Water, p, PointingUp());
        } else {
            GroundBurst(p);
        }
    }
    // With no bomb the kind None selects the normal blast. The bomb's kind, power and position are
    // read in this call, so it must still exist; removing it is left to the caller.
    const ObjectKind kind = bomb != nullptr ? bomb->Kind() : ObjectKind::None;
    Effect(BombBlastFor(kind, bomb != nullptr ? bomb->Power : 0), p);
    KillNearby(p, radius, bomb);
    if (!isWater)
        Play(BombDestroyed);
}

void Combat::ExplodeNapalm(engine::Vec3 p, int radius, AceObject* napalm, bool isWater) {
    if (isWater) {
        Effect(ExplosionType::Water, p, PointingUp());
    } else {
        GroundBurst(p);
        Effect(ExplosionType::Napalm, p);
    }
    if (ObjectManager != nullptr) {
        const engine::Vec3 from = napalm != nullptr ? napalm->Position() : p;
        const std::vector<AceObject*> targets = ObjectManager->CollisionObjects();
        for (AceObject* obj : targets) {
            // Napalm damage is a fixed 50, independent of the Power that bombs use, and it applies
            // over water too, where only the splash is shown.
            if (obj->IsWithinRadius(p, radius, ObjectKind::Napalm))
                obj->HitByNapalm(from, 50.0f);
        }
    }
    if (!isWater)
        Play(BombDestroyed);
}

void Combat::DestroyObjectsAt(engine::Vec3 p, int radius, ObjectKind projectile, engine::Vec3 projectileDir) {
    if (ObjectManager == nullptr)
        return;
    const std::vector<AceObject*> targets = ObjectManager->CollisionObjects();
    for (AceObject* obj : targets) {
        // An earlier kill of this walk may already have taken it out of play.
        if (!obj->IsListed())
            continue;
        // This is a direct kill that ignores hp, so bosses are left out altogether.
        if (!obj->IsBoss && obj->IsWithinRadius(p, radius, projectile))
            DestroyAceObject(*obj, p, projectile, projectileDir);
    }
}

void Combat::CreateCrater(engine::Vec3 position, int radius) {
    if (ObjectManager == nullptr || ObjectManager->GroundController == nullptr ||
        ObjectManager->CollisionChecker == nullptr) {
        return;
    }
    BombExploder(*ObjectManager->GroundController, *ObjectManager->CollisionChecker)
        .CreateCrater(position, radius);
}

void Combat::ExplodeAceObject(AceObject& obj, int craterRadius) {
    // The crater is made first, while the object's position can still be read.
    CreateCrater(obj.Position(), craterRadius);
    const engine::Vec3 own =
        ObjectManager != nullptr ? ObjectManager->Object().WorldPosition() : engine::Vec3{};
    DestroyAceObject(obj, own, ObjectKind::None, engine::Vec3{});
}

void Combat::PlayerHit(AceObject& source) {
    // The effect and GameCore both read the source, so it is removed last.
    Effect(PlayerHitEffectFor(source.Kind()), source.Position());
    if (GameCore != nullptr)
        GameCore->PlayerHit(source);
    Remove(source);
}

void Combat::PickupPowerup(AceObject& powerup, PowerupType type) {
    // The crate can go first because `type` was passed by value and nothing below reads the crate.
    Remove(powerup);
    if (GameCore != nullptr)
        GameCore->PickupPowerup(type);
    Play(PowerupPickup);
}

void Combat::BulletDirt(AceObject& bullet, ExplosionType type) {
    const engine::Vec3 at = bullet.Position();
    // The terrain is asked by whole x, and the cast cuts towards zero, so 12.9 asks for 12.
    // Without terrain the ground counts as level.
    const float slope = ObjectManager != nullptr && ObjectManager->CollisionChecker != nullptr
                            ? ObjectManager->CollisionChecker->GetSlope(static_cast<int>(at.x))
                            : 0.0f;
    Effect(type, at, BulletDirtRotation(slope));
    Remove(bullet);
}

void Combat::BulletHitGround(AceObject& bullet) {
    BulletDirt(bullet, ExplosionType::SmallDirt);
}

void Combat::MM30BulletHitGround(AceObject& bullet) {
    BulletDirt(bullet, ExplosionType::MM30);
}

void Combat::BulletHitWater(AceObject& bullet) {
    // The same angles as BulletDirtRotation gives for a slope of 0, since water is level.
    Effect(ExplosionType::Water, bullet.Position(), engine::Quat::Euler(-90.0f, -90.0f, 90.0f));
    Remove(bullet);
}

void Combat::BulletHitObject(AceObject& bullet, AceObject& hitObject) {
    Effect(ExplosionType::Small, bullet.Position());
    // The struck object reads the bullet to work out its hit, so the bullet must not be removed
    // before this.
    hitObject.Hit(bullet);
    Remove(bullet);
}

void Combat::PlayMissileSound() {
    Play(MissileClip);
}

}  // namespace sortie
