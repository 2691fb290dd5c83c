#pragma once
// Keeps a rocket's target-lock marker over its target, and takes the marker away once the
// rocket is out of play.

#include "engine/scene/Component.h"

namespace sortie {

class AceObject;
class Rocket;

// Added by the rocket to the marker it makes. The rocket clears Owner when it goes or lets go.
class LockMarker : public engine::Component {
public:
    // The depth markers are drawn at, in front of the world.
    static constexpr float kDepth = -10.0f;

    sortie::Rocket* Owner = nullptr;

    void Update() override;
    // Moves the marker over the rocket's target.
    void Follow(const AceObject& target);
};

}  // namespace sortie
