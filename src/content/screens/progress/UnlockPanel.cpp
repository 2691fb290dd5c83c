/*
 * Sells a single unlock: a click checks whether the purchase can go through, asks through Confirm
 * when there is one, and Buy then takes the stars, records level 1 under Name and hides the
 * button.
 */
#include "content/screens/progress/UnlockPanel.h"

#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/PurchaseConfirm.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/progression/PerkRules.h"
#include "services/Localizer.h"

namespace sortie {

void UnlockPanel::Bind() {
    if (BuyButton != nullptr)
        BuyButton->OnClick = [this] { BuyButtonClicked(); };
    BuyButtonText.SetPrice(PerkRules::kUnlockCost);
}

bool UnlockPanel::Buyable() const {
    return GameCore != nullptr && GameCore->CanAfford(PerkRules::kUnlockCost) && SpendingAllowed(GuiHandler);
}

void UnlockPanel::BuyButtonClicked() {
    if (!Buyable())
        return;
    if (Confirm == nullptr) {
        Buy();
        return;
    }
    Confirm->Ask(Localizer::GetString(TitleKey), PerkRules::kUnlockCost, [this] { Buy(); });
}

void UnlockPanel::Buy() {
    // Checked again because Confirm runs this as a callback, and stars or screen may have changed
    // since the click.
    if (!Buyable())
        return;
    GameCore->SpendStars(PerkRules::kUnlockCost);
    GameCore->SetUpgradeLevel(Name, 1);
    PlayEffectSound(BuySound);
    Burst(BuyExplosion, BuyButton);
    if (BuyButton != nullptr)
        BuyButton->SetActive(false);
    if (PilotPerks != nullptr)
        PilotPerks->UpdateVisuals();
}

}  // namespace sortie
