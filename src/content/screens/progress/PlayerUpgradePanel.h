#pragma once
// One perk of the perk chooser: its star rating and the button that takes it.

#include <vector>

#include "content/screens/progress/ShopRules.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class Button;
class SoundEmitter;
class Widget;
}  // namespace engine

class PlayerUpgrader;

// One perk type's panel; its OK button hands the type to the chooser.
class PlayerUpgradePanel {
public:
    engine::Widget* Root = nullptr;
    sortie::PlayerUpgrader* PlayerUpgrader = nullptr;
    PilotUpgradeType Type = PilotUpgradeType::BombReload;
    engine::Button* OkButton = nullptr;
    std::vector<engine::Widget*> Stars;
    BurstEffect Explosion;
    engine::SoundEmitter* BuySound = nullptr;
    int StarCount = 0;

    void Bind();
    // More stars than the panel can show (above 6) are ignored.
    void SetStars(int starCount, bool explode);
    void ShowOk();
    void HideOk();
    void OkClicked();
};

}  // namespace sortie
