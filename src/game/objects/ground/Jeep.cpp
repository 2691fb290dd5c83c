#include "game/objects/ground/Jeep.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Jeep::Init(int level) {
    Speed = 50.0f;
    hp = 100.0f;
    State = ObjectState::Moving;
    _direction = 1.0f;
    AceObject::Init(level);
}

bool Jeep::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return ShapeWithinRadius(MainShape, p, radius, 15);
}

void Jeep::Update() {
    if (GameCore::State != GameState::Playing || GameCore::GamePaused)
        return;
    Tick();
    TickMove();
    // It keeps heading right: at water or the level's end it backs off a step per frame
    // while the obstacle is ahead.
    _direction = 1.0f;
    if (CollisionChecker == nullptr || ObjectManager == nullptr)
        return;
    const engine::Vec3 at = Position();
    AceObject* hit = CollisionChecker->CollisionWithObject(at, ObjectKind::Jeep, this, true);
    if (hit != nullptr && (hit->IsKindOf(ObjectKind::Tank) || hit->IsKindOf(ObjectKind::Truck)))
        ObjectManager->DestroyAceObject(*this, at, ObjectKind::AircraftBullet, engine::Vec3{});
}

}  // namespace sortie
