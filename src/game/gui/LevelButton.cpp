/*
 * Fills one level button with its number, stars and campaign picture, and passes a click on to the
 * selector, which decides whether the level may start.
 */
#include "game/gui/LevelButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gui/LevelSelector.h"

namespace sortie {

void LevelButton::ApplyCampaign(Campaign campaign) {
    // EasyImage stands for the whole set: without it the button keeps its picture in every
    // campaign.
    if (Button == nullptr || !EasyImage)
        return;
    if (campaign == Campaign::Easy)
        Button->SpriteRef = EasyImage;
    else if (campaign == Campaign::DesertStrike)
        Button->SpriteRef = DesertStrikeImage;
    else
        Button->SpriteRef = NormalImage;
}

void LevelButton::SetLevel(int level) {
    Level = level;
    if (TextObject != nullptr)
        TextObject->SetText(std::to_string(level));
}

void LevelButton::SetStars(int stars) {
    // Hiding all three first lets a button go from 3 stars to 1 without leaving old ones lit.
    for (engine::Widget* star : {Star1, Star2, Star3}) {
        if (star != nullptr)
            star->SetActive(false);
    }
    auto show = [](engine::Widget* star) {
        if (star != nullptr)
            star->SetActive(true);
    };
    if (stars >= 3) {
        show(Star1);
        show(Star2);
        show(Star3);
    } else if (stars == 2) {
        show(Star2);
        show(Star3);
    } else if (stars == 1) {
        show(Star1);
    }
    Stars = stars;
}

void LevelButton::ButtonClicked() {
    if (Selector != nullptr)
        Selector->LevelButtonClicked(*this);
}

}  // namespace sortie
