#pragma once
// What the warship and the gunboat have in common as world objects.

#include "game/combat/Destructible.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

// A vessel rides at a fixed height above the water level and stops being a target once sunk.
class NavalUnit : public AceObject, public ICollidable, public IDestructible {
public:
    void AdjustY() override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;

protected:
    bool PlayerCloaked() const;
};

}  // namespace sortie
