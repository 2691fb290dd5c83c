#pragma once
// What the progression screens are connected to when the scene builds them.

#include <functional>
#include <string>

namespace sortie {

namespace engine {
class EventSystem;
class Input;
class SoundEmitter;
}  // namespace engine

struct AircraftArt;
class GameCore;
class GuiHandler;
class IGameService;
class PurchaseConfirm;

// The game scene sets every link; its boot check names any it missed (each screen's NeedLinks).
struct ProgressLinks {
    sortie::GameCore* GameCore = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    // The leaderboards' source.
    IGameService* GameService = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    // Tells the advert service what the free-stars video pays (LocalAdService::SetRewardDescription).
    std::function<void(const std::string& reward)> DescribeReward;
    // Refreshes the level selector after an aircraft purchase.
    std::function<void()> RefreshLevelSelector;
    // The aircraft sprites for the hangar cards (cards without one show only their data).
    const AircraftArt* AircraftPictures = nullptr;
    engine::SoundEmitter* BuySound = nullptr;
    engine::SoundEmitter* LevelUpSound = nullptr;
    engine::SoundEmitter* TransferSound = nullptr;
    // Asks before the dear purchases; BuildProgressScreens makes it for the screens it builds.
    PurchaseConfirm* Confirm = nullptr;
};

}  // namespace sortie
