#include "game/objects/naval/NavalUnit.h"

#include "game/aircraft/Player.h"
#include "game/objects/naval/NavalRules.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void NavalUnit::AdjustY() {
    if (CollisionChecker == nullptr)
        return;
    engine::Vec3 p = Position();
    p.y = static_cast<float>(CollisionChecker->WaterLevel()) + NavalRules::kRideHeight;
    SetPosition(p);
}

bool NavalUnit::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return CollisionPointsWithinRadius(p, radius, 15);
}

bool NavalUnit::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

}  // namespace sortie
