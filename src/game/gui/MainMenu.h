#pragma once
// The main menu over its live background of demo aircraft, with the credits, the old-version
// notice, the two sign-in dialogs and the question before quitting.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
class Widget;
}  // namespace engine

class GuiHandler;
class SignInMenu;
class SignInMenuAlt;

// The background world comes through links set by the scene; without them the menu is a plain
// screen. A press on the background blows up what lies under the pointer.
class MainMenu : public engine::Component, public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr float kClickRadius = 60.0f;
    // Addresses opened by the menu's link buttons.
    static constexpr const char* kSocialPage = "https://sortie-game.example.org/community";
    static constexpr const char* kPrivacyPage = "https://sortie-game.example.org/privacy";

    sortie::GuiHandler* GuiHandler = nullptr;
    engine::Button* PlayButton = nullptr;
    engine::Button* AircraftButton = nullptr;
    engine::Button* UpgradeButton = nullptr;
    engine::Button* CreditsButton = nullptr;
    engine::Button* CloseCreditsButton = nullptr;
    // Opens the game service's sign-in dialog; the other platform's button stays hidden.
    engine::Button* GameServiceButton = nullptr;
    engine::Button* AltServiceButton = nullptr;
    // Quits the game once the player confirms.
    engine::Button* ExitButton = nullptr;
    engine::Widget* CreditsDialog = nullptr;
    engine::Widget* OldVersionDialog = nullptr;
    // "Quit the game?", asked by the quit button and by Escape; Escape or the pad's B cancels.
    engine::Widget* QuitDialog = nullptr;
    engine::Button* QuitCancelButton = nullptr;
    SignInMenu* SignInMenuGameService = nullptr;
    SignInMenuAlt* SignInMenuAltService = nullptr;
    // The menu's widgets; a press over one of them is no background click.
    std::vector<engine::Widget*> GuiBoxes;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    // ---- The background world.
    // Removes every world object.
    std::function<void()> ClearWorld;
    // Collidable world objects alive.
    std::function<int()> CollidableCount;
    // Adds one demo aircraft: either template with even odds, x 400 or 1600, y in [0, 500) from
    // the shared generator, depth 10.
    std::function<void()> AddDemoAircraft;
    // The click effect at a world point and the destruction within kClickRadius, as a bomb's.
    std::function<void(engine::Vec3 at)> ClickExplosion;
    // A screen point (window pixels) in the world.
    std::function<engine::Vec3(engine::Vec2 screen)> ScreenToWorld;
    // Opens an address in the browser.
    std::function<void(const std::string& url)> OpenUrl;

    // Binds the buttons; the scene calls it once the links are set.
    void Bind();
    void ShowMenu();
    void Update() override;
    void AddAutoPlayer();
    // Whether a screen point lies on one of GuiBoxes.
    bool OverGuiBox(engine::Vec2 screen) const;

    void ShowOldVersionDialog();
    void CloseOldVersionDialog();
    void CreditsButtonClicked();
    void CloseCreditsButtonClicked();
    void GameServiceClicked();
    void AltServiceClicked();
    void CloseSignIn();
    void SocialButtonClicked();
    void PrivacyPolicyClicked();
    void AskQuit();
    void ConfirmQuit();
    void CancelQuit();
    bool QuitAsked() const;

private:
    // The interface was on the main screen at the last update: an Escape that brought it back
    // there this step is spent.
    bool wasOnMain = false;
};

}  // namespace sortie
