#pragma once
// Levels are not stored: each one is computed from its number, the game mode and the campaign.

#include "game/core/Enums.h"
#include "game/levels/Level.h"

namespace sortie {

// Builds level records; stateless and deterministic.
class LevelManager {
public:
    static Level GetLevel(int levelNumber, GameMode gameMode, Campaign campaign);
};

}  // namespace sortie
