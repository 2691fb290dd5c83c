#pragma once
// A flat level with real terrain and optional water, the object manager with the air templates
// installed, combat and a player's aircraft, for the air-unit tests. The process state is reset
// around each world.

#include <memory>
#include <vector>

#include "content/air/AirTemplates.h"
#include "content/aircraft/PlayerTemplate.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/B2.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/Level.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie::air_test {

class AirWorld {
public:
    static constexpr int kLength = 8;

    // waterHeight above the ground floods the whole level.
    explicit AirWorld(int waterHeight = -100) {
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = 1.5f;
        GameCore::State = GameState::Playing;
        ground = &scene.CreateObject("GroundController").AddComponent<GroundController>();
        auto art = std::make_shared<engine::Texture>(1024, 512, engine::Color::FromRGBA8(0xFF305070u));
        ground->GroundTexture.assign(6, art);
        ground->TopTexture.assign(6, nullptr);
        Level level;
        level.LevelType = LevelType::Stone;
        level.HeightVariation = 0;
        level.LocalHeightVariation = 0;
        level.MinHeight = 60;
        level.AddHeight = 120;
        level.WaterHeight = waterHeight;
        level.Length = kLength;
        GameCore::_level = level;
        ground->Level = level;
        Random rand(7);
        checker.HeightCurve = ground->GenerateMask(level, rand);
        checker.GroundController = ground;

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
    ~AirWorld() { GameCore::ResetProcessState(); }
    AirWorld(const AirWorld&) = delete;
    AirWorld& operator=(const AirWorld&) = delete;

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

    // A unit as the spawner makes it.
    template <class T>
    T& Spawn(ObjectType type, int x, int level = 5) {
        return *dynamic_cast<T*>(manager->CreateAceObject(x, type, level));
    }

    // Game steps: every component's update, then the deferred destroys.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.UpdateAll();
            scene.FlushDestroyed();
        }
    }

    bool Registered(const AceObject& obj) const {
        for (const auto* list : {&manager->CollisionObjects(), &manager->OtherObjects()}) {
            for (const AceObject* o : *list) {
                if (o == &obj)
                    return true;
            }
        }
        return false;
    }

    template <class T>
    std::vector<T*> AllOf() const {
        std::vector<T*> out;
        for (const auto* list : {&manager->CollisionObjects(), &manager->OtherObjects()}) {
            for (AceObject* o : *list) {
                if (auto* t = dynamic_cast<T*>(o))
                    out.push_back(t);
            }
        }
        return out;
    }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
    ObjectManager* manager = nullptr;
    Combat* combat = nullptr;
    Player* player = nullptr;
    B2* b2 = nullptr;
};

}  // namespace sortie::air_test
