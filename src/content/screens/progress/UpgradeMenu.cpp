/*
 * Runs the star shop: Bind wires the buttons and hands the panels their links, UpdateVisuals loads
 * an aircraft's levels into them, and Update handles the back action and the video button while
 * the menu is shown. The panels sell the permanent levels and report back through MarkDirty;
 * boosts are bought here, directly against GameCore::PersistantState. A video request starts in
 * WatchMovieButtonClicked, its outcome appears through ShowAdResult, and AdNotifyClick closes that
 * notice.
 */
#include "content/screens/progress/UpgradeMenu.h"

#include "content/screens/progress/PurchaseConfirm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/AircraftState.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

// A null button is skipped, so the menu can also be bound with only some of its buttons set.
void Bind(engine::Button* button, std::function<void()> action) {
    if (button != nullptr)
        button->OnClick = std::move(action);
}

void SetShown(engine::Widget* widget, bool shown) {
    if (widget != nullptr)
        widget->SetActive(shown);
}

}  // namespace

void UpgradeMenu::NeedLinks(LinkCheck& need) const {
    need.For("UpgradeMenu")
        .Need("Root", Root)
        .Need("BackButton", BackButton)
        .Need("GuiHandler", GuiHandler)
        .Need("GameCore", GameCore)
        .Need("AdSucceededDialog", AdSucceededDialog)
        .Need("AdFailedDialog", AdFailedDialog)
        .Need("AdSucceedOkButton", AdSucceedOkButton)
        .Need("AdFailedOkButton", AdFailedOkButton)
        .Need("WatchMovieButton", WatchMovieButton)
        .Need("NextFlightMgButton", NextFlightMgButton)
        .Need("NextFlightBombButton", NextFlightBombButton)
        .Need("NextFlightRocketButton", NextFlightRocketButton)
        .Need("NextFlightShieldButton", NextFlightShieldButton)
        .Need("NextFlightBigShieldButton", NextFlightBigShieldButton)
        .Need("Input", Input)
        .Need("Events", Events)
        .Need("DescribeReward", DescribeReward);
}

// The pointers lead to this menu's own members and are valid only as long as the menu is.
std::array<UpgradePanel*, 5> UpgradeMenu::Panels() {
    return {&UpgradeBombDamagePanel, &UpgradeMgDamagePanel, &UpgradeRocketDamagePanel, &UpgradeShieldPanel,
            &UpgradeMagnetPanel};
}

std::array<const UpgradePanel*, 5> UpgradeMenu::Panels() const {
    return {&UpgradeBombDamagePanel, &UpgradeMgDamagePanel, &UpgradeRocketDamagePanel, &UpgradeShieldPanel,
            &UpgradeMagnetPanel};
}

engine::Button* UpgradeMenu::BoostButton(Boost boost) const {
    switch (boost) {
        case Boost::Mg:
            return NextFlightMgButton;
        case Boost::Bomb:
            return NextFlightBombButton;
        case Boost::Rocket:
            return NextFlightRocketButton;
        case Boost::Shield:
            return NextFlightShieldButton;
        case Boost::BigShield:
            // Leaves the switch for the return below it, which gives every path a value.
            break;
    }
    return NextFlightBigShieldButton;
}

const char* UpgradeMenu::BoostKey(Boost boost) {
    switch (boost) {
        case Boost::Mg:
            return "BoostMg";
        case Boost::Bomb:
            return "BoostBomb";
        case Boost::Rocket:
            return "BoostRocket";
        case Boost::Shield:
            return "BoostShield";
        case Boost::BigShield:
            break;
    }
    return "BoostBigShield";
}

void UpgradeMenu::Bind() {
    // The sortie:: qualifier is needed: inside the class, plain Bind would find the member
    // function and hide the free helper.
    sortie::Bind(BackButton, [this] { BackButtonClicked(); });
    sortie::Bind(AdSucceedOkButton, [this] { AdNotifyClick(); });
    sortie::Bind(AdFailedOkButton, [this] { AdNotifyClick(); });
    sortie::Bind(NextFlightMgButton, [this] { BuyNextFlightMgClick(); });
    sortie::Bind(NextFlightBombButton, [this] { BuyNextFlightBombClick(); });
    sortie::Bind(NextFlightRocketButton, [this] { BuyNextFlightRocketClick(); });
    sortie::Bind(NextFlightShieldButton, [this] { BuyNextFlightShieldClick(); });
    sortie::Bind(NextFlightBigShieldButton, [this] { BuyNextFlightBigShieldClick(); });
    sortie::Bind(WatchMovieButton, [this] { WatchMovieButtonClicked(); });
    // The links are copied at this moment, so GameCore and GuiHandler must be set on the menu
    // before Bind; a later change would not reach the panels. Panels and click actions also keep
    // this menu's address, so it has to stay where it is afterwards.
    for (UpgradePanel* panel : Panels()) {
        panel->GameCore = GameCore;
        panel->GuiHandler = GuiHandler;
        panel->UpgradeMenu = this;
        panel->Bind();
    }
    SetShown(AdSucceededDialog, false);
    SetShown(AdFailedDialog, false);
    RewardedVideo.SetEnabled();
}

void UpgradeMenu::UpdateVisuals(const AircraftState& state) {
    AircraftName.SetText(state.Name);
    // Each panel prices and sells from its own copy of the level, so the copies must be refreshed
    // whenever another aircraft is shown.
    UpgradeBombDamagePanel.SetLevel(state.BombDamageLevel);
    UpgradeMgDamagePanel.SetLevel(state.MgDamageLevel);
    UpgradeRocketDamagePanel.SetLevel(state.RocketDamageLevel);
    UpgradeShieldPanel.SetLevel(state.ShieldLevel);
    UpgradeMagnetPanel.SetLevel(state.MagnetLevel);
    RefreshBoostButtons();
    StarDisplayController.SetStars(GameCore::PersistantState.NumStars);
    RefreshVideoButton();
}

void UpgradeMenu::Show() {
    IUpgradeMenu::Show();
    SelectForPad(Events, BackButton);
    RefreshVideoButton();
}

void UpgradeMenu::Update() {
    if (!Shown())
        return;
    // With a video notice open, back dismisses the notice first; a purchase question takes its
    // own back action.
    engine::Widget* notice = OpenNotice();
    // Back is tested against the open notice if there is one, otherwise against the whole menu.
    // The return afterwards ends this frame's work, since the menu may just have been hidden.
    if (BackPressed(Input, Events, notice != nullptr ? notice : Root)) {
        if (notice != nullptr)
            AdNotifyClick();
        else
            BackButtonClicked();
        return;
    }
    // An advert may finish loading while the menu is open.
    RefreshVideoButton();
}

bool UpgradeMenu::CanAffordSomething() const {
    // From the selected aircraft's record: the panels show the levels of the last aircraft the
    // menu was opened for, which may have changed since.
    if (const AircraftState* a = GameCore::AircraftState) {
        const int32_t stars = GameCore::PersistantState.NumStars;
        for (int32_t level :
             {a->BombDamageLevel, a->MgDamageLevel, a->RocketDamageLevel, a->ShieldLevel, a->MagnetLevel}) {
            if (UpgradeShop::CanAffordSomething(level, stars))
                return true;
        }
        return false;
    }
    // Reached only when no aircraft is selected. The panels then answer from their own levels,
    // which are 0 until SetLevel is first called.
    for (const UpgradePanel* panel : Panels()) {
        if (panel->CanAffordSomething())
            return true;
    }
    return false;
}

void UpgradeMenu::OnPersistantStateChanged(const PersistantState& state) {
    StarDisplayController.SetStars(state.NumStars);
}

void UpgradeMenu::ShowAdResult(bool success) {
    SetShown(success ? AdSucceededDialog : AdFailedDialog, true);
    SelectForPad(Events, success ? AdSucceedOkButton : AdFailedOkButton);
    StarDisplayController.SetStars(GameCore::PersistantState.NumStars);
}

void UpgradeMenu::BackButtonClicked() {
    // The shop is hidden before the handler is told to show the end screen.
    Hide();
    if (GuiHandler != nullptr)
        GuiHandler->ShowGameEndAfterUpgrade();
}

engine::Widget* UpgradeMenu::OpenNotice() const {
    // The success dialog is looked at first, so it would be the one returned if both were active.
    for (engine::Widget* notice : {AdSucceededDialog, AdFailedDialog}) {
        if (notice != nullptr && notice->ActiveSelf())
            return notice;
    }
    return nullptr;
}

void UpgradeMenu::BuyBoost(Boost boost) {
    const PersistantState& state = GameCore::PersistantState;
    const int32_t price = UpgradeShop::BoostPrice(boost);
    // Having exactly the price is enough: at a price of 100, 100 stars pass and 99 do not.
    if (!UpgradeShop::BoostPressable(state, boost) || state.NumStars < price)
        return;
    if (Confirm == nullptr) {
        BuyBoostNow(boost);
        return;
    }
    // The boost is captured by value because the parameter is gone once this function returns,
    // while the question may be answered later.
    Confirm->Ask(Localizer::GetString(BoostKey(boost)), price, [this, boost] { BuyBoostNow(boost); });
}

void UpgradeMenu::BuyBoostNow(Boost boost) {
    // BuyBoost decides on the current state whether the purchase goes through; when it refuses,
    // neither the star display nor the buttons are touched.
    if (!UpgradeShop::BuyBoost(GameCore::PersistantState, boost))
        return;
    // With a handler the new state is announced through it; a menu on its own updates its star
    // display itself.
    if (GuiHandler != nullptr)
        GuiHandler->OnPersistantStateChanged(GameCore::PersistantState);
    else
        StarDisplayController.SetStars(GameCore::PersistantState.NumStars);
    // Whether a boost can be pressed depends on the state that has just changed, so all the boost
    // buttons are set again, not just the one bought.
    RefreshBoostButtons();
}

void UpgradeMenu::RefreshBoostButtons() {
    for (Boost boost : UpgradeShop::kBoosts) {
        if (engine::Button* button = BoostButton(boost))
            button->Interactable = UpgradeShop::BoostPressable(GameCore::PersistantState, boost);
    }
}

void UpgradeMenu::RefreshVideoButton() {
    const bool ready = GameCore != nullptr && GameCore->RewardedAdReady();
    // Shown only while an advert is ready and none has been asked for yet; once videoUsed is set,
    // readiness no longer matters.
    SetShown(RewardedVideo.Root, !videoUsed && ready);
}

void UpgradeMenu::WatchMovieButtonClicked() {
    if (!RewardedVideo.Enabled || videoUsed || !SpendingAllowed(GuiHandler) || GameCore == nullptr)
        return;
    // Set before readiness is looked at, so a request that finds no advert uses up the video as
    // well. Nothing in this class sets it back.
    videoUsed = true;
    RefreshVideoButton();
    if (!GameCore->RewardedAdReady()) {
        // The advert went away since the button showed: the player hears about it at once.
        ShowAdResult(false);
        // Marks that a notice is open; AdNotifyClick puts the state back to Upgrade.
        if (GuiHandler != nullptr)
            GuiHandler->State = GuiState::GoldAdNotify;
        return;
    }
    // Calling an empty std::function throws, hence the test. The reward is described before the
    // advert is started below.
    if (DescribeReward)
        DescribeReward(Localizer::GetString("RewardGold"));
    if (GuiHandler != nullptr)
        GuiHandler->ShowRewardedAd20GoldStar();
    else
        GameCore->ShowRewardedAd("gold");
}

void UpgradeMenu::AdNotifyClick() {
    // Both OK buttons and the back action end here, so both dialogs are hidden without asking
    // which was open.
    SetShown(AdSucceededDialog, false);
    SetShown(AdFailedDialog, false);
    if (GuiHandler != nullptr)
        GuiHandler->State = GuiState::Upgrade;
    StarDisplayController.SetStars(GameCore::PersistantState.NumStars);
    // The OK button that had the selection is now hidden, so the selection moves to a button that
    // can still be seen.
    SelectForPad(Events, BackButton);
}

}  // namespace sortie
