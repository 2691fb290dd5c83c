#pragma once
// The big helicopter: a heavier helicopter that adds salvoes of rockets when its body faces
// the aim point.

#include <memory>

#include "engine/scene/Template.h"
#include "game/objects/air/Helicopter.h"
#include "game/weapons/FireController.h"

namespace sortie {

// Child bound in Awake unless set before: "RocketFirePos", the launch point (on the body, so
// it tilts with it).
class BigHeli : public Helicopter {
public:
    static constexpr float kMaxHp = 200.0f;
    static constexpr int kSalvo = 4;
    static constexpr float kSalvoDelay = 0.3f;
    // The body must face the aim point closer than this, degrees.
    static constexpr float kSightCone = 20.0f;
    static constexpr int kRocketPower = 50;
    static constexpr float kRocketSpeed = 200.0f;

    // Its rocket (a Rocket); shared by every copy of the template.
    std::shared_ptr<const engine::Template> RocketTemplate;
    engine::SceneObject* RocketFirePos = nullptr;
    FireController RocketFireController;
    float RocketReloadTime = 8.0f;
    float RocketReloadTimer = 6.0f;

    ObjectKind Kind() const override { return ObjectKind::BigHeli; }
    void Awake() override;
    void Init(int level) override;
    void Update() override;

    bool PlayerInSight() const;
    void FireRocket();

    // The helicopter's hit points × 1.2, at most 200 unless already the boss.
    static float HitPointsFor(int level, bool boss);
};

}  // namespace sortie
