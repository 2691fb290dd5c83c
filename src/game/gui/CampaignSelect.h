#pragma once
// The campaign screen: the two main campaigns, the desert campaign and the daily mission.

#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
class Widget;
}  // namespace engine

class GuiHandler;

// Sets the campaign and opens its level pages; the daily mission starts at once.
class CampaignSelect : public engine::Component, public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    sortie::GuiHandler* GuiHandler = nullptr;
    // The two versions of the desert campaign's entry.
    engine::Widget* DesertStrikeEnabled = nullptr;
    engine::Widget* DesertStrikeDisabled = nullptr;
    engine::Button* EasyButton = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    void SetDesertStrike(bool hasDesertStrike);
    void Show() override;
    void Update() override;

    void EasyButtonPressed();
    void NormalButtonPressed();
    void DesertStrikeButtonPressed();
    void DailyMissionButtonPressed();
    void BackButtonPressed();

private:
    void Choose(Campaign campaign);
};

}  // namespace sortie
