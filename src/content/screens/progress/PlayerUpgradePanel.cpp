/*
 * Shows one perk's level as a row of stars and passes a press of its OK button, together with the
 * panel's perk type, to the chooser. It keeps no purchase logic: the chooser changes the pilot and
 * then calls back with the new star count.
 */
#include "content/screens/progress/PlayerUpgradePanel.h"

#include "content/screens/progress/PlayerUpgrader.h"
#include "engine/ui/Button.h"
#include "game/progression/PerkRules.h"

namespace sortie {

void PlayerUpgradePanel::Bind() {
    // The handler captures this panel's address, so the panel must stay where it is once bound.
    if (OkButton != nullptr)
        OkButton->OnClick = [this] { OkClicked(); };
}

void PlayerUpgradePanel::SetStars(int starCount, bool explode) {
    // A count above the limit returns before anything is stored, so the previous stars stay on
    // show.
    if (starCount > PerkRules::kMaxStars)
        return;
    StarCount = starCount;
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i] != nullptr)
            Stars[i]->SetActive(static_cast<int>(i) < starCount);
    }
    // The burst goes to the star just gained: with a count of 3, slots 0 to 2 are on and the
    // effect plays at Stars[2]. A count of 0 has no such star, and a count beyond the list would
    // index past its end.
    if (explode && starCount > 0 && static_cast<size_t>(starCount) <= Stars.size()) {
        Burst(Explosion, Stars[static_cast<size_t>(starCount - 1)]);
        PlayEffectSound(BuySound);
    }
}

void PlayerUpgradePanel::ShowOk() {
    if (OkButton != nullptr)
        OkButton->SetActive(true);
}

void PlayerUpgradePanel::HideOk() {
    if (OkButton != nullptr)
        OkButton->SetActive(false);
}

void PlayerUpgradePanel::OkClicked() {
    if (PlayerUpgrader != nullptr)
        PlayerUpgrader->OkClicked(Type);
}

}  // namespace sortie
