/*
 * Supplies the gunboat's part of the naval update: NavalUnit::Update calls AimForPlayer, then
 * Move, then Fire when the reload has run out. AimForPlayer turns the barrel and decides whether
 * the player is in the firing arc, and Fire uses both results. The direction of sailing is shared
 * by aiming, moving and shooting, and since the barrel hangs from the hull that is turned, one
 * barrel angle serves both directions.
 */
#include "game/objects/naval/Boat.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/WreckPart.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/naval/NavalRules.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Boat::Awake() {
    MainShape = Object().FindChild("MainShape");
    // A missing parent leaves its children null as well; the methods that use these parts check
    // for that.
    Barrel = MainShape != nullptr ? MainShape->FindChild("Barrel") : nullptr;
    FirePos = Barrel != nullptr ? Barrel->FindChild("FirePos") : nullptr;
    ShellPs = Object().FindChild("ShellPs");
}

void Boat::Init(int level) {
    InitNaval(level, {kSpeed, kPoints, 30, 10, 0.4f, 0.5f});
}

float Boat::AimAngle(engine::Vec3 boat, engine::Vec3 leadPoint, int direction) {
    const engine::Vec3 d = leadPoint - boat;
    // Measures from the left, the way the hull is drawn. Sailing left with the target up and to
    // the left, atan2 gives 135, the sum is 315 and the wrap makes it -45. Sailing right with the
    // target up and to the right, 45 becomes 225 and the mirroring gives -45 too.
    float a = std::atan2(d.y, d.x) * kRad2Deg + 180.0f;
    if (direction >= 1)
        a = 180.0f - a;
    if (a > 180.0f)
        a -= 360.0f;
    return a;
}

void Boat::AimForPlayer(const sortie::Player& player) {
    const float a = AimAngle(Position(), NavalRules::LeadPoint(player), _direction);
    // Judged on the angle before clamping: a target behind at -120 raises the barrel to -90 but
    // holds fire. It does not wait for the barrel to finish turning, so a shot can leave at an
    // angle still short of the target.
    _readyToFire = a >= -90.0f && a <= 0.0f;
    const float wanted = std::clamp(a, -90.0f, 0.0f);
    const float step = kBarrelTurnRate * kDeltaTime;
    const float diff = DeltaAngle(_aimAngle, wanted);
    _aimAngle = std::fabs(diff) <= step ? wanted : _aimAngle + (diff > 0.0f ? step : -step);
    if (Barrel != nullptr)
        Barrel->SetLocalEulerAngles({0.0f, 0.0f, _aimAngle});
}

void Boat::FlipDirection() {
    _direction = -_direction;
    if (MainShape != nullptr)
        MainShape->SetLocalEulerAngles({0.0f, _direction < 0 ? 0.0f : 180.0f, 0.0f});
}

void Boat::Move() {
    if (CollisionChecker == nullptr)
        return;
    engine::Vec3 p = Position();
    const auto dir = static_cast<float>(_direction);
    // Sailing right at x 1000, this tests column 1060.
    if (!CollisionChecker->AboveWater(TruncColumn(p.x + static_cast<float>(kBowReach) * dir))) {
        p.x += Speed * dir * kDeltaTime;
        SetPosition(p);
        return;
    }
    // Land ahead: a shore close behind as well means a basin too small to turn in.
    for (int i = kBowReach; i <= kLookBack; ++i) {
        if (CollisionChecker->AboveWater(TruncColumn(p.x - static_cast<float>(i) * dir))) {
            _stopped = true;
            return;
        }
    }
    FlipDirection();
}

engine::Vec3 Boat::ShotDirection(float aimAngle, int direction) {
    // Turns the barrel's angle into a world angle. At -45 the shot goes up and to the left when
    // sailing left (-225), up and to the right when sailing right (45); at -90 both go straight
    // up.
    const float theta = (direction < 0 ? aimAngle - 180.0f : -aimAngle) * kDeg2Rad;
    return {std::cos(theta), std::sin(theta), 0.0f};
}

void Boat::PlayShells(bool play) {
    if (ShellPs == nullptr)
        return;
    if (play)
        ShellPs->SetActive(true);
    for (engine::ParticleEffect* ps : ShellPs->GetComponentsInChildren<engine::ParticleEffect>(true)) {
        // The playing test keeps effects that are already running from being started again with
        // every shot.
        if (play && !ps->IsPlaying())
            ps->Play();
        else if (!play && ps->IsPlaying())
            ps->Stop();
    }
}

void Boat::Fire() {
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead)
        return;
    if (!_readyToFire) {
        PlayShells(false);
        return;
    }
    PlayShells(true);
    if (ObjectManager == nullptr || ShotTemplate == nullptr)
        return;
    const engine::Vec3 muzzle = FirePos != nullptr ? FirePos->WorldPosition() : Position();
    engine::SceneObject* made =
        ObjectManager->CreateFromTemplate(*ShotTemplate, muzzle, engine::Quat::Identity());
    Shot* shot = made != nullptr ? made->GetComponent<Shot>() : nullptr;
    if (shot == nullptr)
        return;
    // Uses the barrel's actual angle, not the wanted one, so the shot follows what is drawn.
    shot->Direction = ShotDirection(_aimAngle, _direction) * static_cast<float>(_fireSpeed / 2);
    // Under way the shot keeps part of the boat's motion.
    if (!_stopped)
        shot->Direction.x += Speed * static_cast<float>(_direction) * 0.1f;
    shot->Owner = this;
    shot->Power = kShotPower;
    ObjectManager->InitializeAceObject(*shot);
    ObjectManager->AddAceObject(*shot);
}

void Boat::Die(engine::Vec3, ObjectKind) {
    State = ObjectState::Dead;
    if (ObjectManager == nullptr)
        return;
    if (Wreck != nullptr && *Wreck) {
        engine::SceneObject* made =
            ObjectManager->CreateFromTemplate(*Wreck, Position() + kWreckOffset, engine::Quat::Identity());
        if (WreckPart* part = made != nullptr ? made->GetComponent<WreckPart>() : nullptr) {
            part->TargetRot = -10;
            // The wreck lies the way the hull faced.
            if (engine::SceneObject* hull = made->FindChild("MainShape"); hull != nullptr && _direction > 0)
                hull->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            ObjectManager->InitializeAceObject(*part);
            ObjectManager->AddAceObject(*part);
        }
    }
    // Comes last because the wreck takes its position and facing from this boat.
    ObjectManager->RemoveAceObject(*this);
}

}  // namespace sortie
