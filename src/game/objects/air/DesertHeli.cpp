/*
 * Keeps the Helicopter's behaviour but changes its tuning and burst length, and has Launch turn
 * each created object into an aimed, registered rocket.
 */
#include "game/objects/air/DesertHeli.h"

#include "engine/scene/SceneObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/BazookaRocket.h"

namespace sortie {

void DesertHeli::Init(int level) {
    Helicopter::Init(level);
    // Halves the value left by the base Init, so that call has to come first.
    _fireSpeed /= 2;
    Speed = 85.0f;
    MustBeDestroyed = true;
}

void DesertHeli::Launch(engine::SceneObject* made) {
    auto* rocket = made != nullptr ? made->GetComponent<BazookaRocket>() : nullptr;
    if (rocket == nullptr)
        return;
    rocket->Power = kRocketPower;
    rocket->RandAmount = kRocketWobble;
    rocket->Owner = this;
    rocket->Angle = _aimAngle;
    ObjectManager->InitializeAceObject(*rocket);
    rocket->Init();
    ObjectManager->AddAceObject(*rocket);
}

}  // namespace sortie
