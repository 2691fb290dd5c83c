/*
 * Drives a vehicle along the terrain: TickMove settles the direction, moves x, then takes height
 * and tilt from the new spot. The speed factor that AdjustRotation derives there takes effect in
 * the next TickMove.
 */
#include "game/objects/ground/RoadObject.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

int Column(float x) {
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(x);
}

}  // namespace

void RoadObject::Awake() {
    MainShape = Object().FindChild("MainShape");
}

void RoadObject::TickMove() {
    if (CollisionChecker == nullptr)
        return;
    const sortie::CollisionChecker& checker = *CollisionChecker;
    float x = Object().LocalPosition.x;
    // Slope is read 1 unit ahead and water 10 units ahead, so the turn comes before the vehicle
    // reaches either.
    if (std::fabs(checker.GetSlope(Column(x + _direction))) > kMaxSlope ||
        !checker.AboveWater(Column(x + 10.0f * _direction))) {
        FlipDirection();
    }
    if (_direction < 0.0f && x < kLeftTurn)
        FlipDirection();
    if (_direction > 0.0f && x >= static_cast<float>(checker.LevelWidth()) - kRightTurnFromEnd)
        FlipDirection();
    x += _direction * kDeltaTime * Speed * _speedModifier;
    Object().LocalPosition.x = x;
    AdjustY();
    AdjustRotation();
}

void RoadObject::AdjustRotation() {
    if (CollisionChecker == nullptr)
        return;
    _rotation = CollisionChecker->GetSlope(Column(Object().LocalPosition.x));
    engine::Vec3 euler{0.0f, 0.0f, -_rotation};
    if (_direction < 0.0f) {
        // On ground falling 45 degrees to the right, driving left is uphill at 0.75 speed and
        // driving right is downhill at 1.25.
        _speedModifier = 1.0f - _rotation / 180.0f;
    } else {
        if (flipShapeWithDirection)
            euler = {0.0f, 180.0f, _rotation};
        _speedModifier = 1.0f + _rotation / 180.0f;
    }
    if (MainShape != nullptr)
        MainShape->SetLocalEulerAngles(euler);
}

}  // namespace sortie
