#pragma once
// The game service's sign-in dialog: sign in (once at a time), sign out, cancel.

#include <string>

#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class Widget;
}  // namespace engine

class GameCore;
class IGameService;
class MainMenu;

// A successful sign-in stamps the player id into the live record and loads the cloud copy.
class SignInMenu : public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    sortie::MainMenu* MainMenu = nullptr;
    engine::Widget* SignInText = nullptr;
    engine::Widget* SignOutText = nullptr;
    engine::Widget* SignInButton = nullptr;
    engine::Widget* SignOutButton = nullptr;
    sortie::GameCore* GameCore = nullptr;
    IGameService* Service = nullptr;

    bool Authenticating() const { return _authenticating; }

    void Setup();
    void SignInClicked();
    void SignOutClicked();
    void CancelClicked();

private:
    void OnSignedIn(bool success);
    void Close();

    bool _authenticating = false;
};

}  // namespace sortie
