// The object manager's projectile launchers.

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/Missile.h"
#include "game/objects/projectiles/ABomb.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/ClusterBomb.h"
#include "game/objects/projectiles/GuidedBomb.h"
#include "game/objects/projectiles/Mine.h"
#include "game/objects/projectiles/Napalm.h"
#include "game/objects/projectiles/Rocket.h"

namespace sortie {

namespace {

// Launch angles are in degrees, and this turns them into the radians that std::cos and std::sin
// take: 90 becomes about 1.5708.
constexpr float kDeg2Rad = 0.0174532924f;
// The gun's bullets fly faster at the slow game-speed setting.
constexpr float kSlowSettingBoost = 1.3f;

// A copy of `recipe` at the position with the services wired, or none when the template is empty
// or builds no T (the copy is then handed back).
template <class T>
T* Copy(ObjectManager& om, const engine::Template& recipe, engine::Vec3 position, engine::Quat rotation) {
    // The copy is only initialised here, not listed. Each launcher fills in its own fields first
    // and then lists the projectile with AddAceObject.
    engine::SceneObject* made = om.CreateFromTemplate(recipe, position, rotation);
    if (made == nullptr)
        return nullptr;
    T* projectile = made->GetComponent<T>();
    if (projectile == nullptr) {
        // An untagged copy is destroyed. A tagged one is only switched off, so it stays in
        // existence and can be handed out again.
        if (made->Tag.empty()) {
            om.GetScene().Destroy(*made);
        } else {
            made->SetActive(false);
        }
        return nullptr;
    }
    // A pooled copy that the activation window only switched off is still listed: unlist it first
    // so it is never registered twice.
    if (projectile->IsListed()) {
        om.RemoveAceObject(*projectile);
        // The copy has to be on for its new flight, whatever taking it off the list did to its
        // active state.
        made->SetActive(true);
    }
    // Initialising comes before the launchers write direction, power and the rest, so the values
    // of this launch are the ones that stay.
    om.InitializeAceObject(*projectile);
    return projectile;
}

// Unit vector in the x-y plane, counted from the x axis towards y: 0 gives (1, 0, 0) and 90 gives
// (0, 1, 0) up to rounding. Having length 1, it leaves the pace of a bullet to its Speed.
engine::Vec3 Heading(float angle) {
    const float rad = angle * kDeg2Rad;
    return {std::cos(rad), std::sin(rad), 0.0f};
}

// With GlobalSpeed at 1, a base of 300 gives 300, or 390 at the slow setting.
float BulletSpeed(float base) {
    const float speed = base * GameCore::GlobalSpeed;
    return GameCore::PersistantState.GameSpeed == Speed::Slow ? speed * kSlowSettingBoost : speed;
}

// Shared first half of the bomb launchers: makes the copy, turns it to the angle and writes the
// launch values. It does not list the bomb, so a caller can still run a step such as Drop or Arm
// and must then call AddAceObject itself. Null means nothing was launched, and callers check for
// it before touching the bomb.
template <class T>
T* LaunchBomb(ObjectManager& om, const engine::Template& recipe, engine::Vec3 position,
              engine::Vec3 direction, float angle, int32_t damageLevel, int power) {
    T* bomb = Copy<T>(om, recipe, position, engine::Quat::Euler(0.0f, 0.0f, angle));
    if (bomb == nullptr)
        return nullptr;
    bomb->Direction = direction;
    bomb->SetTilt(angle);
    bomb->BombDamageLevel = damageLevel;
    // A pooled copy would otherwise carry on with the clock of its previous flight.
    bomb->Life = 0.0f;
    bomb->Power = power;
    return bomb;
}

// Five points of power per damage level on top of the base: level 3 with base 30 gives 45, with
// base 70 it gives 85. The sum is done in 64 bits, so a large level cannot overflow while it is
// being multiplied.
int BombPower(int32_t damageLevel, int base) {
    return static_cast<int>(static_cast<int64_t>(damageLevel) * 5 + base);
}

}  // namespace

Bomb* ObjectManager::AddBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                             int32_t damageLevel) {
    Bomb* bomb = LaunchBomb<Bomb>(*this, BombTemplate, position, direction, angle, damageLevel,
                                  BombPower(damageLevel, 30));
    if (bomb != nullptr)
        AddAceObject(*bomb);
    return bomb;
}

ABomb* ObjectManager::AddABomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                               int32_t damageLevel) {
    ABomb* bomb = LaunchBomb<ABomb>(*this, ABombTemplate, position, direction, angle, damageLevel,
                                    BombPower(damageLevel, 30));
    if (bomb == nullptr)
        return nullptr;
    // Drop runs once the launch values are in place and before the bomb joins the object lists.
    bomb->Drop();
    AddAceObject(*bomb);
    return bomb;
}

Mine* ObjectManager::AddMine(engine::Vec3 position, engine::Vec3 direction, float angle,
                             int32_t damageLevel) {
    // A mine gains one point per level instead of five: level 3 gives 11.
    Mine* mine = LaunchBomb<Mine>(*this, MineTemplate, position, direction, angle, damageLevel,
                                  static_cast<int>(static_cast<int64_t>(damageLevel) + 8));
    if (mine == nullptr)
        return nullptr;
    mine->Arm();
    AddAceObject(*mine);
    return mine;
}

GuidedBomb* ObjectManager::AddGuidedBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                         int32_t damageLevel, AceObject*) {
    // The guided bomb always starts in the plane z = 0, whatever depth the caller passes.
    const engine::Vec3 at{position.x, position.y, 0.0f};
    GuidedBomb* bomb = LaunchBomb<GuidedBomb>(*this, GuidedBombTemplate, at, direction, angle, damageLevel,
                                              BombPower(damageLevel, 70));
    if (bomb != nullptr)
        AddAceObject(*bomb);
    return bomb;
}

ClusterBomb* ObjectManager::AddClusterBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                           int32_t damageLevel) {
    // The carrier's power is 30 at every damage level; the level itself is still stored on the
    // bomb. The power of the bomblets is set separately in AddCluster.
    ClusterBomb* bomb =
        LaunchBomb<ClusterBomb>(*this, ClusterBombTemplate, position, direction, angle, damageLevel, 30);
    if (bomb != nullptr)
        AddAceObject(*bomb);
    return bomb;
}

// Launches a bomblet that already exists instead of copying a template, so it repeats the
// relisting steps of Copy: unlist if listed, switch on, initialise.
void ObjectManager::AddCluster(Bomb& bomblet, engine::Vec3 direction) {
    if (bomblet.IsListed()) {
        RemoveAceObject(bomblet);
        bomblet.Object().SetActive(true);
    }
    InitializeAceObject(bomblet);
    // Each launch takes two draws from the shared generator, x first and then y, so changing their
    // number or order shifts every later draw.
    const double r1 = GameCore::Rand.NextDouble();
    const double r2 = GameCore::Rand.NextDouble();
    // Scatter around the given direction: a draw of 0.5 adds nothing, 0.75 adds 75 and 0.25 takes
    // 75 away.
    bomblet.Direction = direction + engine::Vec3{static_cast<float>((r1 - 0.5) * 300.0),
                                                 static_cast<float>((r2 - 0.5) * 300.0), 0.0f};
    // Without the upgrade a bomblet has power 10; upgrade level 2 gives 16.
    bomblet.Power = 3 * GameCore::PersistantState.PilotState.ClusterBombUpgrade + 10;
    // A pooled bomblet starts its clock again, so it cannot hit the aircraft at once.
    bomblet.Life = 0.0f;
    AddAceObject(bomblet);
}

namespace {

// Shared by rockets and missiles. The rocket comes back unlisted, credited to the player as its
// owner.
Rocket* LaunchRocket(ObjectManager& om, const engine::Template& recipe, engine::Vec3 position, float angle,
                     int power) {
    Rocket* rocket = Copy<Rocket>(om, recipe, position, engine::Quat::Euler(0.0f, 0.0f, angle));
    if (rocket == nullptr)
        return nullptr;
    rocket->Fire(angle);
    // Written after Fire, so the caller's power is the one that stays.
    rocket->Power = power;
    rocket->Owner = om.Player;
    return rocket;
}

// An anti-aircraft missile: its speed and crater are the launcher's, its wobble the template's
// unless given.
Rocket* LaunchMissile(ObjectManager& om, const engine::Template& recipe, engine::Vec3 position, float angle,
                      int power, float speed, int crater, std::optional<float> flimsiness) {
    Rocket* rocket = LaunchRocket(om, recipe, position, angle, power);
    if (rocket == nullptr)
        return nullptr;
    // These follow Fire inside LaunchRocket, so the missile's own speed and crater replace
    // whatever the rocket had by then.
    rocket->RocketSpeed = speed;
    rocket->CraterRadius = crater;
    rocket->PureAA = true;
    if (flimsiness.has_value())
        rocket->Flimisiness = *flimsiness;
    om.AddAceObject(*rocket);
    // The search starts at the launch point along the launch angle. If it finds nothing, the
    // missile still flies, with no target set here.
    if (AceObject* target = om.GetObjectInPath(position, angle, true))
        rocket->SetTarget(target);
    return rocket;
}

}  // namespace

Rocket* ObjectManager::AddMiniRocket(engine::Vec3 position, float angle, int32_t power) {
    // Mini rockets look for no target, even when the aircraft has homing missiles.
    Rocket* rocket = LaunchRocket(*this, MiniRocketTemplate, position, angle, power);
    if (rocket != nullptr)
        AddAceObject(*rocket);
    return rocket;
}

Rocket* ObjectManager::AddRocket(engine::Vec3 position, float angle, int32_t power) {
    Rocket* rocket = LaunchRocket(*this, RocketTemplate, position, angle, power);
    if (rocket == nullptr)
        return nullptr;
    AddAceObject(*rocket);
    // A plain rocket gets a target only if there is a player whose aircraft has the homing upgrade
    // and something lies in its path. Otherwise it is returned without one.
    if (Player != nullptr && Player->AirCraft.HomingMissiles) {
        if (AceObject* target = GetObjectInPath(position, angle, false))
            rocket->SetTarget(target);
    }
    return rocket;
}

Rocket* ObjectManager::AddSideWinder(engine::Vec3 position, float angle) {
    // Power is fixed at 120, and the empty option leaves the wobble as the copy has it.
    return LaunchMissile(*this, SideWinderTemplate, position, angle, 120, 250.0f, 20, std::nullopt);
}

Rocket* ObjectManager::AddSraam(engine::Vec3 position, float angle, int32_t power) {
    return LaunchMissile(*this, SraamTemplate, position, angle, power, 250.0f, 20, 5.0f);
}

Rocket* ObjectManager::AddAmraam(engine::Vec3 position, float angle, int32_t power) {
    return LaunchMissile(*this, AmraamTemplate, position, angle, power, 300.0f, 30, 1.0f);
}

namespace {

// Unlike the bomb and bullet helpers, this one lists the canister itself, so its callers must not
// add it again.
Napalm* LaunchNapalm(ObjectManager& om, const engine::Template& recipe, engine::Vec3 position,
                     engine::Vec3 direction, int power) {
    Napalm* napalm = Copy<Napalm>(om, recipe, position, engine::Quat::Identity());
    if (napalm == nullptr)
        return nullptr;
    napalm->Direction = direction;
    napalm->Power = power;
    // Fire sets the canister's own power, whatever the launch passed.
    napalm->Fire();
    om.AddAceObject(*napalm);
    return napalm;
}

}  // namespace

Napalm* ObjectManager::AddNapalm(engine::Vec3 position, engine::Vec3 direction) {
    return LaunchNapalm(*this, NapalmTemplate, position, direction, 40);
}

Napalm* ObjectManager::AddMiniNapalm(engine::Vec3 position, engine::Vec3 direction, int32_t power) {
    return LaunchNapalm(*this, MiniNapalmTemplate, position, direction, power);
}

namespace {

// The copy is made unrotated because TurnModel does the turning below. The caller lists the
// bullet.
AircraftBullet* LaunchBullet(ObjectManager& om, const engine::Template& recipe, engine::Vec3 position,
                             float angle, int power, AceObject* owner, float speed) {
    auto* bullet = Copy<AircraftBullet>(om, recipe, position, engine::Quat::Identity());
    if (bullet == nullptr)
        return nullptr;
    bullet->Owner = owner;
    bullet->Direction = Heading(angle);
    bullet->Power = power;
    // A reused bullet must start its range from zero, not from where its last flight ended.
    bullet->DistanceTraveled = 0.0f;
    bullet->Speed = speed;
    bullet->ResetFlight();
    // Every launch turns the streak onto its flight line, the enemies' too: the template's streak
    // lies edge-on until turned, and a pooled copy would keep its last shooter's angle.
    bullet->TurnModel(angle);
    return bullet;
}

}  // namespace

AircraftBullet* ObjectManager::AddBullet(engine::Vec3 position, float angle, int32_t power,
                                         AceObject* owner) {
    AircraftBullet* bullet =
        LaunchBullet(*this, AircraftBulletTemplate, position, angle, power, owner, BulletSpeed(300.0f));
    if (bullet == nullptr)
        return nullptr;
    AddAceObject(*bullet);
    return bullet;
}

AircraftBullet* ObjectManager::Add30mmBullet(engine::Vec3 position, float angle, int32_t power,
                                             AceObject* owner) {
    // Base 500 against 300 for the ordinary bullet: with GlobalSpeed at 1 that is 500, or 650 at
    // the slow setting.
    AircraftBullet* bullet =
        LaunchBullet(*this, Bullet30mmTemplate, position, angle, power, owner, BulletSpeed(500.0f));
    if (bullet == nullptr)
        return nullptr;
    AddAceObject(*bullet);
    return bullet;
}

AircraftBullet* ObjectManager::AddEnemyBullet(engine::Vec3 position, float angle, AceObject* owner,
                                              float speed) {
    // Enemy bullets bypass BulletSpeed, so they get no boost at the slow setting: a speed of 100
    // gives 250 with GlobalSpeed at 1. Their power is always 10.
    AircraftBullet* bullet = LaunchBullet(*this, AircraftBulletTemplate, position, angle, 10, owner,
                                          speed * 2.5f * GameCore::GlobalSpeed);
    if (bullet != nullptr)
        AddAceObject(*bullet);
    return bullet;
}

// Hangs a missile on its carrier instead of launching it: it is left Inactive and is not added to
// the object lists here.
Missile* ObjectManager::LoadMissile(engine::SceneObject& carrier, engine::Vec3 localPosition, float tilt) {
    Missile* missile =
        Copy<Missile>(*this, MissileTemplate, carrier.WorldPosition(), engine::Quat::Identity());
    if (missile == nullptr)
        return nullptr;
    engine::SceneObject& obj = missile->Object();
    // Parent first: the position and tilt that follow are then measured from the carrier, and they
    // replace the world position used for making the copy.
    obj.SetParent(&carrier, false);
    obj.LocalPosition = localPosition;
    obj.SetLocalEulerAngles({0.0f, 0.0f, tilt});
    missile->State = ObjectState::Inactive;
    return missile;
}

}  // namespace sortie
