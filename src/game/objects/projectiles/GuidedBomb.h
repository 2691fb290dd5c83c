#pragma once
// The guided bomb: predicts where it will land and steers its horizontal speed toward the ground
// target nearest that point.

#include "engine/math/Vec.h"
#include "game/objects/projectiles/Bomb.h"

namespace sortie {

class CollisionChecker;

// Always cuts its larger crater, whatever it strikes; never hurts the player.
class GuidedBomb : public Bomb {
public:
    // It only steers below this height.
    static constexpr float kGuideCeiling = 500.0f;
    static constexpr float kSteerRate = 150.0f;
    // The prediction's time step, seconds, and the most steps it takes.
    static constexpr float kPredictionStep = 0.1f;
    static constexpr int kMaxPredictionSteps = 10000;

    ObjectKind Kind() const override { return ObjectKind::GuidedBomb; }
    void TickUpdate() override;
    void Guide();

    // Where a bomb at `position` with `velocity` meets the terrain, stepping 0.1 s at a time with
    // the drag and gravity of that step. Gives up (at the last point) after kMaxPredictionSteps,
    // so a bomb that never comes down cannot hang the game.
    static engine::Vec3 PredictImpact(const sortie::CollisionChecker& checker, engine::Vec3 position,
                                      engine::Vec3 velocity);
};

}  // namespace sortie
