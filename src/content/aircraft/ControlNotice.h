#pragma once
// The short line that says what steers now, when the game switched the control method by itself
// (a key or a pad's stick took over, or the pad went away).

#include <string>

#include "engine/scene/Component.h"
#include "engine/time/FrameClock.h"
#include "game/core/Enums.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Scene;
class Widget;
}  // namespace engine

// On a small panel left of the aircraft's column, with the other announcements; the countdown
// runs in steps, so it goes on while the game is paused.
class ControlNotice : public engine::Component {
public:
    static constexpr int kShowSteps = 5 * engine::FrameClock::kStepsPerSecond / 2;

    engine::Widget* Root = nullptr;
    DoubleText Line;

    // The line for the method in the player's language; empty for a method the game never
    // switches to.
    static std::string TextFor(ControlMethod method);
    void Show(ControlMethod method);
    void Update() override;
    bool Showing() const { return remaining > 0; }

private:
    int remaining = 0;
};

ControlNotice& AttachControlNotice(engine::Scene& scene, engine::Widget& parent);

}  // namespace sortie
