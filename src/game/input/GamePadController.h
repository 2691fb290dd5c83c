#pragma once
// The generic game-pad reader: the engine's named buttons and axes of any connected pad.

#include <string_view>

#include "engine/scene/Component.h"
#include "game/input/IGamePadController.h"

namespace sortie {

namespace engine {
class Input;
}

// A "Fire1", B "Fire2", X any of "Fire3".."Fire5", Y "Jump", the stick "Horizontal" and
// "Vertical"; it has no Start and cannot rumble. Its per-step update frees the press latch of
// every button no longer held, whatever the control method.
class GamePadController : public engine::Component, public IGamePadController {
public:
    explicit GamePadController(const engine::Input& input);

    void PlayVibration(VibrationType type) override;
    bool PopA() override;
    bool PopB() override;
    bool BDown() override;
    bool PopX() override;
    bool PopY() override;
    bool PopStart() override;
    // At least one connected pad reports a non-empty name.
    bool IsConnected() override;
    float GetXStick() override;
    float GetYStick() override;

    void Update() override;

private:
    // Held this step, or pressed and let go again since the step before: a tap that short still
    // counts once.
    bool Pushed(std::string_view button) const;
    bool Held(std::string_view button) const;
    bool XPushed() const;
    bool XHeld() const;

    const engine::Input& input;
    bool _pX = false;
    bool _pY = false;
    bool _pA = false;
    bool _pB = false;
};

}  // namespace sortie
