/*
 * Gives projectiles null-tolerant access to their object manager and one set of flight rules. A
 * projectile without a manager gets a null Combat and its removal does nothing, so callers must
 * test the pointer. The helpers that move a value toward 0 stop exactly there, so drag and tilt
 * settle instead of swinging around it.
 */
#include "game/objects/projectiles/ProjectileLinks.h"

#include <cmath>

#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie::projectile {

Combat* CombatOf(const AceObject& obj) {
    return obj.ObjectManager != nullptr ? obj.ObjectManager->Combat : nullptr;
}

bool Paused() {
    return GameCore::GamePaused;
}

void Remove(AceObject& obj) {
    if (obj.ObjectManager != nullptr)
        obj.ObjectManager->RemoveAceObject(obj);
}

float TowardZero(float value, float step) {
    if (value > 0.0f)
        return value > step ? value - step : 0.0f;
    if (value < 0.0f)
        return value < -step ? value + step : 0.0f;
    return value;
}

void DragAndGravity(engine::Vec3& velocity, float dt) {
    velocity.x = TowardZero(velocity.x, 15.0f * GameCore::GlobalSpeed * dt);
    velocity.y -= 140.0f * GameCore::GlobalSpeed * dt;
}

float TiltTowardZero(float tiltDegrees, float step) {
    const float delta = DeltaAngle(tiltDegrees, 0.0f);
    if (std::fabs(delta) <= step)
        return 0.0f;
    return tiltDegrees + (delta > 0.0f ? step : -step);
}

int Trunc(float v) {
    // Written as a negated range test so that NaN, which fails every comparison, is caught too and
    // gives -2,000,000,000; casting it to int would be undefined.
    if (!(v > -2.0e9f && v < 2.0e9f))
        return v > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(v);
}

}  // namespace sortie::projectile
