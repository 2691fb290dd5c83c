#pragma once
// The record of one level: its terrain, decoration, length and goal, computed from the level
// number; Score and MaxScore accumulate while it is played.

#include <optional>

#include "engine/math/Color.h"
#include "game/core/Enums.h"
#include "game/levels/BossUpgrade.h"

namespace sortie {

// One level; a fresh record has every field zero, false or none.
struct Level {
    sortie::LevelType LevelType = sortie::LevelType::Stone;
    int HeightVariation = 0;
    int LocalHeightVariation = 0;
    int MinHeight = 0;
    int AddHeight = 0;
    // Negative: the level has no water.
    int WaterHeight = 0;
    bool PalmTrees = false;
    bool Houses = false;
    bool Trees = false;
    int Index = 0;
    // In terrain tiles of 1024 world units.
    int Length = 0;
    bool HasBases = false;
    // Tint of the near background layer.
    engine::Color BgColor{0, 0, 0, 0};
    int Score = 0;
    int MaxScore = 0;
    LevelMode Mode = LevelMode::HitAndRun;
    // Set on boss levels only.
    std::optional<sortie::BossUpgrade> BossUpgrade;

    bool operator==(const Level&) const = default;
};

}  // namespace sortie
