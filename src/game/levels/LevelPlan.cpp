/*
 * Rehearses a level's preparation in a throwaway scene and returns the planned spawns and base
 * positions. Compute swaps the process-wide mode, campaign and generator for the caller's, builds
 * a ground and a collision checker, lets one of the two spawners plan against them, and places the
 * bases last. The stages share GameCore::Rand, so moving one changes what the later ones draw.
 */
#include "game/levels/LevelPlan.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/levels/MobSpawner.h"
#include "game/levels/RedozeRovurMobSpawner.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Base.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"
#include "game/terrain/HeightProfile.h"

namespace sortie {

namespace {

// The state the preparation changes, put back when the plan is done.
class SavedProcessState {
public:
    // Copies the generator itself, so its place in the sequence comes back too, not just a seed.
    SavedProcessState() : rand(GameCore::Rand), mode(GameCore::GameMode), campaign(GameCore::Campaign) {}
    ~SavedProcessState() {
        GameCore::Rand = rand;
        GameCore::GameMode = mode;
        GameCore::Campaign = campaign;
    }
    SavedProcessState(const SavedProcessState&) = delete;
    SavedProcessState& operator=(const SavedProcessState&) = delete;

private:
    Random rand;
    GameMode mode;
    Campaign campaign;
};

}  // namespace

LevelPlan LevelPlan::Compute(const Level& level, Campaign campaign, GameMode mode, int32_t runSeed,
                             int32_t clockSeed) {
    // Declared first so that it is destroyed last, after the scene; the state is also put back
    // when an exception leaves the function.
    const SavedProcessState saved;
    GameCore::GameMode = mode;
    GameCore::Campaign = campaign;
    GameCore::Rand = Random(runSeed);

    engine::Scene scene;
    auto& ground = scene.CreateObject("Ground").AddComponent<GroundController>();
    ground.Level = level;
    CollisionChecker checker;
    checker.GroundController = &ground;
    // The terrain takes the generator's first draw; its curve is the one that draw gives.
    DrawTerrainSeed(GameCore::Rand);
    checker.HeightCurve = RunHeightCurve(level, runSeed);

    LevelPlan plan;
    if (IsDesertLevel(level.LevelType)) {
        RedozeRovurMobSpawner spawner(clockSeed);
        spawner.CollisionChecker = &checker;
        spawner.PrepareWorld(level, mode);
        // Both branches set the optional, so it holds a value even when the plan is empty.
        plan.Spawns.emplace(spawner.Spawns.begin(), spawner.Spawns.end());
    } else {
        MobSpawner spawner(clockSeed);
        spawner.CollisionChecker = &checker;
        spawner.PrepareWorld(level, campaign, mode);
        plan.Spawns.emplace(spawner.Spawns.begin(), spawner.Spawns.end());
    }

    if (level.HasBases) {
        auto& objects = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        objects.SetCollisionChecker(&checker);
        objects.GroundController = &ground;
        // The real base, without its art: only where the preparation accepts it matters here.
        objects.BaseTemplate = [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& base = s.CreateObject("Base", parent);
            base.AddComponent<Base>();
            return base;
        };
        // CreateBases gets a copy, so the caller's level stays as it was whatever the call
        // changes.
        Level copy = level;
        objects.CreateBases(copy);
        for (const AceObject* o : objects.CollisionObjects()) {
            // The manager may hold other collision objects, so only bases are kept. Positions are
            // cut toward zero: 2050.7 is recorded as 2050.
            if (o->IsKindOf(ObjectKind::Base))
                plan.Bases.push_back(static_cast<int>(std::trunc(o->Position().x)));
        }
    }
    return plan;
}

}  // namespace sortie
