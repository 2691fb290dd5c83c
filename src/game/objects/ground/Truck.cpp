/*
 * Takes a truck through three states: Inactive until the player comes near, Moving while it drives
 * and counts down to its launch, and Dead as a wreck. Awake has to run before Init, because Init
 * loads a missile only when Awake found none among the children. The missile is passed to the
 * object manager at launch, and _firedMissile then tells Die whether it is still the truck's to
 * destroy.
 */
#include "game/objects/ground/Truck.h"

#include <cmath>

#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/Missile.h"

namespace sortie {

void Truck::Awake() {
    RoadObject::Awake();
    BurnPs = Object().FindChild("BurnPs");
    if (BurnPs != nullptr)
        BurnPs->SetActive(false);
    if (engine::SceneObject* carried = Object().FindChild("Missile"))
        Missile = carried->GetComponent<sortie::Missile>();
    _fireDelay = 2.0f + static_cast<float>(GameCore::Rand.Next(0, 4));
}

void Truck::Init(int) {
    if (Missile == nullptr && ObjectManager != nullptr) {
        engine::SceneObject& carrier = MainShape != nullptr ? *MainShape : Object();
        Missile = ObjectManager->LoadMissile(carrier, kMissileMount, kMissileTilt);
    }
    // The truck itself is the enemy that has to be destroyed, so the missile it carries must not
    // count as another.
    if (Missile != nullptr)
        Missile->MustBeDestroyed = false;
    MustBeDestroyed = true;
    flipShapeWithDirection = true;
    Speed = 25.0f;
    Points = 100;
    State = ObjectState::Inactive;
    hp = 20.0f;
}

bool Truck::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return CollisionPointsWithinRadius(p, radius, 15);
}

void Truck::Update() {
    if (GameCore::GamePaused || Player == nullptr || Player->PlayerState == PlayerState::NoGame)
        return;
    switch (State) {
        case ObjectState::Inactive:
            // Only the distance along x matters, so a player flying high above wakes it too.
            // Driving starts with the next update.
            if (std::fabs(Position().x - Player->Position().x) < kWakeDistance)
                State = ObjectState::Moving;
            break;
        case ObjectState::Moving:
            TickMove();
            Tick();
            break;
        case ObjectState::Dead:
            AdjustY();
            Tick();
            break;
    }
}

void Truck::TickMove() {
    RoadObject::TickMove();
    _fireDelay -= kDeltaTime;
    // The delay keeps falling below zero, so a launch that FireMissile refuses, for instance while
    // the player is cloaked, is tried again on the next tick.
    if (_fireDelay < 0.0f && !_firedMissile)
        FireMissile();
}

void Truck::FireMissile() {
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead || Player->Cloaked())
        return;
    // A template without a missile has nothing to launch and stays armed.
    if (Missile == nullptr)
        return;
    _firedMissile = true;
    Missile->Fire();
    if (ObjectManager != nullptr) {
        ObjectManager->InitializeAceObject(*Missile);
        ObjectManager->AddAceObject(*Missile);
        if (ObjectManager->Combat != nullptr)
            ObjectManager->Combat->PlayMissileSound();
    }
}

void Truck::Die(engine::Vec3, ObjectKind) {
    State = ObjectState::Dead;
    if (MainShape != nullptr && !TruckBodyBurn.Empty()) {
        if (auto* body = MainShape->GetComponent<engine::SpriteRenderer>())
            body->SpriteRef = TruckBodyBurn;
    }
    if (BurnPs != nullptr) {
        BurnPs->SetActive(true);
        for (engine::ParticleEffect* ps : BurnPs->GetComponentsInChildren<engine::ParticleEffect>(true)) {
            if (!ps->IsPlaying())
                ps->Play();
        }
    }
    // A launched missile flies on without the truck. One still mounted goes with it, and the
    // pointer is cleared so that nothing reaches the destroyed object.
    if (Missile != nullptr && !_firedMissile) {
        GetScene().Destroy(Missile->Object());
        Missile = nullptr;
    }
}

}  // namespace sortie
