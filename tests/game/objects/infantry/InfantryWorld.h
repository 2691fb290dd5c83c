#pragma once
// A flat level with real terrain, the object manager, combat and a player's aircraft held still,
// with the infantry's own recipes (no art, no effects) installed; the process state is reset
// around each world.

#include <memory>
#include <vector>

#include "content/aircraft/PlayerTemplate.h"
#include "content/infantry/InfantryTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/B2.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/Level.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Shot.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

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

class InfantryWorld {
public:
    static constexpr int kLength = 4;

    InfantryWorld() {
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = 1.5f;
        GameCore::State = GameState::Playing;
        ground = &scene.CreateObject("GroundController").AddComponent<GroundController>();
        auto tile = std::make_shared<engine::Texture>(1024, 512, engine::Color::FromRGBA8(0xFF305070u));
        ground->GroundTexture.assign(6, tile);
        ground->TopTexture.assign(6, nullptr);
        Level level;
        level.LevelType = LevelType::Stone;
        level.HeightVariation = 0;
        level.LocalHeightVariation = 0;
        level.MinHeight = 60;
        level.AddHeight = 120;
        level.WaterHeight = -100;
        level.Length = kLength;
        GameCore::_level = level;
        Random rand(7);
        checker.HeightCurve = ground->GenerateMask(level, rand);
        checker.GroundController = ground;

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
    ~InfantryWorld() { GameCore::ResetProcessState(); }
    InfantryWorld(const InfantryWorld&) = delete;
    InfantryWorld& operator=(const InfantryWorld&) = delete;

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

    template <class T>
    T& Spawn(ObjectType type, int x, int level = 5) {
        AceObject* made = manager->CreateAceObject(x, type, level);
        return *dynamic_cast<T*>(made);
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

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            scene.UpdateAll();
            scene.FlushDestroyed();
        }
    }

    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto* list : {&manager->CollisionObjects(), &manager->OtherObjects()}) {
            for (AceObject* o : *list) {
                if (auto* t = dynamic_cast<T*>(o); t != nullptr && t->Object().ActiveSelf())
                    out.push_back(t);
            }
        }
        return out;
    }

    bool InPlay(const AceObject& obj) const {
        for (const auto* list : {&manager->CollisionObjects(), &manager->OtherObjects()}) {
            for (const AceObject* o : *list) {
                if (o == &obj)
                    return obj.Object().ActiveSelf();
            }
        }
        return false;
    }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
    ObjectManager* manager = nullptr;
    Combat* combat = nullptr;
    Player* player = nullptr;
    InfantryTemplates templates;
};

}  // namespace sortie::infantry_test
