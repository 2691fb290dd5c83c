#pragma once
// The one-time unlock of an extra weapon for 1000 stars.

#include <string>

#include "content/screens/progress/BuyButton.h"
#include "content/screens/progress/ShopRules.h"

namespace sortie {

namespace engine {
class Button;
class SoundEmitter;
class Widget;
}  // namespace engine

class GameCore;
class GuiHandler;
class PilotPerks;
class PurchaseConfirm;

// Sells one extra's unlock; afterwards the extras panel shows its ten-level panel.
class UnlockPanel {
public:
    engine::Widget* Root = nullptr;
    engine::Button* BuyButton = nullptr;
    sortie::BuyButton BuyButtonText;
    sortie::GameCore* GameCore = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    sortie::PilotPerks* PilotPerks = nullptr;
    BurstEffect BuyExplosion;
    engine::SoundEmitter* BuySound = nullptr;
    // "MiniRocketsUnlock" or "ClusterBombsUnlock".
    std::string Name;
    // The key of the extra's name, which the purchase question names.
    std::string TitleKey;
    // Asks before the purchase (may be absent: it goes through at once).
    PurchaseConfirm* Confirm = nullptr;

    void Bind();
    void BuyButtonClicked();

private:
    bool Buyable() const;
    void Buy();
};

}  // namespace sortie
