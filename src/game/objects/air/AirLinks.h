#pragma once
// What the air units share: whether a unit is still in play, and the blast of a crash.

#include "engine/math/Vec.h"

namespace sortie {

class AceObject;

namespace air {

// Registered with its object manager and not destroyed (switched off far away still counts).
bool InPlay(const AceObject& obj);
// A crash: with landBlast the dry blast of radius 10 and a crater of radius 20; in water the
// wet blast, unless the dry one has already taken the unit out of play (a wreck is removed by
// its blast, and a second one would drop its powerups twice). Without combat the unit is just
// destroyed.
void Crash(AceObject& obj, engine::Vec3 at, bool landBlast, bool inWater);

}  // namespace air
}  // namespace sortie
