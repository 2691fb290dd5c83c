/*
 * Turns a press on the campaign screen into a value in GameCore::Campaign and a handover to
 * GuiHandler, which opens what comes next. The four campaign buttons share Choose, while both ways
 * back end in ShowMenu. GuiHandler and the two desert widgets are used without a null check, so
 * the links must be set first.
 */
#include "game/gui/CampaignSelect.h"

#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/GuiHandler.h"

namespace sortie {

void CampaignSelect::NeedLinks(LinkCheck& need) const {
    need.For("CampaignSelect")
        .Need("Root", Root)
        .Need("GuiHandler", GuiHandler)
        .Need("DesertStrikeEnabled", DesertStrikeEnabled)
        .Need("DesertStrikeDisabled", DesertStrikeDisabled)
        .Need("EasyButton", EasyButton)
        .Need("Input", Input)
        .Need("Events", Events);
}

void CampaignSelect::SetDesertStrike(bool hasDesertStrike) {
    DesertStrikeEnabled->SetActive(hasDesertStrike);
    DesertStrikeDisabled->SetActive(!hasDesertStrike);
}

void CampaignSelect::Show() {
    Screen::Show();
    SelectForPad(Events, EasyButton);
}

void CampaignSelect::Update() {
    // Back works from this screen whatever the state, so a stuck dialog cannot trap the player.
    if (Shown() && BackPressed(Input, Events, Root))
        GuiHandler->ShowMenu();
}

// The campaign is stored before either handler call, so both run with the new choice in place.
void CampaignSelect::Choose(Campaign campaign) {
    GameCore::Campaign = campaign;
    if (campaign != Campaign::DailyMission)
        GuiHandler->SetCorrectLevel();
    GuiHandler->EnterLevelSelect();
}

void CampaignSelect::EasyButtonPressed() {
    Choose(Campaign::Easy);
}

void CampaignSelect::NormalButtonPressed() {
    Choose(Campaign::Normal);
}

void CampaignSelect::DesertStrikeButtonPressed() {
    Choose(Campaign::DesertStrike);
}

void CampaignSelect::DailyMissionButtonPressed() {
    Choose(Campaign::DailyMission);
}

// Tests the handler's state, whereas Update's way back asks only whether the screen is shown.
void CampaignSelect::BackButtonPressed() {
    if (GuiHandler->State == GuiState::CampaignSelect)
        GuiHandler->ShowMenu();
}

}  // namespace sortie
