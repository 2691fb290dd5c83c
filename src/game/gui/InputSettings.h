#pragma once
// The control-method radio buttons, the stick-release choice and the pad's default selection.

#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Image;
class Selectable;
class Widget;
}  // namespace engine

class DoubleText;
class GameCore;
class IGamePadController;
class JoystickSetting;

// One radio button of the control methods.
class InputSetting {
public:
    sortie::ControlMethod ControlMethod = sortie::ControlMethod::Keyboard;
    engine::Button* ClickButton = nullptr;
    JoystickSetting* Mother = nullptr;
    std::optional<engine::Sprite> RadioButton;
    std::optional<engine::Sprite> RadioButtonChecked;
    DoubleText* ControlTitle = nullptr;

    bool Checked() const { return checked; }
    bool Enabled() const { return enabled; }

    void OnButtonPressed();
    void SetSelected();
    void SetDeselected();
    void SetEnabled();
    void SetDisabled();

private:
    bool checked = false;
    bool enabled = true;
};

// The game-pad method is offered only while a pad is connected; a choice is stored in the live
// record and saved with the next save.
class JoystickSetting : public engine::Component {
public:
    std::vector<InputSetting*> InputControllers;
    sortie::GameCore* GameCore = nullptr;
    bool HasGamePad = false;
    // The two pad readers, the vendor one first.
    IGamePadController* XboxGamePadController = nullptr;
    IGamePadController* GamePadController = nullptr;

    // False when the method was refused.
    bool SelectController(sortie::ControlMethod method);
    void UpdateGui();
    void Update() override;
    // Re-reads the pads (every twentieth frame from Update).
    void PollPads();

private:
    int frame = 0;
};

// Yes: releasing the stick stops the turn; No: the turn goes on.
class JoystickReleaseSetting {
public:
    engine::Button* YesButton = nullptr;
    engine::Button* NoButton = nullptr;
    std::optional<engine::Sprite> RadioButton;
    std::optional<engine::Sprite> RadioButtonChecked;

    void Bind();
    void YesClicked();
    void NoClicked();
    void UpdateGui();
};

// Keeps a default control selected while a pad is connected, so the pad can navigate.
class SetButtonOnGamePad : public engine::Component {
public:
    engine::Selectable* DefaultButton = nullptr;
    engine::EventSystem* Events = nullptr;

    void Update() override;
};

}  // namespace sortie
