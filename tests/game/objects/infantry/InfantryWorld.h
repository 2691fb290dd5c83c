#pragma once
// A flat level with real terrain, the object manager, combat and a player's aircraft held still,
// with the infantry's own recipes (no art, no effects) installed; the process state is reset
// around each world.

#include <vector>

#include "../UnitTestWorld.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/infantry/InfantryTemplates.h"
#include "game/aircraft/B2.h"
#include "game/objects/ICollidable.h"
#include "game/objects/ground/Shot.h"

namespace sortie::infantry_test {

constexpr float kDt = AceObject::kDeltaTime;

// A collidable block hit within `margin` of its position.
class Block : public AceObject, public ICollidable {
public:
    explicit Block(int margin) : margin(margin) {}
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const override {
        return PointWithinRadius(p, radius, margin);
    }
    int margin;
};

class InfantryWorld : public unit_test::UnitTestWorld {
public:
    static constexpr int kLength = 4;

    InfantryWorld() : UnitTestWorld({.Length = kLength}) {
        engine::SceneObject& core = scene.CreateObject("Objects");
        manager = &core.AddComponent<ObjectManager>();
        manager->GroundController = ground;
        combat = &core.AddComponent<Combat>();
        combat->ObjectManager = manager;
        manager->Combat = combat;

        player = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr)).GetComponent<Player>();
        // Held where the test puts it.
        player->Enabled = false;
        player->PlayerState = PlayerState::Moving;
        player->CollisionChecker = &checker;
        checker.Player = player;
        manager->Player = player;
        manager->SetCollisionChecker(&checker);
        MovePlayer({2000.0f, 450.0f, 0.0f});
        templates.Install(*manager, combat);
    }

    float Surface(int x = 1500) const { return static_cast<float>(checker.GetHeight(x)); }
    void MovePlayer(engine::Vec3 p) { player->Object().SetWorldPosition(p); }

    // The player's aircraft as a cloaked B2.
    void Cloak() {
        B2& b2 = scene.CreateObject("CloakModel").AddComponent<B2>();
        b2.Enabled = false;
        b2.Cloaked = true;
        player->B2 = &b2;
        player->AirCraft.Type = AircraftType::B2;
    }

    Block& AddBlock(engine::Vec3 at, int margin) {
        engine::SceneObject& o = scene.CreateObject("block");
        o.SetWorldPosition(at);
        Block& b = o.AddComponent<Block>(margin);
        b.hp = 1000.0f;
        b.State = ObjectState::Moving;
        manager->InitializeAceObject(b);
        manager->AddAceObject(b);
        return b;
    }

    template <class T>
    std::vector<T*> All() const {
        return Listed<T>(true);
    }

    InfantryTemplates templates;
};

}  // namespace sortie::infantry_test
