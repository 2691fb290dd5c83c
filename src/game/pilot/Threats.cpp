/*
 * Turns the objects around the aircraft into threats that say where each one is, how it moves and
 * what a hit costs. Read walks the object manager's two lists once per step, puts crates among the
 * pickups, hands projectiles straight to Of and holds back bodies to ram until the nearest are
 * known. A body's velocity is the difference between two readings, so the places in seen stay
 * sorted by address and must last until the rams are weighed. Clear drops that memory, and the
 * next reading then gives bodies no velocity.
 */
#include "game/pilot/Threats.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Prefetch.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/Powerup.h"
#include "game/objects/air/Missile.h"
#include "game/objects/desert/AAShot.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/Bomb.h"
#include "game/objects/projectiles/Rocket.h"

namespace sortie {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Ramming anything alive costs the aircraft this much.
constexpr float kRamDamage = 100.0f;
// Something to ram that moved further than this in a step was put somewhere new (a pooled copy).
constexpr float kMaxStepMove = 20.0f;

// Both components are negated: 0 degrees points along -x and 90 along -y, so 90 degrees at speed
// 10 gives about (0, -10, 0).
engine::Vec3 Along(double degrees, float speed) {
    const auto rad = static_cast<float>(degrees) * kDegrees;
    return engine::Vec3(-std::cos(rad), -std::sin(rad), 0.0f) * speed;
}

// What the aircraft's frame can ram: anything collidable and alive but birds, which die harmlessly
// on it, and projectiles, which hit by their own rules.
bool Rammable(const AceObject& o) {
    return o.State != ObjectState::Dead && o.hp > 0.0f && !o.IsKindOf(ObjectKind::Bird) &&
           !o.IsKindOf(ObjectKind::BirdFlock) && !o.IsKindOf(ObjectKind::Player) &&
           !o.IsKindOf(ObjectKind::Missile) && !o.IsKindOf(ObjectKind::BazookaRocket);
}

// How far beyond its position the object's hit test can reach: its hit points' spread and the
// largest margin a hit test adds.
float ReachOf(const AceObject& o) {
    // Hit points 12 and 25 units from the position give a reach of 25 + 18 = 43; an object with no
    // hit points gets 60 + 18 = 78.
    constexpr float kMargin = 18.0f;
    float spread = 0.0f;
    for (const engine::SceneObject* point : o.CollisionPoints) {
        if (point != nullptr)
            spread = std::max(spread, (point->WorldPosition() - o.Position()).Length());
    }
    // Without hit points the object's shape decides: assume a large one.
    return (o.CollisionPoints.empty() ? 60.0f : spread) + kMargin;
}

}  // namespace

// The kinds listed here must match the cases of the switch in Of. One that falls to the default
// there but returns false here would skip the kMostRams limit.
bool ThreatWatch::Ramming(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Shot:
        case ObjectKind::AAShot:
        case ObjectKind::BazookaRocket:
        case ObjectKind::Missile:
        case ObjectKind::Rocket:
        case ObjectKind::AircraftBullet:
        case ObjectKind::MM30Bullet:
        case ObjectKind::Bomb:
            return false;
        default:
            return true;
    }
}

// The result points into seen, so it holds only until Read swaps and clears the lists. The stored
// addresses are compared and not followed, so an object that is gone does no harm here.
const engine::Vec3* ThreatWatch::Seen(const AceObject* object) const {
    const auto at = std::lower_bound(seen.begin(), seen.end(), object,
                                     [](const Place& place, const AceObject* o) { return place.Object < o; });
    // The search stops at the first address not below the wanted one, which may belong to another
    // object.
    return at != seen.end() && at->Object == object ? &at->Where : nullptr;
}

Threat ThreatWatch::Of(const AceObject& o, const Player& player, bool collidable,
                       const engine::Vec3* previous, float elapsed) {
    // Kind stays None until the end, so each early return of an empty Threat means no threat.
    Threat t;
    const float speed = GameCore::GlobalSpeed;
    const auto* own = static_cast<const AceObject*>(&player);
    t.Position = o.Position();
    t.Damage = static_cast<float>(o.Power);
    switch (o.Kind()) {
        case ObjectKind::Shot:
            t.Velocity = static_cast<const Shot&>(o).Direction * Shot::ThisSpeed;
            break;
        case ObjectKind::AAShot: {
            const auto& flak = static_cast<const AAShot&>(o);
            t.Velocity = flak.Direction * AAShot::ThisSpeed;
            // The drag works against the horizontal flight: a shell moving toward +x is pushed
            // toward -x.
            const float drag = flak.Direction.x > 0.0f ? -1.0f : 1.0f;
            t.Acceleration =
                engine::Vec3(drag * AAShot::ThisSpeed * speed, -10.0f * AAShot::ThisSpeed * speed, 0.0f);
            // The timer runs at game speed: 3 left at speed 1.5 is 2 seconds. An expired timer
            // becomes 0, because a value below 0 would mean no fuse at all.
            t.Fuse = std::max(flak.ExplodeTimer, 0.0f) / speed;
            t.BurstRadius = std::sqrt(AAShot::kShoveDistanceSq);
            break;
        }
        case ObjectKind::BazookaRocket: {
            const auto& rocket = static_cast<const BazookaRocket&>(o);
            t.Velocity = Along(rocket.Angle, BazookaRocket::ThisSpeed * speed);
            t.Reach = BazookaRocket::kHitMargin;
            // The wobble is a random walk of the heading: a few degrees after a second.
            t.Spread = 4.0f + rocket.RandAmount * 0.12f;
            break;
        }
        case ObjectKind::Missile: {
            const auto& missile = static_cast<const Missile&>(o);
            if (missile.State != ObjectState::Moving)
                return {};
            t.Speed = Missile::ThisSpeed * speed;
            t.Velocity = missile.Heading() * t.Speed;
            // Against a cloaked aircraft the rate stays 0, so the missile is taken to fly straight
            // on.
            if (!player.Cloaked())
                t.HomingRate = Missile::kTurnRate * speed * kDegrees;
            t.Reach = Missile::kHitMargin;
            // What is left of the arming time, counted from now; 0 once the missile is armed.
            t.GroundFrom = std::max(Missile::kArmingTime - missile.Life, 0.0f);
            break;
        }
        case ObjectKind::Rocket: {
            const auto& rocket = static_cast<const Rocket&>(o);
            if (rocket.Owner == own || rocket.State != ObjectState::Moving)
                return {};
            t.Velocity = Along(rocket.Angle(), rocket.RocketSpeed * speed);
            t.Reach = Rocket::kHitMargin;
            break;
        }
        case ObjectKind::AircraftBullet:
        case ObjectKind::MM30Bullet: {
            const auto& bullet = static_cast<const AircraftBullet&>(o);
            if (bullet.Owner == own)
                return {};
            t.Velocity = bullet.Direction * bullet.Speed;
            break;
        }
        case ObjectKind::Bomb: {
            // The aircraft's own bomb can strike it once it has fallen for a second.
            const auto& bomb = static_cast<const Bomb&>(o);
            t.Velocity = bomb.Direction;
            t.Acceleration =
                engine::Vec3(bomb.Direction.x > 0.0f ? -15.0f * speed : 15.0f * speed, -140.0f * speed, 0.0f);
            // A bomb with a Life of 0.4 can do harm from 0.6 seconds on.
            t.HarmFrom = std::max(1.0f - bomb.Life, 0.0f);
            break;
        }
        default:
            if (!collidable || !Rammable(o))
                return {};
            // A body seen for the first time, or moved by kMaxStepMove or more, keeps zero
            // velocity. The check on elapsed also prevents a division by zero.
            if (previous != nullptr && elapsed > 0.0f && (o.Position() - *previous).Length() < kMaxStepMove)
                t.Velocity = (o.Position() - *previous) / elapsed;
            t.Damage = kRamDamage;
            t.Body = &o;
            t.Reach = ReachOf(o);
            break;
    }
    t.Kind = o.Kind();
    return t;
}

// With lastStep at -1 the next Read takes elapsed as 0. Emptying seen keeps a new object at a
// reused address from being matched with an old place.
void ThreatWatch::Clear() {
    threats.clear();
    pickups.clear();
    seen.clear();
    lastStep = -1;
}

const std::vector<Threat>& ThreatWatch::Read(const ObjectManager& objects, const Player& player,
                                             int64_t step) {
    if (step == lastStep)
        return threats;
    // Must be worked out before lastStep is overwritten. It covers all steps since the last
    // reading, so a gap of three steps counts as three times kDeltaTime.
    const float elapsed = lastStep >= 0 ? static_cast<float>(step - lastStep) * AceObject::kDeltaTime : 0.0f;
    lastStep = step;
    threats.clear();
    pickups.clear();
    seenNow.clear();
    const engine::Vec3 p = player.Position();
    rams.clear();
    for (const auto* list : {&objects.CollisionObjects(), &objects.OtherObjects()}) {
        const bool collidable = list == &objects.CollisionObjects();
        for (size_t i = 0; i < list->size(); ++i) {
            engine::PrefetchAhead(*list, i);
            const AceObject* o = (*list)[i];
            const engine::Vec3 q = o->Position();
            // The range is tested per axis, a square rather than a circle, so a corner can lie
            // about 1270 units away.
            if (std::fabs(q.x - p.x) > kRange || std::fabs(q.y - p.y) > kRange ||
                !o->Object().ActiveInHierarchy())
                continue;
            const engine::Vec3* previous = nullptr;
            // The place is noted before the kRamRange test, so a body coming in from further out
            // already has a velocity when it first counts as something to ram.
            if (collidable) {
                previous = Seen(o);
                seenNow.push_back({o, q});
            }
            if (o->Kind() == ObjectKind::Powerup) {
                const auto& crate = static_cast<const Powerup&>(*o);
                pickups.push_back({q, crate.Direction * Powerup::kDrift, crate.Type, 0.0f});
                continue;
            }
            const float distance = (q - p).Length();
            // Projectiles in the collidable list are exempt and count out to the full kRange.
            if (collidable && distance > kRamRange && !o->IsProjectile())
                continue;
            // Something to ram is weighed below, once it is known to be among the nearest.
            if (collidable && Ramming(o->Kind())) {
                if (Rammable(*o))
                    rams.push_back({distance, o, previous});
                continue;
            }
            // Objects from the other list also come here, and Of returns Kind None for those that
            // are not projectiles, as it does for the aircraft's own rockets and bullets.
            const Threat t = Of(*o, player, collidable, previous, elapsed);
            if (t.Kind != ObjectKind::None)
                threats.push_back(t);
        }
    }
    // Only the nearest things to ram are weighed: a crowded level would cost the planner too dear.
    std::stable_sort(rams.begin(), rams.end(),
                     [](const Ram& a, const Ram& b) { return a.Distance < b.Distance; });
    // Only collidable objects enter rams, hence the fixed true.
    for (size_t i = 0; i < rams.size() && i < kMostRams; ++i)
        threats.push_back(Of(*rams[i].Object, player, true, rams[i].Previous, elapsed));
    // Must follow the loop above: each Previous points into the old places, which the clear after
    // the swap destroys. Swapping lets both vectors keep their memory for the next step.
    seen.swap(seenNow);
    seenNow.clear();
    // Seen's binary search needs this order. Addresses differ between runs, but the order of
    // threats does not depend on them.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Place& a, const Place& b) { return a.Object < b.Object; });
    return threats;
}

}  // namespace sortie
