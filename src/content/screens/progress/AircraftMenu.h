#pragma once
// One page of the aircraft menu: choose the aircraft of the next flight or buy one with stars.

#include <functional>
#include <vector>

#include "content/screens/progress/AircraftOption.h"
#include "engine/scene/Component.h"
#include "game/gui/IAircraftMenu.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
}  // namespace engine

class GameCore;
class GuiHandler;
class PurchaseConfirm;
class StarDisplayController;

// A page of aircraft options linked to its neighbours; the first page closes the menu.
class AircraftMenu : public engine::Component, public IAircraftMenu {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    std::vector<AircraftOption> AircraftButtons;
    engine::Button* BackButton = nullptr;
    // Absent on the last page.
    engine::Button* ForwardButton = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    sortie::GameCore* GameCore = nullptr;
    AircraftMenu* PreviousMenu = nullptr;
    AircraftMenu* NextMenu = nullptr;
    // May be absent.
    sortie::StarDisplayController* StarController = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    // Refreshes the level selector and every page after a purchase (may be absent).
    std::function<void()> AfterPurchase;
    // Asks before a purchase (may be absent: the click buys at once).
    PurchaseConfirm* Confirm = nullptr;

    void Bind();
    void UpdateVisuals() override;
    void Show() override;
    void Update() override;
    void AircraftClicked(const AircraftOption& option);
    void BackButtonClicked();
    void ForwardButtonClicked();

private:
    void Select(AircraftType type);
    // Selects an owned aircraft, or buys and selects a locked one the stars cover.
    void Pick(const AircraftOption& option);
};

}  // namespace sortie
