#pragma once
// The "Replay" badge of the flight view: a recorded run playing back says that it is one.

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class Input;
class Widget;
}  // namespace engine

class LinkCheck;

// Shown while a level is flown and the engine's input is fed from a recording (the player's own
// devices are then ignored), which is how a played-back run differs from a live one.
class ReplayBadge : public engine::Component {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;

    engine::Widget* Root = nullptr;
    const engine::Input* Input = nullptr;

    void Update() override;
};

}  // namespace sortie
