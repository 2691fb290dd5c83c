#pragma once
// The three-state indicator light of a weapon slot on the side panel.

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace sortie {

// An interface image that shows one of three pictures. A state outside the three is kept but
// leaves the picture as it was.
class LightController : public engine::Image {
public:
    enum class LightState : int32_t { Unlit = 0, Yellow = 1, Green = 2 };

    explicit LightController(std::string name = {});

    engine::Sprite Unlit;
    engine::Sprite Green;
    engine::Sprite Yellow;

    void SetState(LightState state);
    LightState State() const { return state; }

private:
    LightState state = LightState::Unlit;
};

}  // namespace sortie
