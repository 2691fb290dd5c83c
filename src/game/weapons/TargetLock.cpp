#include "game/weapons/TargetLock.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/weapons/WeaponClock.h"

namespace sortie {

void TargetLock::Awake() {
    if (TargetLockSprite == nullptr)
        TargetLockSprite = Object().GetComponentInChildren<engine::SpriteRenderer>();
}

void TargetLock::Update() {
    if (GameCore::GamePaused)
        return;
    zoomTimer += weapons::kStepSeconds;
    const float t = std::min(zoomTimer / zoomTime, 1.0f);
    // The colour is asked for on a 0–255 scale and clamps at full: white, opaque from the first
    // 1/255 of the zoom.
    if (TargetLockSprite != nullptr)
        TargetLockSprite->Tint = engine::Color(1.0f, 1.0f, 1.0f, std::min(255.0f * t, 1.0f));
    Object().LocalScale = engine::Vec3((1.0f - t) * 450.0f + 50.0f, (1.0f - t) * 350.0f + 40.0f, 1.0f);
}

}  // namespace sortie
