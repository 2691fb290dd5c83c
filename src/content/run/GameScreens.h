#pragma once
// Every menu screen of the game scene built onto its canvas and handed to the interface handler.

#include <functional>
#include <string>

#include "content/hud/GameLayerLayout.h"

namespace sortie {

namespace engine {
class IAppServices;
class Widget;
}  // namespace engine

class CampaignSelect;
class IGameService;
class LevelSelector;
class LinkNotice;
class MainMenu;
class PauseMenu;
class RatingPopup;
class SettingsMenu;
struct ScreenContext;

// What BuildGameScreens made; the widgets belong to the canvas, the logic to the scene.
struct GameScreens {
    // The menus' layer (the progression screens go in it too) and the layers above the game.
    engine::Widget* ScreenLayer = nullptr;
    engine::Widget* PauseLayer = nullptr;
    engine::Widget* TopLayer = nullptr;
    sortie::MainMenu* MainMenu = nullptr;
    sortie::CampaignSelect* CampaignSelect = nullptr;
    sortie::LevelSelector* LevelSelector = nullptr;
    sortie::SettingsMenu* SettingsMenu = nullptr;
    PauseMenu* Pause = nullptr;
    PauseMenu* SettingsPause = nullptr;
    sortie::RatingPopup* Rating = nullptr;
    // Shows the web address of a link the player followed.
    sortie::LinkNotice* LinkNotice = nullptr;
    GameLayerParts Game;
};

// Builds the screens under `root` (after the in-game interface, so they draw above it) and links
// them to the handler in the context. The game layer gets the pause button and the tutorial.
GameScreens BuildGameScreens(const ScreenContext& ctx, engine::Widget& root, engine::Widget& gameLayer,
                             IGameService* service, engine::IAppServices& app);

}  // namespace sortie
