/*
 * Sells one property level by level: SetLevel loads the current level, ShowPrice derives price and
 * button from it, and a click leads through BuyablePrice and an optional question to Buy. The
 * level held here is the basis for every price, so it must be set before the panel is used.
 */
#include "content/screens/progress/UpgradePanel.h"

#include "content/screens/progress/PurchaseConfirm.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/progression/UpgradeShop.h"
#include "services/Localizer.h"

namespace sortie {

void UpgradePanel::Bind() {
    if (Button != nullptr)
        Button->OnClick = [this] { BuyButtonClicked(); };
}

void UpgradePanel::SetLevel(int level) {
    _level = level;
    ProgressBar.SetLevel(level);
    ShowPrice();
}

void UpgradePanel::ShowPrice() {
    const std::optional<int32_t> price = UpgradeShop::NextPrice(_level);
    // Without a next price there is nothing left to sell, so the button disappears and its last
    // price text is left alone.
    if (Button != nullptr)
        Button->SetActive(price.has_value());
    if (price)
        BuyButton.SetPrice(*price);
}

std::optional<int32_t> UpgradePanel::BuyablePrice() const {
    const std::optional<int32_t> price = UpgradeShop::NextPrice(_level);
    if (GameCore == nullptr || !price || !GameCore->CanAfford(*price) || !SpendingAllowed(GuiHandler))
        return std::nullopt;
    // Without the selected aircraft's record the level would go nowhere and the stars be lost.
    if (UpgradeShop::IsAircraftUpgrade(Name) && GameCore::AircraftState == nullptr)
        return std::nullopt;
    return price;
}

void UpgradePanel::BuyButtonClicked() {
    const std::optional<int32_t> price = BuyablePrice();
    if (!price)
        return;
    if (Confirm == nullptr) {
        Buy();
        return;
    }
    Confirm->Ask(Localizer::GetString(TitleKey), *price, [this] { Buy(); });
}

void UpgradePanel::Buy() {
    // The price is worked out afresh, because this may run from Confirm's callback well after the
    // click.
    const std::optional<int32_t> price = BuyablePrice();
    if (!price)
        return;
    GameCore->SpendStars(*price);
    _level += 1;
    ProgressBar.SetLevel(_level);
    GameCore->SetUpgradeLevel(Name, _level);
    if (UpgradeMenu != nullptr)
        UpgradeMenu->MarkDirty();
    PlayEffectSound(BuySound);
    // Going from level 3 to 4 passes 3 here, the slot of the level just bought.
    Burst(BuyExplosion, ProgressBar.GetProgressSlot(_level - 1));
    ShowPrice();
}

// Looks at level and stars only; unlike BuyablePrice it ignores which screen is open.
bool UpgradePanel::CanAffordSomething() const {
    return UpgradeShop::CanAffordSomething(_level, GameCore::PersistantState.NumStars);
}

}  // namespace sortie
