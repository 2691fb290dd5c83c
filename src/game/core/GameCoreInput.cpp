#include <optional>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/input/IGamePadController.h"
#include "game/input/IJoystick.h"
#include "game/input/SteeringRules.h"

// The control-method handlers of the game core and the pad poll.

namespace sortie {

void GameCore::PollGamePads() {
    IGamePadController* chosen = nullptr;
    if (XboxGamePadController != nullptr && XboxGamePadController->IsConnected()) {
        chosen = XboxGamePadController;
    } else if (GamePadController != nullptr && GamePadController->IsConnected()) {
        chosen = GamePadController;
    }
    ChosenGamePadController = chosen;
    const bool hadPad = HasGamePad;
    HasGamePad = chosen != nullptr;
    if (PadLossPauses(hadPad, HasGamePad, GamePaused, State) && PauseClicked)
        PauseClicked();
}

bool GameCore::GuiElementAtPoint(engine::Vec2 screenPoint) const {
    const engine::Input& input = eng.GetInput();
    const engine::Vec2 design = input.ScreenToDesign(screenPoint);
    const engine::Vec2 canvas(design.x, engine::Input::kDesignHeight - design.y);
    return sortie::GuiElementAtPoint(canvas, PersistantState.ControlMethod, LeftJoystickGuiBoxes, GuiBoxes);
}

engine::Vec3 GameCore::ScreenToWorld(float screenX, float screenY) const {
    const engine::Input& input = eng.GetInput();
    const engine::Vec2 world = eng.GetCamera().ScreenToWorld(engine::Vec2(screenX, screenY),
                                                             input.ScreenWidth(), input.ScreenHeight());
    return engine::Vec3(world.x, world.y, 0.0f);
}

std::optional<engine::Vec2> GameCore::GetTouchClosestToLastTouch(const IJoystick& stick,
                                                                 bool useForbiddenArea) const {
    return ClosestTouchToLastTouch(eng.GetInput(), stick, useForbiddenArea, TouchPosition,
                                   [this](engine::Vec2 p) { return GuiElementAtPoint(p); });
}

void GameCore::InputJoystickControl(IJoystick& stick, bool useForbiddenArea) {
    if (_player == nullptr)
        return;
    const engine::Input& input = eng.GetInput();
    const float heading = _player->zRot;
    const bool releaseStopsTurn = PersistantState.ReleaseJoystickStopsTurn;
    if (input.TouchSupported()) {
        if (input.TouchCount() > 0) {
            const std::optional<engine::Vec2> p = GetTouchClosestToLastTouch(stick, useForbiddenArea);
            if (p.has_value()) {
                if (PersistantState.ControlMethod == ControlMethod::MovingJoystick && !stick.IsPressed()) {
                    stick.MoveTo(*p);
                }
                stick.MouseButtonDown(*p);
                TouchPosition = *p;
            }
            _player->SetDirection(stick.GetAngle(heading));
            if (p.has_value())
                return;
        }
    } else if (input.GetMouseButton(engine::MouseButton::Left)) {
        const engine::Vec2 p = input.MousePosition();
        if (MouseReachesJoystick(input, p, useForbiddenArea,
                                 [this](engine::Vec2 q) { return GuiElementAtPoint(q); })) {
            stick.MouseButtonDown(p);
        }
        _player->SetDirection(stick.GetAngle(heading));
        return;
    }
    stick.MouseButtonUp();
    if (releaseStopsTurn)
        _player->SetDirection(heading);
}

void GameCore::InputClick() {
    if (_player == nullptr)
        return;
    const std::optional<engine::Vec2> p =
        TapToFlyPoint(eng.GetInput(), [this](engine::Vec2 q) { return GuiElementAtPoint(q); });
    if (p.has_value())
        _player->SetTarget(ScreenToWorld(p->x, p->y));
}

void GameCore::InputKeyboardControl() {
    if (_player == nullptr)
        return;
    const engine::Input& input = eng.GetInput();
    float ax = input.GetAxis("Mouse X");
    float ay = input.GetAxis("Mouse Y");
    if (ax == 0.0f && ay == 0.0f && ChosenGamePadController != nullptr) {
        ax = ChosenGamePadController->GetXStick();
        ay = ChosenGamePadController->GetYStick();
    }
    const float heading = _player->zRot;
    if (const std::optional<float> steer =
            StickSteering(ax, ay, heading, PersistantState.ReleaseJoystickStopsTurn)) {
        _player->SetDirection(*steer);
    }
    // The pad's and the keyboard's weapon presses join here with the weapons.
    const float dt = eng.GetFrameClock().DeltaTime();
    if (const std::optional<float> keys = KeyboardSteering(heading, ReadSteeringKeys(input), dt)) {
        _player->SetDirection(*keys);
    }
}

void GameCore::InputGamePadControl() {
    if (State != GameState::Playing || _player == nullptr)
        return;
    if (ChosenGamePadController == nullptr) {
        PersistantState.ControlMethod = ControlMethod::LeftJoystick;
        return;
    }
    const float x = ChosenGamePadController->GetXStick();
    const float y = ChosenGamePadController->GetYStick();
    if (const std::optional<float> steer =
            StickSteering(x, y, _player->zRot, PersistantState.ReleaseJoystickStopsTurn)) {
        _player->SetDirection(*steer);
    }
    // The pad's weapon and pause buttons join here with the weapons.
}

}  // namespace sortie
