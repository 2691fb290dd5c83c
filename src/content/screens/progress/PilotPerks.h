#pragma once
// The pilot perks panel: mini rockets and cluster bombs (unlocked once, then ten levels) and the
// ten-level repair kit, bought with stars.

#include "content/screens/progress/UnlockPanel.h"
#include "content/screens/progress/UpgradePanel.h"
#include "engine/scene/Component.h"
#include "game/gui/IPilotPerks.h"
#include "game/hud/StarDisplayController.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
class Widget;
}  // namespace engine

class GameCore;
class GuiHandler;
class UpgradeMenu;

// The extras panel opened from the end screen once a campaign reaches level 40.
class PilotPerks : public engine::Component, public IPilotPerks {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    sortie::GuiHandler* GuiHandler = nullptr;
    sortie::GameCore* GameCore = nullptr;
    // Its purchases count as upgrades for the save on leaving (may be absent).
    sortie::UpgradeMenu* UpgradeMenu = nullptr;
    UpgradePanel UpgradeMiniRocketsPanel;
    UpgradePanel UpgradeClusterBombsPanel;
    UpgradePanel UpgradeRepairKitPanel;
    // The containers of the two upgrade panels, swapped with the unlock panels.
    engine::Widget* MiniRocketsContainer = nullptr;
    engine::Widget* ClusterBombsContainer = nullptr;
    UnlockPanel UnlockMiniRocketsPanel;
    UnlockPanel UnlockClusterBombsPanel;
    sortie::StarDisplayController StarDisplayController;
    engine::Button* BackButton = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    void Bind();
    void UpdateVisuals() override;
    void Update() override;
    void BackButtonClicked();
};

}  // namespace sortie
