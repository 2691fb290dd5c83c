/*
 * Moves a flake under gravity, holds it at ground level and lowers its opacity until it is
 * removed. Fading runs alongside the motion, so a flake can vanish in the air.
 */
#include "game/objects/decor/Ashes.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

int TruncColumn(float x) {
    // Casting a float outside int's range is undefined, so such values are pinned. Written as a
    // negated range, the test also catches NaN, which ends up at the negative limit.
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(x);
}

}  // namespace

void Ashes::Awake() {
    State = ObjectState::Dead;
    if (sprite == nullptr)
        sprite = Object().GetComponentInChildren<engine::SpriteRenderer>(true);
}

bool Ashes::IsWithinRadius(engine::Vec3, int, ObjectKind) const {
    return false;
}

void Ashes::Update() {
    if (GameCore::GamePaused)
        return;
    const float dt = kDeltaTime;
    engine::Vec3 p = Position();
    // Velocity is subtracted, so a negative y rises: from -50, gravity brings it to zero after
    // half a second and the flake then falls.
    p.x -= Velocity.x * dt;
    p.y -= Velocity.y * dt;
    Velocity.y += kGravity * dt;
    Velocity.z = 0.0f;
    if (CollisionChecker != nullptr) {
        const float ground = CollisionChecker->GetMediumHeight(TruncColumn(p.x), 2) + 2.0f;
        // Off the level there is no ground to rest on (NaN compares false).
        if (p.y < ground) {
            p.y = ground;
            Velocity = {};
        }
    }
    SetPosition(p);

    alpha -= kFade * dt;
    if (alpha <= 0.0f) {
        if (ObjectManager != nullptr) {
            ObjectManager->RemoveAceObject(*this);
        } else {
            GetScene().Destroy(Object());
        }
        // Leaves at once, so nothing touches the flake after its removal.
        return;
    }
    if (sprite != nullptr)
        sprite->Tint = engine::Color{1.0f, 1.0f, 1.0f, alpha};
    Tick();
}

}  // namespace sortie
