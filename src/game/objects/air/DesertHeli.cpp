#include "game/objects/air/DesertHeli.h"

#include "engine/scene/SceneObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/BazookaRocket.h"

namespace sortie {

void DesertHeli::Init(int level) {
    Helicopter::Init(level);
    _fireSpeed /= 2;
    Speed = 85.0f;
    MustBeDestroyed = true;
}

void DesertHeli::Fire() {
    if (PlayerDead())
        return;
    ReloadTimer = ReloadTimeShort;
    _shotsFired += 1;
    if (_shotsFired >= kBurst) {
        _shotsFired = 0;
        ReloadTimer = ReloadTime;
    }
    if (ObjectManager == nullptr || Shot == nullptr)
        return;
    const engine::Vec3 muzzle = FirePos != nullptr ? FirePos->WorldPosition() : Position();
    engine::SceneObject* made = ObjectManager->CreateFromTemplate(*Shot, muzzle, engine::Quat::Identity());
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
