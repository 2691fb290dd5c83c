/*
 * Tests the aircraft's markers against points, terrain, altitude ceilings and world objects, and
 * compares the player's position with the camera. Most tests only read state. The sky test also
 * advances a timer, so how often it is called decides how long its grace lasts, and the object
 * test marks and blasts what it touches, notes the rammed kind and returns the damage to the
 * player.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

// The player's collision and boundary tests: every test runs at the collision markers' world
// positions, so the aircraft's shape turns and rolls with it.

namespace sortie {

namespace {

// A rammed object takes a blast that destroys anything.
constexpr float kRamBlast = 1000.0f;

}  // namespace

bool Player::IsCollision(engine::Vec3 point, float radius) const {
    if (Object().IsDestroyed())
        return false;
    const float r = radius + kHitMargin;
    // The root and its centre are fetched once, so the early rejection of each marker can share
    // them.
    const engine::SceneObject& root = Object();
    const engine::Vec3 centre = root.WorldPosition();
    for (const engine::SceneObject* marker : CollisionPoints) {
        if (marker->SurelyFartherThan(point, r, root, centre))
            continue;
        const engine::Vec3 m = marker->WorldPosition();
        // This box test in x and y comes before the squared distance. With r = 5, an offset of (4,
        // 4, 0) passes the box but then misses, because 32 > 25. Depth counts only in the second
        // test.
        if (std::fabs(point.x - m.x) > r || std::fabs(point.y - m.y) > r)
            continue;
        if ((point - m).SqrLength() <= r * r)
            return true;
    }
    return false;
}

bool Player::IsCollisionWithGround() const {
    return std::any_of(
        CollisionPoints.begin(), CollisionPoints.end(), [this](const engine::SceneObject* marker) {
            const engine::Vec3 p = marker->WorldPosition();
            // Height zero and below counts as ground even without a terrain checker.
            return p.y <= 0.0f || (CollisionChecker != nullptr && CollisionChecker->IsCollisionWithGround(p));
        });
}

bool Player::IsCollisionWithWater() const {
    if (CollisionChecker == nullptr)
        return false;
    return std::any_of(CollisionPoints.begin(), CollisionPoints.end(),
                       [this](const engine::SceneObject* marker) {
                           return CollisionChecker->IsCollisionWithWater(marker->WorldPosition());
                       });
}

bool Player::IsCollisionWithSky() {
    const auto above = [this](float altitude) {
        return std::any_of(
            CollisionPoints.begin(), CollisionPoints.end(),
            [altitude](const engine::SceneObject* marker) { return marker->WorldPosition().y > altitude; });
    };
    bool hit = false;
    if (above(kSoftCeiling)) {
        // The timer grows by one time step per call and falls back to zero as soon as no marker is
        // above the soft ceiling, so separate short climbs do not add up.
        AboveSkyTimer += kDeltaTime;
        hit = AboveSkyTimer > kSkyGraceSeconds;
    } else {
        AboveSkyTimer = 0.0f;
    }
    // The hard ceiling has no grace: one marker above it is enough.
    return hit || above(kHardCeiling);
}

float Player::IsCollisionWithObject() {
    if (ObjectManager == nullptr)
        return 0.0f;
    // Walking a copy keeps the loop valid if a call inside it changes CollisionPoints.
    const std::vector<engine::SceneObject*> markers = CollisionPoints;
    for (const engine::SceneObject* marker : markers) {
        const engine::Vec3 p = marker->WorldPosition();
        AceObject* o = ObjectManager->Queries.CollisionWithObject(p, ObjectKind::Player, nullptr, false);
        if (o == nullptr)
            continue;
        // Missiles hurt the player through their own hit.
        if (o->IsKindOf(ObjectKind::Missile))
            continue;
        if (o->IsKindOf(ObjectKind::Bird)) {
            // A bird dies without costing the player anything, and the remaining markers are not
            // tested in this call.
            o->HitByBomb(p, kRamBlast, ObjectKind::Bomb, engine::Vec3());
            return 0.0f;
        }
        if (o->Collided) {
            // A boss hurts on every frame of contact; anything else counts once.
            if (o->IsBoss) {
                _rammedKind = o->Kind();
                return std::min(o->hp, 1.0f);
            }
            continue;
        }
        o->Collided = true;
        _rammedKind = o->Kind();
        // Read before the blast, which may lower hp. The result is capped at 1: hp 40 gives 1, hp
        // 0.4 gives 0.4.
        const float rammed = std::min(o->hp, 1.0f);
        if (!o->IsBoss)
            o->HitByBomb(p, kRamBlast, o->Kind(), engine::Vec3());
        return rammed;
    }
    return 0.0f;
}

bool Player::OutOfBoundsLeft() const {
    return Camera != nullptr && ourPos.x < Camera->Position.x - kLeftBound;
}

}  // namespace sortie
