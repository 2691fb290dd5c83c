#pragma once
// What the game core asks of a level's spawner: plan once, then release entries as the player
// comes near.

#include "game/core/Enums.h"
#include "game/levels/Level.h"
#include "game/levels/SpawnResult.h"

namespace sortie {

class CollisionChecker;

// Both spawners (the main campaigns' and the desert's) stand behind it.
class IMobSpawner {
public:
    virtual ~IMobSpawner() = default;

    // Terrain queries of the current level; set before PrepareWorld.
    sortie::CollisionChecker* CollisionChecker = nullptr;

    // Builds the plan; the height curve must exist.
    virtual void PrepareWorld(const Level& level, Campaign campaign) = 0;
    // The first planned entry when its X lies below x (at most one per call), else kind None.
    virtual SpawnResult Spawn(int x) = 0;
    virtual int GetNumberEnemiesNotSpawned() const = 0;
    virtual int GetNumberBasesNotSpawned() const = 0;
};

}  // namespace sortie
