/*
 * Shows the signed-in or signed-out widgets and closes on either button. Setup reads the state
 * from the service, with no service counting as signed out, while the sign-in click logs the flag
 * kept in the persistent record, so the two can differ. Closing goes through the main menu when
 * there is one; otherwise the dialog hides itself.
 */
#include "game/gui/SignInMenuAlt.h"

#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/gui/MainMenu.h"
#include "services/IGameService.h"

namespace sortie {

namespace {

void ShowWidget(engine::Widget* w, bool shown) {
    if (w != nullptr)
        w->SetActive(shown);
}

void Close(MainMenu* menu, Screen& self) {
    if (menu != nullptr)
        menu->CloseSignIn();
    else
        self.Hide();
}

}  // namespace

void SignInMenuAlt::Setup() {
    const bool signedIn = Service != nullptr && Service->IsSignedIn();
    ShowWidget(SignOutText, signedIn);
    ShowWidget(SignInText, !signedIn);
    ShowWidget(SignInButton, !signedIn);
}

void SignInMenuAlt::SignInClicked() {
    GameCore::Log.Write("Sign in clicked");
    GameCore::Log.Write(std::string("Signed in: ") + (GameCore::PersistantState.SignedIn ? "True" : "False"));
    // This dialog never starts an attempt of its own.
    Close(MainMenu, *this);
}

void SignInMenuAlt::CancelClicked() {
    Close(MainMenu, *this);
}

}  // namespace sortie
