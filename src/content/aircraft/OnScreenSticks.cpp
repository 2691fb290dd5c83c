/*
 * Creates the pad and knob images on the canvas and, for each pair, a scene object whose Joystick
 * component drives them. The returned pointers are not owned by the caller.
 */
#include "content/aircraft/OnScreenSticks.h"

#include "engine/ui/Image.h"

namespace sortie {

namespace {

// A round-ish pad with its knob.
Joystick& AddStick(engine::Scene& scene, engine::Canvas& canvas, const char* name, engine::Vec2 anchor,
                   engine::Vec2 position) {
    auto& pad = canvas.Root().AddChild<engine::Image>(name);
    // Both anchors are the same corner, so the position is an offset from it: x anchor 1 with -260
    // lies 260 in from the right edge.
    pad.SetAnchors(anchor, anchor);
    pad.AnchoredPosition = position;
    pad.Size = engine::Vec2(200.0f, 200.0f);
    pad.Tint = engine::Color(1.0f, 1.0f, 1.0f, 0.18f);
    auto& knob = pad.AddChild<engine::Image>("Lever");
    knob.Size = engine::Vec2(90.0f, 90.0f);
    knob.Tint = engine::Color(1.0f, 1.0f, 1.0f, 0.45f);
    return scene.CreateObject(name).AddComponent<Joystick>(pad, &knob);
}

}  // namespace

std::array<Joystick*, 3> BuildOnScreenSticks(engine::Scene& scene, engine::Canvas& canvas) {
    // The left and moving sticks share one spot, so only one of them should be shown at a time.
    std::array<Joystick*, 3> sticks = {
        &AddStick(scene, canvas, "Joystick", engine::Vec2(1.0f, 0.0f), engine::Vec2(-260.0f, 260.0f)),
        &AddStick(scene, canvas, "LeftJoystick", engine::Vec2(0.0f, 0.0f), engine::Vec2(260.0f, 260.0f)),
        &AddStick(scene, canvas, "MovingJoystick", engine::Vec2(0.0f, 0.0f), engine::Vec2(260.0f, 260.0f)),
    };
    for (Joystick* stick : sticks) stick->Stick().SetActive(false);
    return sticks;
}

}  // namespace sortie
