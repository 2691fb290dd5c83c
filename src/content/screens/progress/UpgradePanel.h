#pragma once
// One buyable ten-level property: its bar, its price and its buy button.

#include <cstdint>
#include <optional>
#include <string>

#include "content/screens/progress/BuyButton.h"
#include "content/screens/progress/ProgressBar.h"
#include "content/screens/progress/ShopRules.h"

namespace sortie {

namespace engine {
class Button;
class SoundEmitter;
}  // namespace engine

class GameCore;
class GuiHandler;
class PurchaseConfirm;
class UpgradeMenu;

// Sells the next level of one property through the game core's star purse.
class UpgradePanel {
public:
    engine::Button* Button = nullptr;
    sortie::BuyButton BuyButton;
    sortie::ProgressBar ProgressBar;
    sortie::GameCore* GameCore = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    // Told that a permanent upgrade was bought (may be absent).
    sortie::UpgradeMenu* UpgradeMenu = nullptr;
    BurstEffect BuyExplosion;
    engine::SoundEmitter* BuySound = nullptr;
    // The Upgrade member name this panel sells, e.g. "BombDamageLevel".
    std::string Name;
    // The key of the panel's title, which the purchase question names.
    std::string TitleKey;
    // Asks before a dear level (may be absent: every level is bought at once).
    PurchaseConfirm* Confirm = nullptr;

    int Level() const { return _level; }

    // Binds the button; called once the links are set.
    void Bind();
    void SetLevel(int level);
    void BuyButtonClicked();
    bool CanAffordSomething() const;

private:
    void ShowPrice();
    // Whether the next level can be bought now, and its price.
    std::optional<int32_t> BuyablePrice() const;
    void Buy();

    int _level = 0;
};

}  // namespace sortie
