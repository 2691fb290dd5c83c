/*
 * Turns the engine's named buttons into single presses. Each Pop method for A, B, X and Y hands
 * its latch and the button's state to PopLatch, and Update clears the latch once the button is up.
 * BDown and the sticks bypass the latches and report the current state on every call.
 */
#include "game/input/GamePadController.h"

#include <string>

#include "engine/input/Input.h"

namespace sortie {

namespace {

constexpr std::string_view kA = "Fire1";
constexpr std::string_view kB = "Fire2";
constexpr std::string_view kX[] = {"Fire3", "Fire4", "Fire5"};
constexpr std::string_view kY = "Jump";

}  // namespace

GamePadController::GamePadController(const engine::Input& input) : input(input) {}

void GamePadController::PlayVibration(VibrationType) {}

bool GamePadController::Held(std::string_view button) const {
    return input.GetButton(button);
}

bool GamePadController::Pushed(std::string_view button) const {
    return input.GetButton(button) || input.GetButtonDown(button);
}

bool GamePadController::XHeld() const {
    for (std::string_view b : kX) {
        if (Held(b))
            return true;
    }
    return false;
}

bool GamePadController::XPushed() const {
    for (std::string_view b : kX) {
        if (Pushed(b))
            return true;
    }
    return false;
}

bool GamePadController::PopA() {
    return PopLatch(_pA, Pushed(kA));
}

bool GamePadController::PopB() {
    return PopLatch(_pB, Pushed(kB));
}

bool GamePadController::BDown() {
    return Held(kB);
}

bool GamePadController::PopX() {
    // The three X buttons share one latch, so pressing a second while the first is held is no new
    // press.
    return PopLatch(_pX, XPushed());
}

bool GamePadController::PopY() {
    return PopLatch(_pY, Pushed(kY));
}

bool GamePadController::PopStart() {
    return false;
}

bool GamePadController::IsConnected() {
    for (const std::string& name : input.GetJoystickNames()) {
        if (!name.empty())
            return true;
    }
    return false;
}

float GamePadController::GetXStick() {
    return input.GetAxis("Horizontal");
}

float GamePadController::GetYStick() {
    return input.GetAxis("Vertical");
}

void GamePadController::Update() {
    // Tests Held rather than Pushed, so the latch of a tap already let go is freed here even if
    // the engine still reports it as just pressed.
    if (!Held(kA))
        _pA = false;
    if (!Held(kB))
        _pB = false;
    // Clears only when all three X buttons are up.
    if (!XHeld())
        _pX = false;
    if (!Held(kY))
        _pY = false;
}

}  // namespace sortie
