/*
 * Drives the main menu: button clicks and the back action change GuiHandler's State together with
 * the matching dialog, and Update reads that State to decide what input means. Links must be set
 * before Bind, which wires the buttons and hides the dialogs that start closed; ShowMenu then
 * resets the background. The quit question is the exception to the State scheme: it leaves State
 * at Main and lives in QuitDialog's own active flag. Background hooks are tested before use, while
 * the interface links are used unchecked.
 */
#include "game/gui/MainMenu.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/gui/SignInMenu.h"
#include "game/gui/SignInMenuAlt.h"
#include "game/hud/GuiHandler.h"

namespace sortie {

namespace {

void ShowWidget(engine::Widget* w, bool shown) {
    w->SetActive(shown);
}

// Assigning replaces the earlier action, so binding twice still runs one action per click.
void Bind(engine::Button* button, std::function<void()> action) {
    button->OnClick = std::move(action);
}

void SetState(GuiHandler* gui, GuiState state) {
    gui->State = state;
}

}  // namespace

void MainMenu::NeedLinks(LinkCheck& need) const {
    need.For("MainMenu")
        .Need("GuiHandler", GuiHandler)
        .Need("PlayButton", PlayButton)
        .Need("AircraftButton", AircraftButton)
        .Need("UpgradeButton", UpgradeButton)
        .Need("CreditsButton", CreditsButton)
        .Need("CloseCreditsButton", CloseCreditsButton)
        .Need("GameServiceButton", GameServiceButton)
        .Need("AltServiceButton", AltServiceButton)
        .Need("ExitButton", ExitButton)
        .Need("CreditsDialog", CreditsDialog)
        .Need("OldVersionDialog", OldVersionDialog)
        .Need("QuitDialog", QuitDialog)
        .Need("QuitCancelButton", QuitCancelButton)
        .Need("SignInMenuGameService", SignInMenuGameService)
        .Need("SignInMenuAltService", SignInMenuAltService)
        .Need("Input", Input)
        .Need("Events", Events)
        .Need("ClearWorld", ClearWorld)
        .Need("CollidableCount", CollidableCount)
        .Need("AddDemoAircraft", AddDemoAircraft)
        .Need("ClickExplosion", ClickExplosion)
        .Need("ScreenToWorld", ScreenToWorld)
        .Need("OpenUrl", OpenUrl)
        .Need("GuiBoxes", GuiBoxes);
}

void MainMenu::Bind() {
    // The member hides the type of the same name, hence the qualified type; in the same way
    // MainMenu::Bind hides the helper called below.
    sortie::GuiHandler* gui = GuiHandler;
    sortie::Bind(PlayButton, [gui] { gui->OnPlayButtonClicked(); });
    sortie::Bind(AircraftButton, [gui] { gui->OnAircraftButtonClicked(); });
    sortie::Bind(UpgradeButton, [gui] { gui->OnUpgradeButtonClicked(); });
    sortie::Bind(CreditsButton, [this] { CreditsButtonClicked(); });
    sortie::Bind(CloseCreditsButton, [this] { CloseCreditsButtonClicked(); });
    sortie::Bind(GameServiceButton, [this] { GameServiceClicked(); });
    sortie::Bind(AltServiceButton, [this] { AltServiceClicked(); });
    sortie::Bind(ExitButton, [this] { AskQuit(); });
    SignInMenuGameService->Hide();
    SignInMenuAltService->Hide();
    ShowWidget(GameServiceButton, true);
    ShowWidget(AltServiceButton, false);
    ShowWidget(ExitButton, true);
    ShowWidget(QuitDialog, false);
}

// The world is cleared before the two demo aircraft are added, otherwise they would be removed
// with it.
void MainMenu::ShowMenu() {
    ShowWidget(CreditsDialog, false);
    ShowWidget(QuitDialog, false);
    if (ClearWorld)
        ClearWorld();
    AddAutoPlayer();
    AddAutoPlayer();
    SignInMenuGameService->ShowServiceState();
    SelectForPad(Events, PlayButton);
}

// Inactive boxes are skipped, so a closed dialog does not block presses on the background behind
// it.
bool MainMenu::OverGuiBox(engine::Vec2 screen) const {
    for (const engine::Widget* box : GuiBoxes) {
        if (box->ActiveInHierarchy() && box->ScreenRect().Contains(screen))
            return true;
    }
    return false;
}

void MainMenu::Update() {
    const bool onMain = Shown() && GuiHandler->State == GuiState::Main;
    const bool settled = onMain && wasOnMain;
    // Stored before the early return, so a hidden menu also resets it. If another screen's Escape
    // sets State to Main before this update, onMain is true but wasOnMain was false: settled is
    // false and the same release does not ask to quit. The next update on Main is settled.
    wasOnMain = onMain;
    if (!Shown())
        return;
    if (GuiHandler->State == GuiState::Credits && BackPressed(Input, Events, CreditsDialog)) {
        CloseCreditsButtonClicked();
        return;
    }
    // While the question is up everything below waits: no background presses and no new demo
    // aircraft.
    if (QuitAsked()) {
        if (BackPressed(Input))
            CancelQuit();
        return;
    }
    if (settled && Input->GetKeyUp(engine::Key::Escape)) {
        AskQuit();
        return;
    }
    // The background's hooks are the game scene's; a test world may leave them out.
    if (GuiHandler->State == GuiState::Main && ScreenToWorld && ClickExplosion) {
        std::optional<engine::Vec2> pointer;
        // A touch wins over the mouse, and only the first touch counts.
        if (Input->TouchCount() > 0)
            pointer = Input->Touches().front().Position;
        else if (Input->GetMouseButton(engine::MouseButton::Left))
            pointer = Input->MousePosition();
        if (pointer && !OverGuiBox(*pointer))
            ClickExplosion(ScreenToWorld(*pointer));
    }
    // Adds at most one aircraft per update: counts of 0 and 1 add one, 2 adds none. This also runs
    // behind the credits and sign-in dialogs.
    if (CollidableCount && CollidableCount() <= 1)
        AddAutoPlayer();
}

void MainMenu::AddAutoPlayer() {
    if (AddDemoAircraft)
        AddDemoAircraft();
}

// Leaving Main also turns off the Escape question and background presses in Update.
void MainMenu::ShowOldVersionDialog() {
    SetState(GuiHandler, GuiState::OldVersion);
    ShowWidget(OldVersionDialog, true);
}

void MainMenu::CloseOldVersionDialog() {
    SetState(GuiHandler, GuiState::Main);
    ShowWidget(OldVersionDialog, false);
}

void MainMenu::CreditsButtonClicked() {
    SetState(GuiHandler, GuiState::Credits);
    ShowWidget(CreditsDialog, true);
    if (GameCore::HasGamePad)
        Events->SetSelected(CloseCreditsButton);
}

// Clears the selection whether or not a pad is connected.
void MainMenu::CloseCreditsButtonClicked() {
    SetState(GuiHandler, GuiState::Main);
    ShowWidget(CreditsDialog, false);
    Events->SetSelected(nullptr);
}

void MainMenu::GameServiceClicked() {
    SetState(GuiHandler, GuiState::SignIn);
    SignInMenuGameService->Setup();
    SignInMenuGameService->Show();
}

void MainMenu::AltServiceClicked() {
    SetState(GuiHandler, GuiState::SignIn);
    SignInMenuAltService->Setup();
    SignInMenuAltService->Show();
}

// Hides both dialogs, so the caller need not know which one was open.
void MainMenu::CloseSignIn() {
    SetState(GuiHandler, GuiState::Main);
    SignInMenuGameService->Hide();
    SignInMenuAltService->Hide();
}

void MainMenu::SocialButtonClicked() {
    OpenUrl(kSocialPage);
}

void MainMenu::PrivacyPolicyClicked() {
    OpenUrl(kPrivacyPage);
}

// Ignored off the main screen or when already asked. With a pad, the cancelling button starts out
// selected rather than the quitting one.
void MainMenu::AskQuit() {
    if (GuiHandler->State != GuiState::Main || QuitAsked())
        return;
    GameCore::Log.Write("Asking before quitting");
    ShowWidget(QuitDialog, true);
    SelectForPad(Events, QuitCancelButton);
}

// Acts only on an open question; with no GameCore it just closes the dialog.
void MainMenu::ConfirmQuit() {
    if (!QuitAsked())
        return;
    ShowWidget(QuitDialog, false);
    if (GuiHandler->GameCore != nullptr)
        GuiHandler->GameCore->ExitGame();
}

void MainMenu::CancelQuit() {
    GameCore::Log.Write("Not quitting");
    ShowWidget(QuitDialog, false);
    SelectForPad(Events, ExitButton);
}

// No separate flag exists, so whatever hides QuitDialog, ShowMenu included, also withdraws the
// question.
bool MainMenu::QuitAsked() const {
    return QuitDialog->ActiveSelf();
}

}  // namespace sortie
