#pragma once
// The sprites of the desert campaign's gun, flak, houses and tank, from the SVGs under
// "sprites/desert/".

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// Every sprite that failed to load (or headless runs without a loader) stays empty and draws
// nothing; the units behave the same.
struct DesertArt {
    // Drawn at 2 units per world unit, rasterised at twice that, like the ground units.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 4.0f;

    std::optional<engine::Sprite> AAGunBase, AAGunMount, AAGunBarrel, AAGunGunner, AAShot;
    // House1, House2, House3, each with transparent window openings.
    std::array<std::optional<engine::Sprite>, 3> Houses;
    // The dark room seen through a window, behind its rebel.
    std::optional<engine::Sprite> HouseWindow;
    std::optional<engine::Sprite> DesertTankBody, DesertTankDamaged, DesertTankBurnt, DesertTankBarrel;
};

// "sprites/desert/<name>.svg" under the assets folder.
std::filesystem::path DesertSpritePath(const std::filesystem::path& assets, const std::string& name);
DesertArt LoadDesertArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
