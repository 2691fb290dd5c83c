#pragma once
// The sprites of the air units, from the SVGs under "sprites/air/".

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
struct AirArt {
    // The SVGs are drawn at 2 units per world unit and rasterised at twice that.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 4.0f;

    std::optional<engine::Sprite> Helicopter, HelicopterBurnt, HeliGun;
    // The main rotor's turning frames, shared by every helicopter.
    std::array<std::optional<engine::Sprite>, 3> Rotor;
    std::optional<engine::Sprite> BigHeli, BigHeliBurnt;
    std::optional<engine::Sprite> DesertHeli, DesertHeliBurnt;
    std::optional<engine::Sprite> Fighter;
    // Wings up, level, down.
    std::array<std::optional<engine::Sprite>, 3> Bird;
    std::optional<engine::Sprite> Missile;
    // The ground units' boss star, shown over a boss aircraft too.
    std::optional<engine::Sprite> BossStar;
};

// "sprites/air/<name>.svg" under the assets folder.
std::filesystem::path AirSpritePath(const std::filesystem::path& assets, const std::string& name);
AirArt LoadAirArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
