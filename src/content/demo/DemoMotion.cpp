/*
 * Turns and bobs an object in fixed time steps. Start records the rest position, and each bob is
 * measured from it, so offsets do not pile up.
 */
#include "content/demo/DemoMotion.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"

namespace sortie {

void DemoMotion::Start() {
    home = Object().LocalPosition;
}

void DemoMotion::Update() {
    constexpr float kStep = 1.0f / float(engine::FrameClock::kStepsPerSecond);
    engine::SceneObject& obj = Object();
    if (TurnPerSecond != engine::Vec3{})
        obj.Rotate(TurnPerSecond * kStep);
    if (BobHeight == 0.0f || BobSeconds <= 0.0f)
        return;
    seconds += kStep;
    const double phase = 2.0 * std::numbers::pi * seconds / BobSeconds;
    obj.LocalPosition = home + engine::Vec3(0.0f, BobHeight * float(std::sin(phase)), 0.0f);
    // The cosine is the slope of the bob's sine: pitch peaks at mid-height while climbing and is
    // level at the top.
    if (BobPitch != 0.0f)
        obj.SetLocalEulerAngles({0.0f, 0.0f, BobPitch * float(std::cos(phase))});
}

}  // namespace sortie
