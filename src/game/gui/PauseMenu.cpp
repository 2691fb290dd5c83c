/*
 * Switches between the pause view, the display-mode list and the confirmation of a tried mode.
 * ShowResolutionMenu fills the list, ResolutionOkClicked applies the choice and starts the
 * countdown, then either CloseVerifyWindow saves it or Advance restores the previous mode. Nothing
 * is saved until that confirmation. JustResMenu changes where going back leads: to the settings
 * menu instead of the pause view.
 */
#include "game/gui/PauseMenu.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/GuiHandler.h"
#include "game/weapons/SideController.h"

namespace sortie {

namespace {

// Accepts null, so views that are not linked are skipped.
void ShowWidget(engine::Widget* w, bool shown) {
    if (w != nullptr)
        w->SetActive(shown);
}

// Where the flight stands as it pauses: the heading (degrees, 0 to the right, up positive) and
// what the weapons hold, for the log.
std::string FlightLine(const sortie::GameCore& core) {
    const Player* player = core.GetPlayer();
    if (player == nullptr)
        return "Paused";
    // Turns accumulate in zRot, so the angle is wrapped to -180..180: 7.0 radians is about 401
    // degrees and logs as 41, while 270 degrees logs as -90.
    const double degrees =
        std::remainder(static_cast<double>(player->zRot) * 180.0 / std::numbers::pi, 360.0);
    std::string line = "Paused at heading " + std::to_string(static_cast<int>(std::lround(degrees)));
    // Without an active side controller the line ends after the heading.
    if (const SideController* panel = core.ActiveSideController) {
        int ready = 0;
        for (const BombSlot& slot : panel->BombReloadController.Slots()) ready += slot.MayFire() ? 1 : 0;
        const MachineGunReloadController& gun = panel->MachineGunReloadController;
        line += ": " + std::to_string(ready) + " of " +
                std::to_string(panel->BombReloadController.Capacity()) + " bombs ready, " +
                std::to_string(static_cast<int>(gun._ammoLeft)) + " of " +
                std::to_string(gun.Capacity() * gun.FireBurst) + " rounds";
    }
    return line;
}

}  // namespace

void PauseMenu::NeedLinks(LinkCheck& need) const {
    // The object's name tells the two instances apart.
    need.For("PauseMenu", Object().Name)
        .Need("Root", Root)
        .Need("PausePanel", PausePanel)
        .Need("ResolutionMenu", ResolutionMenu)
        .Need("GuiHandler", GuiHandler)
        .Need("WindowedCheckButton", WindowedCheckButton)
        .Need("KeyboardInstructions", KeyboardInstructions)
        .Need("LeaveLevelButton", LeaveLevelButton)
        .Need("App", App)
        .Need("Input", Input)
        .Need("Events", Events);
}

// An Init made before Awake is not repeated, as that would switch the views back to the pause
// panel.
void PauseMenu::Awake() {
    if (!_initialized)
        Init();
}

void PauseMenu::Init() {
    _initialized = true;
    ShowWidget(PausePanel, true);
    ShowWidget(ResolutionMenu, false);
    VerifyResolution.SetShown(false);
    ShowWidget(KeyboardInstructions, true);
}

void PauseMenu::ClearSelection() {
    if (Events != nullptr)
        Events->SetSelected(nullptr);
}

// With JustResMenu there is no pause view to return to, so the whole screen hides. Otherwise this
// also serves the way back from the display modes, which logs the flight line again.
void PauseMenu::ShowPauseMenu() {
    ClearSelection();
    if (JustResMenu) {
        Hide();
        return;
    }
    ShowWidget(PausePanel, true);
    ShowWidget(KeyboardInstructions, true);
    ShowWidget(ResolutionMenu, false);
    if (GuiHandler != nullptr && GuiHandler->GameCore != nullptr)
        GameCore::Log.Write(FlightLine(*GuiHandler->GameCore));
}

void PauseMenu::ShowResolutionMenu() {
    Screen::Show();
    const Resolution stored =
        GameCore::GamePersister != nullptr ? GameCore::GamePersister->Resolution : Resolution{};
    ResolutionPanel.InitOptions(App != nullptr ? App->DisplayModes() : std::vector<engine::DisplayMode>{},
                                stored);
    // Read from the running display rather than the stored setting, so a box toggled without OK is
    // forgotten on reopening.
    windowed = App == nullptr || !App->IsFullScreen();
    UpdateUI();
    ClearSelection();
    ShowWidget(PausePanel, false);
    ShowWidget(ResolutionMenu, true);
    VerifyResolution.SetShown(false);
    ShowWidget(KeyboardInstructions, false);
}

void PauseMenu::UpdateUI() {
    if (WindowedCheckButton == nullptr)
        return;
    const auto& sprite = windowed ? CheckbuttonChecked : CheckbuttonNotChecked;
    if (sprite)
        WindowedCheckButton->SpriteRef = sprite;
}

// Changes only the box; the display follows when OK applies the selected mode.
void PauseMenu::WindowedButtonPressed() {
    windowed = !windowed;
    UpdateUI();
}

void PauseMenu::BackButtonClicked() {
    if (JustResMenu) {
        if (GuiHandler != nullptr)
            GuiHandler->ShowSettingsMenu();
        Hide();
    } else {
        ShowPauseMenu();
    }
}

// Does nothing in the settings' instance, outside a running game or once the player is gone.
void PauseMenu::LeaveLevelClicked() {
    sortie::GameCore* core = GuiHandler != nullptr ? GuiHandler->GameCore : nullptr;
    if (JustResMenu || core == nullptr || GameCore::State != GameState::Playing ||
        core->GetPlayer() == nullptr)
        return;
    GameCore::Log.Write("Leave level");
    Hide();
    if (GuiHandler->PauseScreen != nullptr)
        GuiHandler->PauseScreen->SetActive(false);
    // The world runs on under the end screen, as after a crash.
    if (GameCore::GamePaused)
        core->UnPauseGame();
    // State leaves Playing before GameOver runs, the value the check at the top requires.
    GameCore::State = GameState::Restart;
    core->GameOver(false);
}

void PauseMenu::ResolutionOkClicked() {
    const ResOption* option = ResolutionPanel.SelectedOption;
    if (option == nullptr)
        return;
    _resolution = Resolution{windowed, option->Width, option->Height, option->RefreshRate};
    // The current mode must be captured before Apply, or the countdown would fall back to the very
    // mode being tried.
    const engine::DisplayMode current = App != nullptr ? App->CurrentDisplayMode() : engine::DisplayMode{};
    VerifyResolution.Reset(current.Width, current.Height, current.RefreshRate,
                           App == nullptr || !App->IsFullScreen());
    ClearSelection();
    Apply(_resolution);
    ShowWidget(ResolutionMenu, false);
    VerifyResolution.SetShown(true);
}

// The confirming path: _resolution still holds the mode applied by OK, and only here does it reach
// the persister. A countdown that runs out leaves the stored mode as it was.
void PauseMenu::CloseVerifyWindow() {
    VerifyResolution.SetShown(false);
    ShowWidget(ResolutionMenu, true);
    ClearSelection();
    if (GameCore::GamePersister != nullptr) {
        GameCore::GamePersister->Resolution = _resolution;
        GameCore::GamePersister->SaveResolution();
    }
}

void PauseMenu::Apply(const Resolution& resolution) {
    // The second argument means full screen, the opposite of Windowed.
    if (App != nullptr)
        App->SetDisplayMode({resolution.Width, resolution.Height, resolution.RefreshRate},
                            !resolution.Windowed);
}

void PauseMenu::Update() {
    Advance(1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond));
}

// The countdown stands still while the menu is hidden or its root inactive. During it the back
// action is not read. Afterwards BackPressed is tested last because it consumes the release, which
// must stay available on the pause view.
void PauseMenu::Advance(float dt) {
    if (!Shown() || !Root->ActiveInHierarchy())
        return;
    if (VerifyResolution.Shown()) {
        if (VerifyResolution.Tick(dt)) {
            // The old mode goes back first, so the menu reopened next reads the restored window
            // state.
            Apply(VerifyResolution.PreviousResolution);
            ShowResolutionMenu();
        }
        return;
    }
    // Back leaves the display modes; on the pause view it is the resume key's business.
    if (ResolutionMenu != nullptr && ResolutionMenu->ActiveSelf() && BackPressed(Input))
        BackButtonClicked();
}

}  // namespace sortie
