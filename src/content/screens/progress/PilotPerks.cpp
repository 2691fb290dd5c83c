/*
 * Shows the pilot's perk panels and keeps them in step with the persistent pilot state. Bind
 * passes this screen's links down to its panels, UpdateVisuals sets the panels from the state, and
 * Update looks after pad focus and the back press. UpdateVisuals should run before the screen is
 * shown, as neither Update nor Bind refreshes the panels.
 */
#include "content/screens/progress/PilotPerks.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/GuiHandler.h"

namespace sortie {

void PilotPerks::NeedLinks(LinkCheck& need) const {
    need.For("PilotPerks")
        .Need("Root", Root)
        .Need("GuiHandler", GuiHandler)
        .Need("GameCore", GameCore)
        .Need("UpgradeMenu", UpgradeMenu)
        .Need("MiniRocketsContainer", MiniRocketsContainer)
        .Need("ClusterBombsContainer", ClusterBombsContainer)
        .Need("BackButton", BackButton)
        .Need("Input", Input)
        .Need("Events", Events);
}

void PilotPerks::Bind() {
    for (UpgradePanel* panel :
         {&UpgradeMiniRocketsPanel, &UpgradeClusterBombsPanel, &UpgradeRepairKitPanel}) {
        // The links must be in place before panel->Bind() runs, and this screen's own links before
        // Bind: they are handed over here once, so a later change would not reach the panels.
        panel->GameCore = GameCore;
        panel->GuiHandler = GuiHandler;
        panel->UpgradeMenu = UpgradeMenu;
        panel->Bind();
    }
    for (UnlockPanel* panel : {&UnlockMiniRocketsPanel, &UnlockClusterBombsPanel}) {
        panel->GameCore = GameCore;
        panel->GuiHandler = GuiHandler;
        panel->PilotPerks = this;
        panel->Bind();
    }
    if (BackButton != nullptr)
        BackButton->OnClick = [this] { BackButtonClicked(); };
}

void PilotPerks::UpdateVisuals() {
    const PilotState& pilot = GameCore::PersistantState.PilotState;
    StarDisplayController.SetStars(GameCore::PersistantState.NumStars);
    UpgradeRepairKitPanel.SetLevel(pilot.RepairKitUpgrade);
    // Picks one of two views for a weapon: its upgrade container when the pilot has it, otherwise
    // the unlock panel with its buy button switched on. The level is set just for an owned weapon.
    // The repair kit has no such switch and is set directly above.
    const auto extra = [](bool has, int level, UpgradePanel& upgrade, engine::Widget* container,
                          UnlockPanel& unlock) {
        if (has)
            upgrade.SetLevel(level);
        if (container != nullptr)
            container->SetActive(has);
        if (unlock.Root != nullptr)
            unlock.Root->SetActive(!has);
        if (!has && unlock.BuyButton != nullptr)
            unlock.BuyButton->SetActive(true);
    };
    extra(pilot.HasClusterBombs, pilot.ClusterBombUpgrade, UpgradeClusterBombsPanel, ClusterBombsContainer,
          UnlockClusterBombsPanel);
    extra(pilot.HasMiniRockets, pilot.MiniRocketsUpgrade, UpgradeMiniRocketsPanel, MiniRocketsContainer,
          UnlockMiniRocketsPanel);
}

void PilotPerks::Update() {
    if (!Shown())
        return;
    if (GameCore::HasGamePad && Events != nullptr) {
        engine::Selectable* selected = Events->Selected();
        // The selected control can vanish, for example when an unlock panel is switched off after
        // its weapon was gained. Moving to BackButton then gives the pad a place to navigate from.
        if (selected == nullptr || !selected->ActiveInHierarchy())
            Events->SetSelected(BackButton);
    }
    if (BackPressed(Input, Events, Root))
        BackButtonClicked();
}

void PilotPerks::BackButtonClicked() {
    // Hides this screen before the handler brings the end screen back, so the two don't overlap.
    Hide();
    if (GuiHandler != nullptr)
        GuiHandler->ShowGameEndAfterUpgrade();
}

}  // namespace sortie
