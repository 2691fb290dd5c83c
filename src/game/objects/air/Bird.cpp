/*
 * Flaps by a timer and glides at a constant velocity that SetTarget works out from the flock's
 * point. A blast destroys the bird through ObjectManager, and OnDestroy takes it off the flock's
 * list.
 */
#include "game/objects/air/Bird.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/BirdFlock.h"

namespace sortie {

int Bird::FrameAt(float wingTime) {
    if (wingTime <= 0.125f)
        return 0;
    if (wingTime <= 0.25f)
        return 1;
    if (wingTime <= 0.375f)
        return 2;
    return 1;
}

void Bird::ShowFrame(int index) {
    // Recorded before the checks, so a missing sprite leaves the old picture up and is not tried
    // again until the frame changes.
    _currentSpriteIndex = index;
    if (index < 0 || static_cast<size_t>(index) >= Sprites.size() ||
        Sprites[static_cast<size_t>(index)].Empty())
        return;
    auto* renderer = Object().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer != nullptr)
        renderer->SpriteRef = Sprites[static_cast<size_t>(index)];
}

void Bird::Update() {
    if (GameCore::GamePaused)
        return;
    wingTimer += kDeltaTime;
    // Subtracting the cycle instead of zeroing keeps the remainder, so the flapping rate does not
    // drift.
    if (wingTimer > wingCycle)
        wingTimer -= wingCycle;
    const int frame = FrameAt(wingTimer);
    if (frame != _currentSpriteIndex)
        ShowFrame(frame);
    SetPosition(Position() + Direction * kDeltaTime);
}

void Bird::OnDestroy() {
    // The flock holds a plain pointer to this bird, which would dangle without this call.
    if (Flock != nullptr)
        Flock->Forget(*this);
    Flock = nullptr;
    AceObject::OnDestroy();
}

void Bird::HitByBomb(engine::Vec3 p, float, ObjectKind projectile, engine::Vec3 projectileDir) {
    if (State == ObjectState::Dead)
        return;
    hp = 0.0f;
    if (ObjectManager != nullptr)
        ObjectManager->DestroyAceObject(*this, p, projectile, projectileDir);
}

bool Bird::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return PointWithinRadius(p, radius, kHitMargin);
}

void Bird::SetTarget(engine::Vec3 target) {
    const auto n1 = static_cast<float>(GameCore::Rand.Next(0, 60));
    const auto n2 = static_cast<float>(GameCore::Rand.Next(0, 60));
    const engine::Vec3 spot = target + engine::Vec3{n1 - 30.0f, n2 - 30.0f, 0.0f};
    const engine::Vec3 toSpot = spot - Position();
    // A spot 100 units away gives 20 units per second. Nothing stops the bird on arrival; it keeps
    // this velocity until the next call.
    Direction = toSpot.Normalized() * (toSpot.Length() / kGlideSeconds);
}

}  // namespace sortie
