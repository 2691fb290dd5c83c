#pragma once
// The sprites of the warship, the gunboat, their shells and wrecks, from the SVGs under
// "sprites/naval/".

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// Every sprite that failed to load (or headless runs without a loader) stays empty and draws
// nothing; the vessels behave the same.
struct NavalArt {
    // The SVGs are drawn at 2 units per world unit and rasterised at twice that.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 4.0f;

    std::optional<engine::Sprite> Ship, ShipCannon, ShipBow, ShipStern;
    std::optional<engine::Sprite> Boat, BoatBarrel, BoatWreck;
    std::optional<engine::Sprite> Shell;
    // Shown over the level's boss; the ground units' star.
    std::optional<engine::Sprite> BossStar;
};

// "sprites/naval/<name>.svg" under the assets folder.
std::filesystem::path NavalSpritePath(const std::filesystem::path& assets, const std::string& name);
NavalArt LoadNavalArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
