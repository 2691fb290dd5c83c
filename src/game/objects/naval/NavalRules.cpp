/*
 * Stateless sums for the two vessels: both reload figures pass through AceObject::FloorReload, and
 * the lead point scales the player's direction by its speed.
 */
#include "game/objects/naval/NavalRules.h"

#include <cmath>

#include "game/aircraft/Player.h"
#include "game/objects/AceObject.h"

namespace sortie {

float NavalRules::ReloadTime(GameMode mode, int level, float levels, float endless) {
    if (mode == GameMode::Levels)
        return AceObject::FloorReload(levels);
    // Level 2 turns an endless value of 10 into 6.4 before FloorReload sees it.
    return AceObject::FloorReload(static_cast<float>(static_cast<double>(endless) * std::pow(0.8, level)));
}

engine::Vec3 NavalRules::LeadPoint(const Player& player) {
    return player.Position() + player.Direction * player.GetSpeed();
}

bool NavalRules::InFireRange(engine::Vec3 from, const Player& player) {
    return (player.Position() - from).SqrLength() < kFireRange * kFireRange;
}

}  // namespace sortie
