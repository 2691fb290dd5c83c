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

    void Bind();
    void BuyButtonClicked();
};

}  // namespace sortie
