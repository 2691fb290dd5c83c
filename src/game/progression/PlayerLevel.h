#pragma once
// The pilot's experience table and the level-up rule.

#include <cstdint>

namespace sortie {

struct PilotState;

// Holds no data: the XP each pilot level costs, and raising a level when enough XP is gathered.
class PlayerLevel {
public:
    // The last pilot level; past it every point of score still goes into Xp.
    static constexpr int32_t kMaxLevel = 33;

    // XP needed to go from nextLevel - 1 to nextLevel; levels past 33 cannot be reached.
    static int32_t XpNeeded(int32_t nextLevel);
    // Spends the XP of the next level and raises the level once; false when Xp is short of it.
    static bool LevelUp(PilotState& pilot);
    // How far the bar toward the next level is filled, Xp / XpNeeded(Level + 1).
    static float Progress(const PilotState& pilot);
};

}  // namespace sortie
