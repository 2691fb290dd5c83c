#pragma once
// The star shop of the end screen: five permanent upgrades of the selected aircraft, five
// next-flight boosts and the free-stars video.

#include <array>
#include <functional>
#include <string>

#include "content/screens/progress/RewardedVideo.h"
#include "content/screens/progress/UpgradePanel.h"
#include "engine/scene/Component.h"
#include "game/gui/IUpgradeMenu.h"
#include "game/hud/StarDisplayController.h"
#include "game/progression/UpgradeShop.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
class Widget;
}  // namespace engine

struct AircraftState;
class GameCore;
class GuiHandler;
class PurchaseConfirm;

// The shop screen; purchases of permanent upgrades mark it dirty for the save on leaving.
class UpgradeMenu : public engine::Component, public IUpgradeMenu {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr int32_t kVideoStars = 50;

    engine::Button* BackButton = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    sortie::GameCore* GameCore = nullptr;
    UpgradePanel UpgradeBombDamagePanel;
    UpgradePanel UpgradeMgDamagePanel;
    UpgradePanel UpgradeRocketDamagePanel;
    UpgradePanel UpgradeShieldPanel;
    UpgradePanel UpgradeMagnetPanel;
    sortie::StarDisplayController StarDisplayController;
    // The aircraft the permanent upgrades are for.
    DoubleText AircraftName;
    engine::Widget* AdSucceededDialog = nullptr;
    engine::Widget* AdFailedDialog = nullptr;
    engine::Button* AdSucceedOkButton = nullptr;
    engine::Button* AdFailedOkButton = nullptr;
    sortie::RewardedVideo RewardedVideo;
    engine::Button* WatchMovieButton = nullptr;
    engine::Button* NextFlightMgButton = nullptr;
    engine::Button* NextFlightBombButton = nullptr;
    engine::Button* NextFlightRocketButton = nullptr;
    engine::Button* NextFlightShieldButton = nullptr;
    engine::Button* NextFlightBigShieldButton = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    // Tells the advert service what the video pays (may be absent).
    std::function<void(const std::string& reward)> DescribeReward;
    // Asks before the dear boosts (may be absent: every boost is bought at once).
    PurchaseConfirm* Confirm = nullptr;

    // Binds every button and hides the notices; called once the links are set.
    void Bind();
    void UpdateVisuals(const AircraftState& state);
    void Show() override;
    void Update() override;

    bool IsDirty() const override { return _isDirty; }
    void MarkDirty() { _isDirty = true; }
    void ClearDirty() { _isDirty = false; }
    bool CanAffordSomething() const override;
    void OnPersistantStateChanged(const PersistantState& state) override;
    void ShowAdResult(bool success) override;

    void BackButtonClicked();
    void BuyNextFlightMgClick() { BuyBoost(Boost::Mg); }
    void BuyNextFlightBombClick() { BuyBoost(Boost::Bomb); }
    void BuyNextFlightRocketClick() { BuyBoost(Boost::Rocket); }
    void BuyNextFlightShieldClick() { BuyBoost(Boost::Shield); }
    void BuyNextFlightBigShieldClick() { BuyBoost(Boost::BigShield); }
    void WatchMovieButtonClicked();
    void AdNotifyClick();

    std::array<UpgradePanel*, 5> Panels();
    std::array<const UpgradePanel*, 5> Panels() const;
    engine::Button* BoostButton(Boost boost) const;
    // The key of a boost's name.
    static const char* BoostKey(Boost boost);
    // The video was asked for this run; its button stays hidden until the program restarts.
    bool VideoUsed() const { return videoUsed; }

private:
    // The notice of the video's outcome that is open, or nullptr.
    engine::Widget* OpenNotice() const;
    void BuyBoost(Boost boost);
    void BuyBoostNow(Boost boost);
    void RefreshBoostButtons();
    void RefreshVideoButton();

    bool _isDirty = false;
    bool videoUsed = false;
};

}  // namespace sortie
