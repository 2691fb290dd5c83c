#pragma once
// One planned spawn of a level's population.

#include "game/core/Enums.h"

namespace sortie {

// A point of the plan; kind None means there is nothing to spawn.
struct SpawnResult {
    int X = 0;
    sortie::ObjectType ObjectType = sortie::ObjectType::None;
    // This spawn becomes the level's boss.
    bool IsBoss = false;
    // Counts toward the enemies an EliminateEverything level needs destroyed.
    bool MustBeDestroyed = false;

    bool operator==(const SpawnResult&) const = default;
};

}  // namespace sortie
