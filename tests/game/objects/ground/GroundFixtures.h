/*
 * Builds a small playable world in one constructor: ground, height curve, manager, combat and
 * player, linked to one another. The scene owns the objects and the world's pointers merely refer
 * to them. Spawn takes a unit through its set-up in a fixed order, and Registered and Shots read
 * the manager's lists. Game-wide state is shared by the whole process, so a test's own settings
 * must follow the world's construction.
 */
#pragma once
// A level for the ground-unit tests: a hand-made height curve with water, the object manager and
// combat, and a player's aircraft; the game's process state is reset around each world.

#include <cstdint>
#include <memory>
#include <vector>

#include "../ManagerLists.h"
#include "content/aircraft/PlayerTemplate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Shot.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie::ground_test {

// The water level lies between the two heights: land is 100 above it and the sea bed 60 below.
constexpr int kWaterHeight = 100;
constexpr int32_t kLand = 200;
constexpr int32_t kSea = 40;

inline std::vector<int32_t> Flat(int length = 8192, int32_t height = kLand) {
    return std::vector<int32_t>(static_cast<size_t>(length), height);
}

// A tank, jeep or truck tree without art: the children their Awake looks for.
template <class T>
engine::Template Vehicle(bool withBarrel = false, bool points = false) {
    // Captured by value, because the template is called after Vehicle has returned and its
    // arguments are gone.
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Vehicle", parent);
        engine::SceneObject& shape = scene.CreateObject("MainShape", &root);
        shape.AddComponent<engine::SpriteRenderer>();
        if (withBarrel) {
            // The muzzle clear of the tank's own hit circle, as on the real art.
            engine::SceneObject& barrel = scene.CreateObject("Barrel", &shape);
            barrel.LocalPosition = {0.0f, 8.0f, 0.0f};
            scene.CreateObject("FirePos", &barrel).LocalPosition = {-22.0f, 0.0f, 0.0f};
        }
        scene.CreateObject("BurnPs", &root);
        T& unit = root.AddComponent<T>();
        if (points) {
            for (float dx : {-15.0f, 0.0f, 15.0f}) {
                engine::SceneObject& p = scene.CreateObject("Point", &root);
                p.LocalPosition = {dx, 5.0f, 0.0f};
                unit.CollisionPoints.push_back(&p);
            }
        }
        return root;
    };
}

inline engine::Template BareShot() {
    return [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Shot", parent);
        root.AddComponent<Shot>();
        return root;
    };
}

class GroundWorld {
public:
    explicit GroundWorld(std::vector<int32_t> curve = Flat()) {
        // Clears what an earlier test left; State is set after it so that the reset cannot undo
        // it.
        GameCore::ResetProcessState();
        GameCore::State = GameState::Playing;
        Level level;
        // Counts whole stretches of 1024: 8192 heights give 8, a remainder is dropped, and fewer
        // than 1024 give 0. The size must be read before the curve is moved away below.
        level.Length = static_cast<int>(curve.size() / 1024);
        level.WaterHeight = kWaterHeight;
        ground = &scene.CreateObject("Ground").AddComponent<GroundController>();
        ground->Level = level;
        checker.GroundController = ground;
        checker.HeightCurve = std::move(curve);
        engine::SceneObject& core = scene.CreateObject("Objects");
        manager = &core.AddComponent<ObjectManager>();
        combat = &core.AddComponent<Combat>();
        combat->ObjectManager = manager;
        manager->Combat = combat;
        player = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr)).GetComponent<Player>();
        player->PlayerState = PlayerState::Moving;
        // Player and manager keep the address of checker, which is a member, so a world must stay
        // where it was built.
        player->CollisionChecker = &checker;
        checker.Player = player;
        manager->Player = player;
        manager->SetCollisionChecker(&checker);
        MovePlayer({4000, 450, 0});
    }
    // Keeps globals that a test changed, such as GamePaused, from reaching the next one.
    ~GroundWorld() { GameCore::ResetProcessState(); }

    void MovePlayer(engine::Vec3 p) { player->Object().SetWorldPosition(p); }

    // A unit of the template made as the spawner makes it: on the ground at x, initialised.
    template <class T>
    T& Spawn(const engine::Template& recipe, int x, int level = 5) {
        // The position must be set before AdjustY, which replaces the 0 with the height for that
        // x: a base at 3000 on flat land ends at 210. Init follows with the unit in place, and
        // registration comes last, so the manager does not list a half-made unit. The recipe must
        // carry a T.
        engine::SceneObject& made = scene.Instantiate(recipe);
        T& unit = *made.GetComponent<T>();
        manager->InitializeAceObject(unit);
        made.SetWorldPosition({static_cast<float>(x), 0.0f, 0.0f});
        unit.AdjustY();
        unit.Init(level);
        manager->AddAceObject(unit);
        return unit;
    }

    bool Registered(const AceObject& obj) const { return unit_test::RegisteredOn(*manager, obj); }

    std::vector<Shot*> Shots() const {
        std::vector<Shot*> out;
        for (AceObject* o : manager->OtherObjects()) {
            if (auto* s = dynamic_cast<Shot*>(o))
                out.push_back(s);
        }
        return out;
    }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
    ObjectManager* manager = nullptr;
    Combat* combat = nullptr;
    Player* player = nullptr;
};

}  // namespace sortie::ground_test
