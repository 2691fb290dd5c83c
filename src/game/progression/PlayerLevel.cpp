/*
 * Prices each pilot level by a piecewise linear table and spends gathered XP one level at a time.
 */
#include "game/progression/PlayerLevel.h"

#include <limits>

#include "game/persistence/PilotState.h"
#include "game/persistence/Saturating.h"

namespace sortie {

int32_t PlayerLevel::XpNeeded(int32_t nextLevel) {
    if (nextLevel <= 1)
        return 300;
    if (nextLevel == 2)
        return 1000;
    if (nextLevel == 3)
        return 3000;
    if (nextLevel <= 5)
        return 5000;
    // Each formula takes over where the last one ends: level 10 costs 25000 and level 11 costs
    // 35000.
    if (nextLevel <= 10)
        return 5000 * nextLevel - 25000;
    if (nextLevel <= 15)
        return 10000 * nextLevel - 75000;
    if (nextLevel <= 20)
        return 20000 * nextLevel - 225000;
    if (nextLevel <= 25)
        return 40000 * nextLevel - 625000;
    if (nextLevel <= 30)
        return 65000 * nextLevel - 1250000;
    if (nextLevel <= kMaxLevel)
        return 95000 * nextLevel - 2150000;
    return std::numeric_limits<int32_t>::max();
}

bool PlayerLevel::LevelUp(PilotState& pilot) {
    const int32_t need = XpNeeded(SaturatingAdd(pilot.Level, 1));
    if (pilot.Xp < need)
        return false;
    // The surplus is kept: 4200 XP at level 1 pays 1000, then 3000 on a second call, leaving 200
    // at level 3. Several levels need several calls.
    pilot.Xp -= need;
    pilot.Level = SaturatingAdd(pilot.Level, 1);
    return true;
}

float PlayerLevel::Progress(const PilotState& pilot) {
    return static_cast<float>(pilot.Xp) / static_cast<float>(XpNeeded(SaturatingAdd(pilot.Level, 1)));
}

}  // namespace sortie
