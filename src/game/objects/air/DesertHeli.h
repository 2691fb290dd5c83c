#pragma once
// The desert helicopter: a faster helicopter that fires bursts of three wobbling rockets.

#include "game/objects/air/Helicopter.h"

namespace sortie {

// Its Shot template is a bazooka rocket's; the rest of the helicopter is unchanged.
class DesertHeli : public Helicopter {
public:
    static constexpr int kBurst = 3;
    static constexpr int kRocketPower = 40;
    // Degrees per second of wobble.
    static constexpr float kRocketWobble = 100.0f;

    ObjectKind Kind() const override { return ObjectKind::DesertHeli; }
    void Init(int level) override;

protected:
    int BurstLength() const override { return kBurst; }
    void Launch(engine::SceneObject* made) override;
};

}  // namespace sortie
