#pragma once
// The pictures of the side panel, of the flight view's markers and of the lock-on marker, from
// assets/sprites/hud/.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// A picture that failed to load stays empty: the widget then shows its plain tint.
struct SidePanelArt {
    std::optional<engine::Sprite> Bomb;
    std::optional<engine::Sprite> GunReleased;
    std::optional<engine::Sprite> GunPressed;
    std::optional<engine::Sprite> NextWeapon;
    // In the order of the special weapons' values.
    std::array<std::optional<engine::Sprite>, static_cast<size_t>(SpecialWeapon::Count)> Specials;
    std::optional<engine::Sprite> LightUnlit;
    std::optional<engine::Sprite> LightYellow;
    std::optional<engine::Sprite> LightGreen;
    std::optional<engine::Sprite> EnemyArrow;
    std::optional<engine::Sprite> PanelBack;
    // Beside the player's health bar.
    std::optional<engine::Sprite> HealthIcon;
    // The level's progress: the aircraft's and the jeep's markers and the finish flag.
    std::optional<engine::Sprite> ProgressAircraft;
    std::optional<engine::Sprite> ProgressJeep;
    std::optional<engine::Sprite> ProgressFlag;
    // Points up at an aircraft above the view; light, so a tint colours it.
    std::optional<engine::Sprite> CeilingArrow;
    // One world unit square, so the marker's scale is its size.
    std::optional<engine::Sprite> TargetLock;
};

// "sprites/hud/<name>.svg" under the assets folder.
std::filesystem::path HudSpritePath(const std::filesystem::path& assets, std::string_view name);
// The file name (without extension) of a special weapon's button.
std::string_view SpecialButtonArt(SpecialWeapon weapon);
SidePanelArt LoadSidePanelArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
