/*
 * Runs a building that stands still, changes its sprite as hp falls, and smokes for a while once
 * destroyed. Hit and HitByBomb leave the damage to AceObject and then call AdjustApperance, which
 * picks the look from State and hp. Die goes through SetDead to the same method, and from then on
 * Update times the smoke and keeps the ruin on the ground.
 */
#include "game/objects/ground/Base.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Base::Awake() {
    BaseObject = Object().FindChild("BaseObject");
    Flag = Object().FindChild("Flag");
    SmokePS = Object().FindChild("SmokePS");
    // The health bar and the repair perk measure from here; Init does not set it.
    startHp = kStartHp;
    State = ObjectState::Moving;
}

void Base::Init(int) {
    MustBeDestroyed = true;
    Points = 200;
    hp = kStartHp;
    if (SmokePS != nullptr)
        SmokePS->SetActive(false);
    if (Flag != nullptr)
        Flag->SetActive(true);
}

void Base::AdjustY() {
    if (CollisionChecker == nullptr)
        return;
    engine::Vec3& pos = Object().LocalPosition;
    // Bounds x so that the cast to int below stays defined.
    const float x = std::clamp(pos.x, -2.0e9f, 2.0e9f);
    pos.y = static_cast<float>(CollisionChecker->GetHeight(static_cast<int>(x))) + 10.0f;
}

bool Base::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    const engine::Vec3 at = Position();
    // The box reaches at least 100 units from the centre: radius 5 tests within 100, radius 250
    // within 250.
    const auto box = static_cast<float>(std::max(radius, 100));
    if (std::fabs(p.x - at.x) > box || std::fabs(p.y - at.y) > box)
        return false;
    return CollisionPointsWithinRadius(p, radius, 15);
}

void Base::Hit(AceObject& bullet) {
    AceObject::Hit(bullet);
    AdjustApperance();
}

void Base::HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 projectileDir) {
    AceObject::HitByBomb(p, damage, projectile, projectileDir);
    AdjustApperance();
}

void Base::Update() {
    if (GameCore::GamePaused || State != ObjectState::Dead)
        return;
    DeadTime += kDeltaTime;
    // The flag makes this run once, and also keeps AdjustApperance from starting the smoke again.
    if (DeadTime > kSmokeSeconds && !smokeStopped) {
        smokeStopped = true;
        if (SmokePS != nullptr) {
            for (engine::ParticleEffect* ps : SmokePS->GetComponentsInChildren<engine::ParticleEffect>(true))
                ps->Stop();
        }
    }
    AdjustY();
}

void Base::Die(engine::Vec3, ObjectKind) {
    SetDead();
}

void Base::SetDead() {
    hp = 0.0f;
    // Must be set before AdjustApperance, which would otherwise take hp 0 for the badly damaged
    // look.
    State = ObjectState::Dead;
    AdjustApperance();
}

void Base::AdjustApperance() {
    // Above 20 hp the look stays as it was; 15 hp gives sprite 0 and 8 hp gives sprite 1.
    int wanted = look;
    if (State == ObjectState::Dead) {
        if (Flag != nullptr)
            Flag->SetActive(false);
        if (SmokePS != nullptr && !smokeStopped) {
            SmokePS->SetActive(true);
            for (engine::ParticleEffect* ps :
                 SmokePS->GetComponentsInChildren<engine::ParticleEffect>(true)) {
                if (!ps->IsPlaying())
                    ps->Play();
            }
        }
        wanted = 2;
    } else if (hp <= 10.0f) {
        wanted = 1;
    } else if (hp <= 20.0f) {
        wanted = 0;
    }
    look = wanted;
    // The look is recorded before this check, so Look() reports the stage even when its sprite is
    // absent.
    if (look < 0 || static_cast<size_t>(look) >= HitSprites.size() || BaseObject == nullptr)
        return;
    if (auto* sprite = BaseObject->GetComponent<engine::SpriteRenderer>())
        sprite->SpriteRef = HitSprites[static_cast<size_t>(look)];
}

}  // namespace sortie
