/*
 * Switches the model between its two looks and ends the cloak by itself. Cloak sets the tint, the
 * flag and the timer; Update runs the timer down and restores the normal look once.
 */
#include "game/aircraft/B2.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"

namespace sortie {

namespace {

constexpr float kStepSeconds = 1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond);

void TintTree(engine::SceneObject& object, engine::Color look) {
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>())
        renderer->Tint = look;
    // Children are visited even when their parent has no sprite of its own.
    for (engine::SceneObject* child : object.Children()) TintTree(*child, look);
}

}  // namespace

void B2::Cloak() {
    ShowLook(CloakMaterial);
    Cloaked = true;
    _cloakTimer = kCloakSeconds;
}

void B2::Update() {
    if (_cloakTimer > 0.0f)
        _cloakTimer -= kStepSeconds;
    if (Cloaked && _cloakTimer <= 0.0f) {
        Cloaked = false;
        ShowLook(NormalMaterial);
    }
}

void B2::ShowLook(engine::Color look) {
    TintTree(Object(), look);
}

}  // namespace sortie
