/*
 * Carries out a kill: DestroyAceObject pays score and repair, then picks one routine by the
 * object's kind. That routine shows the effects, lets the object die or removes it, and may leave
 * crates, praise or debris. Positions needed afterwards are copied before the death, because the
 * object may be gone or changed by then. The Dead state links two calls for the same object: it
 * stops a second payment, and for aircraft it tells the falling wreck from the first hit.
 */
#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/combat/Destructible.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/decor/Ashes.h"
#include "game/objects/desert/House.h"
#include "game/objects/infantry/Soldier.h"
#include "game/objects/walls/WallExplosion.h"

namespace sortie {

namespace {

// Aircraft shot down this high may earn a "Great".
constexpr float kGreatHeight = 300.0f;
// The comparison is strict, so 9.9 counts as close and 10 does not.
constexpr float kNiceDistance = 10.0f;
constexpr int kAshesPerTree = 10;
// Soldiers dead for less than this make a squad; a praised squad's timers jump past it.
constexpr float kSquadSeconds = 1.0f;
constexpr float kCountedDeathTimer = 10.0f;
// Where a house's wall fragments burst from, above its position.
const engine::Vec3 kWallBurstOffset{0.0f, 15.0f, 0.0f};
const engine::Vec3 kZAxis{0.0f, 0.0f, 1.0f};

// A copy that turned out not to be what its template promised goes again.
void Discard(engine::SceneObject* made) {
    // Null is accepted, so callers can pass on a failed creation without testing it.
    if (made == nullptr)
        return;
    if (made->Tag.empty()) {
        made->GetScene().Destroy(*made);
    } else {
        made->SetActive(false);
    }
}

bool CloseHit(const AceObject& obj, engine::Vec3 hitPoint) {
    // Only the horizontal distance counts; a hit far above the object but in line with it is still
    // close.
    return std::fabs(hitPoint.x - obj.Position().x) < kNiceDistance;
}

}  // namespace

void Combat::DestroyAceObject(AceObject& obj, engine::Vec3 hitPoint, ObjectKind projectile,
                              engine::Vec3 projectileDir) {
    // This must run before the rows below, since a death there can set the state to Dead. An
    // object already dead pays nothing again, and one worth no points gives no repair either.
    if (obj.Points != 0 && obj.State != ObjectState::Dead) {
        if (GameCore != nullptr)
            GameCore->AddScore(ScoreFor(obj.Points, GameCore::Campaign));
        const int repair = GameCore::PersistantState.PilotState.RepairUpgrade;
        // The heal depends on the victim: startHp 90 with upgrade 2 gives the player 20.
        if (repair > 0 && GameCore != nullptr && GameCore->GetPlayer() != nullptr)
            GameCore->GetPlayer()->AddHp(RepairFor(obj.startHp, repair));
    }
    // The first matching row wins; kinds include their subclasses.
    if (obj.IsKindOf(ObjectKind::Base)) {
        Play(BombHit);
        DestroyBase(obj, hitPoint, projectile);
    } else if (obj.IsKindOf(ObjectKind::Tank)) {
        BombHitNear(obj, hitPoint);
        DestroyVehicle(obj, hitPoint, projectile, PointingUp(), 5);
    } else if (obj.IsKindOf(ObjectKind::Truck)) {
        BombHitNear(obj, hitPoint);
        DestroyVehicle(obj, hitPoint, projectile, engine::Quat::Identity(), 5);
    } else if (obj.IsKindOf(ObjectKind::Soldier)) {
        DestroySoldier(obj, hitPoint, projectile);
    } else if (obj.IsKindOf(ObjectKind::Jeep)) {
        DestroyJeep(obj);
    } else if (obj.IsKindOf(ObjectKind::MachineGunner)) {
        DestroyMachineGunner(obj, hitPoint, projectile);
    } else if (obj.IsKindOf(ObjectKind::Missile) || obj.IsKindOf(ObjectKind::BazookaRocket)) {
        Effect(ExplosionType::Big, obj.Position());
        Remove(obj);
    } else if (obj.IsKindOf(ObjectKind::Ship)) {
        Play(BombHit);
        DestroyVehicle(obj, hitPoint, projectile, engine::Quat::Identity(), 5);
    } else if (obj.IsKindOf(ObjectKind::Boat)) {
        Play(BombHit);
        DestroyVehicle(obj, hitPoint, projectile, engine::Quat::Identity(), 3);
    } else if (obj.IsKindOf(ObjectKind::Helicopter)) {
        Play(BombHit);
        // The last argument is the weapon chance of the wreck's drops and has no effect on the
        // first kill.
        DestroyAircraft(obj, hitPoint, projectile, 0.25);
    } else if (obj.IsKindOf(ObjectKind::EnemyFighter)) {
        Play(BombHit);
        DestroyAircraft(obj, hitPoint, projectile, 0.35);
    } else if (obj.IsKindOf(ObjectKind::AutoPlayer)) {
        Kill(obj, hitPoint, projectile);
    } else if (obj.IsKindOf(ObjectKind::Rocket)) {
        DestroyRocket(obj);
    } else if (obj.IsKindOf(ObjectKind::Tree)) {
        DestroyTree(obj);
    } else if (obj.IsKindOf(ObjectKind::House)) {
        DestroyHouse(obj, projectile, projectileDir);
    } else if (obj.IsKindOf(ObjectKind::AAgun)) {
        BombHitNear(obj, hitPoint);
        DestroyAAGun(obj, hitPoint, projectile);
    } else if (obj.IsKindOf(ObjectKind::Bird)) {
        Effect(ExplosionType::Bird, obj.Position());
        Remove(obj);
    } else {
        Remove(obj);
    }
}

void Combat::DestroyBase(AceObject& base, engine::Vec3 hitPoint, ObjectKind projectile) {
    // Copied now, because the crates are spawned after Kill, when the base may no longer be in
    // place.
    const engine::Vec3 at = base.Position();
    Effect(ExplosionType::Big, at);
    Effect(ExplosionType::Tank, at, PointingUp());
    Kill(base, hitPoint, projectile);
    SpawnPowerUps(at, 5, 0.25);
}

void Combat::BombHitNear(const AceObject& obj, engine::Vec3 hitPoint) {
    Play(BombHit);
    if (CloseHit(obj, hitPoint))
        Praise("Nice", obj.Position());
}

void Combat::DestroyVehicle(AceObject& vehicle, engine::Vec3 hitPoint, ObjectKind projectile,
                            engine::Quat debris, int drops) {
    const engine::Vec3 at = vehicle.Position();
    Effect(ExplosionType::Debris, at, debris);
    Kill(vehicle, hitPoint, projectile);
    // The count limits only the stars; a weapon crate can come on top, so a vehicle with 5 drops
    // can leave six crates.
    SpawnPowerUps(at, drops, 0.15);
}

void Combat::DestroySoldier(AceObject& soldier, engine::Vec3 hitPoint, ObjectKind projectile) {
    const engine::Vec3 at = soldier.Position();
    Kill(soldier, hitPoint, projectile);
    // The crates appear where the hit landed, while the praise below uses the soldier's own
    // position.
    SpawnPowerUps(hitPoint, 4, 0.05);
    // Asked after Kill, so that the soldier who has just died can count toward the squad.
    if (SquadWiped())
        Praise("Sweet", at);
}

bool Combat::SquadWiped() {
    if (ObjectManager == nullptr)
        return false;
    std::vector<Soldier*> fallen;
    // This walk only collects soldiers and changes nothing in the list, so unlike the area attacks
    // it takes no copy.
    for (AceObject* obj : ObjectManager->CollisionObjects()) {
        // Only what says it is a soldier is asked the costly way.
        auto* soldier = obj->IsKindOf(ObjectKind::Soldier) ? dynamic_cast<Soldier*>(obj) : nullptr;
        if (soldier != nullptr && soldier->State == ObjectState::Dead && soldier->DeathTimer < kSquadSeconds)
            fallen.push_back(soldier);
    }
    // Three fresh deaths are the least that counts. Once praised, their timers stand at 10 and
    // fail the test above, so a fourth death shortly afterwards needs two more fresh ones beside
    // it.
    if (fallen.size() <= 2)
        return false;
    // Praised once: these no longer count toward another squad.
    for (Soldier* soldier : fallen) soldier->DeathTimer = kCountedDeathTimer;
    return true;
}

void Combat::DestroyJeep(AceObject& jeep) {
    Effect(ExplosionType::Debris, jeep.Position());
    // Compared before the removal, after which the jeep or the escort link may no longer be
    // usable. The loss is reported once the jeep is gone.
    const bool escort = ObjectManager != nullptr && ObjectManager->EscortTarget == &jeep;
    Remove(jeep);
    if (escort && GameCore != nullptr)
        GameCore->EscortDestroyed();
}

void Combat::DestroyMachineGunner(AceObject& gunner, engine::Vec3 hitPoint, ObjectKind projectile) {
    Kill(gunner, hitPoint, projectile);
    SpawnPowerUps(hitPoint, 4, 0.05);
}

void Combat::DestroyAircraft(AceObject& aircraft, engine::Vec3 hitPoint, ObjectKind projectile,
                             double wreckWeaponChance) {
    const engine::Vec3 at = aircraft.Position();
    // The height is tested first, so a low kill uses up no random number. Above 300 about half the
    // kills earn the praise.
    if (at.y > kGreatHeight && GameCore::Rand.NextDouble() < 0.5)
        Praise("Great", at);
    if (aircraft.State == ObjectState::Dead) {
        // The falling wreck has struck the ground: it goes and leaves its drops.
        SpawnPowerUps(at, 5, wreckWeaponChance);
        Remove(aircraft);
        return;
    }
    Effect(ExplosionType::Debris, at);
    // No crates are dropped on this first pass; they come only when the aircraft is destroyed
    // again as a wreck.
    Kill(aircraft, hitPoint, projectile);
}

void Combat::DestroyRocket(AceObject& rocket) {
    // A rocket may implement this interface to name its own blast; the others get the standard
    // one. It is read before the rocket is removed.
    const auto* own = dynamic_cast<const IOwnExplosion*>(&rocket);
    Effect(own != nullptr ? own->OwnExplosion() : ExplosionType::Rocket, rocket.Position());
    Remove(rocket);
    Play(BombDestroyed);
}

void Combat::DestroyTree(AceObject& tree) {
    const engine::Vec3 at = tree.Position();
    // Without a manager or template only the flakes are skipped; the tree still bursts and is
    // removed.
    if (ObjectManager != nullptr && AshesTemplate) {
        Random& rand = GameCore::Rand;
        for (int i = 0; i < kAshesPerTree; ++i) {
            // Each draw gets its own statement because C++ leaves the evaluation order of function
            // arguments open, which could change the sequence of random values.
            const auto r1 = static_cast<float>(rand.NextDouble());
            const auto r2 = static_cast<float>(rand.NextDouble());
            // Flakes start up to 6 to either side and 10 to 50 above the tree: r1 = 0.25 and r2 =
            // 0.5 give an offset of (-3, 30).
            const engine::Vec3 p = at + engine::Vec3(r1 * 12.0f - 6.0f, r2 * 40.0f + 10.0f, 0.0f);
            const auto degrees = static_cast<float>(rand.Next(0, 360));
            const auto r3 = static_cast<float>(rand.NextDouble());
            const auto r4 = static_cast<float>(rand.NextDouble());
            engine::SceneObject* made =
                ObjectManager->CreateFromTemplate(AshesTemplate, p, engine::Quat::AngleAxis(degrees, kZAxis));
            Ashes* flake = made != nullptr ? made->GetComponent<Ashes>() : nullptr;
            if (flake == nullptr) {
                Discard(made);
                // A failed copy costs one flake only. Its five draws are already taken, so the
                // flakes after it get the same numbers as they would have otherwise.
                continue;
            }
            // Each component lies between -20 and 20, so 0.75 gives 10 and 0.5 gives no motion. It
            // is set before the flake is initialized and listed.
            flake->Velocity = engine::Vec3((r3 * 2.0f - 1.0f) * 20.0f, (r4 * 2.0f - 1.0f) * 20.0f, 0.0f);
            ObjectManager->InitializeAceObject(*flake);
            ObjectManager->AddAceObject(*flake);
        }
    }
    Effect(ExplosionType::Tree, at);
    Remove(tree);
}

void Combat::DestroyHouse(AceObject& house, ObjectKind projectile, engine::Vec3 projectileDir) {
    const engine::Vec3 at = house.Position();
    if (ObjectManager != nullptr && WallExplosionTemplate) {
        engine::SceneObject* made = ObjectManager->CreateFromTemplate(
            WallExplosionTemplate, at + kWallBurstOffset, engine::Quat::Identity());
        // The burst is null both when no copy was made and when the copy lacks the component; the
        // else branch hands either case to Discard.
        if (auto* burst = made != nullptr ? made->GetComponent<WallExplosion>() : nullptr) {
            ObjectManager->InitializeAceObject(*burst);
            ObjectManager->AddAceObject(*burst);
            // Started only after it is registered, with the projectile's kind and direction passed
            // on to it.
            burst->StartExplosion(ObjectManager->CollisionChecker, projectile, projectileDir);
        } else {
            Discard(made);
        }
    }
    Effect(ExplosionType::Big, at);
    // The kind alone does not prove the class, so the cast decides whether the house runs its own
    // explosion, which must come before the removal.
    if (auto* building = dynamic_cast<House*>(&house))
        building->Explode();
    Remove(house);
}

void Combat::DestroyAAGun(AceObject& gun, engine::Vec3 hitPoint, ObjectKind projectile) {
    // Copied before the death, since the crates are spawned at this spot afterwards.
    const engine::Vec3 at = gun.Position();
    Effect(ExplosionType::Big, at);
    Effect(ExplosionType::Debris, at, PointingUp());
    Kill(gun, hitPoint, projectile);
    SpawnPowerUps(at, 4, 0.15);
}

}  // namespace sortie
