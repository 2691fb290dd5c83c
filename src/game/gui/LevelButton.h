#pragma once
// One level of the level selector's page: its number, its stars and its picture by campaign.

#include <optional>

#include "engine/render/Sprite.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

class LevelSelector;

// Locked buttons have no star images and do nothing when clicked.
class LevelButton {
public:
    // The button's whole widget tree.
    engine::Widget* Root = nullptr;
    engine::Button* Button = nullptr;
    engine::Text* TextObject = nullptr;
    int Level = 0;
    int Stars = 0;
    bool Unlocked = false;
    LevelSelector* Selector = nullptr;
    std::optional<engine::Sprite> EasyImage;
    std::optional<engine::Sprite> NormalImage;
    std::optional<engine::Sprite> DesertStrikeImage;
    engine::Widget* Star1 = nullptr;
    engine::Widget* Star2 = nullptr;
    engine::Widget* Star3 = nullptr;

    // The campaign's picture, when the button has pictures.
    void ApplyCampaign(Campaign campaign);
    void SetLevel(int level);
    // 3: all stars; 2: Star2 and Star3; 1: Star1; 0: none.
    void SetStars(int stars);
    void ButtonClicked();
};

}  // namespace sortie
