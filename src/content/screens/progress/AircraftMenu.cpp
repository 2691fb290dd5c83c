/*
 * Runs one page of aircraft options: a click goes through AircraftClicked, perhaps a confirmation,
 * then Pick, which asks the shop for the outcome and applies it. Stars and ownership are read from
 * the shared persistent state, so the page keeps no copy and has to be redrawn with UpdateVisuals
 * after a change. Pages are chained by their previous and next pointers, and moving along the
 * chain refreshes the neighbour before showing it. Bind must run after the options and buttons are
 * filled in.
 */
#include "content/screens/progress/AircraftMenu.h"

#include "content/screens/progress/PurchaseConfirm.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/StarDisplayController.h"
#include "game/progression/AircraftShop.h"

namespace sortie {

void AircraftMenu::NeedLinks(LinkCheck& need) const {
    need.For("AircraftMenu", Object().Name)
        .Need("Root", Root)
        .Need("BackButton", BackButton)
        .Need("GuiHandler", GuiHandler)
        .Need("GameCore", GameCore)
        .Need("StarController", StarController)
        .Need("Input", Input)
        .Need("Events", Events)
        .Need("AfterPurchase", AfterPurchase);
}

void AircraftMenu::Bind() {
    // The handler captures the index and looks the option up at click time. Options added after
    // Bind get no handler.
    for (size_t i = 0; i < AircraftButtons.size(); ++i) {
        if (AircraftButtons[i].SelectButton != nullptr)
            AircraftButtons[i].SelectButton->OnClick = [this, i] { AircraftClicked(AircraftButtons[i]); };
    }
    if (BackButton != nullptr)
        BackButton->OnClick = [this] { BackButtonClicked(); };
    if (ForwardButton != nullptr)
        ForwardButton->OnClick = [this] { ForwardButtonClicked(); };
}

void AircraftMenu::UpdateVisuals() {
    const PersistantState& state = GameCore::PersistantState;
    if (StarController != nullptr)
        StarController->SetStars(state.NumStars);
    const std::string current = GameCore::AircraftState != nullptr ? GameCore::AircraftState->Name : "";
    for (AircraftOption& option : AircraftButtons) {
        // A name the saved state doesn't know counts as locked, so its price tag shows.
        const AircraftState* entry = state.FindAircraft(option.AircraftTag);
        const bool owned = entry != nullptr && entry->Unlocked;
        const bool selected = option.AircraftTag == current;
        if (option.SaleObject != nullptr) {
            // The price test includes equality: at a cost of 30, 30 stars show the tag at full
            // strength and 29 dim it to 0.6.
            option.SaleObject->SetActive(!owned);
            // A price out of reach is shown quieter.
            option.SaleObject->Alpha = state.NumStars >= option.StarCost ? 1.0f : 0.6f;
        }
        if (option.Selected != nullptr)
            option.Selected->SetActive(selected);
        if (option.Owned != nullptr)
            option.Owned->SetActive(owned && !selected);
    }
}

// The GUI handler takes precedence; the core is called directly only when there is none.
void AircraftMenu::Select(AircraftType type) {
    if (GuiHandler != nullptr)
        GuiHandler->SetAircraft(type);
    else if (GameCore != nullptr)
        GameCore->SetAircraft(type);
}

void AircraftMenu::AircraftClicked(const AircraftOption& option) {
    const AircraftState* entry = GameCore::PersistantState.FindAircraft(option.AircraftTag);
    // Only a locked aircraft the stars cover raises the question. An owned, unknown or too
    // expensive one goes straight to Pick.
    const bool buying =
        entry != nullptr && !entry->Unlocked && GameCore::PersistantState.NumStars >= option.StarCost;
    // The callback keeps a reference into AircraftButtons, so that vector must not be resized
    // while the question is open.
    if (buying && Confirm != nullptr) {
        // The option lives as long as the page; the question names it and its price.
        Confirm->Ask(option.AircraftTag, option.StarCost, [this, &option] { Pick(option); });
        return;
    }
    Pick(option);
}

void AircraftMenu::Pick(const AircraftOption& option) {
    switch (AircraftShop::Pick(GameCore::PersistantState, option.AircraftTag, option.StarCost)) {
        case AircraftPick::Selected:
            Select(option.AircraftType);
            UpdateVisuals();
            break;
        case AircraftPick::Bought:
            Select(option.AircraftType);
            // Only a purchase is saved here; picking an owned aircraft triggers no save from this
            // page.
            if (GameCore != nullptr)
                GameCore->SaveLocalAndCloud();
            if (AfterPurchase)
                AfterPurchase();
            else
                UpdateVisuals();
            break;
        case AircraftPick::TooFewStars:
        case AircraftPick::Unknown:
            break;
    }
}

void AircraftMenu::Show() {
    IAircraftMenu::Show();
    // Comes after the base Show, so the selection is made on a page that is already open.
    SelectForPad(Events, BackButton);
}

void AircraftMenu::Update() {
    if (Shown() && BackPressed(Input, Events, Root))
        BackButtonClicked();
}

void AircraftMenu::ForwardButtonClicked() {
    if (NextMenu == nullptr)
        return;
    NextMenu->UpdateVisuals();
    NextMenu->Show();
    Hide();
}

void AircraftMenu::BackButtonClicked() {
    // Going back leads to the previous page if there is one; only the first page closes the whole
    // menu.
    if (PreviousMenu != nullptr) {
        PreviousMenu->UpdateVisuals();
        PreviousMenu->Show();
        Hide();
        return;
    }
    if (GuiHandler != nullptr)
        GuiHandler->HideAircraftMenu();
    else
        Hide();
}

}  // namespace sortie
