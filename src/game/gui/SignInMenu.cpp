#include "game/gui/SignInMenu.h"

#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MainMenu.h"
#include "services/IGameService.h"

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
}

void SignInMenu::SignInClicked() {
    if (_authenticating)
        return;
    _authenticating = true;
    GameCore::PersistantState.SignedIn = false;
    GameCore::Log.Write("Signing in to the game service");
    try {
        Service->SignIn([this](ServiceStatus status) { OnSignedIn(status == ServiceStatus::Success); });
    } catch (...) {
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
    GameCore::PersistantState.PlayerId = id;
    GameCore::Log.Write("Our player id is " + id);
    GameCore->LoadFromCloud();
    GameCore::PersistantState.SignedIn = true;
}

void SignInMenu::SignOutClicked() {
    if (!Service->IsSignedIn())
        return;
    Service->SignOut(nullptr);
    GameCore::PersistantState.SignedIn = false;
    Close();
}

void SignInMenu::CancelClicked() {
    Close();
}

void SignInMenu::Close() {
    MainMenu->CloseSignIn();
}

}  // namespace sortie
