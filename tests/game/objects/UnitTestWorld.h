#pragma once
// The flat level with real terrain that the unit tests' worlds build on, and the lookups they
// share; the process state is reset around each world.

#include <memory>
#include <vector>

#include "ManagerLists.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/Level.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie::unit_test {

// The stone level the worlds play on and how each world sets it up.
struct FlatLevel {
    int Length = 4;
    int WaterHeight = -100;
    // The game state is Playing before anything is made.
    bool Playing = true;
    // The ground controller is handed the level too.
    bool GroundKnowsLevel = false;
};

class UnitTestWorld {
public:
    explicit UnitTestWorld(FlatLevel flat) {
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = 1.5f;
        if (flat.Playing)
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
        level.WaterHeight = flat.WaterHeight;
        level.Length = flat.Length;
        GameCore::_level = level;
        if (flat.GroundKnowsLevel)
            ground->Level = level;
        Random rand(7);
        checker.HeightCurve = ground->GenerateMask(level, rand);
        checker.GroundController = ground;
    }
    ~UnitTestWorld() { GameCore::ResetProcessState(); }
    UnitTestWorld(const UnitTestWorld&) = delete;
    UnitTestWorld& operator=(const UnitTestWorld&) = delete;

    // A unit as the spawner makes it.
    template <class T>
    T& Spawn(ObjectType type, int x, int level = 5) {
        return *dynamic_cast<T*>(manager->CreateAceObject(x, type, level));
    }

    // Game steps: every component's update, then the deferred destroys.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            scene.UpdateAll();
            scene.FlushDestroyed();
        }
    }

    // On one of the manager's lists, whether active or not.
    bool Registered(const AceObject& obj) const { return RegisteredOn(*manager, obj); }
    // On one of the manager's lists and active.
    bool InPlay(const AceObject& obj) const { return Registered(obj) && obj.Object().ActiveSelf(); }

    // The objects of type T on the manager's lists, only the active ones if asked.
    template <class T>
    std::vector<T*> Listed(bool activeOnly) const {
        return ListedOn<T>(*manager, activeOnly);
    }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
    ObjectManager* manager = nullptr;
    Combat* combat = nullptr;
    Player* player = nullptr;
};

}  // namespace sortie::unit_test
