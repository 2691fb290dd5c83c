/*
 * Moves one wall fragment with its own simple physics and destroys it once it has rested long
 * enough. Update either adds to the rest time or flies one step, then compares the fragment with
 * the terrain height, which picks the branch for the next frame. The rest timer is not reset when
 * the fragment falls again, so several rests add up.
 */
#include "game/objects/walls/Wall.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/walls/WallExplosion.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

int TruncColumn(float x) {
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(x);
}

}  // namespace

void Wall::SetEulerAngles(engine::Vec3 degrees) {
    euler = degrees;
    Object().SetLocalEulerAngles(euler);
}

void Wall::Update() {
    if (GameCore::GamePaused)
        return;
    const float dt = AceObject::kDeltaTime;
    engine::SceneObject& obj = Object();
    if (_hitGround) {
        _lifeTimer += dt;
        if (_lifeTimer > kRestSeconds) {
            GetScene().Destroy(obj);
            return;
        }
    } else {
        obj.LocalPosition = obj.LocalPosition + Speed * dt;
        SetEulerAngles(euler + RotationSpeed * dt);
        Speed.y -= kGravity * dt;
    }
    if (CollisionChecker == nullptr)
        return;
    const engine::Vec3 at = obj.WorldPosition();
    if (at.y < static_cast<float>(CollisionChecker->GetHeight(TruncColumn(at.x)))) {
        Speed = {};
        _hitGround = true;
    } else if (_hitGround) {
        // The ground went from under it: it falls again from rest.
        _hitGround = false;
    }
}

void Wall::OnDestroy() {
    // Null when the explosion went first, since that clears this link; otherwise the explosion
    // must drop its pointer here or it would wait for this fragment forever.
    if (Explosion != nullptr)
        Explosion->Forget(*this);
    Explosion = nullptr;
}

}  // namespace sortie
