/*
 * Sells a one-time unlock: Bind sets the click action and the price, and a click that passes the
 * checks pays and stores level 1 under Name.
 */
#include "content/screens/progress/UnlockPanel.h"

#include "content/screens/progress/PilotPerks.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/progression/PerkRules.h"

namespace sortie {

void UnlockPanel::Bind() {
    if (BuyButton != nullptr)
        BuyButton->OnClick = [this] { BuyButtonClicked(); };
    BuyButtonText.SetPrice(PerkRules::kUnlockCost);
}

void UnlockPanel::BuyButtonClicked() {
    if (GameCore == nullptr || !GameCore->CanAfford(PerkRules::kUnlockCost) || !SpendingAllowed(GuiHandler))
        return;
    GameCore->SpendStars(PerkRules::kUnlockCost);
    GameCore->SetUpgradeLevel(Name, 1);
    PlayEffectSound(BuySound);
    Burst(BuyExplosion, BuyButton);
    // Hidden after the sale, because another accepted click would charge the stars again.
    if (BuyButton != nullptr)
        BuyButton->SetActive(false);
    if (PilotPerks != nullptr)
        PilotPerks->UpdateVisuals();
}

}  // namespace sortie
