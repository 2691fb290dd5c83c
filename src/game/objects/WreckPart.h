#pragma once
// The sinking half of a destroyed ship or boat.

#include "game/objects/AceObject.h"

namespace sortie {

// Sinks 8 units per second while tilting toward TargetRot, until it leaves the level.
class WreckPart : public AceObject {
public:
    // The tilt, in degrees, the piece settles to while it sinks.
    int TargetRot = 0;

    ObjectKind Kind() const override { return ObjectKind::WreckPart; }
    void Update() override;
};

}  // namespace sortie
