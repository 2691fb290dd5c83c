/*
 * Runs the perk step of the end screen. RandomizePanels refreshes the stars, draws an offer from
 * the pilot's state and lays the offered panels out in a column; a press then comes back through
 * the panel to OkClicked, which takes the perk, saves and tells the end screen that the step is
 * complete. Bind has to run first, because the panels reach the chooser through the pointer it
 * sets. The pilot state is the shared persistent one, so a perk taken here changes it directly.
 */
#include "content/screens/progress/PlayerUpgrader.h"

#include "content/screens/progress/GameEndController.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/gui/MenuInput.h"
#include "game/progression/PerkRules.h"

namespace sortie {

void PlayerUpgrader::Bind() {
    for (PlayerUpgradePanel& panel : PlayerUpgradePanels) {
        panel.PlayerUpgrader = this;
        panel.Bind();
    }
}

// Finds the panel by its Type, not by its position in the array; a type that no panel carries
// gives nullptr, which callers check.
PlayerUpgradePanel* PlayerUpgrader::PanelOf(PilotUpgradeType type) {
    for (PlayerUpgradePanel& panel : PlayerUpgradePanels) {
        if (panel.Type == type)
            return &panel;
    }
    return nullptr;
}

bool PlayerUpgrader::AllMaxed() const {
    return PerkRules::AllMaxed(GameCore::PersistantState.PilotState);
}

void PlayerUpgrader::RandomizePanels() {
    PilotState& pilot = GameCore::PersistantState.PilotState;
    offer.clear();
    // With no perk left open there is nothing to choose, so the end screen is told at once that
    // the step is complete, and the panels are left untouched.
    if (PerkRules::OpenCount(pilot) == 0) {
        if (GameEndController != nullptr)
            GameEndController->PlayerUpgradeComplete();
        return;
    }
    // Panels from an earlier draw are hidden before the new ones are placed. The star rows are
    // refreshed without a burst, since nothing was bought.
    for (PlayerUpgradePanel& panel : PlayerUpgradePanels) {
        if (panel.Root != nullptr)
            panel.Root->SetActive(false);
        panel.SetStars(PerkRules::LevelOf(pilot, panel.Type), false);
    }
    // A fresh generator from the clock, so the shared one keeps the level's sequence.
    const int64_t ticks = GameCore != nullptr ? GameCore->UtcNowTicks() : 0;
    // Dividing by 10000 drops the fastest-changing digits, and the casts keep the low 32 bits of
    // the rest as the seed. Going through unsigned types makes the narrowing wrap instead of
    // depending on the size of the value. Without a game core the seed is 0.
    Random rng(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks / 10000))));
    offer = PerkRules::DrawOffer(pilot, rng);
    engine::Button* previous = nullptr;
    for (size_t i = 0; i < offer.size(); ++i) {
        PlayerUpgradePanel* panel = PanelOf(offer[i]);
        if (panel == nullptr)
            continue;
        if (panel->Root != nullptr) {
            // Rows are spaced by place in the offer: the first sits at TopY, the second 135 below
            // it and the third 270 below.
            panel->Root->AnchoredPosition.y = TopY - kRowSpacing * static_cast<float>(i);
            panel->Root->SetActive(true);
        }
        if (panel->OkButton != nullptr) {
            // Links each OK button with the one above it, so a pad moves through the offer in its
            // drawn order. The first button gets no upper neighbour.
            panel->OkButton->Up = previous;
            if (previous != nullptr)
                previous->Down = panel->OkButton;
            previous = panel->OkButton;
        }
    }
    if (Root != nullptr)
        Root->SetActive(true);
    // OkClicked hides the OK buttons of the whole set, so a new offer has to bring them back.
    for (PlayerUpgradePanel& panel : PlayerUpgradePanels) panel.ShowOk();
    if (!offer.empty()) {
        PlayerUpgradePanel* first = PanelOf(offer.front());
        SelectForPad(Events, first != nullptr ? first->OkButton : nullptr);
    }
}

void PlayerUpgrader::OkClicked(PilotUpgradeType type) {
    PlayerUpgradePanel* panel = PanelOf(type);
    PilotState& pilot = GameCore::PersistantState.PilotState;
    // TakePerk both tests and applies the choice. When it refuses, no stars change, nothing is
    // saved and the end screen is not told.
    if (panel == nullptr || !PerkRules::TakePerk(pilot, type))
        return;
    panel->SetStars(PerkRules::LevelOf(pilot, type), true);
    // Hiding the buttons on every panel, not just the chosen one, keeps a second perk from being
    // taken from the same offer.
    for (PlayerUpgradePanel& p : PlayerUpgradePanels) p.HideOk();
    if (GameCore != nullptr)
        GameCore->SaveLocal();
    if (GameEndController != nullptr)
        GameEndController->PlayerUpgradeComplete();
}

}  // namespace sortie
