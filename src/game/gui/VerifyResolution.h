#pragma once
// The confirmation of a tried display mode and its countdown back to the previous one.

#include "game/persistence/Resolution.h"

namespace sortie {

namespace engine {
class Widget;
}

class DoubleText;

// Counts 15 seconds down; the menu puts the previous mode back when they run out.
class VerifyResolution {
public:
    static constexpr float kSeconds = 15.0f;

    engine::Widget* Root = nullptr;
    Resolution PreviousResolution;
    float CountDown = 0.0f;
    DoubleText* CountDownText = nullptr;

    void Reset(int width, int height, int refreshRate, bool windowed);
    // Counts down dt seconds and shows the whole seconds left; true once the time is up.
    bool Tick(float dt);
    bool Shown() const;
    void SetShown(bool shown);
};

}  // namespace sortie
