/*
 * Lowers the piece at a fixed rate and turns its z angle toward TargetRot by a limited step per
 * frame.
 */
#include "game/objects/WreckPart.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"

namespace sortie {

void WreckPart::Update() {
    if (GameCore::GamePaused)
        return;
    const float dt = kDeltaTime;
    engine::SceneObject& obj = Object();
    obj.LocalPosition.y -= 8.0f * dt;

    engine::Vec3 euler = obj.LocalEulerAngles();
    const float target = static_cast<float>(TargetRot);
    const float diff = DeltaAngle(euler.z, target);
    const float step = 5.0f * dt;
    // Snapping once the rest fits in one step stops the angle from swinging around the target.
    euler.z = std::fabs(diff) <= step ? target : euler.z + (diff > 0.0f ? step : -step);
    obj.SetLocalEulerAngles(euler);

    Tick();
}

}  // namespace sortie
