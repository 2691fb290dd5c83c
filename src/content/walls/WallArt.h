#pragma once
// The sprite of a house's wall fragment, from "sprites/walls/".

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

// Empty when it failed to load (or without a loader); the fragments fly the same, unseen.
struct WallArt {
    // The fragment is drawn one world unit across (16 SVG units) and scaled 5 to 10 times in
    // flight, so it is rasterised at 32 pixels per unit.
    static constexpr float kRasterScale = 2.0f;
    static constexpr float kPixelsPerUnit = 32.0f;

    std::optional<engine::Sprite> Fragment;
};

// "sprites/walls/<name>.svg" under the assets folder.
std::filesystem::path WallSpritePath(const std::filesystem::path& assets, const std::string& name);
WallArt LoadWallArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

}  // namespace sortie
