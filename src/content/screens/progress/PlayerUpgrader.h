#pragma once
// The perk chooser of the end screen: up to three perks offered, one taken per screen.

#include <array>
#include <vector>

#include "content/screens/progress/PlayerUpgradePanel.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class EventSystem;
class Widget;
}  // namespace engine

class GameCore;
class GameEndController;

// Draws and shows the offer and takes the chosen perk, then hands back to the end screen.
class PlayerUpgrader {
public:
    static constexpr float kRowSpacing = 135.0f;

    engine::Widget* Root = nullptr;
    // One per perk type.
    std::array<PlayerUpgradePanel, 6> PlayerUpgradePanels;
    sortie::GameEndController* GameEndController = nullptr;
    sortie::GameCore* GameCore = nullptr;
    engine::EventSystem* Events = nullptr;
    // Where the first offered panel sits; the others go 135 units further down each.
    float TopY = 0.0f;

    void Bind();
    bool AllMaxed() const;
    void RandomizePanels();
    void OkClicked(PilotUpgradeType type);
    PlayerUpgradePanel* PanelOf(PilotUpgradeType type);
    // The offer on show, in order.
    const std::vector<PilotUpgradeType>& Offer() const { return offer; }

private:
    std::vector<PilotUpgradeType> offer;
};

}  // namespace sortie
