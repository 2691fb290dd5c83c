#pragma once
// A rocket's target-lock marker: put down over the target when the rocket locks on, where it
// stays, and taken away once the rocket is out of play.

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
    // Puts the marker over the target, once, at the lock.
    void PlaceAt(const AceObject& target);
};

}  // namespace sortie
