#pragma once
// The escorted jeep: drives right at its own pace; running into an enemy vehicle loses it.

#include "game/objects/ground/RoadObject.h"

namespace sortie {

class Jeep : public RoadObject {
public:
    ObjectKind Kind() const override { return ObjectKind::Jeep; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
};

}  // namespace sortie
