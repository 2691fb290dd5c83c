/*
 * Drives the settings radio buttons for the control method and the stick release, both written
 * straight to the live record, and keeps a selection for pad users. A pressed method button goes
 * to its group, which refuses the method or stores it and redraws the buttons from the record.
 * Polling for pads uses the same redraw, so the pictures follow the record, not the press.
 */
#include "game/gui/InputSettings.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameCore.h"
#include "game/hud/DoubleText.h"
#include "game/input/IGamePadController.h"

namespace sortie {

namespace {

const engine::Color kEnabled = engine::Color::White();
const engine::Color kDisabled{0.5f, 0.5f, 0.5f, 1.0f};

// A missing sprite leaves the button's current picture in place.
void ShowRadio(engine::Button* button, const std::optional<engine::Sprite>& sprite) {
    if (button != nullptr && sprite)
        button->SpriteRef = sprite;
}

}  // namespace

void InputSetting::OnButtonPressed() {
    if (Mother != nullptr)
        Mother->SelectController(ControlMethod);
}

void InputSetting::SetSelected() {
    checked = true;
    ShowRadio(ClickButton, RadioButtonChecked);
}

void InputSetting::SetDeselected() {
    checked = false;
    ShowRadio(ClickButton, RadioButton);
}

void InputSetting::SetEnabled() {
    enabled = true;
    if (ClickButton != nullptr)
        ClickButton->Tint = kEnabled;
    if (ControlTitle != nullptr) {
        ControlTitle->Color = kEnabled;
        ControlTitle->UpdateUI();
    }
}

// Dims the button and title but does not block OnButtonPressed; the refusal itself is in
// SelectController.
void InputSetting::SetDisabled() {
    enabled = false;
    if (ClickButton != nullptr)
        ClickButton->Tint = kDisabled;
    if (ControlTitle != nullptr) {
        ControlTitle->Color = kDisabled;
        ControlTitle->UpdateUI();
    }
}

bool JoystickSetting::SelectController(sortie::ControlMethod method) {
    // The refusal comes before the write, so the record and the pictures stay as they were.
    if (method == ControlMethod::GamePad && !HasGamePad)
        return false;
    GameCore::PersistantState.ControlMethod = method;
    UpdateGui();
    return true;
}

void JoystickSetting::UpdateGui() {
    for (InputSetting* setting : InputControllers) {
        if (setting == nullptr)
            continue;
        // Only the pad method switches between enabled and disabled here; the other methods keep
        // their look.
        if (setting->ControlMethod == ControlMethod::GamePad) {
            if (HasGamePad)
                setting->SetEnabled();
            else
                setting->SetDisabled();
        }
        setting->SetDeselected();
    }
    // Runs after the first pass has cleared every button, so only the stored method ends up
    // checked.
    for (InputSetting* setting : InputControllers) {
        if (setting != nullptr && setting->ControlMethod == GameCore::PersistantState.ControlMethod)
            setting->SetSelected();
    }
}

void JoystickSetting::PollPads() {
    HasGamePad = (XboxGamePadController != nullptr && XboxGamePadController->IsConnected()) ||
                 (GamePadController != nullptr && GamePadController->IsConnected());
    UpdateGui();
}

void JoystickSetting::Update() {
    // The counter starts at 0, so the first Update polls at once, then every twentieth one after
    // it.
    if (frame++ % 20 == 0)
        PollPads();
}

void JoystickReleaseSetting::Bind() {
    // The callbacks hold this object's address, so it must stay alive while the buttons can be
    // clicked.
    if (YesButton != nullptr)
        YesButton->OnClick = [this] { YesClicked(); };
    if (NoButton != nullptr)
        NoButton->OnClick = [this] { NoClicked(); };
}

void JoystickReleaseSetting::YesClicked() {
    GameCore::PersistantState.ReleaseJoystickStopsTurn = true;
    UpdateGui();
}

void JoystickReleaseSetting::NoClicked() {
    GameCore::PersistantState.ReleaseJoystickStopsTurn = false;
    UpdateGui();
}

void JoystickReleaseSetting::UpdateGui() {
    const bool stops = GameCore::PersistantState.ReleaseJoystickStopsTurn;
    ShowRadio(YesButton, stops ? RadioButtonChecked : RadioButton);
    ShowRadio(NoButton, stops ? RadioButton : RadioButtonChecked);
}

void SetButtonOnGamePad::Update() {
    if (Events == nullptr)
        return;
    // Fills only an empty selection, so a control the player has moved to is kept.
    if (GameCore::HasGamePad && Events->Selected() == nullptr) {
        if (DefaultButton != nullptr && DefaultButton->IsInteractable())
            Events->SetSelected(DefaultButton);
    } else if (!GameCore::HasGamePad && Events->Selected() != nullptr) {
        Events->SetSelected(nullptr);
    }
}

}  // namespace sortie
