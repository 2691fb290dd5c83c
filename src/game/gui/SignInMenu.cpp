/*
 * Fits the sign-in dialog to the service's current state and turns its buttons into service calls.
 * SignInClicked starts an attempt and closes the dialog without waiting; the result arrives
 * through OnSignedIn, which updates the live record and the main menu's label. Setup reads Service
 * directly, so that link must be set first. Close saves the typed name before it hands over to the
 * main menu.
 */
#include "game/gui/SignInMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MainMenu.h"
#include "services/IGameService.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

void ShowWidget(engine::Widget* w, bool shown) {
    if (w != nullptr)
        w->SetActive(shown);
}

}  // namespace

void SignInMenu::NeedLinks(LinkCheck& need) const {
    need.For("SignInMenu")
        .Need("Root", Root)
        .Need("MainMenu", MainMenu)
        .Need("SignInText", SignInText)
        .Need("SignOutText", SignOutText)
        .Need("SignInButton", SignInButton)
        .Need("SignOutButton", SignOutButton)
        .Need("GameCore", GameCore)
        .Need("Service", Service);
}

void SignInMenu::Setup() {
    const bool signedIn = Service->IsSignedIn();
    ShowWidget(SignOutText, signedIn);
    ShowWidget(SignOutButton, signedIn);
    ShowWidget(SignInText, !signedIn);
    ShowWidget(SignInButton, !signedIn);
    ShowSignedIn(signedIn);
    if (NameField != nullptr) {
        NameField->SetValue(Service->PlayerName());
        // The keyboard types into the name at once; the pad starts there too.
        if (Events != nullptr)
            Events->SetSelected(NameField);
    }
}

void SignInMenu::SaveName() {
    if (NameField == nullptr || Service == nullptr)
        return;
    // An unchanged name makes no service call. A refused one is logged, and the field then returns
    // to what the service holds.
    if (NameField->Value() != Service->PlayerName() &&
        Service->SetPlayerName(NameField->Value()) != ServiceStatus::Success)
        GameCore::Log.Write("The pilot's name could not be kept.");
    NameField->SetValue(Service->PlayerName());
}

void SignInMenu::ShowSignedIn(bool signedIn) {
    if (MainMenu == nullptr || MainMenu->GameServiceButton == nullptr)
        return;
    const std::string text = Localizer::GetString(signedIn ? "MenuSignOut" : "MenuSignIn");
    // The label is drawn as two text layers, so both must change together.
    for (const char* layer : {"Label/Front", "Label/Back"}) {
        if (auto* label = MainMenu->GameServiceButton->FindChild<engine::Text>(layer))
            label->SetText(text);
    }
}

void SignInMenu::ShowServiceState() {
    ShowSignedIn(Service != nullptr && Service->IsSignedIn());
}

void SignInMenu::SignInClicked() {
    if (_authenticating)
        return;
    // Set before SignIn, so a callback that runs inside the call can still clear it. The callback
    // captures this, so the menu must live until the service answers.
    _authenticating = true;
    GameCore::PersistantState.SignedIn = false;
    GameCore::Log.Write("Signing in to the game service");
    try {
        Service->SignIn([this](ServiceStatus status) { OnSignedIn(status == ServiceStatus::Success); });
    } catch (...) {
        // An exception ends the attempt; leaving the flag set would block later clicks.
        _authenticating = false;
    }
    Close();
}

void SignInMenu::OnSignedIn(bool success) {
    _authenticating = false;
    if (!success) {
        GameCore::Log.Write("Failed to sign in with the game service.");
        return;
    }
    const std::string id = Service->PlayerId();
    // The id is in the record before LoadFromCloud starts. A failed sign-in has returned above,
    // leaving the earlier id and the button label alone.
    GameCore::PersistantState.PlayerId = id;
    GameCore::Log.Write("Our player id is " + id);
    GameCore->LoadFromCloud();
    GameCore::PersistantState.SignedIn = true;
    ShowSignedIn(true);
}

void SignInMenu::SignOutClicked() {
    if (!Service->IsSignedIn())
        return;
    // No callback is passed, so the record and the label change without waiting for an answer.
    Service->SignOut(nullptr);
    GameCore::PersistantState.SignedIn = false;
    ShowSignedIn(false);
    Close();
}

void SignInMenu::CancelClicked() {
    Close();
}

void SignInMenu::Close() {
    if (Shown())
        SaveName();
    MainMenu->CloseSignIn();
}

}  // namespace sortie
