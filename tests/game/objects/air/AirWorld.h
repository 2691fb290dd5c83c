#pragma once
// A flat level with real terrain and optional water, the object manager with the air templates
// installed, combat and a player's aircraft, for the air-unit tests. The process state is reset
// around each world.

#include <vector>

#include "../UnitTestWorld.h"
#include "content/air/AirTemplates.h"
#include "content/aircraft/PlayerTemplate.h"
#include "game/aircraft/B2.h"

namespace sortie::air_test {

class AirWorld : public unit_test::UnitTestWorld {
public:
    static constexpr int kLength = 8;

    // waterHeight above the ground floods the whole level.
    explicit AirWorld(int waterHeight = -100)
        : UnitTestWorld({.Length = kLength, .WaterHeight = waterHeight, .GroundKnowsLevel = true}) {
        manager = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        manager->GroundController = ground;
        combat = &scene.CreateObject("Combat").AddComponent<Combat>();
        combat->ObjectManager = manager;
        manager->Combat = combat;

        player = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr)).GetComponent<Player>();
        player->PlayerState = PlayerState::Moving;
        player->CollisionChecker = &checker;
        player->ObjectManager = manager;
        manager->Player = player;
        checker.Player = player;
        manager->SetCollisionChecker(&checker);
        MovePlayer({3000.0f, 450.0f, 0.0f});
        AirTemplates{}.Install(*manager, combat);
    }

    float Surface() const { return static_cast<float>(checker.GetHeight(3000)); }
    void MovePlayer(engine::Vec3 p) { player->SetPosition(p); }

    // The player's aircraft as a B2 cloaked until Uncloak.
    void Cloak() {
        if (b2 == nullptr) {
            b2 = &scene.CreateObject("CloakModel").AddComponent<B2>();
            b2->Enabled = false;
            player->B2 = b2;
            player->AirCraft.Type = AircraftType::B2;
        }
        b2->Cloaked = true;
    }
    void Uncloak() {
        if (b2 != nullptr)
            b2->Cloaked = false;
    }

    template <class T>
    std::vector<T*> AllOf() const {
        return Listed<T>(false);
    }

    B2* b2 = nullptr;
};

}  // namespace sortie::air_test
