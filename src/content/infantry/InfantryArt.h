#pragma once
// The sprites of the soldiers, the machine-gun post, the desert rebels and the bazooka rocket,
// from the SVGs under "sprites/infantry/".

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
// nothing; the units behave the same. Figures are drawn facing right.
struct InfantryArt {
    // The SVGs are drawn at 2 units per world unit and rasterised at twice that.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 4.0f;

    using Frames4 = std::array<std::optional<engine::Sprite>, 4>;

    Frames4 SoldierWalk, SoldierRun;
    std::optional<engine::Sprite> SoldierAim, SoldierFire, SoldierFalling;
    Frames4 RebelWalk;
    std::optional<engine::Sprite> RebelAim, RebelFire, RebelFalling;
    Frames4 BazookaWalk;
    std::optional<engine::Sprite> BazookaKneel, BazookaHead, BazookaTube, BazookaFalling;
    std::optional<engine::Sprite> GunnerPost, GunnerGun;
    // At rest, firing, dead.
    std::array<std::optional<engine::Sprite>, 3> GunnerPose;
    Frames4 GunnerBelt;
    std::optional<engine::Sprite> Rocket;
    std::optional<engine::Sprite> RifleBullet;
    // Shown over the level's boss; the ground units' star.
    std::optional<engine::Sprite> BossStar;
};

// "sprites/infantry/<name>.svg" under the assets folder.
std::filesystem::path InfantrySpritePath(const std::filesystem::path& assets, const std::string& name);
InfantryArt LoadInfantryArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
