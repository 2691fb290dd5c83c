/*
 * Adds steering to the bomb's flight. After each move below the ceiling, Guide simulates the rest
 * of the fall, looks up the enemy closest to the predicted landing x and nudges the horizontal
 * velocity toward it. The nudge takes effect with the next frame's move.
 */
#include "game/objects/projectiles/GuidedBomb.h"

#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void GuidedBomb::TickUpdate() {
    const float dt = kDeltaTime;
    Life += dt;
    const engine::Vec3 p = Position() + Direction * dt;
    if (Impact(p, HeavyCraterSize(BombDamageLevel), true))
        return;
    SetPosition(p);
    BallisticStep(dt);
    if (Position().y < kGuideCeiling)
        Guide();
    Tick();
}

engine::Vec3 GuidedBomb::PredictImpact(const sortie::CollisionChecker& checker, engine::Vec3 position,
                                       engine::Vec3 velocity) {
    engine::Vec3 p = position;
    engine::Vec3 v = velocity;
    // Drag and gravity are amounts per prediction step: 14 is 140 per second over 0.1 s. They must
    // change together with kPredictionStep.
    const float drag = 1.5f * GameCore::GlobalSpeed;
    const float gravity = 14.0f * GameCore::GlobalSpeed;
    for (int step = 0; step < kMaxPredictionSteps; ++step) {
        // Written as a negation so that a height that is not a number also ends the loop.
        if (!(p.y > static_cast<float>(checker.GetHeight(projectile::Trunc(p.x)))))
            break;
        v.x = projectile::TowardZero(v.x, drag);
        v.y -= gravity;
        p += v * kPredictionStep;
    }
    return p;
}

void GuidedBomb::Guide() {
    if (CollisionChecker == nullptr || ObjectManager == nullptr)
        return;
    const float predictedX = PredictImpact(*CollisionChecker, Position(), Direction).x;
    const AceObject* target = ObjectManager->FindClosestEnemyAt(predictedX);
    if (target == nullptr)
        return;
    // The correction has a fixed size, however large the miss: at GlobalSpeed 1 and a 0.02 s frame
    // it is 3 units per second. An exact match changes nothing.
    const float step = kSteerRate * GameCore::GlobalSpeed * kDeltaTime;
    const float tx = target->Position().x;
    if (tx > predictedX) {
        Direction.x += step;
    } else if (tx < predictedX) {
        Direction.x -= step;
    }
}

}  // namespace sortie
