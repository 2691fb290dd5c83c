/*
 * Computes a level's whole record from its number, game mode and campaign, with no stored state,
 * so the same arguments give the same level. Terrain comes first, picked by the number modulo 3
 * from a desert or a common set. Mode and length follow: endless games and daily missions return
 * early with their own, and the remaining levels start as a six-tile hit-and-run that boss,
 * elimination or base levels may override.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>
#include <cstdint>

namespace sortie {
namespace {

struct Terrain {
    LevelType Type;
    int HeightVariation;
    int LocalHeightVariation;
    int WaterHeight;
};

void ApplyTerrain(Level& level, const Terrain& t) {
    level.LevelType = t.Type;
    level.HeightVariation = t.HeightVariation;
    level.LocalHeightVariation = t.LocalHeightVariation;
    level.MinHeight = 60;
    level.AddHeight = 120;
    level.WaterHeight = t.WaterHeight;
}

// Taken in 64 bits so the largest level numbers cannot overflow.
int CycleLength(int levelNumber, int offset, int period, int base) {
    // For level numbers from 0 up the result runs from base to base + period - 1. Endless level 7
    // gives (7 + 5) % 6 + 6 = 6, and level 8 gives 7.
    return static_cast<int>((static_cast<int64_t>(levelNumber) + offset) % period + base);
}

BossUpgrade MakeBossUpgrade(int levelNumber) {
    // Health has no cap of its own, so limiting the level to 700 stops it at about 48.7.
    const float c = static_cast<float>(std::min(levelNumber, 700));
    BossUpgrade boss;
    boss.SpeedIncrease = 1.0f;
    // Only every fifteenth level speeds the boss up: level 15 gives 2.5, and from level 30 on the
    // cap of 4 holds.
    if (levelNumber % 15 == 0) {
        boss.SpeedIncrease = std::min(c / 10.0f + 1.0f, 4.0f);
    }
    boss.HealthIncrease = c / 15.0f + 2.0f;
    boss.FireRate = std::min(c / 20.0f + 1.0f, 4.0f);
    boss.FireSpeedIncrease = 1.0f;
    // Level 10 gives 1.5; from level 20 on the cap of 2 holds.
    if (levelNumber % 10 == 0) {
        boss.FireSpeedIncrease = std::min(c / 20.0f + 1.0f, 2.0f);
    }
    return boss;
}

}  // namespace

Level LevelManager::GetLevel(int levelNumber, GameMode gameMode, Campaign campaign) {
    Level level;
    const int r = levelNumber % 3;

    if (campaign == Campaign::DesertStrike) {
        // Level 0 has remainder 0 and would otherwise get the hills.
        if (levelNumber == 0 || r == 1) {
            ApplyTerrain(level, {LevelType::DesertTown, 10, 4, -100});
        } else if (r == 2) {
            ApplyTerrain(level, {LevelType::DesertWater, 6, 1, 100});
            level.PalmTrees = true;
        } else {
            ApplyTerrain(level, {LevelType::DesertHills, 14, 12, -100});
            level.Trees = true;
        }
        level.HasBases = false;
        level.BgColor = engine::Color(1.0f, 0.627451f, 0.0f, 1.0f);
    } else {
        if (r == 2) {
            ApplyTerrain(level, {LevelType::Sand, 6, 1, 100});
            level.PalmTrees = true;
            level.BgColor = engine::Color(1.0f, 0.933333f, 0.721569f, 1.0f);
        } else if (r == 1) {
            ApplyTerrain(level, {LevelType::Stone, 10, 4, -100});
            level.Trees = true;
            level.BgColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        } else {
            ApplyTerrain(level, {LevelType::Road, 4, 3, -100});
            level.Houses = true;
            level.BgColor = engine::Color(1.0f, 0.764706f, 1.0f, 0.745098f);
        }
        level.HasBases = true;
    }

    level.Index = levelNumber;

    // The first level of a campaign flies over flatter ground.
    if (levelNumber == 1 && gameMode == GameMode::Levels) {
        level.HeightVariation = 4;
    }

    // Returning here keeps boss and base goals out of endless games, whatever the campaign.
    if (gameMode == GameMode::Endless) {
        level.Mode = LevelMode::HitAndRun;
        level.Length = CycleLength(levelNumber, 5, 6, 6);
        return level;
    }

    if (campaign == Campaign::DailyMission) {
        level.Length = 5;
        level.Mode = LevelMode::EscortJeep;
        return level;
    }

    level.Mode = LevelMode::HitAndRun;
    level.Length = 6;

    const bool even = levelNumber % 2 == 0;
    // Tested first, so a multiple of five is a boss level even where a rule below also fits, such
    // as level 20.
    if (levelNumber >= 1 && levelNumber % 5 == 0) {
        level.Mode = LevelMode::Boss;
        level.Length = campaign == Campaign::Easy && levelNumber == 5 ? 9 : 8;
        level.BossUpgrade = MakeBossUpgrade(levelNumber);
    } else if (even && levelNumber >= 12 &&
               (campaign == Campaign::Normal || campaign == Campaign::DesertStrike)) {
        // Lengths run from 4 to 8 tiles: level 12 gives 15 % 5 + 4 = 4, level 14 gives 6.
        level.Mode = LevelMode::EliminateEverything;
        level.Length = CycleLength(levelNumber, 3, 5, 4);
    } else if (even && levelNumber >= 4 && campaign == Campaign::Normal) {
        level.Mode = LevelMode::DestroyBases;
        level.Length = CycleLength(levelNumber, 3, 5, 4);
    }
    return level;
}

}  // namespace sortie
