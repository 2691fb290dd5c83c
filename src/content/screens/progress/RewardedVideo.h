#pragma once
// The upgrade menu's free-stars video button and its disabled look.

#include "engine/math/Color.h"

namespace sortie {

namespace engine {
class Image;
class Widget;
}  // namespace engine

// The look of the video button: full or greyed out with its countdown line.
class RewardedVideo {
public:
    // The button's whole tree, hidden once the video was used this run.
    engine::Widget* Root = nullptr;
    engine::Image* _buttonImage = nullptr;
    engine::Widget* _countdownText = nullptr;
    bool Enabled = true;
    // The button's own colour, given back when it is enabled again.
    engine::Color EnabledTint = engine::Color::White();

    void SetEnabled();
    void SetDisabled();
};

}  // namespace sortie
