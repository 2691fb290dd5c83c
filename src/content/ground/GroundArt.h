#pragma once
// The sprites of the ground units, the base and the powerup crates, from the SVGs under
// "sprites/ground/".

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// Every sprite that failed to load (or headless runs without a loader) stays empty and draws
// nothing; the units behave the same.
struct GroundArt {
    // The SVGs are drawn at 2 units per world unit and rasterised at twice that.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 4.0f;

    std::optional<engine::Sprite> TankBody, TankBodyBurn, TankBarrel;
    std::optional<engine::Sprite> BigTankBody, BigTankDamaged, BigTankBarrel;
    // The big tank's own wreck, drawn at the big body's size.
    std::optional<engine::Sprite> BigTankBurn;
    std::optional<engine::Sprite> Truck, TruckBurn;
    std::optional<engine::Sprite> Jeep;
    // Intact, damaged, badly damaged, destroyed.
    std::array<std::optional<engine::Sprite>, 4> Base;
    std::optional<engine::Sprite> Flag;
    std::optional<engine::Sprite> Shot;
    // Shown over the level's boss.
    std::optional<engine::Sprite> BossStar;
    std::array<std::optional<engine::Sprite>, static_cast<size_t>(PowerupType::Count)> Crates;
};

// "sprites/ground/<name>.svg" under the assets folder.
std::filesystem::path GroundSpritePath(const std::filesystem::path& assets, const std::string& name);
// The crate's file name for a type: "powerup_<type in lower case>".
std::string CrateSpriteName(PowerupType type);
GroundArt LoadGroundArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
