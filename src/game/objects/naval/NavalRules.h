#pragma once
// What the ship and the boat share: their reload times, their height on the water, waking up
// and where they expect the player to be.

#include "engine/math/Vec.h"
#include "game/core/Enums.h"

namespace sortie {

class Player;

// Rules of the two floating enemies.
struct NavalRules {
    // Both ride this far above the water level.
    static constexpr float kRideHeight = 20.0f;
    // A parked vessel wakes when the player's x comes closer than this.
    static constexpr float kWakeDistance = 500.0f;
    // It only fires at a player closer than this.
    static constexpr float kFireRange = 1000.0f;

    // `levels` in Levels mode, `endless` × 0.8^level in Endless mode.
    static float ReloadTime(GameMode mode, int level, float levels, float endless);
    // Where the player will be in one second.
    static engine::Vec3 LeadPoint(const Player& player);
    static bool InFireRange(engine::Vec3 from, const Player& player);
};

}  // namespace sortie
