#pragma once
// An aircraft's smoke trail, in four steps from clean vapour to black smoke as it loses health.

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// The four trail objects are children named "PS100", "PS60", "PS40" and "PS20", bound at
// creation unless set before; each holds one or more particle effects.
class Chemtrails : public engine::Component {
public:
    engine::SceneObject* PS100 = nullptr;
    engine::SceneObject* PS60 = nullptr;
    engine::SceneObject* PS40 = nullptr;
    engine::SceneObject* PS20 = nullptr;

    void Awake() override;

    // The trail for hp of startHp: the old one stops looping and drifts away, the new one plays.
    void AdjustParticles(int hp, int startHp);
    // The trail the ratio asks for (single-precision ratio, double-precision thresholds).
    engine::SceneObject* TrailFor(int hp, int startHp) const;
    engine::SceneObject* ActiveTrail() const { return _activeTrail; }

private:
    engine::SceneObject* _activeTrail = nullptr;
};

}  // namespace sortie
