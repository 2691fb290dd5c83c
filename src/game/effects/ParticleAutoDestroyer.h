#pragma once
// Switches an effect's object off once its particles have died out, which frees a pooled copy.

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class ParticleEffect;
}

// Checks once a second, so a finished effect returns to its pool within about a second. The
// effect counts as alive while it or any effect on a child object still emits or has particles.
class ParticleAutoDestroyer : public engine::Component {
public:
    void Awake() override;
    // Does nothing while the game is paused.
    void Update() override;
    void Tick(float dt);

    engine::ParticleEffect* ps = nullptr;
    float aliveCheckTimer = 0.0f;

private:
    bool Alive() const;
};

}  // namespace sortie
