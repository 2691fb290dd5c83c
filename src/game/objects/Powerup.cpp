/*
 * Moves a crate each frame by adding a swaying drift to the pull toward the player, then hands it
 * to Combat once the new position touches the player. Without a player it just drifts.
 */
#include "game/objects/Powerup.h"

#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

void Powerup::Awake() {
    Speed = kDrift;
    Direction = {0.0f, 1.5f, 0.0f};
    _xDir = static_cast<float>(GameCore::Rand.NextDouble() - 0.5);
}

engine::Vec3 Powerup::MagnetStep(engine::Vec3 toPlayer, int magnetLevel, float dt) {
    const float d2 = toPlayer.SqrLength();
    // A crate exactly on the player gets no pull instead of a division by zero, and the negated
    // test also rejects NaN.
    if (!(d2 > 0.0f))
        return {};
    return toPlayer.Normalized() * (static_cast<float>(magnetLevel) * kMagnetPull / d2 * dt);
}

void Powerup::Update() {
    if (GameCore::GamePaused)
        return;
    const float dt = kDeltaTime;
    _switchDirTime -= dt;
    if (_switchDirTime <= 0.0f) {
        _switchDirTime = kSwaySeconds;
        _xDir = -_xDir;
    }
    // With _xDir at 0.5, Direction.x grows to about 1 in two seconds, 30 units per second
    // sideways, then falls back toward 0.
    Direction.x += _xDir * dt;
    engine::SceneObject& obj = Object();
    if (Player == nullptr) {
        obj.LocalPosition = obj.LocalPosition + Direction * (kDrift * dt);
    } else {
        const int magnet = GameCore::AircraftState != nullptr ? GameCore::AircraftState->MagnetLevel : 0;
        const engine::Vec3 toPlayer = Player->Position() - obj.LocalPosition;
        obj.LocalPosition = obj.LocalPosition + MagnetStep(toPlayer, magnet, dt) + Direction * (kDrift * dt);
        if (Player->IsCollision(obj.LocalPosition, kPickupRadius) && ObjectManager != nullptr &&
            ObjectManager->Combat != nullptr) {
            ObjectManager->Combat->PickupPowerup(*this, Type);
            return;
        }
    }
    Tick();
}

}  // namespace sortie
