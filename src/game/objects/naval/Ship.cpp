/*
 * Aims, sails and fires the ship, and breaks it in two when it dies. AimForPlayer clamps the angle
 * to the lead point and stores it as _aimDir, which Fire later gives to each shell, so a salvo
 * follows the last aim taken. Move tests the terrain ahead before each step. Die puts both wreck
 * parts into the object manager and then takes the ship out.
 */
#include "game/objects/naval/Ship.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/WreckPart.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/naval/NavalRules.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Ship::Awake() {
    Cannon = Object().FindChild("Cannon");
    // Cleared first, so a second Awake does not list the same muzzles twice and double the salvo.
    FirePos.clear();
    if (Cannon != nullptr) {
        for (engine::SceneObject* child : Cannon->Children()) {
            if (child->Name == "FirePos")
                FirePos.push_back(child);
        }
    }
}

void Ship::Init(int level) {
    InitNaval(level, {kSpeed, kPoints, 60, 2, 4.0f, 5.0f});
}

// An offset of (-100, 100) gives 135 degrees and passes unchanged; (100, 50) gives about 26.6 and
// is raised to 60.
float Ship::AimAngle(engine::Vec3 ship, engine::Vec3 leadPoint) {
    const engine::Vec3 d = leadPoint - ship;
    return std::clamp(std::atan2(d.y, d.x) * kRad2Deg, kMinAim, kMaxAim);
}

void Ship::AimForPlayer(const sortie::Player& player) {
    const float a = AimAngle(Position(), NavalRules::LeadPoint(player));
    _aimDir = {std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad), 0.0f};
    // An aim of 90 leaves the turret unrotated, and 60 turns it by -30.
    if (Cannon != nullptr)
        Cannon->SetLocalEulerAngles({0.0f, 0.0f, a - 90.0f});
}

void Ship::Move() {
    if (CollisionChecker == nullptr)
        return;
    engine::Vec3 p = Position();
    // Land at the bow holds the ship where it is; it never turns back.
    if (CollisionChecker->AboveWater(TruncColumn(p.x - kBowReach)))
        return;
    p.x -= Speed * kDeltaTime;
    SetPosition(p);
}

void Ship::Fire() {
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead || PlayerCloaked())
        return;
    if (ObjectManager == nullptr || ShotTemplate == nullptr)
        return;
    for (engine::SceneObject* muzzle : FirePos) {
        engine::SceneObject* made = ObjectManager->CreateFromTemplate(*ShotTemplate, muzzle->WorldPosition(),
                                                                      engine::Quat::Identity());
        Shot* shot = made != nullptr ? made->GetComponent<Shot>() : nullptr;
        // A muzzle whose shell cannot be made is skipped; the others still fire.
        if (shot == nullptr)
            continue;
        // Direction, owner and power are set before the shell is initialized and added, so it
        // enters the game complete.
        shot->Direction = _aimDir * static_cast<float>(_fireSpeed);
        shot->Owner = this;
        shot->Power = kShellPower;
        ObjectManager->InitializeAceObject(*shot);
        ObjectManager->AddAceObject(*shot);
    }
}

void Ship::AddWreck(const std::shared_ptr<const engine::Template>& recipe, int targetRot) {
    // A null pointer and an empty template both mean that this half is left out.
    if (recipe == nullptr || !*recipe)
        return;
    engine::SceneObject* made =
        ObjectManager->CreateFromTemplate(*recipe, Position() + kWreckOffset, engine::Quat::Identity());
    WreckPart* part = made != nullptr ? made->GetComponent<WreckPart>() : nullptr;
    if (part == nullptr)
        return;
    part->TargetRot = targetRot;
    ObjectManager->InitializeAceObject(*part);
    ObjectManager->AddAceObject(*part);
}

void Ship::Die(engine::Vec3, ObjectKind) {
    State = ObjectState::Dead;
    if (ObjectManager == nullptr)
        return;
    // The halves turn opposite ways. They are placed from the ship's position, so they are made
    // before the ship is removed.
    AddWreck(WreckPart1, -90);
    AddWreck(WreckPart2, 90);
    ObjectManager->RemoveAceObject(*this);
}

}  // namespace sortie
