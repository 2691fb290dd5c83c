#pragma once
// The pause panel, with the way out of the level, and the display-mode menu: pick a mode, try
// it, confirm it within 15 seconds or get the previous one back.

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/gui/ResolutionPanel.h"
#include "game/gui/Screen.h"
#include "game/gui/VerifyResolution.h"
#include "game/persistence/Resolution.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class IAppServices;
class Image;
class Input;
class Widget;
}  // namespace engine

class GuiHandler;

// Two instances: the one in play (pause view first) and the settings' one (JustResMenu).
class PauseMenu : public engine::Component, public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    engine::Widget* PausePanel = nullptr;
    engine::Widget* ResolutionMenu = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    std::optional<engine::Sprite> CheckbuttonChecked;
    std::optional<engine::Sprite> CheckbuttonNotChecked;
    engine::Image* WindowedCheckButton = nullptr;
    sortie::ResolutionPanel ResolutionPanel;
    sortie::VerifyResolution VerifyResolution;
    bool JustResMenu = false;
    engine::Widget* KeyboardInstructions = nullptr;
    // Ends the run in play as a crash would: the end screen shows what the flight earned.
    engine::Button* LeaveLevelButton = nullptr;
    engine::IAppServices* App = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    bool Windowed() const { return windowed; }
    const Resolution& Tried() const { return _resolution; }

    void Awake() override;
    void Init();
    void ShowPauseMenu();
    void ShowResolutionMenu();
    void BackButtonClicked();
    void LeaveLevelClicked();
    void WindowedButtonPressed();
    void ResolutionOkClicked();
    void CloseVerifyWindow();
    void UpdateUI();
    void Update() override;
    // One frame of dt seconds of the confirmation's countdown.
    void Advance(float dt);
    // Applies a mode; full screen unless windowed.
    void Apply(const Resolution& resolution);

private:
    void ClearSelection();

    Resolution _resolution;
    bool windowed = true;
    bool _initialized = false;
};

}  // namespace sortie
