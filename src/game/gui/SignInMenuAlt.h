#pragma once
// The other platform's sign-in dialog; on this system its button stays hidden.

#include "game/gui/Screen.h"

namespace sortie {

namespace engine {
class Widget;
}

class IGameService;
class MainMenu;

// Reports the sign-in state; it starts no attempt of its own.
class SignInMenuAlt : public Screen {
public:
    sortie::MainMenu* MainMenu = nullptr;
    engine::Widget* SignInText = nullptr;
    engine::Widget* SignOutText = nullptr;
    engine::Widget* SignInButton = nullptr;
    IGameService* Service = nullptr;

    void Setup();
    void SignInClicked();
    void CancelClicked();
};

}  // namespace sortie
