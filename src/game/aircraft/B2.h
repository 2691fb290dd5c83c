#pragma once
// The B2: its factory, and the cloak on its model that hides it from enemies for a while.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/aircraft/Aircraft.h"

namespace sortie {

// Sits on the B2's model. Its timer runs in every step the model is active, paused or not.
class B2 : public engine::Component {
public:
    static constexpr float kCloakSeconds = 5.0f;

    static Aircraft GetAircraft();

    // The two looks of the model: the tint given to every sprite of the model's object tree.
    engine::Color NormalMaterial = engine::Color::White();
    engine::Color CloakMaterial{1.0f, 1.0f, 1.0f, 0.3f};
    // Enemies neither see nor chase the aircraft while this is set.
    bool Cloaked = false;

    // Cloaks for five seconds from now, also when already cloaked.
    void Cloak();
    void Update() override;

private:
    void ShowLook(engine::Color look);

    float _cloakTimer = 0.0f;
};

}  // namespace sortie
