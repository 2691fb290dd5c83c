/*
 * Handles the rating prompt's answers: rating and refusing both set AppRated and save it, while
 * postponing only hides the prompt and leaves the flag as it was.
 */
#include "game/gui/RatingPopup.h"

#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"

namespace sortie {

void RatingPopup::NeedLinks(LinkCheck& need) const {
    need.For("RatingPopup").Need("Root", Root).Need("GameCore", GameCore).Need("OpenUrl", OpenUrl);
}

void RatingPopup::OkButtonClicked() {
    OpenUrl(kStorePage);
    Rated();
}

void RatingPopup::NotNowButtonClicked() {
    Hide();
}

void RatingPopup::NoButtonClicked() {
    Rated();
}

void RatingPopup::Rated() {
    Hide();
    GameCore::PersistantState.AppRated = true;
    GameCore->SaveLocal();
}

}  // namespace sortie
