#pragma once
// The menus' sprites: buttons, panels, stars, level and campaign tiles, radio and check boxes.

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/ArtShelf.h"
#include "engine/render/Sprite.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// A sprite that failed to load stays empty and its widget falls back to a flat colour.
struct UiArt {
    using Art = std::optional<engine::Sprite>;
    Art Button, ButtonSelected, ButtonPressed;
    Art SmallButton, SmallButtonSelected;
    Art Panel;
    Art StarOn, StarOff;
    Art LevelEasy, LevelNormal, LevelDesert, LevelLocked;
    Art EndlessEasy, EndlessNormal, EndlessDesert;
    Art CampaignEasy, CampaignNormal, CampaignDesert, CampaignDaily, CampaignLocked;
    Art ArrowUp, ArrowDown;
    Art RadioOn, RadioOff, CheckOn, CheckOff;
    Art Off;
    Art Pause;
    // The level and campaign tiles, the largest pictures, shown only by their own screens.
    engine::ArtShelf LevelTiles, CampaignTiles;
};

// "sprites/ui/<name>.svg" under the assets folder.
std::filesystem::path UiSpritePath(const std::filesystem::path& assets, std::string_view name);
// Rasterised at twice the design size, so the art stays sharp up to 4K. For an interface drawn
// on a canvas, whose skin draws every button and panel, `skinned` leaves out the plain buttons
// and the panel (the panel alone is 15 MB of pixels).
UiArt LoadUiArt(engine::IImageLoader& loader, const std::filesystem::path& assets, bool skinned = false);

}  // namespace sortie
