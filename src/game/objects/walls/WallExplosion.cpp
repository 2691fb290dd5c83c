/*
 * Throws a burst of wall fragments and stays in play until the last of them is gone.
 * StartExplosion links both ways: the explosion lists the wall and the wall points back. A wall
 * that goes calls Forget, Update ends the explosion once the list is empty, and OnDestroy cuts the
 * back links if the explosion goes first.
 */
#include "game/objects/walls/WallExplosion.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/walls/Wall.h"

namespace sortie {

namespace {

bool IsRocketLike(ObjectKind kind) {
    return IsKindOf(kind, ObjectKind::Rocket) || IsKindOf(kind, ObjectKind::Missile);
}

bool IsBombLike(ObjectKind kind) {
    return IsKindOf(kind, ObjectKind::Bomb) || IsKindOf(kind, ObjectKind::Napalm);
}

}  // namespace

void WallExplosion::StartExplosion(sortie::CollisionChecker* checker, ObjectKind projectile,
                                   engine::Vec3 direction) {
    // Set even without a template, so that Update then retires the empty explosion. Until it is
    // set, an empty list means not thrown yet rather than all gone.
    started = true;
    if (!Wall)
        return;
    Random& rand = GameCore::Rand;
    const auto r = [&rand] { return static_cast<float>(rand.NextDouble()); };
    for (int i = 0; i < kFragments; ++i) {
        engine::SceneObject& made = GetScene().Instantiate(Wall, &Object());
        sortie::Wall* wall = made.GetComponent<sortie::Wall>();
        if (wall == nullptr) {
            GetScene().Destroy(made);
            continue;
        }
        wall->CollisionChecker = checker;
        wall->Explosion = this;
        made.LocalPosition = {};

        // The draws come from the shared generator in a fixed order, so adding, dropping or moving
        // one changes everything drawn afterwards.
        const float r1 = r(), r2 = r(), r3 = r();
        wall->SetEulerAngles({r1 * 360.0f, r2 * 360.0f, r3 * 360.0f});
        const float r4 = r(), r5 = r(), r6 = r();
        engine::Vec3 spin{(2.0f * r4 - 1.0f) * 40.0f, (2.0f * r5 - 1.0f) * 40.0f, (2.0f * r6 - 1.0f) * 40.0f};
        const float r7 = r(), r8 = r();
        engine::Vec3 speed{(2.0f * r7 - 1.0f) * 30.0f, r8 * 90.0f, 0.0f};
        if (IsRocketLike(projectile)) {
            // Thrown back against the rocket's flight.
            spin = spin * 5.0f;
            // For a rocket flying right (direction.x = 1) a base speed of 30 gives 60 - 60 = 0 and
            // one of -30 gives -60 - 60 = -120, so the fragments go left.
            speed.x = 2.0f * speed.x - 60.0f * direction.x;
            speed.y *= 2.0f;
        } else if (IsBombLike(projectile)) {
            spin = spin * 5.0f;
            speed.x *= 2.0f;
            speed.y *= 2.0f;
        } else {
            // Other causes give a weaker burst: upward speed stays below 90, where rockets and
            // bombs reach up to 180.
            spin = spin * 2.0f;
            speed.x *= 2.0f;
        }
        wall->RotationSpeed = spin;
        wall->Speed = speed;
        const float r9 = r(), r10 = r(), r11 = r();
        made.LocalScale = {5.0f + 5.0f * r9, 5.0f + 5.0f * r10, 5.0f + 5.0f * r11};
        made.SetActive(true);
        walls.push_back(wall);
    }
}

void WallExplosion::Forget(const sortie::Wall& wall) {
    walls.erase(std::remove(walls.begin(), walls.end(), &wall), walls.end());
}

void WallExplosion::Update() {
    if (GameCore::GamePaused || !started || !walls.empty())
        return;
    if (ObjectManager != nullptr) {
        ObjectManager->RemoveAceObject(*this);
    } else {
        GetScene().Destroy(Object());
    }
}

void WallExplosion::OnDestroy() {
    for (sortie::Wall* wall : walls) wall->Explosion = nullptr;
    walls.clear();
    AceObject::OnDestroy();
}

}  // namespace sortie
