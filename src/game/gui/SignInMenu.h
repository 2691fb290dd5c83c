#pragma once
// The game service's sign-in dialog: sign in (once at a time), sign out, cancel.

#include <string>

#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class TextField;
class Widget;
}  // namespace engine

class GameCore;
class IGameService;
class MainMenu;

// A successful sign-in stamps the player id into the live record and loads the cloud copy. The
// dialog also holds the pilot's name, kept by the service whenever the dialog closes; the main
// menu's button says which way it goes (sign in or sign out).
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
    // The pilot's name (may be absent).
    engine::TextField* NameField = nullptr;
    engine::EventSystem* Events = nullptr;

    bool Authenticating() const { return _authenticating; }

    void Setup();
    void SignInClicked();
    void SignOutClicked();
    void CancelClicked();
    // Hands the name in the field to the service (which cleans it) and shows what it kept.
    void SaveName();
    // Puts "Sign in" or "Sign out" on the main menu's button.
    void ShowSignedIn(bool signedIn);
    // The same, as the service stands (a profile can stay signed in past a game that was killed
    // before its record said so).
    void ShowServiceState();

private:
    void OnSignedIn(bool success);
    void Close();

    bool _authenticating = false;
};

}  // namespace sortie
