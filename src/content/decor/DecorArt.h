#pragma once
// The sprites of the palms, trees, ash flakes and background houses, from the SVGs under
// "sprites/decor/".

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// Every sprite that failed to load (or headless runs without a loader) stays empty and draws
// nothing; the decoration behaves the same.
struct DecorArt {
    // The SVGs are drawn at 2 units per world unit and rasterised at twice that.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 4.0f;

    std::optional<engine::Sprite> Palm1, Palm2, Tree;
    std::optional<engine::Sprite> Ash;
    std::optional<engine::Sprite> House1, House2;
};

// "sprites/decor/<name>.svg" under the assets folder.
std::filesystem::path DecorSpritePath(const std::filesystem::path& assets, const std::string& name);
DecorArt LoadDecorArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
